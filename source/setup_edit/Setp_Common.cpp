/*
 * Shows the setup-wide values on one page, with boxes built from a table, read from the edit
 * buffer and written back as they change. A box's change message leads to its queued words: value
 * changes are stored at once, while the first request waits in events until the host collects it
 * with takeWords. The clock source governs the tempo boxes, which are visible only while it is
 * internal, so each refresh ends by setting their visibility again. The table must keep the order
 * of the Control enumeration, because boxes and table lines are both looked up by it.
 */
#include "setup_edit/Setp_Common.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/ControllerRowFrame.h"
#include "setup_edit/PageWords.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/ControlStyle.h"

namespace
{
using controlstyle::dragBox;
using controlstyle::knob;
using controlstyle::valueBox;

// The modelIndex and command locate the value in the edit buffer; command is also passed on with
// the wire address.
struct CommonControl
{
    const char* label;
    int modelIndex, command, minimum, maximum, textId;
    int first, third, fifth; // CC 110, CC 112 and CC 114 (CC 111 and CC 113 are 0)
    int x, y, w, h, style;
};

constexpr int commonBytes = 3; // the setup's common bytes
constexpr int zoneTempo = 4;   // zone 0's tempo word

// In list order. Mutes lies left of the page and is never shown.
// clang-format off
const CommonControl commonControls[Setp_Common::numControls] = {
    { "Mutes",          16, commonBytes, 0,   1, 320, 4, 0,  3, -460,  64, 110, 40, dragBox },
    { "AUX FX Channel", 22, commonBytes, 0,  15, 324, 4, 0,  9,  240,  64, 110, 40, valueBox },
    { "YH4 Channel",    24, commonBytes, 0,  15, 324, 4, 0, 10,  370,  64, 110, 40, valueBox },
    { "Pads Control",   ObjMultiClass::padsControlField, commonBytes, 0, 32, 386,
      ObjMultiClass::commonSettingsAddress, 0, ObjMultiClass::padsControlAddress, 500, 64, 110, 40, valueBox },
    { "Tempo",         100, zoneTempo,  20, 400, 359, 5, 5, 24,   70, 114,  60, 80, knob },
    { "Clock Source",  101, zoneTempo,   0,   1, 368, 5, 5, 24,   80,  64, 100, 40, valueBox },
    { "Fraction",      102, zoneTempo,   0,  99,  99, 5, 5, 25,  150, 131,  40, 40, valueBox },
};
// clang-format on

constexpr int clockLocalStep = 1; // any local step: the hub recognises the tempo address
constexpr int labelLift = 16;
constexpr float titleFontHeight = 14.0f, labelFontHeight = 12.0f;
constexpr float frameCorner = 10.0f, frameLine = 2.0f;
} // namespace

Setp_Common::Setp_Common (MidiCntrState& h)
    : hub (h)
{
    // JUCE draws nothing behind an opaque component, so paint has to cover the whole area.
    setOpaque (true);
    buildControls();
}

Setp_Common::~Setp_Common()
{
    // Deletes the boxes while the page's other members still exist, whatever their order of
    // declaration.
    controls.clear();
}

void Setp_Common::buildControls()
{
    for (const auto& spec : commonControls)
    {
        auto* control = controls.add (new QorCont (&hub, &hub.getWidgetImages()));
        // Added without being shown; the boxes become visible below, once they are all set up.
        addChildComponent (control);
        control->setParameter (spec.modelIndex, spec.label, spec.minimum, spec.maximum, spec.textId);
        control->setParameterAddress (spec.first, spec.command, 0, 0, spec.third, 0, spec.fifth);
        control->labelHidden = false;
        control->setBoundsAndStyle ((float) spec.x, (float) spec.y, (float) spec.w, (float) spec.h,
                                    spec.style);
    }
    getControl (clockSource).localKind = clockLocalStep;
    // The page draws this label itself, in paint.
    getControl (fraction).labelHidden = true;
    for (auto* control : controls)
    {
        control->setVisible (true);
        control->addChangeListener (this);
    }
    // Has to follow the loop, which makes all the boxes visible.
    getControl (mutes).setVisible (false);
}

void Setp_Common::setPageBounds (float, int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
}

juce::Array<PanelEventWord> Setp_Common::takeWords()
{
    return pagewords::takeAll (events);
}

void Setp_Common::refresh()
{
    for (auto* control : controls)
        control->readValueFromModel (tempoZone);
    // Comes after the reads because it goes by the clock source value just read.
    updateTempoVisibility();
}

void Setp_Common::storeEdit (Control c)
{
    auto& control = getControl (c);
    // Stores the box's own value first; the tempo written below must land on top of what this
    // leaves.
    keepEdit (hub, control, tempoZone);
    if (c != clockSource || control.getValue() != clockInternal)
        return;
    // Internal went out as the master tempo, not as the buffer's default: the tempo word takes the
    // tempo the hub sent, with the fraction 0 that the clock source's write left.
    const auto& spec = commonControls[clockSource];
    // Repeats the address buildControls gave the clock source box (5, 0, 5, 0, 24), so the hub
    // resolves the same command and returns the tempo.
    const int sent = hub.applyCommandLocally (control.localKind, control.getChannel(), spec.first, 0,
                                              spec.third, 0, spec.fifth, clockInternal);
    // Written at the Tempo box's index 100, not at the clock source's 101.
    hub.getSetupEdit().keepEdit (zoneTempo, tempoZone, commonControls[tempo].modelIndex, sent);
}

void Setp_Common::showTempoControls (bool show)
{
    tempoShown = show;
    getControl (tempo).setVisible (show);
    getControl (fraction).setVisible (show);
    // Fraction's label lies outside its box, so the page must redraw it. With Tempo at y 114 the
    // area runs from x 50 to 210 and y 84 to 184, which takes in the label line at y 131 - 16 =
    // 115.
    repaint (50, getControl (tempo).getY() - 30, 160, 100);
}

void Setp_Common::updateTempoVisibility()
{
    showTempoControls (getControl (clockSource).getValue() == clockInternal);
}

void Setp_Common::mouseDown (const juce::MouseEvent&)
{
    // A click beside the controls shows what the edit buffer holds again.
    refresh();
}

void Setp_Common::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A source that is not one of the boxes gives -1 and is ignored.
    const int index = controls.indexOf (dynamic_cast<QorCont*> (source));
    if (index < 0)
        return;
    // Value changes queued ahead of a request are stored before that request is passed on.
    const auto request = pagewords::walkBoxWords (controls[index]->takeWords(),
                                                  [this, index]
                                                  {
                                                      storeEdit ((Control) index);
                                                      // The clock moved the tempo: show it as stored.
                                                      if (index == clockSource)
                                                          refresh();
                                                  });
    if (request.found)
    {
        // The change message is delivered later by the message loop, so the word waits in events;
        // entryControl keeps just the latest data-entry box.
        events.add (request.word);
        if (request.isDataEntry)
            entryControl = index;
        sendChangeMessage();
    }
}

juce::Rectangle<int> Setp_Common::frameBounds() const
{
    const auto clock = getControl (clockSource).getBounds();
    // With the clock source at 80, 64 the frame starts at 40, 34 and ends at 640, 240, around Pads
    // Control (right edge 610) and Tempo (bottom edge 194). It moves with the clock source box.
    return { clock.getX() - 40, clock.getY() - 30, 600, 206 };
}

void Setp_Common::paint (juce::Graphics& g)
{
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), look.textureColour, true);

    g.setColour (juce::Colour (frameColour));
    g.drawRoundedRectangle (frameBounds().toFloat(), frameCorner, frameLine);

    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", titleFontHeight * scale, juce::Font::bold));
    g.drawText ("Common", 44, 16, 90, 14, juce::Justification::centredLeft, false);

    // Mutes lends its label colour here although the box itself is hidden.
    g.setColour (getControl (mutes).getLabelColour());
    g.setFont (juce::Font ("Arial", labelFontHeight * scale, juce::Font::plain));
    // With the settings from buildControls this draws Fraction's label alone, and just while the
    // clock is internal.
    for (auto* control : controls)
        if (control->labelHidden && control->isVisible())
            g.drawText (control->getLabel(),
                        ControllerRowFrame::labelBoundsFor (control->getBounds(), labelLift),
                        juce::Justification::centred, false);
}
