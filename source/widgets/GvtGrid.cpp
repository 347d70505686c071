#include "widgets/GvtGrid.h"

#include "look/LookImages.h"
#include "objects/ObjBankCore.h"

#include <cmath>

namespace
{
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

enum ImageSlot
{
    backgroundImage, // 246 x 360, plain variant
    thumbImage,      // 25 x 43
    rowImage,        // 290 x 58, picture variant
    selectedRowImage,
    iconSheet, // 2108 x 252: 21 x 5 icons of 100 x 50
    lineImage, // 280 x 3, loaded only
    stripImage // 29 x 360, loaded only
};

constexpr int noChoice = -999;
} // namespace

GvtGrid::GvtGrid (ObjBankCore* b, bool pictures)
    : bank (b)
    , pictureRows (pictures)
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setDefaultColours (false);
    if (!pictureRows)
        images[backgroundImage] = look::loadEmbeddedImage ("grid_background.png");
    images[thumbImage] = look::loadEmbeddedImage ("grid_thumb.png");
    if (pictureRows)
    {
        images[rowImage] = look::loadEmbeddedImage ("grid_row.png");
        images[selectedRowImage] = look::loadEmbeddedImage ("grid_row_selected.png");
        images[iconSheet] = look::loadEmbeddedImage ("grid_category_icons.png");
    }
    images[lineImage] = look::loadEmbeddedImage ("grid_line.png");
    images[stripImage] = look::loadEmbeddedImage ("grid_strip.png");
}

GvtGrid::~GvtGrid()
{
    stopTimer();
}

//==============================================================================
// Set-up

void GvtGrid::setGridBounds (int x, int y, int w, int h)
{
    storedX = x;
    storedY = y;
    storedW = w;
    storedH = h;
    setBounds (x, y, w, h);
}

void GvtGrid::offsetFromStored (int dx, int dy)
{
    setBounds (storedX + dx, storedY + dy, storedW, storedH);
}

void GvtGrid::setDefaultColours (bool keep)
{
    if (keep)
        return;
    colours = { 0x00000000, 0x22606060, 0x11303030, 0x11050505, 0xffaaaaaa,
                0xffcccccc, 0xffbbbbbb, 0xffeeeeee, 0xffffffff, 0xffffffff };
}

void GvtGrid::setColumnWidths (const juce::Array<int>& widths)
{
    selectedRow = -1;
    firstRow = 0;
    scrollPosition = 0;
    columnCount = widths.size();
    columnWidths = widths;
}

void GvtGrid::setRowsAndColumns (int count, int height_, int columns)
{
    itemCount = count;
    rowHeight = height_;
    columnCount = columns;
    textSize1 = 14;
    textSize2 = 15;
    textSize3 = 11;
}

void GvtGrid::setEventContext (int a, int b)
{
    contextA = a;
    contextB = b;
}

void GvtGrid::loadObjectList (int mode, int value)
{
    listMode = mode;
    listValue = value;
    setItemIds (bank != nullptr ? bank->getIndexList (mode, value) : juce::Array<int>());
}

void GvtGrid::setItemIds (const juce::Array<int>& newIds)
{
    selectedRow = -1;
    firstRow = 0;
    scrollPosition = 0;
    ids = newIds;
    itemCount = ids.size();
    updateThumb();
    repaint();
}

//==============================================================================
// Selection

void GvtGrid::postEvent (int kind)
{
    words.post (makePanelEventWord (kind, contextA, contextA, contextB, selectedId));
    sendChangeMessage();
}

void GvtGrid::selectRow (int row, bool notify)
{
    if (row < 0 || row >= itemCount || row >= ids.size())
        return;
    selectedRow = row;
    selectedId = ids[row];
    repaint();
    if (notify)
        postEvent (kindSelect);
}

void GvtGrid::selectRowAndReveal (int row)
{
    if (itemCount <= 0 || row < 0 || row >= itemCount || row >= ids.size())
        return;
    selectRow (row, false);
    setFirstRow (row);
    repaint();
    postEvent (kindReveal);
}

void GvtGrid::selectRelative (int delta)
{
    selectRowAndReveal (selectedRow + delta);
    postEvent (kindSelect);
}

int GvtGrid::selectById (int id, bool notify)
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

juce::PopupMenu GvtGrid::buildMainCategoryMenu()
{
    juce::PopupMenu menu;
    for (int n = 1; n <= 20; ++n)
        menu.addItem (n + 1, ObjBankCore::getProgramCategoryName (n));
    return menu;
}

juce::PopupMenu GvtGrid::buildSubCategoryMenu (int category)
{
    juce::PopupMenu menu;
    for (int n = 1; n <= 20; ++n)
    {
        const auto name = ObjBankCore::getProgramSubCategoryName (category, n);
        if (name.isNotEmpty())
            menu.addItem (n + 1, name);
    }
    return menu;
}

int GvtGrid::chooseMainCategory (juce::LookAndFeel* look)
{
    auto menu = buildMainCategoryMenu();
    menu.setLookAndFeel (look);
    const auto result = menu.show();
    return result > 0 ? result - 1 : noChoice;
}

int GvtGrid::chooseSubCategory (int category, juce::LookAndFeel* look)
{
    auto menu = buildSubCategoryMenu (category);
    if (menu.getNumItems() == 0)
        return noChoice;
    menu.setLookAndFeel (look);
    const auto result = menu.show();
    return result > 0 ? result - 1 : noChoice;
}

//==============================================================================
// Scrolling

int GvtGrid::visibleRows() const noexcept
{
    return rowHeight > 0 ? height / rowHeight : 0;
}

int GvtGrid::maxFirstRow() const noexcept
{
    return juce::jmax (0, itemCount - visibleRows());
}

void GvtGrid::scrollTo (int p)
{
    if (p == lastScrollPosition)
        return;
    lastScrollPosition = p;
    scrollPosition = juce::jlimit (0, maxFirstRow(), p);
    setFirstRow (scrollPosition);
    updateThumb();
    repaint();
}

void GvtGrid::setFirstRow (int r)
{
    if (r < 0)
        return;
    firstRow = juce::jlimit (0, maxFirstRow(), r);
}

void GvtGrid::scrollFromThumb (int y)
{
    const int usable = height - thumbHeight - (rowHeight > 0 ? height % rowHeight : 0);
    if (usable <= 0) // a grid no taller than its thumb has no thumb travel
        return;
    scrollRatio = (float) (itemCount - visibleRows()) / (float) usable;
    int t = juce::jmax (0, y - thumbHeight);
    if (t > usable)
        t = (int) ((float) usable + 1.0f);
    scrollTo ((int) ((float) t * scrollRatio));
}

int GvtGrid::computeThumbY() const
{
    const int whole = height - (rowHeight > 0 ? height % rowHeight : 0);
    if (itemCount * rowHeight <= whole)
        return -1;
    const int travel = height - thumbHeight;
    if (travel <= 0)
        return 0;
    const float ratio = (float) (itemCount - visibleRows()) / (float) travel;
    if (!(ratio > 0.0f))
        return 0;
    return (int) ((float) scrollPosition / ratio);
}

void GvtGrid::updateThumb()
{
    const auto t = computeThumbY();
    thumbY = t < 0 ? 0 : t;
}

//==============================================================================
// Pointer

int GvtGrid::columnAt (int x) const
{
    int start = 0;
    for (int j = 0; j < columnWidths.size(); ++j)
    {
        const int end = start + columnWidths[j];
        if (x > start && x < end)
            return j;
        start = end;
    }
    return 0;
}

void GvtGrid::pressAt (int x, int y, bool rightButton)
{
    rowDrag = false;
    thumbDrag = false;
    if (isShowing())
        grabKeyboardFocus();
    pressX = x;
    pressY = y;
    clickedColumn = columnAt (x);

    const int rowAreaRight = listWidth - 30;
    if (x > 0 && x < rowAreaRight)
    {
        // An empty list has no row to select and reports nothing.
        if (itemCount <= 0 || ids.isEmpty() || rowHeight <= 0)
            return;
        rowDrag = true;
        const int row = juce::jlimit (0, juce::jmin (itemCount, ids.size()) - 1, y / rowHeight + firstRow);
        selectRow (row, true);
        repaint();
        if (rightButton)
            postEvent (columnAt (x) == 2 ? kindRightColumn3 : kindRightClick);
        return;
    }
    if (x > rowAreaRight && itemCount * rowHeight > height)
    {
        updateThumb();
        if (y > thumbY && y < thumbY + thumbHeight)
            thumbDrag = true;
        else if (y <= thumbY)
        {
            repeatDirection = 1;
            scrollTo (scrollPosition - 1);
            startTimer (200);
        }
        else if (y > thumbY + thumbHeight)
        {
            repeatDirection = 0;
            scrollTo (scrollPosition + 1);
            startTimer (200);
        }
    }
}

void GvtGrid::timerCallback()
{
    if (repeatDirection == 0)
        scrollTo (scrollPosition + 1);
    else if (repeatDirection == 1)
        scrollTo (scrollPosition - 1);
}

void GvtGrid::dragTo (int, int y)
{
    if (thumbDrag)
        scrollFromThumb (y + 20);
    else if (rowDrag)
    {
        if (y > height)
            setFirstRow (firstRow + 1);
        else if (y < 0)
            setFirstRow (firstRow - 1);
        repaint();
    }
}

void GvtGrid::release()
{
    stopTimer();
}

void GvtGrid::doubleClick()
{
    postEvent (kindDoubleClick);
}

void GvtGrid::wheelBy (float deltaY)
{
    if (deltaY > 0.0f)
        scrollTo (scrollPosition - 1);
    else if (deltaY < 0.0f)
        scrollTo (scrollPosition + 1);
}

void GvtGrid::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x, e.y, e.mods.isRightButtonDown());
}

void GvtGrid::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.x, e.y);
}

void GvtGrid::mouseUp (const juce::MouseEvent&)
{
    release();
}

void GvtGrid::mouseDoubleClick (const juce::MouseEvent&)
{
    doubleClick();
}

void GvtGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelBy (wheel.deltaY);
}

bool GvtGrid::keyPressed (const juce::KeyPress&)
{
    return false;
}

void GvtGrid::resized()
{
    width = getWidth();
    height = getHeight();
    updateThumb();
}

//==============================================================================
// Paint

juce::String GvtGrid::fourDigitNumber (int id)
{
    const juce::String n (id);
    if (id <= 9)
        return "000" + n;
    if (id <= 99)
        return "00" + n;
    if (id <= 999)
        return "0" + n;
    return n;
}

juce::Point<int> GvtGrid::iconCell (int c, int s)
{
    int column = c;
    int row = 0;
    switch (c)
    {
        case 0:
            column = 0;
            break;
        case 1:
        case 4:
            row = (s >= 2 && s <= 4) ? s - 1 : 0;
            break;
        case 2:
            row = (s >= 0 && s <= 3) ? s : 0;
            break;
        case 3:
            row = s == 2 ? 1 : 0;
            break;
        case 5:
            column = 9;
            break;
        case 6:
            column = 10;
            break;
        case 7:
            column = 17;
            break;
        case 8:
            column = 7;
            break;
        case 9:
            column = 13;
            break;
        case 10:
            column = 16;
            break;
        case 11:
        case 12:
        case 15:
        case 16:
        case 18:
        case 19:
        case 20:
            break;
        case 13:
        case 14:
            row = s == 2 ? 1 : 0;
            break;
        case 17:
            row = s == 1 ? 1 : 0;
            break;
        default:
            row = s;
            break;
    }
    // Category bytes come from bank data: anything outside the sheet shows the first icon.
    if (column < 0 || column >= 21 || row < 0 || row >= 5)
        return { 0, 0 };
    return { column, row };
}

void GvtGrid::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    if (pictureRows)
    {
        paintPictureRows (g);
        paintScrollBar (g);
        return;
    }
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (0.9f);
        look::drawImagePiece (g, images[backgroundImage], 0, 0, width, height, 0, 0,
                              images[backgroundImage].getWidth(), images[backgroundImage].getHeight());
    }
    paintPlainRows (g);
    paintScrollBar (g);
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (0.2f);
    look::drawImagePiece (g, images[backgroundImage], 0, 0, width, height, 0, 0,
                          images[backgroundImage].getWidth(), images[backgroundImage].getHeight());
}

void GvtGrid::paintPlainRows (juce::Graphics& g)
{
    const int c0 = columnWidths[0] + 4;
    const int c1 = c0 + columnWidths[1];
    const int c2 = c1 + columnWidths[2];
    const int rows = juce::jmin (visibleRows(), itemCount);
    for (int i = 0; i < rows; ++i)
    {
        const int row = firstRow + i;
        const int top = i * rowHeight;
        const int id = ids[row];
        const bool selected = row == selectedRow;
        g.setColour (juce::Colour (0xff555555));
        g.drawRect (0, top, c2, 1, 1);
        const auto fill = colours[selected ? selectedRowFill : rowFill];
        if (fill != 0)
        {
            g.setColour (juce::Colour (fill));
            g.fillRect (0, top, c2, selected ? rowHeight + 3 : rowHeight - 1);
        }
        const int baseline = top + textSize1 + 3;
        const auto style = selected ? juce::Font::bold : juce::Font::plain;
        g.setColour (juce::Colour (colours[selected ? selectedNumberColour : numberColour]));
        g.setFont (juce::Font ("Arial", (float) textSize1, style));
        g.drawSingleLineText (fourDigitNumber (id), 7, baseline);
        g.setColour (juce::Colour (colours[selected ? selectedNameColour : nameColour]));
        g.setFont (juce::Font ("Arial", (float) textSize2, style));
        g.drawSingleLineText (bank != nullptr ? bank->getName (id) : juce::String(), c0 + 2, baseline);
        g.setColour (juce::Colour (colours[selected ? selectedCategoryColour : categoryColour]));
        g.setFont (juce::Font ("Arial", (float) textSize3, style));
        g.drawText (bank != nullptr ? bank->getCategoryName (id) : juce::String(), 0, baseline - 6,
                    listWidth - 8, 20, juce::Justification::bottomRight, true);
    }
}

void GvtGrid::paintPictureRows (juce::Graphics& g)
{
    const int c0 = columnWidths[0] + 4;
    const int rows = juce::jmin (visibleRows(), itemCount);
    for (int i = 0; i < rows; ++i)
    {
        const int row = firstRow + i;
        const int top = i * rowHeight;
        const int id = ids[row];
        const bool selected = row == selectedRow;
        look::drawImagePiece (g, images[selected ? selectedRowImage : rowImage], 0, top, 290, 58, 0, 0, 290,
                              58);
        const int baseline = top + textSize1 + 3;
        const auto style = selected ? juce::Font::bold : juce::Font::plain;
        g.setColour (juce::Colour (0xffecb613));
        g.setFont (juce::Font ("Arial", (float) textSize1, style));
        g.drawSingleLineText (juce::String (id), 7, baseline);
        g.setColour (juce::Colour (colours[selected ? selectedNameColour : nameColour]));
        g.setFont (juce::Font ("Arial", (float) textSize2, style));
        g.drawSingleLineText (bank != nullptr ? bank->getName (id) : juce::String(), c0 + 62, baseline);
        g.setColour (juce::Colour (selected ? colours[selectedCategoryColour] : 0xff8bb5e2));
        g.setFont (juce::Font ("Arial", (float) textSize3, style));
        g.drawText (bank != nullptr ? bank->getCategoryName (id) : juce::String(), 0, baseline - 6,
                    listWidth - 8, 20, juce::Justification::bottomRight, true);
        g.setColour (juce::Colour (0xffdddddd));
        g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
        g.drawText (bank != nullptr ? bank->getProgramDescription (id, true) : juce::String(), 6,
                    baseline + 10, 280, 26, juce::Justification::topLeft, true);
        const auto cell = bank != nullptr
                              ? iconCell (bank->getCategoryChecked (id), bank->getSubCategoryChecked (id))
                              : juce::Point<int>();
        look::drawImagePiece (g, images[iconSheet], c0 + 6, baseline - 12, 50, 25, cell.x * 100, cell.y * 50,
                              100, 50);
    }
}

void GvtGrid::paintScrollBar (juce::Graphics& g)
{
    const int barX = scrollBarWidth / 18 + listWidth;
    const juce::Rectangle<float> bar ((float) barX + 1.0f, 0.0f, (float) (scrollBarWidth - 12),
                                      (float) height);
    g.setColour (juce::Colour (0x50323030));
    g.drawRect (bar, 3.0f);
    g.setColour (juce::Colour (0x5a4b4f57));
    g.drawRoundedRectangle (bar, 3.0f, 2.1f);
    const int travel = height - thumbHeight;
    scrollRatio = travel > 0 ? (float) (itemCount - visibleRows()) / (float) travel : 0.0f;
    const int whole = height - (rowHeight > 0 ? height % rowHeight : 0);
    if (colours[rowFill] != 0)
    {
        g.setColour (juce::Colour (colours[rowFill]));
        g.fillRect (listWidth, 0, scrollBarWidth - 2, whole);
    }
    if (itemCount * rowHeight > whole)
    {
        updateThumb();
        g.drawImageAt (images[thumbImage], barX, thumbY);
    }
}
