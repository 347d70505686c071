#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MidiCntrState;
class ObjProgramEditClass;

// The rows of the virtual parameter table: for one channel, the assignment rows of the program in
// that channel's edit buffer (parameter id, parameter name, sub-system, control source, entry
// value). 39 row places, 15 visible at the grid's height of 540.
//
// A press on a control-source or entry-value cell of a row that exists (or on the name of a named
// entry) appends 6 to the grid's events and sends a change message; the panel then opens the
// editor for the selected cell. When the wheel or a drag past an edge moves the rows, the grid
// appends 8, so the panel puts its scroll bar where the rows now stand and the bar's next drag
// goes on from there.
//
// Message thread only; the edit buffers are written by the hub's drain on the same thread.
class vptGrid : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int rowPlaces = 39;
    static constexpr int numColumns = 7;
    static constexpr int rowHeight = 36;
    static constexpr int totalWidth = 775;
    static constexpr int lineRight = 765; // the horizontal grid lines end at the last column's edge
    static constexpr int editRequest = 6;
    static constexpr int rowsMoved = 8;

    static constexpr juce::uint32 selectedFill = 0x22606060;
    static constexpr juce::uint32 rowTextColour = 0xffaaaaaa;
    static constexpr juce::uint32 selectedTextColour = 0xffffffff;
    static constexpr juce::uint32 lineColour = 0xffffffff;

    enum ColumnId
    {
        idColumn = 0,
        nameColumn = 1,
        subsystemColumn = 2,
        sourceNameColumn = 3,
        sourceColumn = 4,
        valueColumn = 5,
        endColumn = 6
    };

    struct Column
    {
        int left, width;
        bool centred;
    };
    static const std::array<Column, numColumns> columns;

    explicit vptGrid (MidiCntrState& hub);
    ~vptGrid() override;

    void setChannel (int channel);
    int getChannel() const noexcept { return channel; }

    // The rows that exist: the assignment rows of the channel's program, no more than its table
    // parsed whole (0 without an edit buffer).
    int assignmentRows() const;
    int namedEntries() const;
    // A cell's text; empty for a row place at or beyond the assignment rows.
    juce::String cellText (int row, int column) const;
    // The column under x: the last one whose edges lie strictly around x, 0 when there is none.
    static int columnAt (int x) noexcept;

    // Writes the control source (byte 3) or the entry value (byte 2) of an assignment row into the
    // channel's edit buffer and into its table's row together, then repaints. Rows that do not
    // exist are left alone.
    void setAssignmentSource (int channel, int row, int value);
    void setAssignmentValue (int channel, int row, int value);

    // --- selection and scrolling -----------------------------------------------------------------
    void selectCell (int row, int column);
    int getSelectedRow() const noexcept { return selectedRow; }
    int getSelectedColumn() const noexcept { return selectedColumn; }
    // The scroll bar's position (0 to the grid's height and more) gives the first row shown.
    void scrollFromBar (int position);
    int rowForBarPosition (int position) const;
    // The least bar position that shows the row first.
    int barPositionForRow (int row) const;
    void setScrollPosition (int position);
    void setFirstVisibleRow (int row);
    int getFirstVisibleRow() const noexcept { return firstVisibleRow; }
    int visibleRows() const noexcept;

    // The pointer rules, in the grid's coordinates, without a window.
    void pressAt (int x, int y);
    void dragTo (int x, int y);
    void wheel (float deltaY);
    bool isPressed() const noexcept { return pressed; }

    // The ints waiting for the panel (the list is empty afterwards).
    juce::Array<int> takeEvents();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override { dragTo (e.x, e.y); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& details) override
    {
        wheel (details.deltaY);
    }
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    ObjProgramEditClass* edit() const;
    // The row exists in the record and in its table.
    bool rowExists (const ObjProgramEditClass& e, int row) const;
    void tellIfRowsMoved (int firstRowBefore);

    MidiCntrState& hub;
    int channel = 0;
    int selectedRow = -1, selectedColumn = 0;
    int firstVisibleRow = 0;
    int scrollPosition = 0;
    int width = 0, height = 0;
    bool pressed = false;
    juce::Array<int> events;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vptGrid)
};
