/*
 * Runs the multi FX page on one flat list of 54 controls, where a control's index alone tells its
 * group and channel; the calls in buildControls must therefore follow the row offsets of the
 * class. An edit arrives as a change message, goes through storeEdit into the setup edit buffer
 * and is queued in events for the page's listener. refresh works the other way, from the buffer to
 * the controls. Controls exist for both channel halves from the start: the switch moves them by x
 * only, while the zone count decides their visibility, so the two never undo each other.
 */
#include "setup_edit/Setp_FX.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Engine/ParameterAddress.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/PageWords.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/ControlStyle.h"

namespace
{
using controlstyle::knob;
using controlstyle::valueBox;
using controlstyle::wideBox;

constexpr int commonValue = 6;  // CC 110: a value of the setup's common block
constexpr int channelTable = 1; // CC 112 of the per-channel values (CC 113 = channel)
constexpr int busTable = 0;     // CC 112 of the bus values

// Commands (which setup field) and CC 114 of the per-channel rows.
constexpr int allocationCommand = 13, allocationFifth = 0;
constexpr int aux1SendCommand = 17, aux1SendFifth = 2;
constexpr int aux2SendCommand = 23, aux2SendFifth = 3;

// y is the top of a bus's boxes and also fixes its send knobs: 108 + 56 = 164 for AUX 1 and 278 +
// 56 = 334 for AUX 2.
struct BusSpec
{
    int y;
    int sendRowStart;
    int overrideCommand, chainCommand, modulationCommand;
    int overrideFifth, chainFifth, modulationFifth;
};
// The AUX 2 area lies 170 pixels below the AUX 1 area.
const BusSpec busSpecs[2] = { { 108, Setp_FX::aux1SendRow, 27, 272, 271, 2, 0, 6 },
                              { 278, Setp_FX::aux2SendRow, 31, 312, 311, 3, 1, 7 } };

constexpr int allocationY = 50;
constexpr int sendKnobDrop = 56; // the send knobs lie this far below their area's bus controls
constexpr int knobShift = -4;    // the send knobs sit 4 pixels left of their column
constexpr int chainColourScheme = 1;
// Override is placed at x 50 + 80 = 130, so the AUX titles start at 130 - 86 = 44, the x of the
// Multi FX title.
constexpr int busLabelOffset = 86;
constexpr int areaHeight = 170;
} // namespace

Setp_FX::Setp_FX (MidiCntrState& h)
    : hub (h)
{
    setOpaque (true);
    buildControls();
    // Needs the finished list, since it reaches the rows by index.
    updateRowVisibility();
}

Setp_FX::~Setp_FX()
{
    halfSwitch.removeChangeListener (this);
    // Deletes the controls before the members go; left to member destruction they would outlive
    // halfSwitch, which is declared after them.
    controls.clear();
}

// Appends to the list, so the order of calls fixes each control's index. The control starts
// hidden: addBusControls shows its own, updateRowVisibility the channel rows. The list owns the
// control, the caller only borrows the reference.
QorCont& Setp_FX::addControl (int modelIndex, const juce::String& label, int command, int minimum,
                              int maximum, int textId, int third, int fourth, int fifth)
{
    auto* control = controls.add (new QorCont (&hub, &hub.getWidgetImages()));
    addChildComponent (control);
    control->labelHidden = false;
    control->setParameter (modelIndex, label, minimum, maximum, textId);
    control->setParameterAddress (commonValue, command, 0, 0, third, fourth, fifth);
    return *control;
}

void Setp_FX::addChannelRow (int command, int minimum, int maximum, int textId, int fifth, int y, int w,
                             int h, int style, int xShift)
{
    for (int n = 0; n < numChannels; ++n)
    {
        auto& control =
            addControl (n, juce::String (n + 1), command, minimum, maximum, textId, channelTable, n, fifth);
        // Channels n and n + 8 get the same place at first: n = 2 and n = 10 both give column 2, x
        // = 50 + 98 * 2 = 246. showChannelHalf then parts them.
        const int k = n % channelsShown;
        control.setBoundsAndStyle ((float) (left + columnStep * k + xShift), (float) y, (float) w, (float) h,
                                   style);
    }
}

void Setp_FX::addBusControls (int bus)
{
    const auto& spec = busSpecs[bus];
    struct Box
    {
        const char* label;
        int command, minimum, maximum, textId, fifth, x, w, style;
    };
    // The order must be that of BusControl, because getBusControl adds the enum value to the bus's
    // first index.
    const Box boxes[] = {
        { "Override", spec.overrideCommand, 0, 1, 318, spec.overrideFifth, left + 80, 50, valueBox },
        { "Chain", spec.chainCommand, 0, 8192, 2200, spec.chainFifth, left + 166, 170, wideBox },
        { "Modulation", spec.modulationCommand, 0, 255, 381, spec.modulationFifth, left + 360, 170,
          valueBox },
    };
    for (const auto& b : boxes)
    {
        auto& control =
            addControl (0, b.label, b.command, b.minimum, b.maximum, b.textId, busTable, 0, b.fifth);
        control.setBoundsAndStyle ((float) b.x, (float) spec.y, (float) b.w, 40.0f, b.style);
        if (b.style == wideBox)
            control.setColourScheme (chainColourScheme);
        // Shown at once, because updateRowVisibility handles the channel rows only.
        control.setVisible (true);
    }
}

// The calls yield allocations at 0-15, AUX 1 sends at 16-31, AUX 1 boxes at 32-34, AUX 2 sends at
// 35-50 and AUX 2 boxes at 51-53. A new row needs new offsets in the class.
void Setp_FX::buildControls()
{
    addChannelRow (allocationCommand, 0, 2, 315, allocationFifth, allocationY, 50, 40, valueBox, 0);
    addChannelRow (aux1SendCommand, -1, 100, 364, aux1SendFifth, busSpecs[0].y + sendKnobDrop, 59, 80, knob,
                   knobShift);
    addBusControls (0);
    addChannelRow (aux2SendCommand, -1, 100, 364, aux2SendFifth, busSpecs[1].y + sendKnobDrop, 59, 80, knob,
                   knobShift);
    addBusControls (1);
    // Checks the count alone, and in debug builds only; the order of the groups rests on the calls
    // above.
    jassert (controls.size() == numControls);
    for (auto* control : controls)
        control->addChangeListener (this);

    addChildComponent (halfSwitch);
    halfSwitch.setup (60, 448, 700, 30, LscrollClass::overlay, 1);
    halfSwitch.kind = LscrollClass::segmentKind;
    halfSwitch.maximum = 1;
    halfSwitch.addChangeListener (this);
    halfSwitch.setVisible (true);
    showChannelHalf (0);
}

void Setp_FX::setPageBounds (float, int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
}

juce::Array<PanelEventWord> Setp_FX::takeWords()
{
    return pagewords::takeAll (events);
}

// half must be 0 or 1, as the channel index is computed from it. With half 1, channels 8 * 0 + k
// go to hiddenX and 8 * 1 + k into the columns, so index 10 lands at x 246 and its send knobs at
// 242. Visibility is left alone: a channel beyond the zone count stays invisible even in a column.
void Setp_FX::showChannelHalf (int half)
{
    channelHalf = half;
    const auto place = [this] (int channel, int k, bool shown)
    {
        const int column = left + columnStep * k;
        getAllocation (channel).setX ((float) (shown ? column : hiddenX));
        for (int bus = 0; bus < 2; ++bus)
            getSend (bus, channel).setX ((float) (shown ? column + knobShift : hiddenX));
    };
    for (int k = 0; k < channelsShown; ++k)
        place (channelsShown * (1 - half) + k, k, false);
    for (int k = 0; k < channelsShown; ++k)
        place (channelsShown * half + k, k, true);
}

// Goes back to channels 1-8, then shows the rows below the zone count: 5 zones show indices 0 to 4
// in each of the three rows.
void Setp_FX::updateRowVisibility()
{
    showChannelHalf (0);
    const int count = hub.getSetupEdit().getZoneCount();
    for (int n = 0; n < numChannels; ++n)
    {
        getAllocation (n).setVisible (n < count);
        getSend (0, n).setVisible (n < count);
        getSend (1, n).setVisible (n < count);
    }
    halfSwitch.setVisible (count >= halfSwitchFrom);
    repaint();
}

void Setp_FX::refresh()
{
    auto& buffer = hub.getSetupEdit();
    buffer.indexZones();
    for (int bus = 0; bus < 2; ++bus)
        for (auto c : { busOverride, busModulation, busChain })
            getBusControl (bus, c).readValueFromModel (0);
    // The limit keeps the index inside its row: with a count of 17, getAllocation (16) would reach
    // the first AUX 1 send.
    const int count = juce::jmin (numChannels, buffer.getZoneCount());
    for (int n = 0; n < count; ++n)
    {
        getAllocation (n).readValueFromModel (n);
        getSend (0, n).readValueFromModel (n);
        getSend (1, n).readValueFromModel (n);
    }
}

void Setp_FX::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &halfSwitch)
    {
        // The switch's position is the half under the pointer (a click flips it).
        showChannelHalf (juce::jlimit (0, 1, halfSwitch.position));
        return;
    }
    // Another kind of source casts to null, which the list does not hold, so it gives -1 and is
    // ignored.
    const int index = controls.indexOf (dynamic_cast<QorCont*> (source));
    if (index < 0)
        return;
    const auto request =
        pagewords::walkBoxWords (controls[index]->takeWords(), [this, index] { storeEdit (index); });
    if (request.found)
    {
        // The word and entryControl are both set before the message goes out. JUCE delivers change
        // messages later and may merge several into one, so a listener has to take the whole queue
        // rather than one word per message.
        events.add (request.word);
        if (request.isDataEntry)
            entryControl = index;
        sendChangeMessage();
    }
}

void Setp_FX::storeEdit (int index)
{
    auto& control = *controls[index];
    // The control is set to the carried value first, so that page and buffer hold the same number.
    control.setValue (paramvalue::carried (control.getValue()));
    // Indices 0-15 are allocations and are written straight to the common block, which is then
    // noted as changed. Index 19 is the AUX 1 send of channel index 3 and goes through keepEdit
    // with model index 3.
    if (index < allocationRow + numChannels)
    {
        hub.getSetupEdit().getCommon().setAllocation (index - allocationRow, control.getValue());
        hub.getSetupEdit().noteEdit (ObjMultiClass::changeCommonBlock);
    }
    else // with the zone the page reads it with: a channel row's model index is its channel, a bus's 0
        keepEdit (hub, control, control.getModelIndex());
}

juce::Rectangle<int> Setp_FX::busFrame (int bus) const
{
    const int firstBox = left; // the channel-1 allocation box while channels 1-8 show
    // The width comes to the page's width + 40, so from x = -10 the right side ends 30 pixels
    // beyond the page. AUX 1 spans y 98 to 268 and AUX 2 starts at 268, so the two outlines meet.
    return { -10, busSpecs[bus].y - 10, getWidth() - 2 * (firstBox - 20) + 100, areaHeight };
}

void Setp_FX::paint (juce::Graphics& g)
{
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), look.textureColour, true);

    // Borrowed from a control so that this heading matches the controls' own labels.
    g.setColour (getAllocation (0).getLabelColour());
    g.setFont (juce::Font ("Arial", 12.0f * scale, juce::Font::plain));
    g.drawText ("Allocate FX per Channel:", left + 20, top + 6, 300, 12, juce::Justification::centredLeft,
                false);

    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 14.0f * scale, juce::Font::bold));
    g.drawText ("Multi FX", 44, 16, 90, 14, juce::Justification::centredLeft, false);
    for (int bus = 0; bus < 2; ++bus)
    {
        const auto& overrideBox = getBusControl (bus, busOverride);
        g.drawText (bus == 0 ? "AUX 1" : "AUX 2", overrideBox.getX() - busLabelOffset, overrideBox.getY(), 90,
                    14, juce::Justification::centredLeft, false);
    }

    g.setColour (juce::Colour (frameColour));
    for (int bus = 0; bus < 2; ++bus)
        g.drawRect (busFrame (bus), 2);
}
