/*
 * Edits one zone through a table of boxes, a key strip and a velocity bar. setZone addresses the
 * boxes, loads them from the edit buffer and decides what is visible. After that
 * changeListenerCallback takes each edit, has it stored with keepEdit and passes range ends on to
 * sendRange, which sends them in a suitable order. A box edit finds the range sent last in the
 * strip or bar, and a strip or bar edit finds it in the boxes, so the old ends must be read before
 * both sides are made equal.
 */
#include "setup_edit/Setp_Zone.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/ControllerRowFrame.h"
#include "setup_edit/PageWords.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/ControlStyle.h"
#include "widgets/KeyRangeSends.h"

namespace
{
using controlstyle::dragBox;
using controlstyle::fader;
using controlstyle::knob;
using controlstyle::valueBox;
using controlstyle::wideBox;

// One line of the table below: field is the number the value is read by, while first, group and
// index go into the address it is sent to. The lines must stay in slot order, because a slot
// number indexes both the table and controls.
struct ZoneControl
{
    const char* label;
    int field, minimum, maximum, textId;
    int first, group, index; // CC 110, CC 112 and CC 114
    int x, y, w, h, style;
    bool pageDrawsLabel;
};

constexpr int zoneValue = 5;   // CC 110: a value of one zone
constexpr int commonValue = 6; // CC 110: the zone's output, kept in the common block

// Slots 23, 24 and 29 lie left of the page: made and read like the others, never seen.
// clang-format off
const ZoneControl zoneControls[Setp_Zone::numSlots] = {
    { "Status",              2,    1,    2,  327, zoneValue,   0,  0,   64,  40,  86,  40, valueBox, false },
    { "Channel",             3,    1,   16,  323, zoneValue,   0,  1,  210, 196,  50,  24, valueBox, true  },
    { "Destination",         4,    1,    3,  328, zoneValue,   0,  2,  300, 180, 110,  40, valueBox, false },
    { "MIDI Bank",          11,    0,  127,  325, zoneValue,   0,  8,  210, 230,  70,  40, valueBox, false },
    { "MIDI Program",       12,    0,  127,  326, zoneValue,   0,  9,  320, 246,  70,  24, valueBox, true  },
    { "Entry Prog Change",  13,    0,    1,  778, zoneValue,   0, 10,  320, 296,  70,  34, valueBox, true  },
    { "Bank Mode",          14,    0,    4,  329, zoneValue,   0, 11,  210, 296,  70,  34, valueBox, true  },
    { "Key Zone Low",       17,    0,  127,  777, zoneValue,   0, 15,  210, 123,  46,  24, dragBox,  true  },
    { "Key Zone High",      18,    0,  127,  777, zoneValue,   0, 16,  765, 123,  46,  24, dragBox,  true  },
    { "Note Map",           19,    0,   12,  332, zoneValue,   0, 17,  550, 196, 120,  24, valueBox, true  },
    { "Transpose",          21, -128,  127,  331, zoneValue,   0, 18,  430, 196,  70,  24, valueBox, true  },
    { "Volume",             26,   -1,  127,  330, zoneValue,   0, 23,   78, 112,  60, 189, fader,    false },
    { "Pan",                28,   -1,  127,  330, zoneValue,   0, 25,   78, 329,  60,  80, knob,     false },
    { "Program Assign",     93,    0, 8191, 2100, zoneValue,   0, 14,  210,  40, 180,  38, wideBox,  false },
    { "Pitch Bend Up",       5,   -1,  127,  352, zoneValue,   0,  3,  330, 346,  50,  24, valueBox, true  },
    { "Pitch Bend Down",    95,   -1,  127,  352, zoneValue,   0, 34,  330, 396,  50,  24, valueBox, true  },
    { "Velocity Mode",      37,    0,    1,  385, zoneValue,   1,  5,  550, 246, 120,  24, valueBox, true  },
    { "",                   38,    0,  127,   99, zoneValue,   1,  6,  670, 230,  50,  40, valueBox, false },
    { "Scale",              31, -300,  300,  333, zoneValue,   1,  0,  550, 280,  50,  40, valueBox, false },
    { "Offset",             33, -128,  127,   99, zoneValue,   1,  1,  620, 280,  50,  40, valueBox, false },
    { "Velocity Curve",     36,    1,    9,  336, zoneValue,   1,  4,  550, 330, 120,  40, valueBox, false },
    { "Low",                34,    0,  126,   99, zoneValue,   1,  2,  762, 338,  50,  24, dragBox,  true  },
    { "Velocity High",      35,    1,  127,   99, zoneValue,   1,  3,  762, 196,  50,  24, dragBox,  true  },
    { "Arp Off / On",       22,    0,    1,  778, zoneValue,   0, 19, -620, 396,  70,  40, valueBox, true  },
    { "Single Pad",         96,    0,    1,  379, zoneValue,   0, 38, -540, 380,  80,  40, valueBox, false },
    { "Aux Pitch Bend Up",  97,   -1,  127,  352, zoneValue,   0,  5,  440, 346,  50,  24, valueBox, true  },
    { "Aux Pitch Bend Down",98,   -1,  127,  352, zoneValue,   0,  6,  440, 396,  50,  24, valueBox, true  },
    { "ChnOut Gain",        99,  -95,   25,  387, zoneValue,   0, 13,  204, 329,  80,  80, knob,     false },
    { "Input Channel",     100,    0,   34,  388, zoneValue,   0, 36,  430, 246,  70,  24, valueBox, true  },
    { "Output",            100,    0,    2,  389, commonValue, 1,  6, -400, 296,  70,  24, valueBox, true  },
};
// clang-format on

constexpr int programAssignScheme = 1;
constexpr float keyDragPixels = 4.0f;      // Key Zone Low and High: one key per 4 pixels
constexpr float velocityDragPixels = 3.0f; // Low and Velocity High: one value per 3 pixels
constexpr int labelLift = 16;
constexpr int titleX = 44, titleY = 16, titleW = 90, titleH = 14;
constexpr float titleFontHeight = 14.0f, labelFontHeight = 12.0f;
constexpr float frameCorner = 10.0f, frameLine = 2.0f;
constexpr int stripOffsetX = 47; // the key strip starts this far right of Key Zone Low
constexpr int barOffsetX = 40;   // the velocity bar starts this far left of Velocity High

// Output is the one slot with a command of its own, just as its table line is the only one that
// starts with commonValue.
int commandOf (int slot)
{
    return slot == Setp_Zone::output ? Setp_Zone::outputCommand : Setp_Zone::zoneCommand;
}
} // namespace

Setp_Zone::Setp_Zone (MidiCntrState& h)
    : hub (h)
    , keyRangeView (keyStripWidth, 2)
{
    setOpaque (true);
    buildControls();
    updateVelocityControls();
}

Setp_Zone::~Setp_Zone()
{
    keyRangeView.removeChangeListener (this);
    velocityRangeBar.removeChangeListener (this);
    controls.clear();
}

bool Setp_Zone::pageDrawsLabel (int slot)
{
    // A slot outside the table gives false, because the range is tested before the table is read.
    return slot >= 0 && slot < numSlots && zoneControls[slot].pageDrawsLabel;
}

void Setp_Zone::buildControls()
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto& spec = zoneControls[slot];
        auto* control = controls.add (new QorCont (&hub, &hub.getWidgetImages()));
        addAndMakeVisible (control);
        control->addChangeListener (this);
        control->setParameter (spec.field, spec.label, spec.minimum, spec.maximum, spec.textId);
        // The zone part of the address is 0 here; setZone addresses each box again with the real
        // zone.
        control->setParameterAddress (spec.first, commandOf (slot), 0, 0, spec.group, 0, spec.index);
        control->labelHidden = spec.pageDrawsLabel;
        control->setBoundsAndStyle ((float) spec.x, (float) spec.y, (float) spec.w, (float) spec.h,
                                    spec.style);
    }
    getControl (programAssign).setColourScheme (programAssignScheme);
    getControl (keyLow).dragDivisor = keyDragPixels;
    getControl (keyHigh).dragDivisor = keyDragPixels;
    getControl (velocityLow).dragDivisor = velocityDragPixels;
    getControl (velocityHigh).dragDivisor = velocityDragPixels;

    // The strip and the bar are placed relative to boxes, so this part has to follow the loop that
    // places them.
    const auto low = getControl (keyLow).getBounds();
    addAndMakeVisible (keyRangeView);
    keyRangeView.setScaledBounds (scale, low.getX() + stripOffsetX, low.getY(), keyStripWidth,
                                  keyStripHeight);
    keyRangeView.addChangeListener (this);

    // From the top of Velocity High to the bottom of Low.
    const auto high = getControl (velocityHigh).getBounds();
    const auto bottom = getControl (velocityLow).getBounds().getBottom();
    addAndMakeVisible (velocityRangeBar);
    // By the table, Velocity High starts at y 196 and Low ends at 338 + 24 = 362, which makes the
    // bar 166 pixels high; its left edge is 762 - 40 = 722.
    velocityRangeBar.setup (high.getX() - barOffsetX, high.getY(), 32, bottom - high.getY(),
                            LscrollClass::rangeBar, 0);
    velocityRangeBar.maximum = velocityMaximum;
    velocityRangeBar.addChangeListener (this);
}

void Setp_Zone::setPanelBounds (float, int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
}

juce::Array<PanelEventWord> Setp_Zone::takeWords()
{
    return pagewords::takeAll (events);
}

//==============================================================================
// Reading the zone

void Setp_Zone::readSlot (Slot s)
{
    // Reads for the current zone, so setZone has to set zone before its first call.
    getControl (s).readValueFromModel (zone);
}

void Setp_Zone::setZone (int newZone)
{
    hub.getSetupEdit().indexZones();
    // Limited here so that the rest of the page can use zone as an index without a check: -1 shows
    // the first zone, and a number past the end shows the last one.
    zone = juce::jlimit (0, ObjMultiClass::maxZones - 1, newZone);
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto& spec = zoneControls[slot];
        // The range boxes send nothing themselves: the page sends each range (sendRange).
        const bool rangeEnd =
            slot == keyLow || slot == keyHigh || slot == velocityLow || slot == velocityHigh;
        // With 0 as its first number a range box stays silent; sendRange takes the real number
        // from the table instead.
        controls[slot]->setParameterAddress (rangeEnd ? 0 : spec.first, commandOf (slot), 0, zone, spec.group,
                                             0, spec.index);
    }

    // Status is read before the others because applyStatus derives zoneActive from it, and
    // updateVelocityControls further down depends on that flag.
    readSlot (status);
    applyStatus();

    for (auto s : { programAssign, channel, destination, midiBank, midiProgram, entryProgChange, bankMode,
                    keyLow, keyHigh })
        readSlot (s);
    // Set from the two boxes just read, so that strip and boxes agree; linkRanges later takes the
    // strip's keys for the range sent last.
    keyRangeView.setKeyRange (getControl (keyLow).getValue(), getControl (keyHigh).getValue());

    for (auto s : { noteMap, transpose, volume, pan, velocityLow, velocityHigh })
        readSlot (s);
    velocityRangeBar.setRange (getControl (velocityLow).getValue(), getControl (velocityHigh).getValue());

    for (auto s : { arpOnOff, pitchBendUp, pitchBendDown, auxPitchBendDown, auxPitchBendUp, outputGain,
                    inputChannel, velocityMode })
        readSlot (s);
    // Velocity Mode has been read by now and decides which of the next four boxes are visible. All
    // four are read in either case, so a later change of mode only has to show them.
    updateVelocityControls();
    for (auto s : { velocityModeValue, velocityScale, velocityOffset, velocityCurve })
        readSlot (s);
    repaint();
}

// setZone reads neither Single Pad nor Output, so this method and refreshOutput have to be called
// for those two. The value comes from a block with one byte per zone, and padZone selects the
// byte, whichever zone the page shows.
void Setp_Zone::refreshSinglePad (int padZone)
{
    // A zone out of range leaves the box as it was.
    if (!juce::isPositiveAndBelow (padZone, ObjMultiClass::maxZones))
        return;
    getControl (singlePad).setValue (readBlockByte (hub.getSetupEdit().singlePadBytes, padZone));
}

void Setp_Zone::refreshOutput()
{
    readSlot (output);
}

//==============================================================================
// Visibility

void Setp_Zone::applyStatus()
{
    zoneActive = getControl (status).getValue() == statusActive;
    // Status is left out because it must stay in view when the zone is off: it is the box that
    // turns the zone on again.
    for (int slot = 0; slot < numSlots; ++slot)
        if (slot != status)
            controls[slot]->setVisible (zoneActive);
    keyRangeView.setVisible (zoneActive);
    velocityRangeBar.setVisible (zoneActive);
    // The loop has just shown every velocity box, so those that do not belong to the current mode
    // have to be hidden again.
    if (zoneActive)
        updateVelocityControls();
    repaint();
}

void Setp_Zone::updateVelocityControls()
{
    // A mode of 0 shows scale, offset and curve, any other mode the single value box. Both groups
    // also need zoneActive, so this can be called with the zone off. No repaint is needed, since
    // the page draws the label of none of these four boxes.
    const bool byValue = getControl (velocityMode).getValue() != 0;
    getControl (velocityModeValue).setVisible (zoneActive && byValue);
    for (auto s : { velocityScale, velocityOffset, velocityCurve })
        getControl (s).setVisible (zoneActive && !byValue);
}

//==============================================================================
// Edits

void Setp_Zone::linkRanges (int slot)
{
    // An end past its partner pulls the partner along, on the screen and on the instrument: the
    // instrument holds what is shown. The key strip and the velocity bar still show the range sent
    // last.
    switch (slot)
    {
        case keyLow:
        case keyHigh:
            // A gap of 0 lets both ends stand on the same key, which gives a range of one key.
            pullPartner (slot, keyLow, keyHigh, 0);
            sendRange (keyLow, keyHigh, keyRangeView.lowKey, keyRangeView.highKey, 0);
            break;
        case velocityLow:
        case velocityHigh:
            // The gap of 1 keeps Low at least one below Velocity High, which fits the limits of
            // the boxes: 0 to 126 and 1 to 127.
            pullPartner (slot, velocityLow, velocityHigh, 1);
            sendRange (velocityLow, velocityHigh, velocityRangeBar.rangeStart, velocityRangeBar.rangeEnd, 1);
            break;
        case status:
            applyStatus();
            break;
        default:
            break;
    }
}

// Moves the other end only when the edited one has come too close. With a gap of 1, Low and High
// both at 80 already break the rule, as 81 <= 80 is false; with a gap of 0 the same values are
// left alone.
void Setp_Zone::pullPartner (int slot, Slot lowSlot, Slot highSlot, int gap)
{
    auto& low = getControl (lowSlot);
    auto& high = getControl (highSlot);
    if (low.getValue() + gap <= high.getValue())
        return;
    keyrangesends::pullPartner (low, high, slot == lowSlot, gap);
    // Both ends are stored because the partner has moved without an edit of its own, so its new
    // value would otherwise be missing from the edit buffer.
    keepEdit (hub, low, zone);
    keepEdit (hub, high, zone);
}

// Brings the strip or bar in line with the boxes and sends the range to the instrument. The old
// ends arrive as copies, so updating the strip or bar first does not lose the range the instrument
// still holds. lowSlot alone tells which of the two pairs is meant.
void Setp_Zone::sendRange (Slot lowSlot, Slot highSlot, int oldLow, int oldHigh, int gap)
{
    const int low = getControl (lowSlot).getValue(), high = getControl (highSlot).getValue();
    if (lowSlot == keyLow)
    {
        keyRangeView.setKeyRange (low, high);
        keyRangeView.repaint();
    }
    else
    {
        velocityRangeBar.setRange (low, high);
    }
    // The order matters because the ends travel one at a time. Going from 40-50 to 60-70, a low
    // end of 60 sent first would stand above the old 50, so the high end has to lead; going back
    // down, the low end has to lead.
    for (const auto& send : keyrangesends::inOrder (oldLow, oldHigh, low, high, gap))
    {
        const auto slot = send.low ? lowSlot : highSlot;
        const auto& spec = zoneControls[slot];
        // Sent with the first number from the table, because the box's own address carries 0 in
        // its place.
        hub.sendCommand (0, spec.first, commandOf (slot) & 0xFF, 0, zone, spec.group, 0, spec.index,
                         send.value);
    }
}

void Setp_Zone::takeKeyStrip()
{
    takeRange (keyLow, keyHigh, keyRangeView.lowKey, keyRangeView.highKey, 0);
}

void Setp_Zone::takeVelocityBar()
{
    takeRange (velocityLow, velocityHigh, velocityRangeBar.rangeStart, velocityRangeBar.rangeEnd, 1);
}

// Takes a range set on the strip or bar into its two boxes, stores both and sends it. Unlike an
// edit of a box, this does not go through pullPartner: both new ends are taken as the strip or bar
// gives them.
void Setp_Zone::takeRange (Slot lowSlot, Slot highSlot, int newLow, int newHigh, int gap)
{
    // The boxes still show the range sent last.
    auto& low = getControl (lowSlot);
    auto& high = getControl (highSlot);
    // Copied before the boxes are overwritten, as strip and bar already show the new range and the
    // old one would be gone.
    const int oldLow = low.getValue(), oldHigh = high.getValue();
    low.setValue (newLow);
    high.setValue (newHigh);
    keepEdit (hub, low, zone);
    keepEdit (hub, high, zone);
    sendRange (lowSlot, highSlot, oldLow, oldHigh, gap);
}

void Setp_Zone::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &keyRangeView)
        return takeKeyStrip();
    if (source == &velocityRangeBar)
        return takeVelocityBar();

    // A source that is not a QorCont becomes null in the cast, is not found and is ignored.
    const int slot = controls.indexOf (dynamic_cast<QorCont*> (source));
    if (slot < 0)
        return;
    const auto request = pagewords::walkBoxWords (controls[slot]->takeWords(),
                                                  [this, slot]
                                                  {
                                                      // Stores the edited box, whichever slot it is;
                                                      // linkRanges stores again only when one end has
                                                      // pulled the other along.
                                                      keepEdit (hub, *controls[slot], zone);
                                                      linkRanges (slot);
                                                  });
    if (request.found)
    {
        events.add (request.word);
        // Other kinds of request leave dataEntryIndex as it was, so the index has meaning only
        // together with a data-entry word.
        if (request.isDataEntry)
            dataEntryIndex = slot;
        // JUCE delivers the message later, so the word waits in events until takeWords is called.
        sendChangeMessage();
        return;
    }
    // Velocity Mode has no case in linkRanges; its effect on the visible boxes is applied here,
    // once the words have been walked.
    if (slot == velocityMode)
        updateVelocityControls();
}

//==============================================================================

void Setp_Zone::paint (juce::Graphics& g)
{
    // The constructor declares the page opaque, so paint has to cover the whole area before it
    // draws anything else.
    g.fillAll (juce::Colour (pageFill));
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), look.headerColour, true);

    if (zoneActive)
    {
        g.setColour (juce::Colour (frameColour));
        g.drawRoundedRectangle (volumeFrame().toFloat(), frameCorner, frameLine);
    }

    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", titleFontHeight * scale, juce::Font::bold));
    // Zones count from 0 inside the program and from 1 on the screen, so zone 0 is titled "Zone
    // 1".
    g.drawText ("Zone " + juce::String (zone + 1), titleX, titleY, titleW, titleH,
                juce::Justification::centredLeft, false);

    g.setColour (getControl (status).getLabelColour());
    g.setFont (juce::Font ("Arial", labelFontHeight * scale, juce::Font::plain));
    // A label is drawn only while its box is visible, so the labels follow applyStatus without a
    // list of their own.
    for (int slot = 0; slot < numSlots; ++slot)
        if (pageDrawsLabel (slot) && controls[slot]->isVisible())
            g.drawText (controls[slot]->getLabel(),
                        ControllerRowFrame::labelBoundsFor (controls[slot]->getBounds(), labelLift),
                        juce::Justification::centred, false);
}
