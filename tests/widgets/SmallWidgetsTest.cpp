/*
 * Checks four small widgets: the click rule of ChBut, the flip of Check_But, the timed darkening
 * of indiClass and the stopwatch of iTouchClass. Change messages arrive through the message loop,
 * so the click tests call deliverMessages() before they read a count. Drawn states are checked on
 * single pixels of a rendered image.
 */
#include "WidgetRender.h"
#include "support/TestHelpers.h"
#include "widgets/ChBut.h"
#include "widgets/Check_But.h"
#include "widgets/iTouchClass.h"
#include "widgets/indiClass.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Runs the message loop for 20 ms, so that a posted message arrives before the count is read. It
// has to be called on the message thread.
void deliverMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
} // namespace

TEST (ChBut, AClickCountsOnlyWhenReleasedStrictlyInside)
{
    ChBut button (7);
    button.setSize (199, 16);
    testutil::ChangeCounter changes (button);

    struct Case
    {
        // With a size of 199 x 16, a release counts for x from 1 to 198 and y from 1 to 15. Row 0
        // and column 0 belong to the component but do not count.
        int x, y;
        bool counts;
    } cases[] = { { 100, 8, true },  { 1, 1, true },    { 198, 15, true },  { 0, 8, false },
                  { 100, 0, false }, { 199, 8, false }, { 100, 16, false }, { -5, 40, false } };
    for (const auto& c : cases)
    {
        // Starting from 0 makes each case independent of the clicks before it.
        changes.count = 0;
        button.press();
        EXPECT_TRUE (button.isPressed());
        button.releaseAt (c.x, c.y);
        EXPECT_FALSE (button.isPressed());
        deliverMessages();
        EXPECT_EQ (changes.count, c.counts ? 1 : 0) << c.x << ", " << c.y;
    }
    EXPECT_EQ (button.getId(), 7);
}

TEST (ChBut, Render)
{
    ChBut button (1);
    button.setTextStyle ("Piano layer", "Arial", 12.0f, juce::Colour (0xff101010), juce::Font::bold, 0);
    const auto up = widgettest::render (button);
    widgettest::saveRender (up, "ChBut");
    button.press();
    const auto down = widgettest::render (button);
    widgettest::saveRender (down, "ChBut_pressed");
    // Pressed, the top row is black and the last row, 15, is light grey. The raised button must
    // not have the black row.
    EXPECT_EQ (down.getPixelAt (50, 0), juce::Colour (0xff000000));
    EXPECT_EQ (down.getPixelAt (50, 15), juce::Colour (0xffcccccc));
    EXPECT_NE (up.getPixelAt (50, 0), juce::Colour (0xff000000));
}

TEST (Check_But, APressFlipsOnceAndAnnouncesOnce)
{
    juce::Component parent;
    parent.setSize (200, 40);
    Check_But box;
    EXPECT_EQ (box.getWidth(), 30);
    parent.addAndMakeVisible (box);
    box.setUp ("Send MIDI clock", 4, 6, 22, 15, 13.0f, juce::Colour (0xffe0e0e0), false);
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (4, 6, 22, 15));

    testutil::ChangeCounter changes (box);
    box.press();
    EXPECT_TRUE (box.isTicked());
    deliverMessages();
    EXPECT_EQ (changes.count, 1);
    // The flip belongs to the press; the release must neither flip back nor send a second message.
    box.release();
    EXPECT_TRUE (box.isTicked());
    deliverMessages();
    EXPECT_EQ (changes.count, 1);

    box.press();
    box.release();
    EXPECT_FALSE (box.isTicked());
    box.setTicked (true);
    deliverMessages();
    EXPECT_EQ (changes.count, 2) << "setting the state is not a click";

    juce::Image image (juce::Image::ARGB, 200, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff303236));
        parent.paintEntireComponent (g, true);
        // The label is asked for separately, with the parent's graphics context, after the parent
        // has painted its children.
        box.paintLabelForParent (g);
    }
    widgettest::saveRender (image, "Check_But");
    EXPECT_NE (image.getPixelAt (4 + 2 + 5, 6 + 2 + 5), juce::Colour (0xff303236)) << "the picture is drawn";
}

TEST (indiClass, GoesDarkOnItsTimer)
{
    indiClass lamp (juce::Colour (0xff30ff40));
    EXPECT_EQ (lamp.getWidth(), 4);
    lamp.setSize (12, 12);
    lamp.setLit (true);
    lamp.startTimer (1000);
    const auto lit = widgettest::render (lamp);
    widgettest::saveRender (lit, "indiClass_lit");
    EXPECT_EQ (lit.getPixelAt (6, 6), juce::Colour (0xff30ff40));

    // Calling the callback directly saves waiting 1000 ms. One tick must both put the lamp out and
    // stop the timer.
    lamp.timerCallback();
    EXPECT_FALSE (lamp.isLit());
    EXPECT_FALSE (lamp.isTimerRunning());
    EXPECT_EQ (widgettest::render (lamp).getPixelAt (6, 6), juce::Colour (0xff000000));
}

TEST (iTouchClass, RangesAndStopwatch)
{
    iTouchClass touch;
    EXPECT_EQ (touch.firstMinimum, 0);
    EXPECT_EQ (touch.firstMaximum, 100);
    EXPECT_EQ (touch.secondMinimum, 0);
    EXPECT_EQ (touch.secondMaximum, 127);

    touch.startStopwatch();
    std::this_thread::sleep_for (std::chrono::milliseconds (30));
    touch.stopStopwatch();
    const double elapsed = touch.stopwatch;
    // The sleep is 30 ms; 25 leaves slack for the clock, and the wide upper bound allows for a
    // busy machine.
    EXPECT_GE (elapsed, 25.0);
    EXPECT_LT (elapsed, 5000.0);

    // A second stop without a new start subtracts the elapsed time from the current time again.
    const double before = juce::Time::getMillisecondCounterHiRes();
    touch.stopStopwatch();
    const double after = juce::Time::getMillisecondCounterHiRes();
    // The stop reads the clock at some moment between before and after, so these two readings
    // bracket the result however long the call takes.
    EXPECT_GE (touch.stopwatch, before - elapsed);
    EXPECT_LE (touch.stopwatch, after - elapsed);
}
