#pragma once

#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class GvtBut;
class LscrollClass;
class QorCont;
class vptGrid;

// The virtual parameter table of one channel's program: which named parameter of the program or
// of one of its FX chains each control source drives, with its entry value. A press on a row's
// control source or entry value opens the data-entry panel for it through a hidden editor control;
// the value entered is sent to the instrument and written into the channel's edit buffer.
//
// Words to the owner: 13 EXIT (first value 11, second value the channel, value the channel's
// program) and the editor's data-entry request 19, passed on unchanged; the owner closes the panel
// on 13 and opens the data-entry panel for getEditor() on 19.
//
// Message thread only.
class VinfoPclass : public juce::Component,
                    public juce::ChangeListener,
                    public gvtbutListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int exitCode = 13;
    static constexpr int exitButtonId = 1111;
    static constexpr juce::uint32 panelColour = 0xff202328;
    static constexpr juce::uint32 titleColour = 0xffdddddd;

    // The editor's set-up for the two editable columns.
    static constexpr int sourceMinimum = 1, sourceMaximum = 127;
    static constexpr int valueMinimum = -1, valueMaximum = 127;
    static constexpr int editorTextId = 783;
    static constexpr int sourceKind = 2, valueKind = 1; // the editor's command and last address byte

    // The fixed layout inside the panel.
    static juce::Rectangle<int> gridBounds() noexcept { return { 84, 56, 774, 540 }; }
    static juce::Rectangle<int> scrollBarBounds() noexcept { return { 890, 56, 50, 540 }; }
    static juce::Rectangle<int> exitBounds() noexcept { return { 875, 620, 80, 32 }; }
    static juce::Rectangle<int> parkedBounds() noexcept { return { -4000, -3000, 50, 50 }; }
    static constexpr int scrollMaximum = 600;

    explicit VinfoPclass (MidiCntrState& hub);
    ~VinfoPclass() override;

    void open (int channel, int x, int y, int w, int h);
    void hidePanel();
    bool isShown() const noexcept { return shown; }
    int getChannel() const noexcept { return channel; }

    // Sets the editor up for a cell (control source or entry value) at the row's current value and
    // asks for data entry; the name column opens nothing.
    void showRowEditor (int row, int column);
    // Writes the editor's value into the edited row.
    void applyEditorValue();

    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int getNumWaitingWords() const noexcept { return words.size(); }

    vptGrid& getGrid() const noexcept { return *grid; }
    QorCont& getEditor() const noexcept { return *editor; }
    LscrollClass& getScrollBar() const noexcept { return *scrollBar; }
    GvtBut& getExitButton() const noexcept { return *exitButton; }
    int getEditedRow() const noexcept { return editedRow; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (GvtBut* source, int id) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    MidiCntrState& hub;
    int channel = 0;
    int editedRow = -1;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    PanelEventList words;
    std::unique_ptr<vptGrid> grid;
    std::unique_ptr<QorCont> editor;
    std::unique_ptr<LscrollClass> scrollBar;
    std::unique_ptr<GvtBut> exitButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VinfoPclass)
};
