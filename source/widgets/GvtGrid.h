#pragma once

#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ObjBankCore;

// The scrolling name list of the selectors: one row per object of a bank (four-digit number,
// name, category), a selected row, and a scroll bar with a draggable thumb and repeat areas. The
// picture variant adds a row picture, a category icon and a description line per object.
//
// It reports with PanelEventWords in its own list, each followed by a change message:
// code = kind, context = contextA, first value = contextA, second value = contextB, value = the
// selected object number. Kinds: 7 a row was selected, 13 double click, 14 a row was revealed,
// 88 right-button press in the third column, 91 right-button press elsewhere.
class GvtGrid : public juce::Component, public juce::Timer, public juce::ChangeBroadcaster
{
public:
    enum EventKind
    {
        kindSelect = 7,
        kindDoubleClick = 13,
        kindReveal = 14,
        kindRightColumn3 = 88,
        kindRightClick = 91
    };

    GvtGrid (ObjBankCore* bank, bool pictureRows);
    ~GvtGrid() override;

    void setGridBounds (int x, int y, int w, int h);
    void offsetFromStored (int dx, int dy);
    void setDefaultColours (bool keep);
    void setColumnWidths (const juce::Array<int>& widths);
    void setRowsAndColumns (int itemCount, int rowHeight, int columnCount);
    void setEventContext (int a, int b);
    void loadObjectList (int mode, int value);
    void setItemIds (const juce::Array<int>& ids);

    void selectRow (int row, bool notify);
    void selectRowAndReveal (int row);
    void selectRelative (int delta);
    int selectById (int id, bool notify);

    // Category pop-up menus of the write dialog: the chosen number, or -999 when dismissed (or, for
    // the sub-category, when the category has none).
    int chooseMainCategory (juce::LookAndFeel* look);
    int chooseSubCategory (int category, juce::LookAndFeel* look);
    static juce::PopupMenu buildMainCategoryMenu();
    static juce::PopupMenu buildSubCategoryMenu (int category);

    void scrollTo (int position);
    void setFirstRow (int row);
    void scrollFromThumb (int y);

    // The pointer handlers, by position (the mouse overrides call them).
    void pressAt (int x, int y, bool rightButton);
    void dragTo (int x, int y);
    void release();
    void doubleClick();
    void wheelBy (float deltaY);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;

    // The owner takes the waiting words after each change message.
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    // --- rules --------------------------------------------------------------------------------
    // "0007", "0042", "0123", "1234".
    static juce::String fourDigitNumber (int id);
    // Icon of (category, sub-category) in the 21 x 5 icon sheet; pairs outside it give (0, 0).
    static juce::Point<int> iconCell (int category, int subCategory);
    // Column whose span strictly contains x, else 0.
    int columnAt (int x) const;
    int visibleRows() const noexcept;
    int maxFirstRow() const noexcept;
    // Thumb top for the current scroll position, or -1 when the list fits and no thumb shows.
    int computeThumbY() const;

    int getItemCount() const noexcept { return itemCount; }
    int getSelectedRow() const noexcept { return selectedRow; }
    int getSelectedId() const noexcept { return selectedId; }
    int getFirstRow() const noexcept { return firstRow; }
    int getScrollPosition() const noexcept { return scrollPosition; }
    int getRepeatDirection() const noexcept { return repeatDirection; }
    bool isThumbDragging() const noexcept { return thumbDrag; }
    bool isRowDragging() const noexcept { return rowDrag; }
    int getThumbY() const noexcept { return thumbY; }
    const juce::Array<int>& getIds() const noexcept { return ids; }

    static constexpr int listWidthDefault = 242;

    int listWidth = listWidthDefault;

private:
    void postEvent (int kind);
    void paintPlainRows (juce::Graphics&);
    void paintPictureRows (juce::Graphics&);
    void paintScrollBar (juce::Graphics&);
    void updateThumb();

    ObjBankCore* bank = nullptr;
    bool pictureRows = false;
    juce::Array<int> ids;
    int itemCount = 0;
    int rowHeight = 34;
    int columnCount = 0;
    juce::Array<int> columnWidths;
    int textSize1 = 14, textSize2 = 15, textSize3 = 11;
    int scrollBarWidth = 36, thumbHeight = 43;
    int selectedRow = -1;
    int selectedId = 1;
    int firstRow = 0;
    int scrollPosition = 0, lastScrollPosition = -1;
    float scrollRatio = 0.0f;
    int thumbY = 0;
    int repeatDirection = 2;
    bool rowDrag = false, thumbDrag = false;
    int pressX = 0, pressY = 0, clickedColumn = 0;
    int width = 0, height = 0;
    int storedX = 0, storedY = 0, storedW = 0, storedH = 0;
    int contextA = 0, contextB = 0;
    int listMode = 0, listValue = 0;
    std::array<juce::uint32, 10> colours{};
    std::array<juce::Image, 7> images;
    PanelEventList words;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtGrid)
};
