/*
 * Drives a scroll bar through its press, drag, wheel and release calls and checks the position,
 * thumb geometry, event number and painted pixels that result. A bar is prepared in a fixed order:
 * setup first, since it can write maximum itself, then maximum, then the position, which is
 * clamped to maximum. A press decides what the following drags mean: they move a thumb, shift a
 * marked range, pick a segment or scroll like a touch surface. The last test sends real window
 * mouse events, and the others call the bar directly.
 */
#include "widgets/LscrollClass.h"

#include "WidgetTestSupport.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// A point on an overlay bar: `along` pixels along it, in the middle of its 30 or 40 pixels across.
juce::Point<int> pointAlong (bool across, int along)
{
    // Both cross coordinates lie inside the bars these tests build, 30 pixels high when horizontal
    // and 40 wide when vertical.
    return across ? juce::Point<int> (along, 15) : juce::Point<int> (20, along);
}

// The vertical image bar of the examples: 36 x 600, maximum 1300.
void setUpTallBar (LscrollClass& bar)
{
    // With end caps of 16 and a thumb of 42, the thumb can travel 600 - 2 * 16 - 42 = 526 pixels.
    // The expected positions in the image bar tests follow from that number.
    bar.setup (0, 0, 36, 600, LscrollClass::imageBar, 0);
    // Must come before any setPosition call: the default maximum is 100, so a position of 500
    // would be cut to 100.
    bar.maximum = 1300;
}
} // namespace

TEST (LscrollClass, ImageBarTakesItsSizesFromThePictures)
{
    LscrollClass bar;
    // These are the values before setup runs. The tests that page by 10 or move by 1 rely on them
    // without setting them again.
    EXPECT_TRUE (bar.isOpaque());
    EXPECT_EQ (bar.pageStep, 10);
    EXPECT_EQ (bar.wheelStep, 1);
    EXPECT_EQ (bar.maximum, 100);
    EXPECT_EQ (bar.rangeEnd, 127);
    setUpTallBar (bar);
    EXPECT_EQ (bar.getEndCap(), 16);
    EXPECT_EQ (bar.getThumbLength(), 42);
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 36, 600));

    LscrollClass across;
    // The end cap and thumb length stay the same when the bar lies across and is only 16 pixels
    // thick, so neither depends on direction or thickness.
    across.setup (5, 6, 500, 16, LscrollClass::imageBar, 1);
    EXPECT_EQ (across.getEndCap(), 16);
    EXPECT_EQ (across.getThumbLength(), 42);
}

TEST (LscrollClass, ThumbStartFollowsThePosition)
{
    LscrollClass bar;
    setUpTallBar (bar);
    const struct
    {
        // The thumb starts at 16 + position * 526 / 1300, with the fraction dropped: position 500
        // gives 16 + 202.3, so 218, and the maximum gives 16 + 526 = 542.
        int position, thumb;
    } cases[] = { { 0, 16 }, { 1300, 542 }, { 650, 279 }, { 500, 218 }, { 5000, 542 } };
    for (const auto& c : cases)
    {
        bar.setPosition (c.position);
        EXPECT_EQ (bar.thumbStart(), c.thumb) << c.position;
    }
    // Reads the state left by the last case, so the 5000 entry has to stay at the end of the
    // table.
    EXPECT_EQ (bar.position, 1300) << "positions are kept within 0 to maximum";
}

TEST (LscrollClass, ImageBarPagesBesideTheThumbAndDragsTheThumb)
{
    const struct
    {
        // The vertical bar's end areas are 36 pixels deep, so 35 is the last row of the top one
        // and 565 lies just inside the bottom one, which begins at 564. A press there moves by
        // pageStep, 10, the same as a press on the track.
        int pressY;
        int expected;
        bool grabs;
    } cases[] = {
        { 5, 490, false },   // top end area (a square of the bar's width)
        { 35, 490, false },  //
        { 590, 510, false }, // bottom end area
        { 565, 510, false }, //
        { 100, 490, false }, // track above the thumb (thumb from 218 to 260)
        { 400, 510, false }, // track below the thumb
        { 230, 500, true },  // on the thumb
    };
    for (const auto& c : cases)
    {
        // A fresh bar for each case, so that neither the position nor a grab carries over from the
        // previous press.
        LscrollClass bar;
        setUpTallBar (bar);
        bar.setPosition (500);
        bar.pressAt (18, c.pressY);
        EXPECT_EQ (bar.position, c.expected) << c.pressY;
        EXPECT_EQ (bar.isGrabbed(), c.grabs) << c.pressY;
        // Paging and grabbing both leave event 7, even though the grab does not change the
        // position.
        EXPECT_EQ (bar.lastEvent, 7);
    }

    // A drag puts the thumb's centre under the mouse.
    LscrollClass bar;
    setUpTallBar (bar);
    bar.setPosition (500);
    bar.pressAt (18, 230);
    for (const int y : { 300, 100, 450 })
    {
        bar.dragTo (18, y);
        // 21 is half the thumb's 42 pixels. One position is worth only 526 / 1300 = 0.4 pixels, so
        // rounding to a whole position stays within the tolerance of 1.
        EXPECT_NEAR (bar.thumbStart() + 21, y, 1) << y;
    }
    // The image bar goes straight to its limit when the pointer leaves it, unlike the overlay
    // without a thumb, which counts down one position per event.
    bar.dragTo (18, -50);
    EXPECT_EQ (bar.position, 0);
    bar.dragTo (18, 900);
    EXPECT_EQ (bar.position, 1300);

    // Without a grab a drag does nothing.
    LscrollClass idle;
    setUpTallBar (idle);
    idle.dragTo (18, 300);
    EXPECT_EQ (idle.position, 0);
}

// Unlike the vertical image bar, which pages by 10 in its end areas, the horizontal one moves by a
// single position there. Its thumb travels 400 - 32 - 42 = 326 pixels.
TEST (LscrollClass, HorizontalImageBarStepsByOneAtItsEnds)
{
    LscrollClass bar;
    bar.setup (0, 0, 400, 16, LscrollClass::imageBar, 1);
    bar.maximum = 50;
    bar.setPosition (20);
    bar.pressAt (3, 8);
    EXPECT_EQ (bar.position, 19);
    bar.pressAt (396, 8);
    EXPECT_EQ (bar.position, 20);
    // Thumb at 16 + 20 * (326 / 50) = 146: beside it the bar pages.
    EXPECT_EQ (bar.thumbStart(), 146);
    bar.pressAt (100, 8);
    EXPECT_EQ (bar.position, 10);
    // After the page down to 10 the thumb starts at 16 + 10 * 6.52 = 81 and ends near 123, so 300
    // is still beyond it and pages up to 20.
    bar.pressAt (300, 8);
    EXPECT_EQ (bar.position, 20);
    // Back at position 20 the thumb covers 146 to 188, so this press grabs it instead of paging.
    bar.pressAt (160, 8);
    EXPECT_TRUE (bar.isGrabbed());
}

// With no content span set there is no thumb to hold, so a drag is scaled by bar length over
// maximum and added to the position held at the press.
TEST (LscrollClass, OverlayDragsLikeATouchSurface)
{
    LscrollClass bar;
    bar.setup (0, 0, 40, 400, LscrollClass::overlay, 0);
    bar.maximum = 1300;
    bar.setPosition (200);
    bar.pressAt (20, 100);
    // The press stores the starting position in rangeEnd, replacing the default 127. On the
    // overlay this field is the drag's anchor, not the end of a range.
    EXPECT_EQ (bar.rangeEnd, 200);
    bar.dragTo (20, 140); // 40 / (400 / 1300) = 130
    EXPECT_EQ (bar.position, 330);
    EXPECT_EQ (bar.lastEvent, 7);
    bar.dragTo (20, 90);
    // The distance is measured from the press at 100, not from the previous drag at 140. Summing
    // from event to event would add up the dropped fractions.
    EXPECT_EQ (bar.position, 168); // 200 - int (10 / 0.3077) = 200 - 32
    bar.dragTo (20, 4000);
    EXPECT_EQ (bar.position, 1300);
    // Above the bar's top every drag event lowers the position by one.
    bar.dragTo (20, -1);
    bar.dragTo (20, -30);
    // Two events take 1300 to 1298: neither the distance above the top nor the distance from the
    // press counts.
    EXPECT_EQ (bar.position, 1298);

    // Along x the same, dragging right raises the position in steps of w / maximum pixels.
    LscrollClass across;
    across.setup (0, 0, 500, 30, LscrollClass::overlay, 1);
    across.maximum = 100;
    across.setPosition (10);
    across.pressAt (200, 15);
    // One position is 500 / 100 = 5 pixels, so 26 pixels are 5.2 positions, cut to 5, and 10
    // becomes 15.
    across.dragTo (226, 15);
    EXPECT_EQ (across.position, 15);
    across.dragTo (150, 15);
    EXPECT_EQ (across.position, 0);
    // The position is already 0, so the lowering by one past the start must not take it below
    // zero.
    across.dragTo (-3, 15);
    EXPECT_EQ (across.position, 0);
}

TEST (LscrollClass, OverlayThumbShowsTheViewsShareAndPlace)
{
    using Span = LscrollClass::ThumbSpan;
    const struct
    {
        // The length is bar * view / content, at least 24 but no longer than the bar. The start is
        // position / maximum of the remaining travel: 400 * 400 / 1600 = 100 leaves 300, and 600 /
        // 1200 of that is 150.
        int bar, content, view, position, maximum;
        Span expected;
        const char* why;
    } cases[] = {
        { 400,
          1600,
          400,
          0,
          1200,
          { 0, 100 },
          "a quarter of the content in view: a quarter of the bar, at the top" },
        { 400, 1600, 400, 600, 1200, { 150, 100 }, "half way: half of the 300 pixels the thumb can travel" },
        { 400, 1600, 400, 1200, 1200, { 300, 100 }, "at the end the thumb ends with the bar" },
        { 400, 1600, 400, 5000, 1200, { 300, 100 }, "a position past the maximum stays at the end" },
        { 400, 1600, 400, -20, 1200, { 0, 100 }, "a position below 0 stays at the start" },
        { 400, 400, 400, 0, 1200, {}, "everything in view: no thumb" },
        { 400, 300, 400, 0, 1200, {}, "less than the view: no thumb" },
        { 400, 400000, 400, 1200, 1200, { 376, 24 }, "a long list keeps a thumb a finger can find" },
        { 10, 1600, 400, 0, 1200, { 0, 10 }, "a bar shorter than the smallest thumb is all thumb" },
        { 400, 1600, 400, 600, 0, { 0, 100 }, "no positions: the thumb stays at the start" },
        { 0, 1600, 400, 0, 1200, {}, "a bar without length draws nothing" },
        { 400, 1600, 0, 0, 1200, {}, "an empty view draws nothing" },
    };
    for (const auto& c : cases)
    {
        // Called on the class without a bar object, so these limits are checked apart from mouse
        // and paint state.
        const auto got = LscrollClass::overlayThumbSpan (c.bar, c.content, c.view, c.position, c.maximum);
        EXPECT_EQ (got.start, c.expected.start) << c.why;
        EXPECT_EQ (got.length, c.expected.length) << c.why;
    }
}

// A grabbed overlay thumb follows the pointer by the pixel while the position takes whole values.
// With maximum 4 and 173 pixels of travel a position is worth about 43 pixels, so a thumb drawn
// from the position alone would jump and miss the 2 pixel tolerance.
TEST (LscrollClass, OverlayThumbStaysUnderThePointerAndEndsAtTheMaximum)
{
    const struct
    {
        bool across;
        int bar, content, view, maximum;
        // For example 458 * 500 / 1142 = 200.5, which gives 201. The travel used throughout the
        // loop is computed from this number.
        int thumb; // the view's share of the bar, rounded
        const char* what;
    } cases[] = {
        { false, 400, 1600, 400, 1200, 100, "more positions than pixels" },
        { false, 458, 1142, 500, 700, 201, "a list of knob rows" },
        { false, 460, 1760, 500, 1400, 131, "a list of pad rows" },
        { true, 864, 1080, 864, 4, 691, "20 steps, 16 shown: few positions far apart" },
        { true, 500, 400000, 400, 100, 24, "a thumb of the smallest length" },
        { true, 300, 600, 300, 1, 150, "two positions" },
    };
    for (const auto& c : cases)
    {
        LscrollClass bar;
        bar.setup (0, 0, c.across ? c.bar : 40, c.across ? 30 : c.bar, LscrollClass::overlay,
                   c.across ? 1 : 0);
        bar.maximum = c.maximum;
        bar.setContentSpan (c.content, c.view);
        const int travel = c.bar - c.thumb;
        const auto at = [&c] (int along) { return pointAlong (c.across, along); };
        const auto press = [&bar, &at] (int along) { bar.pressAt (at (along).x, at (along).y); };
        const auto dragTo = [&bar, &at] (int along) { bar.dragTo (at (along).x, at (along).y); };
        const auto centre = [&bar]
        {
            const auto span = bar.getThumbSpan();
            return span.start + span.length / 2;
        };
        // An assertion that ends the test, because the press points and expected centres below are
        // all derived from this thumb length.
        ASSERT_EQ (bar.getThumbSpan(), (LscrollClass::ThumbSpan{ 0, c.thumb })) << c.what;

        const int grip = c.thumb / 2;
        press (grip);
        EXPECT_EQ (bar.position, 0) << c.what << ": a press alone moves nothing";
        dragTo (grip + travel / 2);
        EXPECT_NEAR (centre(), grip + travel / 2, 2) << c.what;
        // Half the travel is half the positions, to within what one pixel is worth.
        EXPECT_NEAR (bar.position, c.maximum / 2.0, (double) c.maximum / travel + 1.0) << c.what;

        dragTo (grip + travel);
        EXPECT_NEAR (centre(), grip + travel, 2) << c.what;
        EXPECT_EQ (bar.position, c.maximum) << c.what << ": the thumb at the bar's end";
        // Overshooting must not shift the grip: the later drag to one pixel before the end has to
        // find the thumb's centre under the pointer again.
        dragTo (c.bar + 200);
        EXPECT_EQ (bar.position, c.maximum) << c.what;
        EXPECT_EQ (bar.getThumbSpan().start + c.thumb, c.bar) << c.what << ": the thumb stops at the end";

        dragTo (grip - 5);
        EXPECT_EQ (bar.position, 0) << c.what;
        dragTo (grip + travel - 1);
        EXPECT_NEAR (centre(), grip + travel - 1, 2) << c.what;
        // With the thumb held, a drag past the start goes to 0 at once. The rule of one position
        // per event belongs to drags without a held thumb.
        dragTo (-300);
        EXPECT_EQ (bar.position, 0) << c.what << ": back past the start";
        EXPECT_EQ (bar.getThumbSpan().start, 0) << c.what;

        // Grabbed at the end and dropped a quarter of the travel back.
        dragTo (grip + travel);
        // The release ends the first grab, and the next press has to take a new anchor at the far
        // end rather than reuse the one from the start.
        bar.release();
        EXPECT_EQ (bar.getThumbSpan(), (LscrollClass::ThumbSpan{ travel, c.thumb })) << c.what;
        press (travel + grip);
        dragTo (travel + grip - travel / 4);
        EXPECT_NEAR (centre(), travel + grip - travel / 4, 2) << c.what;
        EXPECT_NEAR (bar.position, c.maximum * 0.75, (double) c.maximum / travel + 1.0) << c.what;
    }
}

TEST (LscrollClass, OverlayPressBesideTheThumbKeepsTheTouchSurfaceRule)
{
    // A drag that begins off the thumb counts bar length / maximum pixels a position, as on a bar
    // without a thumb, and the thumb shows the position rather than following the pointer.
    const struct
    {
        bool across;
        // The thumb's place follows from the new position: 330 / 1300 of 300 pixels is 76, and 15
        // / 100 of 250 pixels is 37.5, rounded to 38.
        int position, press, dragTo, expected, thumbAfter;
        const char* what;
    } cases[] = {
        { false, 200, 300, 340, 330, 76, "below the thumb (46 to 146): 40 px of 400 / 1300" },
        { false, 200, 20, 60, 330, 76, "above it" },
        { true, 10, 400, 426, 15, 38, "right of the thumb (25 to 275): 26 px of 500 / 100" },
        { true, 10, 10, 36, 15, 38, "left of it" },
    };
    for (const auto& c : cases)
    {
        LscrollClass bar;
        if (c.across)
        {
            bar.setup (0, 0, 500, 30, LscrollClass::overlay, 1);
            bar.maximum = 100;
            bar.setContentSpan (1000, 500);
        }
        else
        {
            bar.setup (0, 0, 40, 400, LscrollClass::overlay, 0);
            bar.maximum = 1300;
            bar.setContentSpan (1600, 400);
        }
        bar.setPosition (c.position);
        const auto at = [&c] (int along) { return pointAlong (c.across, along); };
        bar.pressAt (at (c.press).x, at (c.press).y);
        bar.dragTo (at (c.dragTo).x, at (c.dragTo).y);
        EXPECT_EQ (bar.position, c.expected) << c.what;
        EXPECT_EQ (bar.getThumbSpan().start, c.thumbAfter) << c.what;
    }
}

TEST (LscrollClass, OverlayPaintsItsThumbOnlyWhileTheContentIsLonger)
{
    LscrollClass bar;
    bar.setup (0, 0, 40, 400, LscrollClass::overlay, 0);
    bar.maximum = 1200;
    // Paints into a new transparent image on each call, so a thumb drawn earlier cannot linger and
    // spoil the comparison.
    const auto thumbPixel = [&bar] (int y)
    {
        juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
        juce::Graphics g (image);
        bar.paintEntireComponent (g, false);
        return image.getPixelAt (20, y);
    };
    const auto bare = thumbPixel (50);
    // Rows 50 and 350 are chosen because the thumb of 100 pixels covers the first at position 0
    // and the second at position 1200, never both.
    EXPECT_EQ (thumbPixel (350), bare) << "without a content span the overlay is one flat strip";

    bar.setContentSpan (1600, 400);
    EXPECT_NE (thumbPixel (50), bare) << "the thumb at the top";
    EXPECT_EQ (thumbPixel (350), bare);
    bar.setPosition (1200);
    EXPECT_EQ (bar.getThumbSpan(), (LscrollClass::ThumbSpan{ 300, 100 }));
    EXPECT_EQ (thumbPixel (50), bare);
    EXPECT_NE (thumbPixel (350), bare) << "the thumb follows the position";
    bar.setPositionClamped (0);
    EXPECT_NE (thumbPixel (50), bare) << "the touch setter moves it too";

    bar.setContentSpan (400, 400);
    EXPECT_EQ (thumbPixel (50), bare) << "content that fits again: the thumb goes";
}

// With a maximum of 1 a press flips the value wherever it lands and starts no drag. With more
// segments the bar is divided into maximum + 1 equal parts, and a drag selects the part under the
// pointer.
TEST (LscrollClass, SegmentKindTogglesOrSelects)
{
    LscrollClass toggle;
    toggle.setup (0, 0, 700, 30, LscrollClass::overlay, 1);
    toggle.maximum = 1;
    toggle.kind = LscrollClass::segmentKind;
    for (const int x : { 10, 690, 350, 0 })
    {
        const int before = toggle.position;
        toggle.pressAt (x, 10);
        EXPECT_EQ (toggle.position, 1 - before) << x;
        EXPECT_FALSE (toggle.isGrabbed());
    }

    LscrollClass segments;
    segments.setup (0, 0, 400, 30, LscrollClass::overlay, 1);
    segments.maximum = 3;
    segments.kind = LscrollClass::segmentKind;
    segments.pressAt (10, 10);
    EXPECT_TRUE (segments.isGrabbed());
    const struct
    {
        // Four segments of 100 pixels: 250 falls in segment 2, while 1000 and -5 are held to the
        // last and the first.
        int x, expected;
    } drags[] = { { 250, 2 }, { 399, 3 }, { 1000, 3 }, { -5, 0 }, { 120, 1 } };
    for (const auto& d : drags)
    {
        segments.dragTo (d.x, 10);
        EXPECT_EQ (segments.position, d.expected) << d.x;
    }

    // The segment kind reports no release.
    testutil::ChangeCounter messages (segments);
    // Set by hand so that a release that wrote its usual 6 would show.
    segments.lastEvent = 7;
    segments.release();
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (messages.count, 0);
    EXPECT_EQ (segments.lastEvent, 7);
}

TEST (LscrollClass, ReleaseAndWheelReportTheirEvents)
{
    LscrollClass bar;
    bar.setup (0, 0, 40, 400, LscrollClass::overlay, 0);
    bar.maximum = 420;
    testutil::ChangeCounter messages (bar);
    bar.pressAt (10, 10);
    bar.release();
    EXPECT_EQ (bar.lastEvent, 6);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return messages.count == 1; }));

    bar.wheelStep = 20;
    // The size of the wheel movement does not scale the step: 0.5 moves the full 20, and the first
    // -0.1 brings it back. The second -0.1 is stopped at 0.
    bar.wheel (0.5f);
    EXPECT_EQ (bar.position, 20);
    EXPECT_EQ (bar.lastEvent, 7);
    bar.wheel (-0.1f);
    bar.wheel (-0.1f);
    EXPECT_EQ (bar.position, 0);
    bar.wheel (0.0f);
    EXPECT_EQ (bar.position, 0);

    bar.scrollBy (1000);
    EXPECT_EQ (bar.position, 420);
    // Adding this to 420 does not fit in an int, so the sum must be limited without overflowing.
    bar.scrollBy (std::numeric_limits<int>::max());
    EXPECT_EQ (bar.position, 420);
    bar.scrollBy (std::numeric_limits<int>::min());
    EXPECT_EQ (bar.position, 0);
}

TEST (LscrollClass, RangeBarMovesItsMarkedRange)
{
    LscrollClass bar;
    bar.setup (0, 0, 20, 254, LscrollClass::rangeBar, 0);
    // Setup in this mode replaces the default maximum of 100 with 127, which makes a value 254 /
    // 127 = 2 pixels high.
    EXPECT_EQ (bar.maximum, 127);
    EXPECT_EQ (bar.minimum, 0);
    EXPECT_EQ (bar.getEndCap(), 0);
    EXPECT_EQ (bar.backgroundColour, LscrollClass::rangeBackground);
    bar.setRange (20, 60);

    // The range 20 to 60 fills rows 134 to 214, so this press lies outside it and the drag still
    // moves it. The press copies the range's end into position, the reverse of the overlay, which
    // copies position into rangeEnd.
    bar.pressAt (10, 100);
    EXPECT_EQ (bar.position, 60);
    bar.dragTo (10, 80); // 20 pixels up, 2 pixels a value
    EXPECT_EQ (bar.rangeStart, 30);
    EXPECT_EQ (bar.rangeEnd, 70);
    bar.dragTo (10, -400);
    // Clamping keeps the width of 40: the end stops at 127 and the start at 127 - 40 = 87, instead
    // of the range being squeezed against the limit.
    EXPECT_EQ (bar.rangeEnd, 127);
    EXPECT_EQ (bar.rangeStart, 87);
    bar.dragTo (10, 600);
    EXPECT_EQ (bar.rangeEnd, 40);
    EXPECT_EQ (bar.rangeStart, 0);

    // Higher values at the top: the range 87..127 fills rows 0 to 80.
    bar.setRange (87, 127);
    const auto image = widgettest::render (bar, juce::Colours::white);
    const auto inRange = image.getPixelAt (10, 40);
    const auto outside = image.getPixelAt (10, 200);
    EXPECT_NE (inRange, outside);
    // Rows 79 and 81 sit on either side of the edge at (127 - 87) * 2 = 80. The edge row itself is
    // left unchecked.
    EXPECT_EQ (image.getPixelAt (10, 79), inRange);
    EXPECT_EQ (image.getPixelAt (10, 81), outside);
}

TEST (LscrollClass, ZeroMaximumAndEmptySizesNeverDivideByZero)
{
    struct Case
    {
        int mode, horizontal, kind, w, h;
    };
    const Case cases[] = {
        { 0, 0, 0, 16, 300 }, { 0, 1, 0, 300, 16 }, { 1, 0, 0, 16, 200 }, { 2, 0, 0, 30, 300 },
        { 2, 1, 0, 300, 30 }, { 2, 1, 2, 300, 30 }, { 2, 0, 0, 0, 0 },    { 0, 0, 0, 16, 60 },
    };
    for (const auto& c : cases)
    {
        for (const int maximum : { 0, -5 })
        {
            LscrollClass bar;
            bar.setup (0, 0, c.w, c.h, c.mode, c.horizontal);
            bar.kind = c.kind;
            // Assigned after setup, which may write a maximum of its own and would otherwise
            // replace the 0 or -5 under test.
            bar.maximum = maximum;
            bar.minimum = 3; // above the maximum: still no assertion
            // With no positions to divide by, the thumb must rest at the start of its track, right
            // behind the end cap.
            EXPECT_EQ (bar.thumbStart(), bar.getEndCap());
            // The press comes first because a drag without a grab may return early and never reach
            // the divisions.
            bar.pressAt (5, 5);
            bar.dragTo (9, 40);
            bar.dragTo (-9, -40);
            bar.wheel (1.0f);
            bar.scrollBy (5);
            bar.setPositionClamped (7);
            bar.release();
            EXPECT_EQ (bar.position, 0) << c.mode << c.horizontal << c.kind;
            widgettest::render (bar);
        }
    }

    // A thumb as long as the track cannot be dragged along it.
    LscrollClass shortBar;
    // 74 - 2 * 16 - 42 = 0 pixels of travel, so turning a pointer distance into a position would
    // divide by zero.
    shortBar.setup (0, 0, 16, 74, LscrollClass::imageBar, 0);
    shortBar.maximum = 10;
    shortBar.pressAt (8, 37);
    shortBar.dragTo (8, 60);
    EXPECT_EQ (shortBar.position, 0);
    widgettest::render (shortBar);

    // Segments narrower than a pixel are measured in fractions of one.
    LscrollClass fine;
    fine.setup (0, 0, 8, 30, LscrollClass::overlay, 1);
    fine.maximum = 31;
    fine.kind = LscrollClass::segmentKind;
    fine.pressAt (0, 0);
    fine.dragTo (5, 10);
    // 32 segments on 8 pixels are 0.25 pixels each, and 5 / 0.25 = 20. A whole-number segment
    // width would be 0.
    EXPECT_EQ (fine.position, 20);

    // An overlay without height ignores drags.
    LscrollClass flat;
    flat.setup (0, 0, 30, 0, LscrollClass::overlay, 0);
    flat.maximum = 100;
    flat.pressAt (1, 0);
    flat.dragTo (1, 5);
    EXPECT_EQ (flat.position, 0);
}

TEST (LscrollClass, WindowMouseDragsTheOverlayAndReportsTheRelease)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    LscrollClass bar;
    bar.setup (0, 0, 40, 400, LscrollClass::overlay, 0);
    bar.maximum = 1300;
    bar.setPosition (200);
    // Declared after the bar, so it is destroyed first and never outlives what it listens to.
    testutil::ChangeCounter messages (bar);
    {
        widgettest::OnDesktop desktop (bar);
        desktop.send (20, 100, false);
        // The same point is sent with the button up and then down, so the press begins at 100 and
        // the next event is a drag of 40 pixels, worth 130 positions.
        desktop.send (20, 100, true);
        desktop.send (20, 140, true);
        EXPECT_EQ (bar.position, 330);
        EXPECT_EQ (bar.lastEvent, 7);
        desktop.send (20, 140, false);
        EXPECT_EQ (bar.lastEvent, 6);
    }
    // Asks for at least one notification, since the press, drag and release need not each arrive
    // as a separate one.
    EXPECT_TRUE (testutil::pumpUntil ([&] { return messages.count >= 1; }));
}
