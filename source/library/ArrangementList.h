#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The scrolling list of arrangements that the library pane and the preset bank pane show: one row
// per arrangement with its row number and name, the selected row highlighted, and a scroll bar at
// the right when the rows do not fit. Rows are 34 pixels high; the row area is the list's width
// less 32, the scroll bar's zone begins 30 pixels before its end.
//
// Each row stands for a value (a library entry or a bank slot); the list keeps the rows in display
// order and the selected row together with its value. What a press or a double click announces,
// and where the names come from, is up to the list that derives from this one.
//
// Message thread only (mouse, timer, painting).
class ArrangementList : public juce::Component,
                        private juce::Timer,
                        public juce::ChangeListener,
                        public juce::ChangeBroadcaster
{
public:
    static constexpr int thumbHeight = 43;
    static constexpr int repeatMs = 200;

    ~ArrangementList() override;

    void setRowMetrics (int rowHeight);
    void setDefaultColours();

    int getRowCount() const noexcept { return rowCount; }
    int getRowHeight() const noexcept { return rowHeight; }
    int getFirstVisibleRow() const noexcept { return firstVisibleRow; }
    int getScrollPosition() const noexcept { return scrollPosition; }
    int getThumbTop() const noexcept { return thumbTop; }
    int getRowWidth() const noexcept { return rowWidth; }
    int getSelectedRowIndex() const noexcept { return selectedRow; }
    bool isRepeating() const { return isTimerRunning(); }

    juce::uint32 backgroundColour = 0xff373535;

    // The list's rules, called by the mouse handlers and by tests. The scroll position is the first
    // visible row: a reload, a drag past an edge, the thumb, the strip and the wheel all set it, and
    // each step counts from it.
    void selectRowAt (int x, int y, bool rightClick);
    void scrollTo (int value);
    void moveFirstVisibleRow (int target);
    void dragThumbTo (int y);
    // A drag to y after a press: the thumb follows, or rows pressed move one row past either edge.
    void dragTo (int y);
    // One wheel step, while the scroll bar shows: up for a positive delta, down for a negative one.
    void wheelBy (float deltaY);
    void releaseMouse();
    bool isScrollBarShown() const;
    int visibleRows() const;
    // The thumb top for the current scroll position, as paint computes it (0 when no thumb).
    int computeThumbTop() const;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

protected:
    ArrangementList();

    // The name drawn in the row of a value.
    virtual juce::String getRowName (int value) const = 0;
    // A row was pressed and selected (x is where; rightClick for the pop-up button).
    virtual void rowPressed (int x, bool rightClick) = 0;
    virtual void doubleClicked() = 0;

    // The rows in display order; the selection and the scroll position are reset.
    void setRows (const juce::Array<int>& values);
    void appendRow (int value);
    // Selects a row inside the list and repaints; false (and nothing changes) for any other row.
    bool selectRowIndex (int row);
    void setRowWidth (int width) noexcept { rowWidth = width; }

    int getRowValue (int row) const { return rowValues[row]; }
    int selectedValue = -1;

private:
    void timerCallback() override;
    void paintRow (juce::Graphics& g, int row, int top);

    int rowHeight = 34;
    int rowCount = 0;
    juce::Array<int> rowValues;
    int selectedRow = -1;
    int firstVisibleRow = 0;
    int rowWidth = 0;
    int scrollPosition = 0; // always the first visible row
    bool repeatUpwards = false;
    int thumbTop = 0;
    float numberFontHeight = 14.0f, nameFontHeight = 15.0f;
    juce::uint32 numberColour = 0xffaaaaaa, nameColour = 0xffcccccc;
    juce::uint32 selectedNumberColour = 0xffeeeeee, selectedNameColour = 0xffffffff;
    bool rowPress = false, thumbDrag = false;
    juce::Image thumbImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrangementList)
};
