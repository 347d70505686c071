#pragma once

#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The value list of the data-entry panel: one row per value of a parameter (the number at the
// left, its display text beside it), a selected row, and a scroll strip right of the rows with a
// thumb and hold-to-repeat areas above and below it.
//
// It reports a chosen row to its owner as a word (code in bits 63-48, the row's value as a 16-bit
// two's-complement number in bits 15-0) followed by a change message: 6 a row was chosen, 13 a row
// was double-clicked. A row index outside the list reads as value 0.
//
// Message thread only.
class i_Grid : public juce::Component,
               public juce::Timer,
               public juce::ChangeListener,
               public juce::ChangeBroadcaster
{
public:
    enum EventCode
    {
        rowChosen = 6,
        rowDoubleClicked = 13
    };

    static constexpr int listWidth = 204; // the rows; the scroll strip lies right of them
    static constexpr int thumbHeight = 43;
    static constexpr int stripWidth = 36;
    static constexpr int thumbX = listWidth + stripWidth / 18 + 8; // 214
    static constexpr int repeatMs = 200;
    static constexpr int numberX = 7, textX = 38;

    static constexpr juce::uint32 rowLineColour = 0xff555555;
    static constexpr juce::uint32 stripFill = 0x50323030;
    static constexpr juce::uint32 stripOutline = 0x5a4b4f57;

    explicit i_Grid (MidiCntrState* hub);
    ~i_Grid() override;

    // Row count, row height and the two font heights (10 and 15); the third argument has no effect.
    void setMetrics (int count, int rowHeight, int third);
    // Scheme 0: no row background, a grey selected row, light numbers and white texts. Any other
    // scheme changes nothing.
    void setColourScheme (int scheme);
    void setGridBounds (int x, int y, int w, int h);

    // Replaces the rows (copies of the arrays) and selects, without an event, the first row whose
    // value is current; none when no row has it. The top row starts at 0.
    void setItems (const juce::StringArray& texts, const juce::Array<int>& values, int current);
    // Selects a row and brings it into view; with notify it posts 6. An index outside the list does
    // nothing.
    void selectIndex (int index, bool notify);
    // Selects the first row with the value; false when no row has it.
    bool selectValue (int value, bool notify);
    // Selects the neighbouring row (delta rows on) when it exists. With nothing selected, +1 selects
    // the first row and -1 does nothing.
    void stepSelection (int delta, bool notify);
    int getSelectedIndex() const noexcept { return selectedRow; }

    // The value of a row; 0 for an index outside the list.
    int valueAt (int row) const noexcept;
    const juce::Array<int>& getValues() const noexcept { return values; }
    const juce::StringArray& getTexts() const noexcept { return texts; }
    int getRowCount() const noexcept { return rowCount; }
    int getRowHeight() const noexcept { return rowHeight; }

    // Scrolling: the top row is kept within 0..hidden rows (0 when the list fits).
    void setTopRow (int row);
    void scrollBy (int rows);
    int getTopRow() const noexcept { return topRow; }
    int visibleRows() const noexcept;
    int hiddenRows() const noexcept;
    // The thumb's top in the strip; -43 when the list fits.
    int thumbY() const noexcept;

    // The words posted since the owner last took them (the list is empty afterwards).
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int getNumWaitingWords() const noexcept { return words.size(); }
    int getLastPostedValue() const noexcept { return lastPostedValue; }

    // --- the pointer rules, without a window (the mouse overrides forward here) ---------------------
    void pressAt (int x, int y);
    void dragTo (int x, int y);
    void release();
    void doubleClick();
    void wheel (float deltaY);
    bool isPicking() const noexcept { return picking; }
    bool isThumbDragging() const noexcept { return thumbDragging; }
    int getRepeatDirection() const noexcept { return repeatDirection; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent&) override { release(); }
    void mouseDoubleClick (const juce::MouseEvent&) override { doubleClick(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheelDetails) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

private:
    enum Direction
    {
        down = 0,
        up = 1
    };

    void postEvent (int code);
    void paintRows (juce::Graphics& g);
    void paintScrollStrip (juce::Graphics& g);
    void startRepeat (int direction);

    PanelEventList words;
    juce::Array<int> values;
    juce::StringArray texts;
    int rowCount = 0;
    int selectedRow = -1;
    int lastPostedValue = 0;
    int repeatDirection = down;
    int pressX = 0, pressY = 0;
    int width = 0, height = 0;
    int topRow = 0, topRowAtGrab = 0;
    juce::uint32 rowBackground = 0, selectedBackground = 0;
    juce::uint32 numberColour = 0, textColour = 0, selectedNumberColour = 0, selectedTextColour = 0;
    int rowHeight = 30, smallFontHeight = 10, largeFontHeight = 15;
    bool picking = false, thumbDragging = false;
    juce::Image background, thumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (i_Grid)
};
