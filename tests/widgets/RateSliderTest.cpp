/*
 * Tests a slider for 0 to 1000 with a bar from x 18 to 182 and a stepping end on either side of
 * it. A press decides what follows: on the bar it starts a drag that maps x to the value, on an
 * end it starts a 100 ms timer that steps by one until the release. Setting a level shows it
 * silently, while setValueAndNotify() also sends a change message.
 */
#include "widgets/RateSlider.h"
#include "WidgetRender.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
struct RateSliderTest : ::testing::Test
{
    // Change messages are delivered by the message loop.
    int changesSeen()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return changes.count;
    }

    RateSlider slider;
    // Declared after the slider it listens to, so it is set up after it and destroyed before it.
    // The count is not reset within a test.
    testutil::ChangeCounter changes{ slider };
};
} // namespace

TEST_F (RateSliderTest, DraggingMapsTheBarOntoTheRangeAndStopsAtTheEnds)
{
    EXPECT_EQ (slider.getWidth(), 200);
    EXPECT_EQ (slider.getHeight(), 18);

    slider.dragTo (100);
    EXPECT_EQ (slider.getValue(), 0) << "a drag only counts after a press on the bar";

    slider.pressAt (100);
    EXPECT_TRUE (slider.isDragging());
    EXPECT_EQ (slider.getValue(), 0) << "the press itself changes nothing";

    struct Case
    {
        // The bar is 164 pixels wide, so x 59 is 41 / 164 of 1000 = 250, and x 19 is 6.1, cut to
        // 6.
        int x, value;
    } cases[] = { { 100, 500 }, { 182, 1000 }, { 250, 1000 }, { 18, 0 }, { -40, 0 }, { 59, 250 }, { 19, 6 } };
    for (const auto& c : cases)
    {
        slider.dragTo (c.x);
        EXPECT_EQ (slider.getValue(), c.value) << "x " << c.x;
    }
    EXPECT_GE (changesSeen(), 1);
    slider.release();
    EXPECT_FALSE (slider.isTimerRunning());
}

TEST_F (RateSliderTest, HoldingAnEndStepsEvery100Milliseconds)
{
    slider.setLevel (500);
    slider.pressAt (190);
    EXPECT_TRUE (slider.isRightPressed());
    EXPECT_TRUE (slider.isTimerRunning());
    EXPECT_EQ (slider.getTimerInterval(), 100);
    EXPECT_EQ (slider.getValue(), 500) << "nothing changes before the first tick";

    for (int tick = 0; tick < 10; ++tick) // one second
        slider.timerCallback();
    EXPECT_EQ (slider.getValue(), 510);
    slider.release();
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_FALSE (slider.isRightPressed());

    // The last pixel before the bar, which starts at 18.
    slider.pressAt (17);
    EXPECT_TRUE (slider.isLeftPressed());
    slider.timerCallback();
    slider.release();
    EXPECT_EQ (slider.getValue(), 509);

    slider.pressAt (182);
    EXPECT_TRUE (slider.isDragging()) << "x 182 still belongs to the bar";
    slider.release();

    // The real timer: a short click changes nothing, a held end steps.
    slider.setLevel (0);
    slider.pressAt (195);
    slider.release();
    // Longer than one timer interval, so a timer still running after the release would show up as
    // a step.
    testutil::pumpFor (150);
    EXPECT_EQ (slider.getValue(), 0);

    slider.pressAt (195);
    EXPECT_TRUE (testutil::pumpUntil ([this] { return slider.getValue() >= 2; }));
    slider.release();
}

TEST_F (RateSliderTest, StoredValuesAreShownWithinTheRangeWithoutAChangeMessage)
{
    slider.setLevel (-5);
    EXPECT_EQ (slider.getValue(), 0);
    slider.setLevel (5000);
    EXPECT_EQ (slider.getValue(), 1000);
    EXPECT_EQ (changesSeen(), 0);

    // The limited value equals the 1000 already held, and the message is sent all the same.
    slider.setValueAndNotify (1001);
    EXPECT_EQ (slider.getValue(), 1000);
    EXPECT_EQ (changesSeen(), 1);
}

TEST_F (RateSliderTest, TheDarkPartOfTheBarFollowsTheValue)
{
    slider.setLevel (0);
    EXPECT_EQ (slider.emptyBarArea(), juce::Rectangle<int> (18, 1, 164, 16));
    slider.setLevel (1000);
    EXPECT_EQ (slider.emptyBarArea().getWidth(), 0);
    slider.setLevel (250);
    // The dark part starts at 18 + 41 = 59 and still ends at 182, which leaves 123 pixels.
    EXPECT_EQ (slider.emptyBarArea(), juce::Rectangle<int> (59, 1, 123, 16));

    const auto image = widgettest::render (slider);
    widgettest::saveRender (image, "RateSlider_250ms");
    EXPECT_EQ (image.getPixelAt (120, 2), juce::Colour (0xFF000000)) << "right of the value";
    EXPECT_NE (image.getPixelAt (40, 2), juce::Colour (0xFF000000)) << "left of the value";

    slider.pressAt (190);
    // Drawn before the release, which ends the pressed state. No tick has run, so the value is
    // still 250 and the pixel at x 186, beyond the bar, differs because of the press alone.
    const auto pressed = widgettest::render (slider);
    slider.release();
    widgettest::saveRender (pressed, "RateSlider_plus_held");
    EXPECT_NE (pressed.getPixelAt (186, 4), image.getPixelAt (186, 4)) << "the plus end is drawn pressed";
}
