#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class ArpPGrid;

// The arpeggiator preset picker: a dark cover over the whole editor with the preset list in its
// middle (16 rows of 34 pixels). A press on the cover outside the list sends the container's change
// message (its owner closes it); the list reports through its own change messages.
class APC_Container : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr juce::uint32 coverColour = 0xff141618;
    static constexpr juce::uint32 noteColour = 0xffdddddd;
    static constexpr int gridWidth = 360, rowHeight = 34, shownRows = 16;
    static constexpr int gridHeight = rowHeight * shownRows;
    static constexpr int listWidth = 330;

    explicit APC_Container (MidiCntrState& hub);
    ~APC_Container() override;

    ArpPGrid& getGrid() const noexcept { return *grid; }
    // Where the list goes in a cover of the given size.
    static juce::Rectangle<int> gridBounds (int width, int height) noexcept;

    // What the list says while it holds no preset: the program's bank of arpeggiator presets is empty,
    // and no receive fills it.
    static constexpr const char* emptyListNote = "No arpeggiator presets: the bank is empty.";
    static constexpr const char* emptyListReason = "The instrument's presets cannot be received.";

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override { sendChangeMessage(); }

private:
    std::unique_ptr<ArpPGrid> grid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (APC_Container)
};
