/*
 * Checks where a step bar puts its segments, which of them it paints as lit, and when it sends a
 * change message, also for bars without steps. Painting goes into an image, so no window is
 * needed. Messages arrive through the message loop, so the loop has to run before a count is read.
 */
#include "widgets/progBarSM.h"

#include "WidgetTestSupport.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

TEST (progBarSM, CentresItsRowOfSegments)
{
    // Five segments at a pitch of 30 make a row of 150, the last gap included: (400 - 150) / 2 =
    // 125 and (300 - 12) / 2 = 144.
    progBarSM bar (5, 0, 0, 400, 300);
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 400, 300));
    const int expectedX[] = { 125, 155, 185, 215, 245 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (bar.getSegmentBounds (i), juce::Rectangle<int> (expectedX[i], 144, 24, 12)) << i;
    EXPECT_EQ (bar.getRowBounds(), juce::Rectangle<int> (125, 144, 150, 12));

    // Integer halves round towards zero, also when the row is wider than the widget.
    progBarSM odd (3, 10, 20, 101, 25);
    // 11 / 2 and 13 / 2 lose their halves; the widget's own position (10, 20) is not added.
    EXPECT_EQ (odd.getSegmentBounds (0).getPosition(), juce::Point<int> (5, 6));
    progBarSM wide (10, 0, 0, 200, 12);
    // Ten segments need 300 pixels: (200 - 300) / 2 = -50.
    EXPECT_EQ (wide.getSegmentBounds (0).getX(), -50);
}

TEST (progBarSM, LightsTheFirstStepsAndReportsTheLastStep)
{
    progBarSM bar (5, 0, 0, 400, 300);
    testutil::ChangeCounter messages (bar);

    bar.setProgress (2);
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (messages.count, 0);
    auto image = widgettest::render (bar, juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (125 + 12, 150).getARGB(), progBarSM::litFill);
    EXPECT_EQ (image.getPixelAt (125, 144).getARGB(), progBarSM::litOutline);
    // With two steps done, the third segment, at x = 185, is the first unlit one.
    EXPECT_EQ (image.getPixelAt (185, 144).getARGB(), progBarSM::unlitOutline);
    EXPECT_NE (image.getPixelAt (185 + 12, 150).getARGB(), progBarSM::litFill);

    bar.setProgress (0);
    image = widgettest::render (bar, juce::Colours::white);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE (bar.isSegmentLit (i));
    EXPECT_NE (image.getPixelAt (125 + 12, 150).getARGB(), progBarSM::litFill);

    bar.setProgress (5);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return messages.count == 1; }));
    EXPECT_TRUE (bar.isSegmentLit (4));

    // A click sends the same message.
    bar.mouseDown (widgettest::mouseAt (bar, 3, 3));
    EXPECT_TRUE (testutil::pumpUntil ([&] { return messages.count == 2; }));
}

TEST (progBarSM, NoStepsIsHarmless)
{
    progBarSM bar (0, 0, 0, 100, 40);
    testutil::ChangeCounter messages (bar);
    EXPECT_TRUE (bar.getRowBounds().isEmpty());
    widgettest::render (bar);
    // With no steps, progress 0 already equals the step count, so the message for the last step is
    // sent.
    bar.setProgress (0);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return messages.count == 1; }));
    progBarSM negative (-3, 0, 0, 100, 40);
    EXPECT_EQ (negative.getStepCount(), 0);
    widgettest::render (negative);
}
