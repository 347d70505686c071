/*
 * Lays out, scrolls and paints a list of values, and turns pointer input into posted words. The
 * geometry derives from the cached width and height and from rowHeight: visibleRows gives
 * hiddenRows, which limits topRow and places the thumb. Wheel, drag and timer scroll through
 * setTopRow, which clamps; selectIndex clamps topRow itself. The mouse callbacks forward to
 * methods taking plain coordinates, where a press decides between picking a row, dragging the
 * thumb and starting the repeat timer, and dragTo, timerCallback and release carry that on.
 */
#include "widgets/i_Grid.h"

#include "look/LookImages.h"
#include "widgets/SafeTrunc.h"

namespace
{
juce::Font arial (float height, bool bold)
{
    return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

i_Grid::i_Grid (MidiCntrState*)
{
    background = look::loadEmbeddedImage ("grid_background.png");
    thumb = look::loadEmbeddedImage ("grid_thumb.png");
    setOpaque (true);
}

i_Grid::~i_Grid()
{
    stopTimer();
}

void i_Grid::setMetrics (int count, int newRowHeight, int)
{
    rowCount = juce::jmax (0, count);
    rowHeight = newRowHeight;
    smallFontHeight = 10;
    largeFontHeight = 15;
}

void i_Grid::setColourScheme (int scheme)
{
    if (scheme != 0)
        return;
    // A background of 0 means no fill: paintRows and paintScrollStrip skip it.
    rowBackground = 0;
    selectedBackground = 0x55606060;
    numberColour = 0xffcccccc;
    textColour = 0xffffffff;
    selectedNumberColour = 0xffeeeeee;
    selectedTextColour = 0xffffffff;
}

void i_Grid::setGridBounds (int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
}

void i_Grid::resized()
{
    width = getWidth();
    height = getHeight();
}

//==============================================================================
// Rows and selection

int i_Grid::valueAt (int row) const noexcept
{
    return juce::isPositiveAndBelow (row, values.size()) ? values.getUnchecked (row) : 0;
}

void i_Grid::setItems (const juce::StringArray& newTexts, const juce::Array<int>& newValues, int current)
{
    // Cleared first, because a current value that no row has must leave nothing selected. The row
    // count follows the values, not the texts, and has to be set before selectIndex, which rejects
    // rows beyond it.
    selectedRow = -1;
    topRow = 0;
    values = newValues;
    texts = newTexts;
    rowCount = values.size();
    const int row = values.indexOf (current);
    if (row >= 0)
        selectIndex (row, false);
    else
        repaint();
}

int i_Grid::visibleRows() const noexcept
{
    return rowHeight > 0 ? juce::jmax (0, height / rowHeight) : 0;
}

int i_Grid::hiddenRows() const noexcept
{
    const int visible = visibleRows();
    return visible < rowCount ? rowCount - visible : 0;
}

int i_Grid::thumbY() const noexcept
{
    const int hidden = hiddenRows();
    if (hidden == 0)
        return -thumbHeight;
    // Maps topRow 0..hidden onto 0..height - thumbHeight. With height 300 and 20 rows of 30
    // pixels, 10 rows are hidden, a row is worth 25.7 pixels, and topRow 4 gives 102.8 before
    // truncation.
    return safeTrunc ((double) topRow * ((double) (height - thumbHeight) / (double) hidden));
}

void i_Grid::selectIndex (int index, bool notify)
{
    if (rowCount == 0 || !juce::isPositiveAndBelow (index, rowCount))
        return;
    selectedRow = index;
    const int hidden = hiddenRows();
    // A row of the first page puts the list at its top; a later row becomes the top row as far as
    // the last page allows. With 10 of 25 rows visible, index 9 gives 0, 12 gives 12 and 20 gives
    // 15.
    int top = (hidden == 0 || index < visibleRows()) ? 0 : index;
    // The last page is always full.
    topRow = juce::jmax (0, juce::jmin (top, hidden));
    repaint();
    if (notify)
        postEvent (rowChosen);
}

bool i_Grid::selectValue (int value, bool notify)
{
    const int row = values.indexOf (value);
    if (row < 0)
        return false;
    selectIndex (row, notify);
    return true;
}

void i_Grid::stepSelection (int delta, bool notify)
{
    // Added in 64 bits, so a large delta cannot wrap round into a valid index.
    const auto index = (juce::int64) selectedRow + delta;
    if (index >= 0 && index < rowCount)
        selectIndex ((int) index, notify);
}

void i_Grid::setTopRow (int row)
{
    const int hidden = hiddenRows();
    topRow = hidden == 0 ? 0 : juce::jlimit (0, hidden, row);
    repaint();
}

void i_Grid::scrollBy (int rows)
{
    // The sum is made in 64 bits and cut to the int range, so an extreme step cannot overflow;
    // setTopRow then applies the list's own limits.
    setTopRow ((int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                                   (juce::int64) std::numeric_limits<int>::max(),
                                   (juce::int64) topRow + rows));
}

void i_Grid::postEvent (int code)
{
    const int value = valueAt (selectedRow);
    lastPostedValue = value;
    // Queued before the change message, which JUCE delivers asynchronously and may merge with
    // others, so one callback can find several words waiting.
    words.post (makePanelEventWord (code, 0, 0, 0, value));
    sendChangeMessage();
}

//==============================================================================
// Pointer

void i_Grid::pressAt (int x, int y)
{
    picking = false;
    thumbDragging = false;
    pressX = x;
    pressY = y;
    const int thumbTop = thumbY();

    if (x > 0 && x < listWidth)
    {
        picking = true;
        if (rowCount <= 0 || rowHeight <= 0)
            return;
        // With rowHeight 30 and topRow 4, y 95 gives 3 + 4, row 7. A press below the last row
        // selects the last row. Unlike selectIndex, this leaves topRow alone.
        const auto row = (juce::int64) (y / rowHeight) + topRow;
        selectedRow = (int) juce::jlimit ((juce::int64) 0, (juce::int64) rowCount - 1, row);
        repaint();
        postEvent (rowChosen);
    }
    else if (x > listWidth)
    {
        if (y > thumbTop && y < thumbTop + thumbHeight)
        {
            // dragTo measures from this row and pressY rather than from the previous drag event,
            // so rounding does not add up.
            topRowAtGrab = topRow;
            thumbDragging = true;
        }
        else if (y < thumbTop)
        {
            startRepeat (up);
        }
        else if (y > thumbTop + thumbHeight)
        {
            startRepeat (down);
        }
    }
}

void i_Grid::startRepeat (int direction)
{
    repeatDirection = direction;
    // The first step comes at once; the timer then repeats it until release stops it.
    scrollBy (direction == up ? -1 : 1);
    startTimer (repeatMs);
}

void i_Grid::dragTo (int, int y)
{
    if (thumbDragging)
    {
        // Rows per pixel of the thumb's travel; a strip no taller than the thumb does not move.
        const int hidden = hiddenRows();
        const int travel = height - thumbHeight;
        if (hidden <= 0 || travel <= 0)
            return;
        const double pixelsPerRow = (double) travel / (double) hidden;
        // With 257 pixels of travel and 10 hidden rows, 52 pixels down are about 2.02 rows;
        // grabbed at row 4, that makes 6.02 before truncation.
        setTopRow (safeTrunc ((double) (y - pressY) / pixelsPerRow + (double) topRowAtGrab));
    }
    else if (picking)
    {
        // One row for each drag event beyond the list's height; the selection stays where the
        // press put it.
        if (y > height)
            scrollBy (1);
        else if (y < 0)
            scrollBy (-1);
    }
}

void i_Grid::release()
{
    stopTimer();
}

void i_Grid::doubleClick()
{
    postEvent (rowDoubleClicked);
}

void i_Grid::wheel (float deltaY)
{
    if (deltaY < 0.0f)
        scrollBy (1);
    else if (deltaY > 0.0f)
        scrollBy (-1);
    else
        setTopRow (topRow);
}

void i_Grid::timerCallback()
{
    scrollBy (repeatDirection == up ? -1 : 1);
}

void i_Grid::mouseDown (const juce::MouseEvent& e)
{
    // JUCE expects a component to be showing when it takes the keyboard focus.
    if (isShowing())
        grabKeyboardFocus();
    pressAt (e.x, e.y);
}

void i_Grid::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.x, e.y);
}

void i_Grid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheelDetails)
{
    wheel (wheelDetails.deltaY);
}

//==============================================================================
// Painting

void i_Grid::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    const auto veil = [&g, this] (float opacity)
    {
        g.setColour (juce::Colours::black.withAlpha (opacity));
        look::drawImagePiece (g, background, 0, 0, width, height, 0, 0, background.getWidth(),
                              background.getHeight());
    };
    veil (0.9f);
    paintRows (g);
    paintScrollStrip (g);
    veil (0.25f);
}

void i_Grid::paintRows (juce::Graphics& g)
{
    const int n = juce::jmin (visibleRows(), rowCount);
    for (int i = 0; i < n; ++i)
    {
        const int top = i * rowHeight;
        const int row = topRow + i;
        g.setColour (juce::Colour (rowLineColour));
        g.fillRect (0, top, listWidth, 1);
        // setMetrics can set more rows than there are values; such a row gets its line but no
        // text.
        if (row >= values.size())
            continue;
        const bool selected = row == selectedRow;
        const auto fill = selected ? selectedBackground : rowBackground;
        if (fill != 0)
        {
            g.setColour (juce::Colour (fill));
            // With rows of 30 the selected fill is 33 pixels high and reaches into the next row,
            // which is painted after it; other fills are 29.
            g.fillRect (0, top, listWidth, selected ? rowHeight + 3 : rowHeight - 1);
        }
        g.setColour (juce::Colour (selected ? selectedNumberColour : numberColour));
        g.setFont (arial ((float) smallFontHeight, selected));
        g.drawSingleLineText (juce::String (values.getUnchecked (row)), numberX, top + 10);
        g.setColour (juce::Colour (selected ? selectedTextColour : textColour));
        g.setFont (arial ((float) largeFontHeight, selected));
        g.drawSingleLineText (texts[row], textX, top + 20);
    }
}

void i_Grid::paintScrollStrip (juce::Graphics& g)
{
    if (rowBackground != 0)
    {
        g.setColour (juce::Colour (rowBackground));
        g.fillRect (listWidth, 0, 34, height);
    }
    if (hiddenRows() == 0)
        return;
    const juce::Rectangle<float> track ((float) thumbX + 1.0f, 0.0f, 24.0f, (float) height);
    g.setColour (juce::Colour (stripFill));
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (juce::Colour (stripOutline));
    g.drawRoundedRectangle (track, 3.0f, 2.1f);
    // Without this the thumb would be drawn with the alpha of the outline colour.
    g.setOpacity (1.0f);
    g.drawImageAt (thumb, thumbX, thumbY());
}
