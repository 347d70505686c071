/*
 * Holds the rows, selection and scroll position of a name grid and turns pointer input into queued
 * event words. Set-up calls fill the list, pressAt and the step methods change the selection, and
 * postEvent queues a word for the owner to collect. Changes of the first row pass through
 * showFrom, which limits it and moves the thumb along. The selected row and the selected number
 * are kept apart: a reload clears the row but keeps the number, so a later step can start from it.
 * Painting helpers for picture rows and the scroll bar serve the derived grids.
 */
#include "widgets/GvtGridBase.h"

#include "look/LookImages.h"
#include "objects/ObjBankCore.h"

namespace
{
// Size of one icon in the sheet; paintPictureRows draws it at half that, 50 x 25.
constexpr int tileWidth = 100, tileHeight = 50;
constexpr int rowPictureWidth = 290, rowPictureHeight = 58;
} // namespace

GvtGridBase::GvtGridBase (ObjBankCore* b)
    : bank (b)
{
    // An opaque component must cover its whole area in paint, since JUCE does not draw what lies
    // behind it.
    setOpaque (true);
    setDefaultColours (false);
}

GvtGridBase::~GvtGridBase()
{
    // Stops the repeat while the members it uses still exist.
    stopTimer();
}

//==============================================================================
// Set-up

void GvtGridBase::setGridBounds (int x, int y, int w, int h)
{
    storedX = x;
    storedY = y;
    storedW = w;
    storedH = h;
    setBounds (x, y, w, h);
}

void GvtGridBase::offsetFromStored (int dx, int dy)
{
    // Offsets count from the stored bounds, not the current ones, so they do not add up: with a
    // stored x of 10, an offset of 5 applied twice still gives 15.
    setBounds (storedX + dx, storedY + dy, storedW, storedH);
}

void GvtGridBase::setDefaultColours (bool keep)
{
    if (keep)
        return;
    // The order must match ColourSlot. The 0 in rowFill makes the painters skip that fill.
    colours = { 0x00000000, 0x22606060, 0x11303030, 0x11050505, 0xffaaaaaa,
                0xffcccccc, 0xffbbbbbb, 0xffeeeeee, 0xffffffff, 0xffffffff };
}

void GvtGridBase::setColumnWidths (const juce::Array<int>& widths)
{
    selectedRow = -1;
    columnCount = widths.size();
    columnWidths = widths;
    showFrom (0);
}

// Leaves ids, the first row and the thumb alone, so itemCount can differ from ids.size() until
// setItemIds runs; this is why the row checks elsewhere test both. The first row is limited to the
// new count at the next showFrom, for example through setColumnWidths or a resize.
void GvtGridBase::setRowsAndColumns (int count, int height_, int columns)
{
    itemCount = count;
    rowHeight = height_;
    columnCount = columns;
    textSize1 = 14;
    textSize2 = 15;
    textSize3 = 11;
}

void GvtGridBase::setEventContext (int a, int b)
{
    contextA = a;
    contextB = b;
}

void GvtGridBase::loadObjectList (int mode, int value)
{
    // Without a bank the list becomes empty.
    setItemIds (bank != nullptr ? bank->getIndexList (mode, value) : juce::Array<int>());
}

void GvtGridBase::setItemIds (const juce::Array<int>& newIds)
{
    selectedRow = -1;
    ids = newIds;
    itemCount = ids.size();
    showFrom (0);
}

//==============================================================================
// Selection

void GvtGridBase::postEvent (int kind)
{
    // The word must be queued before the message. JUCE delivers change messages later and merges
    // pending ones, so one message can stand for several words, such as a 7 and a 91 from one
    // right-button press.
    words.post (makePanelEventWord (kind, contextA, contextA, contextB, selectedId));
    sendChangeMessage();
}

// Choosing the row that is already lit still posts when notify is set.
void GvtGridBase::selectRow (int row, bool notify)
{
    if (row < 0 || row >= itemCount || row >= ids.size())
        return;
    selectedRow = row;
    selectedId = ids[row];
    repaint();
    if (notify)
        postEvent (kindSelect);
}

void GvtGridBase::clearSelectedRow()
{
    if (selectedRow < 0)
        return;
    selectedRow = -1;
    repaint();
}

void GvtGridBase::setSelectedId (int id)
{
    // Stored before the lookup, so a number the list lacks is still the starting point for
    // rowAfterStep.
    selectedId = id;
    const int row = ids.indexOf (id);
    if (row >= 0 && row < itemCount)
        selectRow (row, false);
    else
        clearSelectedRow();
}

void GvtGridBase::selectRowAndReveal (int row)
{
    if (itemCount <= 0 || row < 0 || row >= itemCount || row >= ids.size())
        return;
    // Selecting comes first so that the 14 carries the new number. With 100 items and 10 visible
    // rows, revealing row 95 makes 90 the first row.
    selectRow (row, false);
    setFirstRow (row);
    postEvent (kindReveal);
}

int GvtGridBase::rowAfterStep (int delta) const noexcept
{
    const int rows = juce::jmin (itemCount, ids.size());
    if (rows <= 0 || delta == 0)
        return -1;
    // indexOf gives -1 when the number is not listed, which leads to the nearest-number search
    // below.
    int from = selectedRow >= 0 ? selectedRow : ids.indexOf (selectedId);
    int target = from + delta;
    if (from < 0)
    {
        // The list does not hold the selected number: the first step lands on the nearest number
        // that way, whatever order the list is in.
        for (int row = 0; row < rows; ++row)
        {
            const int id = ids[row];
            // The comparison is strict, and so is the one that replaces a candidate, so the first
            // of several equal numbers wins.
            const bool thatWay = delta > 0 ? id > selectedId : id < selectedId;
            if (thatWay && (from < 0 || (delta > 0 ? id < ids[from] : id > ids[from])))
                from = row;
        }
        if (from < 0)
            return -1;
        // Landing on the nearest number uses up one step. For ids 10, 20, 30 and a selected number
        // of 15, delta 1 gives row 1 (20), delta 2 gives row 2 (30) and delta -1 gives row 0 (10).
        target = from + delta + (delta > 0 ? -1 : 1);
    }
    return target >= 0 && target < rows ? target : -1;
}

void GvtGridBase::selectRelative (int delta)
{
    // An empty list has nothing to choose: a step there must not report the number that was
    // selected before the list was emptied.
    if (itemCount <= 0 || ids.isEmpty())
        return;
    const int row = rowAfterStep (delta);
    // A step past either end of the list, or with no row lit and nothing that way, chooses nothing:
    // reporting the number selected would choose (and send) it again, or a number the player never
    // stepped to.
    if (row < 0)
        return;
    // Posts its 14 before the 7 that follows.
    selectRowAndReveal (row);
    postEvent (kindSelect);
}

// The loop does not stop at the first match: for ids 5, 9, 5 and number 5, rows 0 and 2 are
// revealed in turn and row 2 stays lit, with notify posting 14, 7, 14, 7. The result is the row
// count even when nothing matched, so it does not tell whether the number was found.
int GvtGridBase::selectById (int id, bool notify)
{
    for (int row = 0; row < ids.size(); ++row)
        if (ids[row] == id)
        {
            selectRowAndReveal (row);
            if (notify)
                postEvent (kindSelect);
        }
    return itemCount;
}

//==============================================================================
// Scrolling

int GvtGridBase::visibleRows() const noexcept
{
    // Rounds down: a height of 360 with 34 pixel rows gives 10 rows and leaves 20 pixels over.
    return rowHeight > 0 ? height / rowHeight : 0;
}

int GvtGridBase::maxFirstRow() const noexcept
{
    return juce::jmax (0, itemCount - visibleRows());
}

void GvtGridBase::scrollTo (int p)
{
    const int row = juce::jlimit (0, maxFirstRow(), p);
    if (row != firstRow)
        showFrom (row);
}

void GvtGridBase::setFirstRow (int r)
{
    // Unlike scrollTo, which limits a negative row to 0, this drops the request.
    if (r >= 0)
        showFrom (r);
}

void GvtGridBase::showFrom (int r)
{
    // The upper limit keeps the last page full, so firstRow plus the rows painted stays within
    // itemCount.
    firstRow = juce::jlimit (0, maxFirstRow(), r);
    updateThumb();
    repaint();
}

void GvtGridBase::scrollFromThumb (int y)
{
    // At height 360 with 34 pixel rows this is 360 - 43 - 20 = 297. With 50 rows the ratio is 40 /
    // 297, so y = 143 gives t = 100 and row 13.
    const int usable = height - thumbHeight - (rowHeight > 0 ? height % rowHeight : 0);
    if (usable <= 0) // a grid no taller than its thumb has no thumb travel
        return;
    const float ratio = (float) (itemCount - visibleRows()) / (float) usable;
    int t = juce::jmax (0, y - thumbHeight);
    // One pixel beyond the travel makes up for the rounding down below, so the end of the drag
    // reaches the last position: 298 x 40 / 297 is just over 40.
    if (t > usable)
        t = usable + 1;
    scrollTo ((int) ((float) t * ratio));
}

int GvtGridBase::computeThumbY() const
{
    // Compares with the whole rows that fit, leaving out the strip of a cut-off row at the bottom.
    const int whole = height - (rowHeight > 0 ? height % rowHeight : 0);
    if (itemCount * rowHeight <= whole)
        return -1;
    const int travel = height - thumbHeight;
    if (travel <= 0)
        return 0;
    // Inverse of the drag rule, but over the full travel: at height 360 with 50 rows of 34 pixels
    // the travel is 317, so first row 20 puts the thumb at 158.
    const float ratio = (float) (itemCount - visibleRows()) / (float) travel;
    if (!(ratio > 0.0f))
        return 0;
    return (int) ((float) firstRow / ratio);
}

void GvtGridBase::updateThumb()
{
    const auto t = computeThumbY();
    // The -1 for a list that fits becomes 0, so thumbY stays a usable coordinate; whether a thumb
    // shows is tested separately.
    thumbY = t < 0 ? 0 : t;
}

//==============================================================================
// Pointer

void GvtGridBase::pressAt (int x, int y, bool rightButton)
{
    // Cleared here because release stops only the timer and leaves both flags as they were.
    rowDrag = false;
    thumbDrag = false;
    // JUCE expects a component to be showing when it grabs the focus.
    if (isShowing())
        grabKeyboardFocus();

    // With the default width the rows take x from 1 to 211 and the strip starts at 213; 212
    // belongs to neither.
    const int rowAreaRight = listWidth - stripGap;
    if (x > 0 && x < rowAreaRight)
    {
        // An empty list has no row to select and reports nothing.
        if (itemCount <= 0 || ids.isEmpty() || rowHeight <= 0)
            return;
        rowDrag = true;
        // With 34 pixel rows and first row 5, y = 75 gives 2 + 5 = row 7. A press below the last
        // row selects the last row.
        const int row = juce::jlimit (0, juce::jmin (itemCount, ids.size()) - 1, y / rowHeight + firstRow);
        selectRow (row, true);
        repaint();
        // Comes after selectRow so that the word carries the number of the row just pressed.
        if (rightButton)
            postEvent (rightClickKind (x));
        return;
    }
    if (x > rowAreaRight && itemCount * rowHeight > height)
    {
        // The hit test below needs the thumb position for the current count and height.
        updateThumb();
        if (y > thumbY && y < thumbY + thumbHeight)
            thumbDrag = true;
        else if (y <= thumbY)
        {
            // 1 repeats upwards and 0 downwards; the initial 2 makes timerCallback do nothing.
            repeatDirection = 1;
            scrollTo (firstRow - 1);
            // The first step has been made already; the timer adds one every 200 ms until release.
            startTimer (repeatMs);
        }
        else if (y > thumbY + thumbHeight)
        {
            repeatDirection = 0;
            scrollTo (firstRow + 1);
            startTimer (repeatMs);
        }
    }
}

void GvtGridBase::timerCallback()
{
    if (repeatDirection == 0)
        scrollTo (firstRow + 1);
    else if (repeatDirection == 1)
        scrollTo (firstRow - 1);
}

void GvtGridBase::dragTo (int, int y)
{
    // scrollFromThumb takes off the thumb height of 43, so the thumb's top is aimed 23 pixels
    // above the pointer, which keeps the pointer near the thumb's middle.
    if (thumbDrag)
        scrollFromThumb (y + 20);
    else if (rowDrag)
    {
        // Beyond the top or bottom edge, each drag event moves the view one row; the selection
        // stays where the press put it.
        if (y > height)
            setFirstRow (firstRow + 1);
        else if (y < 0)
            setFirstRow (firstRow - 1);
    }
}

void GvtGridBase::release()
{
    stopTimer();
}

void GvtGridBase::wheelBy (float deltaY)
{
    // Only the sign counts, so a wheel event moves one row whatever its size.
    if (deltaY > 0.0f)
        scrollTo (firstRow - 1);
    else if (deltaY < 0.0f)
        scrollTo (firstRow + 1);
}

void GvtGridBase::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x, e.y, e.mods.isRightButtonDown());
}

void GvtGridBase::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.x, e.y);
}

void GvtGridBase::mouseUp (const juce::MouseEvent&)
{
    release();
}

void GvtGridBase::mouseDoubleClick (const juce::MouseEvent&)
{
    doubleClick();
}

void GvtGridBase::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelBy (wheel.deltaY);
}

bool GvtGridBase::keyPressed (const juce::KeyPress&)
{
    // Reports the key as unused, so JUCE offers it to the parent components.
    return false;
}

void GvtGridBase::resized()
{
    // The scrolling and painting rules read these copies, which stay 0 until the first resize.
    width = getWidth();
    height = getHeight();
    // A taller list may show its last rows from an earlier row.
    showFrom (firstRow);
}

//==============================================================================
// Paint

int GvtGridBase::categoryIconTile (int category, int subCategory) noexcept
{
    // Masking makes -1 count as 255 and 256 as 0.
    const int c = category & 0xFF;
    const int s = subCategory & 0xFF;
    const auto tile = [] (int column, int row) { return column * 128 + row; };
    switch (c)
    {
        case 0:
            return tile (0, 0);
        case 1:
        case 4:
            // Sub-categories 2 to 4 use rows 1 to 3 and the others row 0: category 4 with
            // sub-category 3 gives 4 x 128 + 2 = 514.
            return tile (c, (s >= 2 && s <= 4) ? s - 1 : 0);
        case 2:
            return tile (2, s <= 3 ? s : 0);
        case 3:
        case 13:
        case 14:
            return tile (c, s == 2 ? 1 : 0);
        case 5:
            // From here to category 10 the sheet column differs from the category number. Category
            // 7 shares column 17 with category 17.
            return tile (9, 0);
        case 6:
            return tile (10, 0);
        case 7:
            return tile (17, 0);
        case 8:
            return tile (7, 0);
        case 9:
            return tile (13, 0);
        case 10:
            return tile (16, 0);
        case 17:
            return tile (17, s == 1 ? 1 : 0);
        default:
            break;
    }
    // 11, 12, 15, 16, 18, 19 and 20 have one icon each; above 20 the sub-category picks a row of a
    // column the sheet does not have.
    return tile (c, c <= 20 ? 0 : s);
}

void GvtGridBase::paintPictureRows (juce::Graphics& g, const RowPictures& pictures,
                                    juce::Justification categoryPlace, int (*iconTile) (int, int)) const
{
    const int c0 = (columnWidths.isEmpty() ? 0 : columnWidths[0]) + 4;
    const int rows = juce::jmin (visibleRows(), itemCount);
    for (int i = 0; i < rows; ++i)
    {
        const int row = firstRow + i;
        const int top = i * rowHeight;
        const int id = ids[row];
        const bool selected = row == selectedRow;
        g.setColour (juce::Colours::black);
        // The row picture keeps its 290 x 58 size whatever rowHeight is; with lower rows, each row
        // painted covers the bottom of the one above.
        g.fillRect (0, top, rowPictureWidth, rowPictureHeight);
        look::drawImagePiece (g, selected ? pictures.selectedRow : pictures.row, 0, top, rowPictureWidth,
                              rowPictureHeight, 0, 0, rowPictureWidth, rowPictureHeight);
        const int baseline = top + textSize1 + 3;
        const auto style = selected ? juce::Font::bold : juce::Font::plain;
        g.setColour (juce::Colour (0xffecb613));
        g.setFont (juce::Font ("Arial", (float) textSize1, style));
        g.drawSingleLineText (juce::String (id), 7, baseline);
        g.setColour (juce::Colour (colours[selected ? selectedNameColour : nameColour]));
        g.setFont (juce::Font ("Arial", (float) textSize2, style));
        g.drawSingleLineText (bank != nullptr ? bank->getName (id) : juce::String(), c0 + 62, baseline);
        // Unselected rows use a fixed colour here, not the categoryColour slot.
        g.setColour (juce::Colour (selected ? colours[selectedCategoryColour] : 0xff8bb5e2));
        g.setFont (juce::Font ("Arial", (float) textSize3, style));
        g.drawText (bank != nullptr ? bank->getCategoryName (id) : juce::String(), 0, baseline - 6,
                    listWidth - 8, 20, categoryPlace, true);
        g.setColour (juce::Colour (0xffdddddd));
        g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
        g.drawText (rowDescription (id), 6, baseline + 10, 280, 26, juce::Justification::topLeft, true);
        if (iconTile == nullptr)
        {
            const auto& picture = pictures.iconSheet;
            look::drawImagePiece (g, picture, c0 + 6, baseline - 12, picture.getWidth(), picture.getHeight(),
                                  0, 0, picture.getWidth(), picture.getHeight());
            // The whole-picture case needs no category, so it is done before the bank is tested.
            continue;
        }
        if (bank == nullptr)
            continue;
        const int tile = iconTile (bank->getCategoryChecked (id), bank->getSubCategoryChecked (id));
        const int column = tile / 128, tileRow = tile % 128;
        // Tile 514 is column 4, row 2, so its source starts at 400, 100.
        if (tile >= 0 && column < iconSheetColumns && tileRow < iconSheetRows)
            look::drawImagePiece (g, pictures.iconSheet, c0 + 6, baseline - 12, 50, 25, column * tileWidth,
                                  tileRow * tileHeight, tileWidth, tileHeight);
    }
}

juce::String GvtGridBase::rowDescription (int id) const
{
    return bank != nullptr ? bank->getProgramDescription (id, true) : juce::String();
}

void GvtGridBase::paintScrollBar (juce::Graphics& g, const juce::Image& thumb, bool filledTrack)
{
    // 36 / 18 + 242 puts the bar at 244 with the default sizes; the track is drawn one pixel
    // further right, 24 wide.
    const int barX = scrollBarWidth / 18 + listWidth;
    const juce::Rectangle<float> bar ((float) barX + 1.0f, 0.0f, (float) (scrollBarWidth - 12),
                                      (float) height);
    g.setColour (juce::Colour (0x50323030));
    if (filledTrack)
        g.fillRoundedRectangle (bar, 3.0f);
    else
        g.drawRect (bar, 3.0f);
    g.setColour (juce::Colour (0x5a4b4f57));
    g.drawRoundedRectangle (bar, 3.0f, 2.1f);
    const int whole = height - (rowHeight > 0 ? height % rowHeight : 0);
    if (colours[rowFill] != 0)
    {
        g.setColour (juce::Colour (colours[rowFill]));
        g.fillRect (listWidth, 0, scrollBarWidth - 2, whole);
    }
    if (itemCount * rowHeight > whole)
    {
        // Brings the thumb up to date before drawing, since setRowsAndColumns can change the count
        // without moving it.
        updateThumb();
        g.drawImageAt (thumb, barX, thumbY);
    }
}
