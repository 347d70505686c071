/*
 * Turns mouse and wheel input on a scroll bar into a position or a value range, and draws the bar
 * in one of three styles. setup() has to come first, because it picks the style and the sizes that
 * the later geometry depends on. A press decides whether a drag may follow and stores its anchor,
 * drags compute new values from that anchor, and the setters limit the result, repaint and send a
 * change message. The same few fields serve different styles: in a range bar position holds the
 * drag's anchor, and in an overlay rangeEnd does. Drawing and hit testing share the thumb
 * calculations, so what is seen is what can be grabbed.
 */
#include "widgets/LscrollClass.h"

#include "look/LookImages.h"

#include <cmath>

namespace
{
// Truncates towards zero like a plain conversion, but gives 0 for a value that is not finite and
// keeps huge values inside the int range.
int truncated (float v) noexcept
{
    // Converting a float that is not finite or lies outside the int range is undefined in C++, so
    // both cases are dealt with before the cast.
    if (!std::isfinite (v))
        return 0;
    return (int) juce::jlimit (-1.0e9f, 1.0e9f, v);
}

// The lower limit is applied last, so it wins if the two limits ever cross.
int limited (int value, int low, int high) noexcept
{
    return juce::jmax (low, juce::jmin (value, high));
}
} // namespace

LscrollClass::LscrollClass()
{
    // An opaque component has to cover its whole area itself; paint() does so by starting with a
    // solid fill.
    setOpaque (true);
}

LscrollClass::~LscrollClass() = default;

// Setting up a range bar overwrites minimum, maximum and the three colours, so an owner's own
// values must be set afterwards. The other modes leave maximum as it was.
void LscrollClass::setup (int x, int y, int w, int h, int newMode, int newHorizontal)
{
    boundsX = (float) x;
    boundsY = (float) y;
    boundsW = (float) w;
    boundsH = (float) h;
    mode = newMode;
    horizontal = newHorizontal;
    setBounds (x, y, w, h);
    if (mode == imageBar)
    {
        const bool across = horizontal != 0;
        startCap = look::loadEmbeddedImage (across ? "scroll_h_start.png" : "scroll_v_start.png");
        endCapImage = look::loadEmbeddedImage (across ? "scroll_h_end.png" : "scroll_v_end.png");
        thumb = look::loadEmbeddedImage (across ? "scroll_h_thumb.png" : "scroll_v_thumb.png");
        // The cap's size is measured along the bar: width when horizontal, height when vertical.
        // The nominal size keeps the geometry usable without the image.
        if (startCap.isValid())
            endCap = across ? startCap.getWidth() : startCap.getHeight();
        else
            endCap = nominalEndCap;
        if (thumb.isValid())
            thumbLength = across ? thumb.getWidth() : thumb.getHeight();
        else
            thumbLength = nominalThumbLength;
    }
    else if (mode == rangeBar)
    {
        backgroundColour = rangeBackground;
        frameColour = rangeFrame;
        rangeColour = rangeFill;
        endCap = 0;
        minimum = 0;
        maximum = 127;
    }
}

// Sends no change message and does not limit the values. An overlay does not draw the range, but
// uses rangeEnd as its drag anchor, so a call during such a drag moves the anchor.
void LscrollClass::setRange (int start, int end)
{
    rangeStart = start;
    rangeEnd = end;
    if (mode != overlay)
        repaint();
}

void LscrollClass::setPosition (int value)
{
    // Limits to 0 and the maximum, ignoring minimum; an unchanged position sends no message.
    const int newPosition = limited (value, 0, highestPosition());
    if (newPosition == position)
        return;
    position = newPosition;
    if (mode != overlay || showsThumb())
        repaint();
    sendChangeMessage();
}

void LscrollClass::scrollBy (int delta)
{
    // The sum is made in 64 bits so that a large delta cannot overflow before it is limited.
    const auto sum = (juce::int64) position + delta;
    setPosition ((int) juce::jlimit ((juce::int64) 0, (juce::int64) highestPosition(), sum));
}

void LscrollClass::setPositionClamped (int value)
{
    const int high = highestPosition();
    // Unlike setPosition() this respects minimum. If minimum lies above the maximum, the maximum
    // serves as both limits: with 5 and 3 the result is 3.
    const int newPosition = limited (value, juce::jmin (minimum, high), high);
    if (newPosition == position)
        return;
    position = newPosition;
    if (showsThumb())
        repaint();
    sendChangeMessage();
}

// Moves the range as a block, its span unchanged. With 40 to 60 and a maximum of 127, an end of 10
// becomes 20 and gives 0 to 20, while an end of 200 gives 107 to 127.
void LscrollClass::moveRange (int end)
{
    const int span = rangeEnd - rangeStart;
    if (end == rangeEnd)
        return;
    end = juce::jmin (juce::jmax (end, span), maximum);
    rangeEnd = end;
    rangeStart = end - span;
    if (mode == rangeBar)
        repaint();
    sendChangeMessage();
}

float LscrollClass::barLength() const noexcept
{
    return horizontal != 0 ? (float) getWidth() : (float) getHeight();
}

// The distance the image bar's thumb can travel: a bar of 274 with caps of 16 and a thumb of 42
// leaves 200.
float LscrollClass::usableTrack() const noexcept
{
    return barLength() - (float) thumbLength - 2.0f * (float) endCap;
}

int LscrollClass::thumbStart() const
{
    if (maximum < 1)
        return endCap;
    // With 200 pixels of travel, a maximum of 100 and position 50, the thumb starts at 50 * 2 + 16
    // = 116.
    return truncated ((float) position * (usableTrack() / (float) maximum) + (float) endCap);
}

LscrollClass::ThumbSpan LscrollClass::overlayThumbSpan (int barLength, int content, int view, int pos,
                                                        int highest) noexcept
{
    if (barLength <= 0 || view <= 0 || content <= view)
        return {};
    const auto share = (double) view / (double) content;
    // A bar of 200 showing 250 of 1000 gets a thumb of 50; showing 100 of 10000 would give 2,
    // which is raised to 24. On a bar shorter than the minimum the lower limit drops to the bar's
    // length, so the limits stay in order.
    const int length = juce::jlimit (juce::jmin (minimumThumbLength, barLength), barLength,
                                     (int) std::lround (share * barLength));
    const int travel = barLength - length;
    if (highest < 1 || travel <= 0)
        return { 0, length };
    // With a bar of 200 and a thumb of 50, position 5 of 10 puts the start at half of the 150
    // pixels of travel, 75.
    const auto along = (double) juce::jlimit (0, highest, pos) / (double) highest;
    return { (int) std::lround (along * travel), length };
}

// The inverse of overlayThumbSpan(): a start of 75 on 150 pixels of travel with a highest position
// of 10 gives 5 again.
int LscrollClass::overlayPositionForThumb (int barLength, int thumbLength, int thumbStart,
                                           int highest) noexcept
{
    const int travel = barLength - thumbLength;
    if (highest < 1 || travel <= 0)
        return 0;
    const auto along = (double) juce::jlimit (0, travel, thumbStart) / (double) travel;
    return (int) std::lround (along * highest);
}

void LscrollClass::setContentSpan (int content, int view)
{
    // Owners can call this repeatedly at no cost, since equal lengths cause no repaint.
    if (content == contentLength && view == viewLength)
        return;
    contentLength = content;
    viewLength = view;
    repaint();
}

LscrollClass::ThumbSpan LscrollClass::getThumbSpan() const noexcept
{
    if (!showsThumb())
        return {};
    const int length = overlayBarLength();
    const auto span = overlayThumbSpan (length, contentLength, viewLength, position, maximum);
    if (!thumbHeld)
        return span;
    // The held start is limited again because the bar or the content may have changed length since
    // the last drag step.
    return { limited (heldThumbStart, 0, juce::jmax (0, length - span.length)), span.length };
}

//==============================================================================
void LscrollClass::pressAt (int mx, int my)
{
    grabbed = false;
    thumbHeld = false;
    if (kind == segmentKind)
    {
        // A toggle flips on the press and leaves grabbed false, so moving the mouse afterwards
        // cannot flip it again. With more segments the press selects nothing yet; dragTo() does.
        if (maximum == 1)
            setPositionClamped (position == 0 ? 1 : 0);
        else
            grabbed = true;
        return;
    }
    px = mx;
    py = my;
    if (mode == rangeBar)
    {
        // The range's end is kept in position as the drag's anchor; moveRange() does not touch it.
        position = rangeEnd;
        grabbed = true;
    }
    else if (mode == overlay)
    {
        // rangeEnd keeps the position at the press, so touch-style drags are measured from there
        // and rounding does not add up.
        rangeEnd = position;
        grabbed = true;
        const auto span = getThumbSpan();
        const int along = horizontal != 0 ? mx : my;
        if (span.length > 0 && along >= span.start && along < span.start + span.length)
        {
            thumbHeld = true;
            grabOffset = along - span.start;
            heldThumbStart = span.start;
        }
    }
    else if (mode == imageBar)
    {
        lastEvent = eventMoved;
        const int w = getWidth();
        const int h = getHeight();
        const int t = thumbStart();
        if (horizontal == 0)
        {
            // The end zones are as long as the bar is thick and are tested before the thumb. Only
            // a press on the thumb sets grabbed, so a drag that starts elsewhere is ignored.
            if (my < w)
                scrollBy (-pageStep);
            else if (my > h - w)
                scrollBy (pageStep);
            else if (my < t)
                scrollBy (-pageStep);
            else if (my > t + thumbLength)
                scrollBy (pageStep);
            else
                grabbed = true;
        }
        else
        {
            // Here the end zones move by a single position, whereas in a vertical bar they move by
            // pageStep.
            if (mx < h)
                scrollBy (-1);
            else if (mx > w - h)
                scrollBy (1);
            else if (mx < t)
                scrollBy (-pageStep);
            else if (mx > t + thumbLength)
                scrollBy (pageStep);
            else
                grabbed = true;
        }
    }
}

void LscrollClass::dragTo (int mx, int my)
{
    if (!grabbed)
        return;
    // Set before the position changes, so that listeners reading lastEvent find it up to date.
    lastEvent = eventMoved;
    if (maximum < 1)
        return; // no positions to move between
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (mode == rangeBar)
    {
        const float step = h / (float) maximum;
        // Dragging down lowers the range: at a height of 254 and a maximum of 127 a step is 2
        // pixels, so 20 pixels down take 10 off the anchor.
        if (step > 0.0f)
            moveRange (position - truncated ((float) (my - py) / step));
    }
    else if (mode == overlay)
    {
        if (thumbHeld)
            dragThumb (horizontal != 0 ? mx : my);
        else if (horizontal == 0)
        {
            // Above the bar each drag event goes back one from the current position instead of
            // measuring from the anchor.
            if (my < 0)
                setPositionClamped (position - 1);
            else if (const float step = h / (float) maximum; step > 0.0f)
                setPositionClamped (rangeEnd - truncated ((float) (py - my) / step));
        }
        else if (kind == segmentKind)
        {
            // Segments narrower than a pixel are measured in fractions of a pixel.
            const int whole = getWidth() / (maximum + 1);
            const float segment = whole > 0 ? (float) whole : w / (float) (maximum + 1);
            if (segment <= 0.0f)
                return;
            // Whole-pixel segments can leave a remainder, which goes to the last one: 202 pixels
            // and a maximum of 3 make segments of 50, and pixel 201 gives 4, limited to 3.
            const int i = limited (truncated ((float) mx / segment), 0, maximum);
            // rangeEnd holds the segment last picked by a drag, so moving about inside it does
            // nothing.
            if (i != rangeEnd)
            {
                setPositionClamped (i);
                rangeEnd = i;
            }
        }
        else
        {
            if (mx < 0)
                setPositionClamped (position - 1);
            else if (const float step = w / (float) maximum; step > 0.0f)
                setPositionClamped (rangeEnd - truncated ((float) (px - mx) / step));
        }
    }
    else if (mode == imageBar)
    {
        const float perPosition = usableTrack() / (float) maximum;
        if (perPosition <= 0.0f)
            return; // the thumb fills the track: nothing to drag along
        const int m = horizontal != 0 ? mx : my;
        // Puts the thumb's middle under the pointer: with a thumb of 42, a cap of 16 and 2 pixels
        // per position, the pointer at 137 gives 100 / 2 = 50.
        setPosition (truncated ((float) (m - thumbLength / 2 - endCap) / perPosition));
    }
}

void LscrollClass::dragThumb (int along)
{
    // The thumb is drawn where the pointer holds it, even between two positions; the position is
    // the nearest one, and on release the thumb settles on its place.
    const int bar = overlayBarLength();
    const int held = getThumbSpan().length;
    const int start = limited (along - grabOffset, 0, juce::jmax (0, bar - held));
    if (start == heldThumbStart)
        return;
    heldThumbStart = start;
    // Repainted here because a small movement may leave the position, and so setPositionClamped(),
    // without effect.
    repaint();
    setPositionClamped (overlayPositionForThumb (bar, held, start, maximum));
}

void LscrollClass::release()
{
    // Segments report no release; grabbed keeps its value until the next press clears it.
    if (kind == segmentKind)
        return;
    if (thumbHeld)
    {
        thumbHeld = false;
        repaint();
    }
    lastEvent = eventReleased;
    // Sent even if the position never changed, so the owner learns that the drag is over. Change
    // messages are asynchronous and merge, so a quick move and release may arrive as one, with
    // lastEvent already at the release.
    sendChangeMessage();
}

// Only the sign of the delta counts; its size does not alter the step.
void LscrollClass::wheel (float deltaY)
{
    lastEvent = eventMoved;
    if (deltaY > 0.0f)
        scrollBy (wheelStep);
    else if (deltaY < 0.0f)
        scrollBy (-wheelStep);
}

void LscrollClass::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x, e.y);
}

void LscrollClass::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.x, e.y);
}

void LscrollClass::mouseUp (const juce::MouseEvent&)
{
    release();
}

// The base method is not called, so the wheel movement is not passed on to the parent component.
void LscrollClass::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheelDetails)
{
    wheel (wheelDetails.deltaY);
}

//==============================================================================
void LscrollClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (barColour));
    if (mode == overlay)
        paintOverlay (g);
    else if (mode == imageBar)
        paintImageBar (g);
    else if (mode == rangeBar)
        paintRangeBar (g);
}

void LscrollClass::paintOverlay (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colour (overlayFill));
    g.fillRoundedRectangle (area, 10.0f);
    g.setColour (juce::Colour (overlayOutline));
    g.drawRoundedRectangle (area, 10.0f, 1.0f);

    const auto thumbSpan = getThumbSpan();
    if (thumbSpan.length <= 0)
        return;
    const bool across = horizontal != 0;
    const int depth = across ? getHeight() : getWidth();
    // At least 2 pixels of thumb remain on a thin bar: a depth of 20 keeps the inset of 6, a depth
    // of 8 reduces it to 3.
    const int inset = juce::jmin (thumbInset, juce::jmax (0, (depth - 2) / 2));
    const auto thumbArea =
        across ? juce::Rectangle<int> (thumbSpan.start, inset, thumbSpan.length, depth - 2 * inset)
               : juce::Rectangle<int> (inset, thumbSpan.start, depth - 2 * inset, thumbSpan.length);
    g.setColour (juce::Colour (overlayThumb));
    g.fillRoundedRectangle (thumbArea.toFloat(), juce::jmin (6.0f, (float) (depth - 2 * inset) / 2.0f));
}

void LscrollClass::paintImageBar (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const bool across = horizontal != 0;
    const int trackLength = truncated (barLength() - 2.0f * (float) endCap);
    const int trackDepth = thumb.isValid() ? (across ? thumb.getHeight() : thumb.getWidth()) : 16;
    if (!across)
    {
        look::drawImagePiece (g, startCap, 0, 0, w, endCap, 0, 0, startCap.getWidth(), startCap.getHeight());
        look::drawImagePiece (g, endCapImage, 0, truncated ((float) h - (float) endCap), w, endCap, 0, 0,
                              endCapImage.getWidth(), endCapImage.getHeight());
    }
    else
    {
        look::drawImagePiece (g, startCap, 0, 0, endCap, h, 0, 0, startCap.getWidth(), startCap.getHeight());
        look::drawImagePiece (g, endCapImage, w - endCap, 0, endCap, h, 0, 0, endCapImage.getWidth(),
                              endCapImage.getHeight());
    }
    // An image needs a positive size, so a bar with no room between its caps stops here.
    if (trackLength <= 0 || trackDepth <= 0)
        return;

    const int trackW = across ? trackLength : trackDepth;
    const int trackH = across ? trackDepth : trackLength;
    juce::Image track (juce::Image::ARGB, trackW, trackH, true, juce::SoftwareImageType());
    {
        juce::Graphics tg (track);
        if (across)
        {
            tg.fillAll (juce::Colour (horizontalTrackFill));
        }
        else
        {
            tg.setColour (juce::Colour (verticalTrackFrame));
            tg.drawRect (0, 0, trackW, trackH, 1);
            tg.setColour (juce::Colour (verticalTrackFill));
            tg.fillRect (1, 1, trackW - 2, trackH - 2);
        }
        // Measured inside the track image, so without the cap; drawing that image at endCap adds
        // it and matches thumbStart(), for example 100 + 16 = 116.
        const int offset =
            maximum < 1
                ? 0
                : truncated ((float) position * ((float) (trackLength - thumbLength) / (float) maximum));
        if (thumb.isValid())
            tg.drawImageAt (thumb, across ? offset : 0, across ? 0 : offset);
    }
    g.drawImageAt (track, across ? endCap : 0, across ? 0 : endCap);
}

void LscrollClass::paintRangeBar (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // This scale relies on the maximum of 127 that setup() gives a range bar. High values are at
    // the top: at a height of 254, the range 40 to 60 fills from 134 to 174.
    const float unit = (float) h / 127.0f;
    const int top = truncated ((float) (maximum - rangeEnd) * unit);
    const int bottom = truncated ((float) (maximum - rangeStart) * unit);
    g.setColour (juce::Colour (backgroundColour));
    g.fillRect (0, 0, w, h);
    g.setColour (juce::Colour (frameColour));
    g.drawRect (0, 0, w, h, 2);
    g.setColour (juce::Colour (rangeColour));
    g.fillRect (0, top, w, bottom - top);
}
