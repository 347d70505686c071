/*
 * Keeps one large set of knobs and switches, plus a miniature display per channel, in step with
 * the stored parameters. The index into bindings ties everything together: it fixes a control's
 * place, label, parameter offsets and display slot. Choosing a channel rebinds the same controls
 * to that channel's positions and loads their values. User changes leave through
 * handleControlEvent to the processor, while changes made elsewhere come in through
 * updateParameter. The constructor builds everything at unshifted coordinates, so layOut has to
 * run before the panel is shown.
 */
#include "panels/kontrols.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "look/FeelAndLook.h"
#include "widgets/ChannelCntrClass.h"
#include "widgets/ControlStyle.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/PagePlacement.h"
#include "widgets/PanelEventWord.h"

namespace
{
constexpr int columnsPerBlock = 5;
constexpr int columnX0 = 60, columnStep = 90;
// A knob ends at 28 + 56 = 84 and its switch starts at 102; paintBackground writes the label from
// 18 pixels above the switch, so it needs this gap.
constexpr int knobY0 = 28, switchY0 = 102, blockStep = 112;
constexpr int knobWidth = 80, knobHeight = 56;
// An inset of 15 on both sides of a 50-pixel switch makes up the knob's 80, which centres the
// switch under its knob.
constexpr int switchInset = 15, switchWidth = 50, switchHeight = 26;
constexpr int knobStyle = controlstyle::knob, switchStyle = controlstyle::lampSwitch;
// A cell starts 4 pixels above its knob and must reach past the switch: 24 + 106 = 130 against a
// switch bottom of 128. It must also stay below blockStep, or the rows of cells would overlap.
constexpr int cellHeight = 106;
constexpr int buttonsX = 620, buttonsY = 34;
constexpr int buttonColumnStep = 60, buttonRowStep = 50, buttonWidth = 50, buttonHeight = 36;
constexpr int channelBoxHeight = 210;
constexpr int displaysY = 368, displayColumnStep = 244, displayRowStep = 82, displayInset = 8;
constexpr int displayRows = kontrols::numChannels / 4;
// Where the rising displays stop: first 2 pixels under the control block; then, once the rows
// touch, flush under the block's last row of switches, over its empty bottom edge but never over
// a control.
constexpr int underBlockY = kontrols::blockHeight + 2;
// With three rows of controls this is 102 + 112 * 2 + 26 = 352, so a display may cover only the
// last 6 pixels of the 358-pixel block.
constexpr int underSwitchesY =
    switchY0 + blockStep * (kontrols::numControls / columnsPerBlock - 1) + switchHeight;
// A position is channel * 128 + offset, with channels counted from 0: offset 275 is position 275
// on channel 0 and 531 on channel 2.
constexpr int positionsPerChannel = 128;

juce::Font titleFont()
{
    return juce::Font ("Arial", 12.0f, juce::Font::bold);
}
} // namespace

// The order is part of the layout: moving an entry moves its knob, switch, label and display slots
// together. Offsets 270, 271 and 272 occur both as a knob and as a switch, so an offset alone does
// not identify one control.
const std::array<kontrols::Binding, kontrols::numControls> kontrols::bindings{ {
    { "ZN1 VOL / P1", 275, 287 },
    { "ZN2 VOL / P2", 276, 288 },
    { "ZN3 VOL / P3", 277, 289 },
    { "ZN4 VOL / P4", 278, 290 },
    { "ZN5 VOL / P5", 279, 292 },
    { "FILTER 1 / DB1", 260, 264 },
    { "FILTER 2 / DB2", 261, 265 },
    { "ATTACK / DB3", 262, 266 },
    { "RELEASE / DB4", 263, 267 },
    { "MOTION / DB5", 270, 268 },
    { "FX 1 / DB6", 271, 269 },
    { "FX 2 / DB7", 272, 270 },
    { "DELAY /DB8 ", 273, 271 },
    { "REVERB / DB9", 274, 272 },
    { "DLY FB / P6", 280, 293 },
} };

// Controls run row by row, five to a row: i = 7 is block 1, column 2, which gives x = 60 + 90 * 2
// = 240 and y = 28 + 112 = 140.
juce::Rectangle<int> kontrols::knobArea (int i) noexcept
{
    const int block = i / columnsPerBlock, column = i % columnsPerBlock;
    return { columnX0 + columnStep * column, knobY0 + blockStep * block, knobWidth, knobHeight };
}

juce::Rectangle<int> kontrols::switchArea (int i) noexcept
{
    const int block = i / columnsPerBlock, column = i % columnsPerBlock;
    return { columnX0 + columnStep * column + switchInset, switchY0 + blockStep * block, switchWidth,
             switchHeight };
}

// Knobs are searched before switches, so an offset bound to both gives the knob's slot: 270 on
// channel 0 returns 9, not 41. Position 543 on channel 2 has offset 287 and returns 30.
int kontrols::slotForPosition (int channel, int position) noexcept
{
    const int offset = position - channel * positionsPerChannel;
    for (int i = 0; i < numControls; ++i)
        if (bindings[(size_t) i].knobOffset == offset)
            return i;
    for (int i = 0; i < numControls; ++i)
        if (bindings[(size_t) i].switchOffset == offset)
            return switchSlotBase + i;
    return -1;
}

// Three limits applied in turn, each taking up what the one before could not. With room = 610 the
// first row rises to 610 - 3 * 82 = 364 and the step stays 82; below room = 606 the first row is
// held at 360 and the step starts to shrink.
kontrols::DisplayRows kontrols::displayRowsFor (int height) noexcept
{
    // The lowest the last row's top may lie for the row to end above the foot bar.
    const int room = pageplacement::visibleHeight (height) - panelTop - ChannelCntrClass::displayHeight;
    const int gaps = displayRows - 1;
    const int underBlock = juce::jlimit (underBlockY, displaysY, room - gaps * displayRowStep);
    const int step =
        juce::jlimit (ChannelCntrClass::displayHeight, displayRowStep, (room - underBlock) / gaps);
    // The lower limit wins when even touching rows do not fit: the first row then stays at 352 and
    // the last one ends lower than the room allows.
    return { juce::jlimit (underSwitchesY, underBlock, room - gaps * step), step };
}

kontrols::kontrols (VorpexAudioProcessor& p)
    : kontrols (p, p.getHub().getLook(), &p.getHub().getWidgetImages())
{
}

// The order matters: bindControls and the background drawing both use the finished knobs and
// switches. Only ids are bound here; the values and the lit channel button come with
// selectChannel.
kontrols::kontrols (VorpexAudioProcessor& p, FeelAndLook& l, GvtResor* images)
    : processor (p)
    , look (l)
{
    auto* hub = &processor.getHub();
    for (int i = 0; i < numControls; ++i)
    {
        const int column = i % columnsPerBlock;
        const auto k = knobArea (i), s = switchArea (i);

        auto knob = std::make_unique<GvtCont> (hub, images);
        knob->setup (column, {}, k.getX(), k.getY(), k.getWidth(), k.getHeight(), 0, 127, knobStyle);
        addAndMakeVisible (*knob);
        knob->addListener (this);
        knobs[(size_t) i] = std::move (knob);

        auto toggle = std::make_unique<GvtCont> (hub, images);
        toggle->setup (column, {}, s.getX(), s.getY(), s.getWidth(), s.getHeight(), 0, 127, switchStyle);
        toggle->caption = juce::String (column + 1);
        addAndMakeVisible (*toggle);
        toggle->addListener (this);
        switches[(size_t) i] = std::move (toggle);
    }
    bindControls (0);

    for (int k = 0; k < numChannels; ++k)
    {
        // Buttons are placed from the origin here and get their real position in layOut.
        auto button = std::make_unique<GvtBut> (juce::String (k + 1), 0, GvtBut::lamp, false, 12.0f, 20);
        button->textColour = 0xffffffff;
        button->setButtonBounds (buttonColumnStep * (k % 4), buttonRowStep * (k / 4), buttonWidth,
                                 buttonHeight);
        button->addListener (this);
        addAndMakeVisible (*button);
        channelButtons[(size_t) k] = std::move (button);

        auto display = std::make_unique<ChannelCntrClass> (k, &processor, images);
        addAndMakeVisible (*display);
        display->addChangeListener (this);
        displays[(size_t) k] = std::move (display);
    }

    // The block behind the controls is drawn once; each control keeps the part under it, so it
    // repaints without its parent.
    background = juce::Image (juce::Image::RGB, blockWidth, blockHeight, true, juce::SoftwareImageType());
    {
        // The inner scope ends the graphics context before the controls take their parts of the
        // image. Drawing has to happen now, while control bounds still equal image coordinates;
        // layOut later adds the margin and top to them.
        juce::Graphics g (background);
        paintBackground (g, 0, 0);
    }
    for (int i = 0; i < numControls; ++i)
    {
        knobs[(size_t) i]->captureBackground (background);
        switches[(size_t) i]->captureBackground (background);
    }
    setVisible (false);
}

// Defaulted here rather than in the header, where the types held by the unique_ptr members are
// only declared and could not be deleted.
kontrols::~kontrols() = default;

// An index out of range gives null, here and in the three getters below. The panel keeps ownership
// of what is returned.
GvtCont* kontrols::getKnob (int i) const noexcept
{
    return i >= 0 && i < numControls ? knobs[(size_t) i].get() : nullptr;
}

GvtCont* kontrols::getSwitch (int i) const noexcept
{
    return i >= 0 && i < numControls ? switches[(size_t) i].get() : nullptr;
}

GvtBut* kontrols::getChannelButton (int k) const noexcept
{
    return k >= 0 && k < numChannels ? channelButtons[(size_t) k].get() : nullptr;
}

ChannelCntrClass* kontrols::getChannelDisplay (int k) const noexcept
{
    return k >= 0 && k < numChannels ? displays[(size_t) k].get() : nullptr;
}

// Places every child itself, because resized does nothing. That also lets hidePanel and
// restorePanel change the panel's bounds without disturbing the children. The margin centres the
// design column: w = 1150 gives 100, w = 900 gives -25.
void kontrols::layOut (int x, int y, int w, int h)
{
    margin = marginFor (w);
    top = panelTop;
    layoutWidth = w;
    layoutHeight = h;
    for (int i = 0; i < numControls; ++i)
    {
        knobs[(size_t) i]->setScaledOffset (margin, top);
        switches[(size_t) i]->setScaledOffset (margin, top);
    }
    for (int k = 0; k < numChannels; ++k)
    {
        channelButtons[(size_t) k]->setTopLeft (margin + buttonsX + buttonColumnStep * (k % 4),
                                                top + buttonsY + buttonRowStep * (k / 4));
    }
    setBounds (x, y, w, h);
    const auto rows = displayRowsFor (h);
    for (int k = 0; k < numChannels; ++k)
        displays[(size_t) k]->setScaleAndPosition (scale, margin - displayInset + displayColumnStep * (k % 4),
                                                   top + rows.firstY + rows.step * (k / 4));
}

void kontrols::showPanel()
{
    auto& hub = processor.getHub();
    // The old page has to be saved before currentPage is overwritten.
    hub.previousPage = hub.currentPage;
    hub.currentPage = PageIds::frontPanelControls;
    setVisible (true);
}

void kontrols::hidePanel()
{
    // Saved before parking, so each hide needs its own restore: a second hidePanel in a row would
    // save the parked bounds instead.
    savedBounds = getBounds();
    setBounds (parkedX, parkedY, 50, 50);
    setVisible (false);
}

// Relies on an earlier hidePanel, since savedBounds is empty until then.
void kontrols::restorePanel()
{
    setBounds (savedBounds);
    showPanel();
}

// The position and channel given here come back in each control's event word, where
// handleControlEvent reads them. Displayed values are left alone, so a caller that changes channel
// must load them too.
void kontrols::bindControls (int channel)
{
    const auto& table = processor.getHub().getParameterTable();
    for (int i = 0; i < numControls; ++i)
    {
        for (auto [control, offset] :
             { std::make_pair (knobs[(size_t) i].get(), bindings[(size_t) i].knobOffset),
               std::make_pair (switches[(size_t) i].get(), bindings[(size_t) i].switchOffset) })
        {
            const int position = channel * positionsPerChannel + offset;
            control->setEventIds (position, table.getGroupCode (position), channel);
        }
    }
}

void kontrols::selectChannel (int channel)
{
    if (channel < 0 || channel >= numChannels)
        return;
    // Off before on, so that choosing the channel already shown leaves its button lit.
    channelButtons[(size_t) shownChannel]->setToggleState (false);
    channelButtons[(size_t) channel]->setToggleState (true);
    shownChannel = channel;
    bindControls (channel);
    const auto& hub = processor.getHub();
    for (int i = 0; i < numControls; ++i)
    {
        const int knobValue =
            hub.getParameterValue (channel * positionsPerChannel + bindings[(size_t) i].knobOffset);
        knobs[(size_t) i]->setValue (knobValue, juce::String (knobValue));
        const int switchValue =
            hub.getParameterValue (channel * positionsPerChannel + bindings[(size_t) i].switchOffset);
        switches[(size_t) i]->setValue (switchValue, juce::String (switchValue));
    }
}

// Takes a stored value to the screen without writing it back. The position is checked before the
// table is asked for its zone, and a zone that is no channel is ignored.
void kontrols::updateParameter (int position, int value)
{
    auto& hub = processor.getHub();
    if (!DATA_OPER::isValidPosition (position))
        return;
    const int channel = hub.getParameterTable().getZone (position);
    if (channel < 0 || channel >= numChannels)
        return;
    auto& display = *displays[(size_t) channel];
    if (channel != shownChannel)
    {
        // A channel that is not shown has only its miniature to update; a position bound to no
        // control gives -1 and changes nothing.
        const int slot = slotForPosition (channel, position);
        if (slot >= 0)
            display.setSlotValue (slot, value);
        return;
    }
    const int offset = position - channel * positionsPerChannel;
    // Neither loop stops at a match, and the switches are tried even after a knob matched, so
    // offset 270 updates both knob 9 and switch 11.
    for (int i = 0; i < numControls; ++i)
        if (bindings[(size_t) i].knobOffset == offset)
        {
            knobs[(size_t) i]->setValue (value, hub.getParameterValueText (position, value));
            display.setSlotValue (i, value);
        }
    for (int i = 0; i < numControls; ++i)
        if (bindings[(size_t) i].switchOffset == offset)
        {
            switches[(size_t) i]->setValue (value, hub.getParameterValueText (position, value));
            display.setSlotValue (switchSlotBase + i, value);
        }
}

// Replays every bound position through updateParameter, so the miniatures of all channels and the
// large controls of the shown one end up at the hub's values.
void kontrols::refreshAllChannels()
{
    const auto& hub = processor.getHub();
    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (const auto& b : bindings)
            updateParameter (channel * positionsPerChannel + b.knobOffset,
                             hub.getParameterValue (channel * positionsPerChannel + b.knobOffset));
        for (const auto& b : bindings)
            updateParameter (channel * positionsPerChannel + b.switchOffset,
                             hub.getParameterValue (channel * positionsPerChannel + b.switchOffset));
    }
}

// Wheels have no bound position and go straight to the miniature. Their slots 100 and 101 lie
// clear of the knobs' 0 to 14 and the switches' 30 to 44.
void kontrols::setPitchWheel (int channel, int value)
{
    if (channel >= 0 && channel < numChannels)
        displays[(size_t) channel]->setSlotValue (pitchWheelSlot, value);
}

void kontrols::setModWheel (int channel, int value)
{
    if (channel >= 0 && channel < numChannels)
        displays[(size_t) channel]->setSlotValue (modWheelSlot, value);
}

void kontrols::handleControlEvent (GvtCont*, juce::uint64 word)
{
    const int kind = getEventWordCode (word);
    if (kind != GvtCont::kindChange && kind != GvtCont::kindToggle)
        return;
    const int position = getEventWordContext (word);
    const int channel = getEventWordSecondValue (word);
    const int value = getEventWordSignedValue (word);
    // The screen is updated first, and only for the shown channel, but the processor gets the
    // change whichever channel the word names.
    if (channel == shownChannel)
        updateParameter (position, value);
    processor.setParameterFromUi (position, value, true, false, true);
}

void kontrols::buttonClicked (GvtBut* source, int)
{
    for (int k = 0; k < numChannels; ++k)
        if (source == channelButtons[(size_t) k].get())
            selectChannel (k);
}

void kontrols::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The message carries no data, so the sender alone tells the channel. Any change message from
    // a miniature selects it, so a display must not use one to announce something else.
    for (int k = 0; k < numChannels; ++k)
        if (source == displays[(size_t) k].get())
            selectChannel (k);
}

juce::Rectangle<int> kontrols::channelBoxArea() const
{
    // Measured from the first and last button of the top row, so it follows layOut: the width is 3
    // * 60 + 50 + 40 = 270, with 20 pixels spare on each side.
    const auto b0 = channelButtons[0]->getBounds();
    const int w = (channelButtons[3]->getRight() - b0.getX()) + 40;
    return { b0.getX() - 20, b0.getY() - 10, w, channelBoxHeight };
}

// Cells, title and labels take their x from the controls' current bounds, so (x, y) must be the
// offset the controls stand at: (0, 0) in the constructor, margin and top after layOut.
void kontrols::paintBackground (juce::Graphics& g, int x, int y)
{
    look.fillPanel (g, x, y, blockWidth, blockHeight, blockColour, true);
    for (const auto& knob : knobs)
    {
        const auto k = knob->getBounds();
        g.setColour (juce::Colour (cellColour));
        g.fillRect (k.getX(), k.getY() - 4, k.getWidth(), cellHeight);
        g.setColour (juce::Colour (blockColour));
        g.fillRect (k.getX() + 8, k.getY() + 2, k.getWidth() - 16, 54);
    }
    const auto first = knobs[0]->getBounds();
    const int titleWidth = knobs[4]->getRight() - first.getX();
    g.setColour (juce::Colour (cellColour));
    g.fillRect (first.getX(), y + 2, titleWidth, 18);
    g.setColour (juce::Colours::white);
    g.setFont (titleFont());
    g.drawText ("CONTROL", first.getX(), y, titleWidth, 22, juce::Justification::centred, false);

    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    for (int i = 0; i < numControls; ++i)
    {
        const auto k = knobs[(size_t) i]->getBounds();
        // Integer division finds the first switch of the row, so labels in a row share one height:
        // i = 7 gives 7 / 5 * 5 = 5.
        const int switchY = switches[(size_t) (i / columnsPerBlock * columnsPerBlock)]->getY();
        g.drawText (bindings[(size_t) i].label, k.getX(), switchY - 18, k.getWidth(), 20,
                    juce::Justification::centred, false);
    }
}

void kontrols::paint (juce::Graphics& g)
{
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), panelColour, true);
    // The image is opaque and 950 pixels wide, so it also covers the area of the channel box,
    // which must therefore be drawn after it.
    g.drawImageAt (background, margin, top);

    const auto box = channelBoxArea();
    g.setColour (juce::Colour (boxColour));
    g.fillRect (box);
    g.setColour (juce::Colour (barColour));
    g.fillRoundedRectangle ((float) box.getX(), (float) box.getY(), 3.0f, (float) box.getHeight(), 2.0f);
    // This bar starts at the box's right edge and so stands just outside it, while the left bar
    // lies inside.
    g.fillRoundedRectangle ((float) box.getRight(), (float) box.getY(), 3.0f, (float) box.getHeight(), 2.0f);
    g.setColour (juce::Colour (titleColour));
    g.fillRect (box.getX(), top + 2, box.getWidth(), 18);
    g.setColour (juce::Colours::white);
    g.setFont (titleFont());
    g.drawText ("CONTROL", box.getX(), top, box.getWidth(), 22, juce::Justification::centred, false);
}
