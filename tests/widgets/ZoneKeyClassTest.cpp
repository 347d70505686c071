// The key-range strip: a drag moves the whole range by whole keys, never past either end, and a
// read-only strip only reports the press.

#include "widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

TEST (ZoneKeyClass, ADragMovesTheRangeWithinTheKeyboard)
{
    struct Case
    {
        int low, high, delta, newLow, newHigh;
        const char* why;
    } cases[] = {
        { 40, 52, 4, 44, 56, "four keys up" },
        { 40, 52, -50, 0, 12, "stops at the lowest key" },
        { 100, 120, 30, 107, 127, "stops at the highest" },
        { 0, 127, 5, 0, 127, "a full range cannot move" },
    };
    for (const auto& c : cases)
    {
        const auto moved = ZoneKeyClass::movedRange (c.low, c.high, c.delta);
        EXPECT_EQ (moved.getStart(), c.newLow) << c.why;
        EXPECT_EQ (moved.getEnd(), c.newHigh) << c.why;
    }
    EXPECT_EQ (ZoneKeyClass::keysForTravel (16, 505), 4) << "505 / 127 pixels a key";
    EXPECT_EQ (ZoneKeyClass::keysForTravel (-16, 505), -4);
    EXPECT_EQ (ZoneKeyClass::keysForTravel (3, 505), 0);
    EXPECT_EQ (ZoneKeyClass::keysForTravel (100, 0), 0) << "no width, no keys";
}

TEST (ZoneKeyClass, DragsReportAndReadOnlyOnlyReports)
{
    struct Counter : juce::ChangeListener
    {
        int n = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; }
    } counter;

    ZoneKeyClass strip (505, 2);
    strip.setScaledBounds (1.0f, 100, 82, 505, 35);
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (100, 82, 505, 35));
    strip.addChangeListener (&counter);
    strip.setKeyRange (40, 52);
    strip.dispatchPendingMessages();
    EXPECT_EQ (counter.n, 0) << "showing a range reports nothing";

    strip.pressAt (200);
    strip.dragTo (200 + 8);
    strip.dispatchPendingMessages();
    EXPECT_EQ (strip.lowKey, 42);
    EXPECT_EQ (strip.highKey, 54);
    EXPECT_EQ (counter.n, 1);

    strip.readOnly = true;
    strip.pressAt (200);
    strip.dragTo (300);
    strip.dispatchPendingMessages();
    EXPECT_EQ (strip.lowKey, 42);
    EXPECT_EQ (counter.n, 2);
    strip.removeChangeListener (&counter);
}
