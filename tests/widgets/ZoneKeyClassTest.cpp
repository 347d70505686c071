// The key-range strip: where keys lie on its two pictures, how a drag moves the range (keeping its
// span and stopping at keys 0 and 127), the click-only strip, and the shading of its picture.

#include "widgets/ZoneKeyClass.h"
#include "WidgetTestSupport.h"
#include "support/PictureSheet.h"

#include <gtest/gtest.h>

namespace
{
// A small strip (as the zone overview has one per row) holding a range.
struct Strip
{
    explicit Strip (int low, int high, int width = ZoneKeyClass::narrowStrip)
        : strip (width, ZoneKeyClass::dragRangeToo)
    {
        strip.setScaledBounds (1.0f, 0, 0, width, ZoneKeyClass::pictureHeight (width));
        strip.setKeyRange (low, high);
    }
    // Presses at x, drags to each point in turn and returns the change messages sent.
    int drag (int x, std::initializer_list<int> points)
    {
        testutil::ChangeCounter changes (strip);
        strip.pressAt (x);
        for (auto p : points)
            strip.dragTo (p);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return changes.count;
    }
    ZoneKeyClass strip;
};
} // namespace

TEST (ZoneKeyClass, KeysLieWhereTheTablesPutThem)
{
    struct Case
    {
        int width, key, x;
    };
    const Case cases[] = {
        { 505, 0, 0 },    { 505, 1, 5 },     { 505, 11, 43 }, { 505, 12, 49 }, // the octave after the first
        { 505, 60, 245 }, { 505, 127, 519 }, { 341, 7, 20 },  { 341, 12, 35 },
        { 341, 64, 185 }, { 341, 128, 374 }, { 341, -1, 0 },  { 200, 60, 0 }, // no table for that width
    };
    for (const auto& c : cases)
        EXPECT_EQ (ZoneKeyClass::keyPosition (c.width, c.key), c.x) << c.width << " key " << c.key;
}

TEST (ZoneKeyClass, ADragMovesTheRangeAndStopsAtBothEnds)
{
    // On the small strip a key is 341 / 127 = 2.685 pixels.
    struct Case
    {
        const char* what;
        int low, high, from, to, expectedLow, expectedHigh, messages;
    };
    const Case cases[] = {
        { "right by ten keys", 40, 52, 100, 127, 50, 62, 1 },
        { "left by five keys", 40, 52, 100, 86, 35, 47, 1 },
        { "less than a key moves nothing", 40, 52, 100, 102, 40, 52, 0 },
        { "far left stops with the low key at 0", 40, 52, 300, 0, 0, 12, 1 },
        { "far right stops with the high key at 127", 40, 52, 0, 340, 115, 127, 1 },
        { "a full range cannot move", 0, 127, 100, 200, 0, 127, 1 },
    };
    for (const auto& c : cases)
    {
        Strip s (c.low, c.high);
        EXPECT_EQ (s.drag (c.from, { c.to }), c.messages) << c.what;
        EXPECT_EQ (s.strip.lowKey, c.expectedLow) << c.what;
        EXPECT_EQ (s.strip.highKey, c.expectedHigh) << c.what;
    }
}

TEST (ZoneKeyClass, DraggingOnPastAnEndKeepsTellingWhileTheRangeStays)
{
    Strip s (100, 120);
    // Each drag event beyond the right end is told, although the range stays at 107..127.
    EXPECT_EQ (s.drag (0, { 200, 260, 330 }), 1) << "change messages coalesce";
    EXPECT_EQ (s.strip.highKey, 127);
    EXPECT_EQ (s.strip.lowKey, 107);

    testutil::ChangeCounter changes (s.strip);
    s.strip.dragTo (335);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    s.strip.dragTo (338);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (changes.count, 2);
    EXPECT_EQ (s.strip.lowKey, 107);
}

TEST (ZoneKeyClass, AClickOnlyStripTellsOncePerPressAndNeverMoves)
{
    Strip s (30, 40);
    s.strip.clickOnly = true;
    EXPECT_EQ (s.drag (100, { 200, 10 }), 1);
    EXPECT_EQ (s.strip.lowKey, 30);
    EXPECT_EQ (s.strip.highKey, 40);
    EXPECT_FALSE (s.strip.isDragging());
}

TEST (ZoneKeyClass, TheKeysOutsideTheRangeAreShaded)
{
    Strip small (60, 71);
    Strip wide (24, 35, ZoneKeyClass::wideStrip);
    for (auto* s : { &small, &wide })
    {
        const int width = s->strip.getStripWidth();
        const auto image = testutil::drawWithProgramLook ([s] { return widgettest::render (s->strip); });
        testutil::writePictureToBuildFolder (image, "zone_key_strip_" + juce::String (width) + ".png");
        const int x0 = ZoneKeyClass::keyPosition (width, s->strip.lowKey);
        const int x1 = ZoneKeyClass::keyPosition (width, s->strip.highKey + 1);
        const auto plain = s->strip.getPicture();
        ASSERT_TRUE (plain.isValid());
        // Inside the range the picture shows in its own colours; outside it is darker.
        const int y = plain.getHeight() - 3;
        for (int x : { x0 + 1, (x0 + x1) / 2, x1 - 2 })
            EXPECT_EQ (image.getPixelAt (x, y), plain.getPixelAt (x, y).withAlpha (1.0f))
                << width << " x " << x;
        for (int x : { 2, x0 - 2, x1 + 1, width - 3 })
            EXPECT_LT (image.getPixelAt (x, y).getBrightness(),
                       plain.getPixelAt (x, y).getBrightness() - 0.1f)
                << width << " x " << x;
    }
}

TEST (ZoneKeyClass, ARangeSetUpsideDownIsDrawnWithoutALitStretch)
{
    Strip s (70, 60);
    const auto image = testutil::drawWithProgramLook ([&s] { return widgettest::render (s.strip); });
    const auto plain = s.strip.getPicture();
    for (int x = 0; x < ZoneKeyClass::narrowStrip; x += 7)
        EXPECT_LT (image.getPixelAt (x, 10).getBrightness(),
                   plain.getPixelAt (x, 10).getBrightness() + 0.001f)
            << x;
    EXPECT_EQ (s.strip.lowKey, 70) << "not corrected";
}
