/*
 * Puts a zone's riff settings on a page of boxes described by one table, and ties three key strips
 * to five of those boxes. setZone addresses the boxes to the zone, loads them from the edit
 * buffer, then sets the strips and what is visible. After that, edits arrive in
 * changeListenerCallback: a strip's goes through takeStrip, a box's through onValueChanged, and
 * range edits from both sides meet in sendRange. Boxes and strips serve as each other's memory of
 * the range sent last, so the side that did not move must be read before it is updated.
 */
#include "setup_edit/Setp_Riff.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/ControllerRowFrame.h"
#include "setup_edit/PageWords.h"
#include "widgets/ControlStyle.h"
#include "widgets/KeyRangeSends.h"

namespace
{
using controlstyle::dragBox;
using controlstyle::knob;
using controlstyle::ledSwitch;
using controlstyle::valueBox;
using controlstyle::wideBox;

// One line of the table below: modelIndex is the field read from the edit buffer, fifth the last
// number of the address the control sends to. The lines must stay in the order of
// Setp_Riff::Control, because an enum value indexes both the table and controls.
struct RiffControl
{
    const char* label;
    int modelIndex, minimum, maximum, textId, fifth;
    int x, y, w, h, style;
    bool pageDrawsLabel;
};

// Places with the page's origin (30, 10) applied. Tick Offset's range is narrowed to what the
// parameter message carries, so the value shown is the value sent.
// clang-format off
const RiffControl riffControls[Setp_Riff::numControls] = {
    { "Active",         257,      0,     1,  778,  0,  40,  30,  70, 34, ledSwitch, false },
    { "Song",           260,      1,  8191, 2300,  1, 230,  20, 180, 38, wideBox,   false },
    { "Loop",           262,      1,     2,  321,  2, 216, 302, 100, 24, valueBox,  true  },
    { "Rec Channel",    263,      0,     1,  778,  3,  70, 310,  90, 22, ledSwitch, false },
    { "Transpose",      264,      0,     1,  778,  4,  70, 280,  90, 22, ledSwitch, false },
    { "Root Note",      265,      0,   127,  777,  5,  50, 188,  50, 24, dragBox,   true  },
    { "Trigger Low",    266,      0,   127,  777,  6,  50,  92,  50, 24, dragBox,   true  },
    { "Trigger High",   267,      0,   127,  777,  7, 626,  92,  50, 24, dragBox,   true  },
    { "Release Low",    268,      0,   127,  777,  8,  50, 140,  50, 24, dragBox,   true  },
    { "Release High",   269,      0,   127,  777,  9, 626, 140,  50, 24, dragBox,   true  },
    { "Cond Rel",       270,      0,     1,  778, 10,  70, 340,  90, 22, ledSwitch, false },
    { "Local",          271,      0,     1,  778, 11,  70, 370,  90, 22, ledSwitch, false },
    { "Sync Zone",      272,      0,    35,  355, 12, 702,  76, 100, 40, valueBox,  false },
    { "Sync Type",      273,      0,    10,  357, 13, 700, 124, 100, 40, valueBox,  false },
    { "Rel Sync Zone",  274,      0,    35,  355, 24, 700, 172, 100, 40, valueBox,  false },
    { "Rel Sync Type",  275,      0,    10,  357, 25, 700, 220, 100, 40, valueBox,  false },
    { "Tempo Source",   276,     -2,     1,  380, 14, 382, 286, 100, 40, valueBox,  false },
    { "Src Track",      278,     -1,   127,  358, 16, 548, 302,  60, 24, valueBox,  true  },
    { "Velocity",       288,      0,   255,  782, 21, 674, 286,  80, 40, valueBox,  false },
    { "Duration",       290,      1,  1000,  782, 22, 674, 340,  80, 40, valueBox,  false },
    { "Tick Offset",    291, Setp_Riff::wireMinimum, Setp_Riff::wireMaximum, 99, 23, 216, 340, 100, 40, valueBox,  false },
    { "Tempo",          292,     20,   400,  359, 14, 397, 340,  70, 80, knob,      false },
};
// clang-format on

constexpr int zoneParameter = 5; // CC 110: a value of one zone
constexpr int riffTable = 6;     // CC 112: the zone's riff
constexpr int songColourScheme = 1;
constexpr int stripGap = 60; // a strip starts this far right of its box
constexpr int stripHeight = 35;
} // namespace

Setp_Riff::Setp_Riff (MidiCntrState& h)
    : hub (h)
    , triggerStrip (ZoneKeyClass::wideStrip, 2)
    , releaseStrip (ZoneKeyClass::wideStrip, 2)
    , rootStrip (ZoneKeyClass::wideStrip, 1)
{
    setOpaque (true);
    // Must run before the strips are placed, since each strip takes its position from the box it
    // belongs to.
    buildControls();
    const std::pair<ZoneKeyClass*, Control> strips[] = { { &triggerStrip, triggerLow },
                                                         { &releaseStrip, releaseLow },
                                                         { &rootStrip, rootNote } };
    for (const auto& [strip, box] : strips)
    {
        // Added hidden; applyActiveVisibility shows the strips once a zone with its riff on has
        // been read.
        addChildComponent (*strip);
        const auto place = getControl (box).getBounds();
        strip->setScaledBounds (scale, place.getX() + stripGap, place.getY(), ZoneKeyClass::wideStrip,
                                stripHeight);
        strip->addChangeListener (this);
    }
}

Setp_Riff::~Setp_Riff()
{
    for (auto* strip : { &triggerStrip, &releaseStrip, &rootStrip })
        strip->removeChangeListener (this);
    // Deletes the boxes while the strips and the other members still exist; left to the order of
    // declaration, they would be the last members to go.
    controls.clear();
}

bool Setp_Riff::pageDrawsLabel (int control)
{
    // The range test comes first, so a number outside the table gives false instead of reading
    // past its end.
    return control >= 0 && control < numControls && riffControls[control].pageDrawsLabel;
}

void Setp_Riff::buildControls()
{
    for (const auto& spec : riffControls)
    {
        auto* control = controls.add (new QorCont (&hub, &hub.getWidgetImages()));
        addChildComponent (control);
        control->addChangeListener (this);
        control->setParameter (spec.modelIndex, spec.label, spec.minimum, spec.maximum, spec.textId);
        // The zone part of the address is 0 here; readZone fills in the real zone.
        control->setParameterAddress (zoneParameter, riffCommand, 0, 0, riffTable, 0, spec.fifth);
        control->labelHidden = spec.pageDrawsLabel;
        control->setBoundsAndStyle ((float) spec.x, (float) spec.y, (float) spec.w, (float) spec.h,
                                    spec.style);
    }
    // The page sends the key ranges, both ends in their order (sendRange).
    for (auto end : { triggerLow, triggerHigh, releaseLow, releaseHigh })
        getControl (end).sendsItself = false;
    getControl (song).setColourScheme (songColourScheme);
    // The one box that applyActiveVisibility does not touch, as its loop starts at song, so it has
    // to be shown here.
    getControl (active).setVisible (true);
}

void Setp_Riff::setPanelBounds (float, int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
}

void Setp_Riff::setZone (int newZone)
{
    readZone (newZone);
}

void Setp_Riff::readZone (int newZone)
{
    zone = newZone;
    // Addresses every box to the new zone, so that an edit made from now on is sent for the zone
    // on the page.
    for (int i = 0; i < numControls; ++i)
        controls[i]->setParameterAddress (zoneParameter, riffCommand, 0, zone, riffTable, 0,
                                          riffControls[i].fifth);
    auto& buffer = hub.getSetupEdit();
    // Done before the lookups below, which find a value by command, zone and model index.
    buffer.indexZones();
    for (int i = 0; i < numControls; ++i)
        controls[i]->setValue (buffer.getParamByCommand (riffCommand, zone, riffControls[i].modelIndex));
    // The strips are set from the boxes just loaded. That also gives keepRangeInOrder the right
    // starting range, as it takes a strip's keys for the range sent last.
    triggerStrip.setKeyRange (getControl (triggerLow).getValue(), getControl (triggerHigh).getValue());
    releaseStrip.setKeyRange (getControl (releaseLow).getValue(), getControl (releaseHigh).getValue());
    rootStrip.setSingleKey (getControl (rootNote).getValue());
    // Comes last because it reads the Active and Tempo Source boxes, which must hold the new
    // zone's values by then.
    applyActiveVisibility();
}

void Setp_Riff::applyActiveVisibility()
{
    const bool on = isActive();
    for (int i = song; i < numControls; ++i)
        controls[i]->setVisible (on);
    // Song stays in view with the riff off, so this undoes the loop for that one box.
    getControl (song).setVisible (true);
    // Tempo has a second condition, a Tempo Source of 1. This has to follow the loop, which has
    // just shown the box whenever Active is on.
    getControl (tempo).setVisible (on && getControl (tempoSource).getValue() == tempoSourceBpm);
    for (auto* strip : { &triggerStrip, &releaseStrip, &rootStrip })
        strip->setVisible (on);
    // paint draws the frame and the box labels only while Active is on, so the page itself has to
    // be drawn again.
    repaint();
}

void Setp_Riff::keepRangeInOrder (Control low, Control high, ZoneKeyClass& strip, bool lowMoved)
{
    // With a range of 40 to 60 and the low end moved to 70, the high end is taken along to 70. The
    // strip still holds 40 and 60, which go to sendRange as the held ends; the high end then has
    // to be sent first, because a low key of 70 would stand above the 60 still held.
    keyrangesends::pullPartner (getControl (low), getControl (high), lowMoved);
    // The strip still shows the range sent last.
    sendRange (low, high, strip, strip.lowKey, strip.highKey);
}

void Setp_Riff::sendRange (Control low, Control high, ZoneKeyClass& strip, int heldLow, int heldHigh)
{
    keyrangesends::sendShown (getControl (low), getControl (high), heldLow, heldHigh);
    // Now the strip takes the new range and so becomes the record of what was sent, ready for the
    // next edit of a box.
    strip.setKeyRange (getControl (low).getValue(), getControl (high).getValue());
}

// Carries out what a changed box means for the rest of the page. Boxes without a case need nothing
// more, since they send their own value and nothing else on the page depends on them.
void Setp_Riff::onValueChanged (int control)
{
    switch (control)
    {
        case active:
            applyActiveVisibility();
            break;
        case triggerLow:
        case triggerHigh:
            keepRangeInOrder (triggerLow, triggerHigh, triggerStrip, control == triggerLow);
            break;
        case releaseLow:
        case releaseHigh:
            keepRangeInOrder (releaseLow, releaseHigh, releaseStrip, control == releaseLow);
            break;
        case rootNote:
            // The root box sends its own value, so only its strip has to follow.
            rootStrip.setSingleKey (getControl (rootNote).getValue());
            break;
        case tempoSource:
            // Repeats the Tempo rule of applyActiveVisibility, which does not run when only the
            // source changes.
            getControl (tempo).setVisible (getControl (tempoSource).getValue() == tempoSourceBpm &&
                                           isActive());
            break;
        default:
            break;
    }
}

// Takes the keys of a moved strip into its boxes. Passing the same control as low and high marks a
// strip with a single key, which is how the root strip is handled.
void Setp_Riff::takeStrip (ZoneKeyClass& strip, Control low, Control high)
{
    if (high == low)
    {
        // The root key: an edit of its box, which posts its change and sends its value.
        getControl (low).setValueAndNotify (strip.lowKey, true, true);
        return;
    }
    // The boxes still show the range sent last.
    const int heldLow = getControl (low).getValue(), heldHigh = getControl (high).getValue();
    // Set without the notifying call used for the root key, because sendRange does the sending for
    // both ends.
    getControl (low).setValue (strip.lowKey);
    getControl (high).setValue (strip.highKey);
    sendRange (low, high, strip, heldLow, heldHigh);
}

void Setp_Riff::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &triggerStrip)
        return takeStrip (triggerStrip, triggerLow, triggerHigh);
    if (source == &releaseStrip)
        return takeStrip (releaseStrip, releaseLow, releaseHigh);
    if (source == &rootStrip)
        return takeStrip (rootStrip, rootNote, rootNote);

    // The cast gives null for a source that is not a QorCont; indexOf then finds nothing and
    // returns -1.
    const int index = controls.indexOf (dynamic_cast<QorCont*> (source));
    if (index < 0)
        return;
    // Value changes met before a data-entry or picker word are applied first; such a word is
    // queued for the shell and ends the walk.
    for (auto word : controls[index]->takeWords())
    {
        const int code = getEventWordCode (word);
        if (code == pagewords::kindDataEntry || code == pagewords::kindObjectPicker)
        {
            events.add (word);
            if (code == pagewords::kindDataEntry)
                dataEntryIndex = index;
            // JUCE delivers this message later, so the word and dataEntryIndex must be in place
            // before it is sent.
            sendChangeMessage();
            return;
        }
        if (code == QorCont::kindValueChanged)
            onValueChanged (index);
    }
}

void Setp_Riff::paint (juce::Graphics& g)
{
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), look.textureColour, true);

    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 14.0f * scale, juce::Font::bold));
    g.drawText ("Riff", 44, 16, 90, 14, juce::Justification::centredLeft, false);

    // With the riff off only the panel and the title are drawn, as the boxes whose labels the page
    // draws are hidden then.
    if (!isActive())
        return;
    g.setColour (juce::Colour (frameColour));
    g.drawRoundedRectangle (frameBounds().toFloat(), 10.0f, 2.0f);

    g.setColour (getControl (active).getLabelColour());
    g.setFont (juce::Font ("Arial", labelFontHeight * scale, juce::Font::plain));
    for (int i = 0; i < numControls; ++i)
        if (pageDrawsLabel (i))
            g.drawText (controls[i]->getLabel(),
                        ControllerRowFrame::labelBoundsFor (controls[i]->getBounds(), labelLift),
                        juce::Justification::centred, false);
}
