#pragma once

#include "program_edit/ControlTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class QorCont;
class SubObjLayerClass;

// One row of the layer import dialog's list: a source layer's number, name, level and key zone on
// a small keyboard strip. Its controls only hold values and texts: they never send. A press on the
// row, or a click or wheel step on its level box, counts as choosing the row.
class ButtonLayerSm : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    enum Control
    {
        keyMap1,
        level,
        keyZoneLow,
        keyZoneHigh,
        numControls
    };
    static const ControlSpec controlTable[numControls];
    static constexpr int rowWidth = 554, rowHeight = 32;
    static constexpr juce::uint32 backgroundColour = 0xff070e12;
    static constexpr int stripX = 242, stripY = 10, stripWidth = 301, stripHeight = 14;

    ButtonLayerSm (MidiCntrState& hub, int index);
    ~ButtonLayerSm() override;

    // Fills the row from a layer (none: an empty row).
    void loadLayer (const SubObjLayerClass* layer);
    int getIndex() const noexcept { return index; }
    const juce::String& getShownName() const noexcept { return name; }
    QorCont& getControl (int i) const { return *controls[i]; }

    void paint (juce::Graphics& g) override;
    // A press anywhere on the row chooses it.
    void press() { sendChangeMessage(); }
    void mouseDown (const juce::MouseEvent&) override { press(); }
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    const int index;
    juce::String name;
    juce::OwnedArray<QorCont> controls;
    juce::Image keyStrip, nameBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLayerSm)
};
