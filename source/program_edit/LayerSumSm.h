#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ButtonLayerSm;
class MidiCntrState;
class ObjProgramEditClass;

// The layer import dialog's list of a source program's layers: 32 small rows 40 pixels apart, the
// rows in use shown, the chosen row highlighted once the player has chosen one.
class LayerSumSm : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int maxRows = 32, rowPitch = 40;
    static constexpr int listWidth = 556, listHeight = 600;
    static constexpr juce::uint32 backgroundColour = 0xff191919;
    static constexpr juce::uint32 highlightColour = 0x593c5a6a, highlightOutline = 0x88ffffff;

    explicit LayerSumSm (MidiCntrState& hub);
    ~LayerSumSm() override;

    // How far the list scrolls for a layer count: the last row in use reaches the list's bottom.
    static int scrollMaximumFor (int count) noexcept;

    // Shows the source program's layers (at most 32) and suppresses the highlight.
    void loadProgram (const ObjProgramEditClass& source);
    void scrollTo (int offset);

    int getSelectedRow() const noexcept { return selectedRow; }
    int getRowsInUse() const noexcept { return rowsInUse; }
    int getScrollOffset() const noexcept { return scrollOffset; }
    bool isHighlightSuppressed() const noexcept { return suppressed; }
    ButtonLayerSm& getRow (int i) const { return *rows[i]; }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    juce::OwnedArray<ButtonLayerSm> rows;
    int selectedRow = 0, rowsInUse = 0, scrollOffset = 0;
    bool suppressed = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayerSumSm)
};
