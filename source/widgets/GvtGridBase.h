#pragma once

#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ObjBankCore;

// What the name grids of the selectors share: the list of object numbers of one bank, the
// selected row, the first row shown, the scroll strip with its thumb and hold-to-repeat areas,
// and the event words. The grids differ in how they paint their rows, in the column rule of a
// right-button press and in what a double click reports.
//
// Words go into the grid's own list, each followed by a change message:
// code = kind, context = contextA, first value = contextA, second value = contextB, value = the
// selected object number. Kinds: 7 a row was selected, 14 a row was selected and brought into
// view, 88 and 91 a right-button press (after its 7), by the derived grid's column rule.
class GvtGridBase : public juce::Component, public juce::Timer, public juce::ChangeBroadcaster
{
public:
    enum EventKind
    {
        kindSelect = 7,
        kindDoubleClick = 13, // the grids that report a double click
        kindReveal = 14,
        kindRightColumn3 = 88,
        kindRightClick = 91
    };

    static constexpr int listWidthDefault = 242;
    static constexpr int repeatMs = 200;
    // The row area ends this far left of listWidth; the scroll strip lies right of it.
    static constexpr int stripGap = 30;

    explicit GvtGridBase (ObjBankCore* bank);
    ~GvtGridBase() override;

    // --- set-up -------------------------------------------------------------------------------
    void setGridBounds (int x, int y, int w, int h);
    void offsetFromStored (int dx, int dy);
    void setDefaultColours (bool keep);
    // Resets the selected row and the scroll position.
    void setColumnWidths (const juce::Array<int>& widths);
    void setRowsAndColumns (int itemCount, int rowHeight, int columnCount);
    void setEventContext (int a, int b);
    // The bank's numbers for (mode, value) become the rows; the selected number is kept.
    void loadObjectList (int mode, int value);
    void setItemIds (const juce::Array<int>& ids);

    // --- selection ----------------------------------------------------------------------------
    // Rows outside the list change nothing.
    void selectRow (int row, bool notify);
    // No row lit any more; nothing is posted (the selected number stays what it was).
    void clearSelectedRow();
    // The number chosen elsewhere becomes the selected number, without a word and without moving
    // the view: its row is lit where the list holds it; where it does not, no row is lit and a step
    // starts from where the number would stand.
    void setSelectedId (int id);
    // Selects, brings the row to the top (as far as the list allows) and posts 14.
    void selectRowAndReveal (int row);
    // A step of delta rows (a step key or the knob). From the lit row: reveals the row delta rows
    // away and posts 7; a step past either end of the list posts nothing (it would choose the lit
    // number again). With no row lit (a reload, or a number chosen
    // elsewhere that the list does not hold) the step starts from the selected number, never from
    // the top: from its row where the list holds it, otherwise from the nearest number above it
    // (delta > 0) or below it (delta < 0); where no row lies that way, nothing is posted. Nothing at
    // all in an empty list.
    void selectRelative (int delta);
    // The row a step of delta rows reaches, or -1 (the rule above, without a word).
    int rowAfterStep (int delta) const noexcept;
    // Every row holding the number is selected and revealed (14), then with notify posts 7. Returns
    // the number of rows.
    int selectById (int id, bool notify);

    // --- scrolling ----------------------------------------------------------------------------
    // The scroll position is the first row shown: every way the list moves (a reveal, a reload, a
    // drag past its edges, the thumb, the strip, the wheel) sets it, and each step counts from it.
    // A request is limited to the list; one that lands where the list stands changes nothing (the
    // hold-to-repeat timer keeps asking for the same step at either end).
    void scrollTo (int position);
    // Rows below 0 are ignored; others show the list from there, as far as it allows.
    void setFirstRow (int row);
    // The thumb dragged to y: the scroll position in proportion to the thumb's travel.
    void scrollFromThumb (int y);

    // --- the pointer handlers, by position (the mouse overrides call them) ---------------------
    void pressAt (int x, int y, bool rightButton);
    void dragTo (int x, int y);
    void release();
    virtual void doubleClick() = 0;
    void wheelBy (float deltaY);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;

    // The owner takes the waiting words after each change message.
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    // --- the geometry rules ---------------------------------------------------------------------
    // Whole rows that fit (0 for a row height of 0 or less).
    int visibleRows() const noexcept;
    int maxFirstRow() const noexcept;
    // Thumb top for the current scroll position, or -1 when the list fits and no thumb shows.
    int computeThumbY() const;

    int getItemCount() const noexcept { return itemCount; }
    int getSelectedRow() const noexcept { return selectedRow; }
    int getSelectedId() const noexcept { return selectedId; }
    int getFirstRow() const noexcept { return firstRow; }
    int getScrollPosition() const noexcept { return firstRow; }
    int getRepeatDirection() const noexcept { return repeatDirection; }
    bool isThumbDragging() const noexcept { return thumbDrag; }
    bool isRowDragging() const noexcept { return rowDrag; }
    int getThumbY() const noexcept { return thumbY; }
    int getRowHeight() const noexcept { return rowHeight; }
    const juce::Array<int>& getIds() const noexcept { return ids; }
    const juce::Array<int>& getColumnWidths() const noexcept { return columnWidths; }
    int getColumnCount() const noexcept { return columnCount; }
    // The two context values of the event words.
    int getContextA() const noexcept { return contextA; }
    int getContextB() const noexcept { return contextB; }

    // The category icon of (category, sub-category), both taken as unsigned bytes, as column x 128
    // + row of the 21 x 5 icon sheet. Categories above 20 give a tile outside the sheet.
    static int categoryIconTile (int category, int subCategory) noexcept;
    static constexpr int iconSheetColumns = 21, iconSheetRows = 5;

    int listWidth = listWidthDefault;

protected:
    enum ColourSlot
    {
        rowFill,
        selectedRowFill,
        spare1,
        spare2,
        numberColour,
        nameColour,
        categoryColour,
        selectedNumberColour,
        selectedNameColour,
        selectedCategoryColour
    };

    // The word of a right-button press at x, posted after the press's 7.
    virtual int rightClickKind (int x) const = 0;

    void postEvent (int kind);

    // The picture rows: a row picture (290 x 58), the number, the name, the category name, the
    // description line and the category icon from a sheet of 100 x 50 tiles. iconTile gives
    // column x 128 + row of the sheet; a tile outside the sheet draws no icon. Without iconTile the
    // sheet is one picture, drawn whole in its own size on every row.
    struct RowPictures
    {
        const juce::Image& row;
        const juce::Image& selectedRow;
        const juce::Image& iconSheet;
    };
    void paintPictureRows (juce::Graphics&, const RowPictures& pictures, juce::Justification categoryPlace,
                           int (*iconTile) (int category, int subCategory)) const;
    // The description line under an object's name (the bank's program description).
    virtual juce::String rowDescription (int id) const;
    // The track right of the rows, and the thumb while the list is longer than the view.
    void paintScrollBar (juce::Graphics&, const juce::Image& thumb, bool filledTrack);

    ObjBankCore* bank = nullptr;
    std::array<juce::uint32, 10> colours{};
    juce::Array<int> columnWidths;
    int textSize1 = 14, textSize2 = 15, textSize3 = 11;
    int width = 0, height = 0;

private:
    void updateThumb();
    // Shows the list from row (limited to the list) and puts the thumb there.
    void showFrom (int row);

    juce::Array<int> ids;
    int itemCount = 0;
    int rowHeight = 34;
    int columnCount = 0;
    int scrollBarWidth = 36, thumbHeight = 43;
    int selectedRow = -1;
    int selectedId = 1;
    int firstRow = 0; // also the scroll position
    int thumbY = 0;
    int repeatDirection = 2;
    bool rowDrag = false, thumbDrag = false;
    int storedX = 0, storedY = 0, storedW = 0, storedH = 0;
    int contextA = 0, contextB = 0;
    PanelEventList words;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtGridBase)
};
