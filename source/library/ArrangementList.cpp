/*
 * Keeps the row values, the selection and the first visible row, and draws them. Drags, wheel
 * steps, presses on the strip and the repeat timer change the position through
 * moveFirstVisibleRow, mostly by way of scrollTo, which limits the target first. A press sets one
 * of two flags that decide what a following drag does, or starts the timer when it lands on the
 * strip beside the thumb. Releasing the mouse stops the timer.
 */
#include "library/ArrangementList.h"

namespace
{
// The thumb of the list's scroll bar, 25 x 43.
juce::Image makeThumbImage()
{
    // The image starts out transparent, so the bar shows through around the rounded corners.
    juce::Image image (juce::Image::ARGB, 25, ArrangementList::thumbHeight, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff8a8f99));
    g.fillRoundedRectangle (2.0f, 1.0f, 21.0f, 41.0f, 4.0f);
    g.setColour (juce::Colour (0xff4b4f57));
    g.drawRoundedRectangle (2.0f, 1.0f, 21.0f, 41.0f, 4.0f, 1.5f);
    for (int i = 0; i < 3; ++i)
        g.fillRect (7, 16 + 5 * i, 11, 2);
    return image;
}
} // namespace

ArrangementList::ArrangementList()
{
    thumbImage = makeThumbImage();
    // JUCE does not paint what lies behind an opaque component, so paint must fill the whole area,
    // and backgroundColour needs full alpha.
    setOpaque (true);
}

ArrangementList::~ArrangementList()
{
    stopTimer();
}

void ArrangementList::setRowMetrics (int height)
{
    // At least 1, because visibleRows and the thumb arithmetic divide by the height.
    rowHeight = juce::jmax (1, height);
    numberFontHeight = 14.0f;
    nameFontHeight = 15.0f;
}

void ArrangementList::setDefaultColours()
{
    numberColour = 0xffaaaaaa;
    nameColour = 0xffcccccc;
    selectedNumberColour = 0xffeeeeee;
    selectedNameColour = 0xffffffff;
}

void ArrangementList::setRows (const juce::Array<int>& values)
{
    selectedRow = -1;
    selectedValue = -1;
    rowValues = values;
    rowCount = rowValues.size();
    // Called directly, since scrollTo would do nothing for a list already at row 0 and the new
    // rows would get no repaint.
    moveFirstVisibleRow (0);
}

void ArrangementList::appendRow (int value)
{
    rowValues.add (value);
    rowCount = rowValues.size();
    // The selection and scroll position stay; paint works out the new thumb position.
    repaint();
}

bool ArrangementList::selectRowIndex (int row)
{
    if (row < 0 || row >= rowCount)
        return false;
    selectedRow = row;
    selectedValue = rowValues[row];
    repaint();
    return true;
}

int ArrangementList::visibleRows() const
{
    // Only whole rows count; a part row at the bottom is left out.
    return getHeight() / rowHeight;
}

bool ArrangementList::isScrollBarShown() const
{
    return visibleRows() < rowCount;
}

int ArrangementList::computeThumbTop() const
{
    const int h = getHeight();
    const int travel = h - thumbHeight;
    if (!isScrollBarShown() || rowCount * rowHeight <= h - (h % rowHeight) || travel <= 0)
        return 0;
    // Rows per pixel of travel. A height of 340 with 40 rows of 34 shows 10 rows, so s is 30 / 297
    // and scroll position 15 puts the thumb at 148.
    const float s = (float) (rowCount - visibleRows()) / (float) travel;
    return s > 0.0f ? (int) ((float) scrollPosition / s) : 0;
}

void ArrangementList::selectRowAt (int x, int y, bool rightClick)
{
    // Cleared first, so that a drag after this press cannot carry on with what the last press
    // began.
    rowPress = false;
    thumbDrag = false;

    if (x > 0 && x < rowWidth - 30)
    {
        rowPress = true;
        if (rowCount <= 0)
            return;
        // With rows of 34 and first visible row 5, y 100 gives row index 7. A press below the last
        // row selects the last row.
        selectRowIndex (juce::jlimit (0, rowCount - 1, y / rowHeight + firstVisibleRow));
        rowPressed (x, rightClick);
        return;
    }

    if (x > rowWidth - 30 && isScrollBarShown())
    {
        if (y > thumbTop && y < thumbTop + thumbHeight)
        {
            thumbDrag = true;
        }
        else if (y < thumbTop)
        {
            repeatUpwards = true;
            // The first step is taken at once, because the timer fires only after its interval has
            // passed.
            scrollTo (scrollPosition - 1);
            startTimer (repeatMs);
        }
        else if (y > thumbTop + thumbHeight)
        {
            repeatUpwards = false;
            scrollTo (scrollPosition + 1);
            startTimer (repeatMs);
        }
    }
}

void ArrangementList::moveFirstVisibleRow (int target)
{
    // Dragging above the top at row 0 asks for -1 and ends here.
    if (target < 0)
        return;
    target = juce::jmin (target, rowCount - 1);
    target = juce::jmin (target, rowCount - visibleRows());
    // When the rows do not fill the list the target has become negative, and this brings it back
    // to 0.
    firstVisibleRow = juce::jmax (0, target);
    // The row shown first is the scroll position the wheel, the thumb and the strip count from.
    scrollPosition = firstVisibleRow;
    thumbTop = computeThumbTop();
    repaint();
}

void ArrangementList::scrollTo (int value)
{
    // Within the list; a request that lands where the list stands changes nothing (the
    // hold-to-repeat timer keeps asking for the same step at either end).
    const int row = juce::jlimit (0, juce::jmax (0, rowCount - visibleRows()), value);
    if (row != firstVisibleRow)
        moveFirstVisibleRow (row);
}

void ArrangementList::dragThumbTo (int y)
{
    const int h = getHeight();
    // The part row at the bottom is taken off the travel here, unlike in computeThumbTop.
    const int travel = h - thumbHeight - (h % rowHeight);
    if (travel <= 0)
        return;
    const float s = (float) (rowCount - visibleRows()) / (float) travel;
    // dragTo has added 20 to the pointer's y, so taking off 43 puts the thumb's middle near the
    // pointer.
    int yy = juce::jmax (0, y - thumbHeight);
    // One pixel beyond the travel makes up for the rounding down below, so the last position can
    // be reached; scrollTo cuts off any excess.
    if (yy > travel)
        yy = travel + 1;
    scrollTo ((int) ((float) yy * s));
}

void ArrangementList::releaseMouse()
{
    // The press flags stay set; the next press clears them.
    stopTimer();
}

void ArrangementList::timerCallback()
{
    // The pointer is not looked at, so the steps go on even after the thumb has passed it.
    scrollTo (repeatUpwards ? scrollPosition - 1 : scrollPosition + 1);
}

//==============================================================================
void ArrangementList::paintRow (juce::Graphics& g, int r, int top)
{
    const bool selected = r == selectedRow;
    const auto box = juce::Rectangle<float> (0.0f, (float) (top + 4), (float) (rowWidth - 4), 26.0f);
    g.setColour (juce::Colour (selected ? 0xff7b7f95 : 0xff3b3b43));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (box, 4.0f, 2.0f);

    g.setColour (juce::Colour (selected ? selectedNumberColour : numberColour));
    g.setFont (juce::Font ("Arial", numberFontHeight, selected ? juce::Font::bold : juce::Font::plain));
    // Rows are numbered from 1 on screen but from 0 in the code. The y given to drawSingleLineText
    // is the text's baseline.
    g.drawSingleLineText (juce::String (r + 1), 7, top + 18);

    g.setColour (juce::Colour (selected ? selectedNameColour : nameColour));
    g.setFont (juce::Font ("Arial", nameFontHeight, selected ? juce::Font::bold : juce::Font::plain));
    g.drawSingleLineText (getRowName (rowValues[r]), 44, top + 22);
}

void ArrangementList::paint (juce::Graphics& g)
{
    const int h = getHeight();
    g.fillAll (juce::Colour (backgroundColour));

    const int shown = juce::jmin (visibleRows(), rowCount);
    for (int i = 0; i < shown; ++i)
    {
        const int r = firstVisibleRow + i;
        if (r >= rowCount)
            break;
        paintRow (g, r, rowHeight * i);
    }

    if (isScrollBarShown())
    {
        const int x0 = rowWidth + 2;
        const auto bar = juce::Rectangle<float> ((float) (x0 + 1), 0.0f, 24.0f, (float) h);
        g.setColour (juce::Colour (0x50323030));
        g.fillRoundedRectangle (bar, 3.0f);
        g.setColour (juce::Colour (0x5A4B4F57));
        g.drawRoundedRectangle (bar, 3.0f, 2.1f);
        if (rowCount * rowHeight > h - (h % rowHeight) && h > thumbHeight)
        {
            // Worked out again here, because a resize or an added row changes it without a scroll,
            // and selectRowAt tests presses against the stored value.
            thumbTop = computeThumbTop();
            // Images are drawn with the current opacity, which the translucent bar colour has
            // lowered.
            g.setOpacity (1.0f);
            g.drawImageAt (thumbImage, x0, thumbTop);
        }
    }
}

void ArrangementList::mouseDown (const juce::MouseEvent& e)
{
    // JUCE expects a component to be on screen when it asks for the keyboard focus.
    if (isShowing())
        grabKeyboardFocus();
    selectRowAt (e.x, e.y, e.mods.isPopupMenu());
}

void ArrangementList::dragTo (int y)
{
    if (thumbDrag)
        dragThumbTo (y + 20);
    if (rowPress)
    {
        // Each drag event past an edge moves one row, however far out the pointer is, and the
        // selection stays.
        if (y > getHeight())
            moveFirstVisibleRow (firstVisibleRow + 1);
        else if (y < 0)
            moveFirstVisibleRow (firstVisibleRow - 1);
    }
}

void ArrangementList::wheelBy (float deltaY)
{
    if (!isScrollBarShown())
        return;
    // Only the sign of the delta counts, not its size.
    if (deltaY > 0.0f)
        scrollTo (scrollPosition - 1);
    else if (deltaY < 0.0f)
        scrollTo (scrollPosition + 1);
}

void ArrangementList::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.y);
}

void ArrangementList::mouseUp (const juce::MouseEvent&)
{
    releaseMouse();
}

void ArrangementList::mouseDoubleClick (const juce::MouseEvent&)
{
    doubleClicked();
}

void ArrangementList::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelBy (wheel.deltaY);
}
