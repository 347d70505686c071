#pragma once

#include "program_edit/ControlTable.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class QorCont;

// One row of the layer list: a layer's number and name, its two key maps, its level and its key
// zone drawn on a small keyboard strip. The controls send their edits to the instrument addressed
// to the channel and the layer; the layer of the channel's edit buffer keeps each value sent
// (ObjProgramEditClass::keepLayerField).
class ButtonLayerClass : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    enum Control
    {
        keyMap1,
        keyMap2,
        level,
        keyZoneLow,
        keyZoneHigh,
        numControls
    };
    static const ControlSpec controlTable[numControls];

    static constexpr int rowWidth = 898, rowHeight = 46;
    static constexpr juce::uint32 outlineColour = 0xff4a4a5c;
    static constexpr juce::uint32 captionColour = 0xffdddddd;
    static constexpr juce::uint32 shadeColour = 0x66000000;
    // Where the name and the key strip are drawn in the row.
    static constexpr int stripX = 544, stripY = 20, stripWidth = 301, stripHeight = 14;
    static juce::Rectangle<int> nameArea() noexcept { return { 66, 10, 170, 26 }; }
    static juce::Rectangle<int> stripArea() noexcept { return { stripX, stripY, stripWidth, stripHeight }; }
    // A layer name that stands for "no name": the key map's text shows in its place.
    static bool isPlaceholderName (const juce::String& name);

    ButtonLayerClass (MidiCntrState& hub, int index);
    ~ButtonLayerClass() override;

    // Fills the row from the layer and points the controls at the channel and the layer.
    void loadLayer (int channel, int layer);
    // The x offset of a key in the 301-pixel key strip (key 128 is the end of a zone up to 127).
    static int keyToPixel (int key) noexcept;

    int getIndex() const noexcept { return index; }
    const juce::String& getShownName() const noexcept { return name; }
    QorCont& getControl (int i) const { return *controls[i]; }
    QorCont* getCurrentControl() const noexcept { return controls[currentControl]; }
    int getCurrentControlIndex() const noexcept { return currentControl; }
    juce::Array<PanelEventWord> takeWords() { return events.takeAll(); }

    void paint (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    // A zone edge moved by the player over the other edge takes the other edge along; the edges that
    // differ from the zone the instrument holds are sent, in an order that never leaves it a low key
    // above its high key.
    void keepKeyZoneOrder (int control);

    MidiCntrState& hub;
    const int index;
    juce::String name;
    juce::OwnedArray<QorCont> controls;
    int currentControl = -1;
    // The key zone the instrument holds: as loaded, then as last sent.
    int heldLow = 0, heldHigh = 0;
    PanelEventList events;
    juce::Image keyStrip, nameBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLayerClass)
};
