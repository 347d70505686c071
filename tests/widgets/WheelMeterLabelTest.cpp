/*
 * Tests the wheel, the level meter and the pressable label, first by numbers and then together in
 * one picture. Input is simulated by direct calls such as pressAt, dragTo and fallStepNow, so no
 * mouse or waiting is needed. A ChangeCounter keeps a running total of messages, which the tests
 * compare after each step. The last test draws several states side by side and compares brightness
 * between them.
 */
#include "WidgetTestSupport.h"
#include "support/PictureSheet.h"
#include "widgets/GvtLabel.h"
#include "widgets/Vu_Meter.h"
#include "widgets/WheelCnt.h"

#include <gtest/gtest.h>

using testutil::ChangeCounter;

TEST (WheelCnt, SetValueClampsAndOnlyAChangeNotifies)
{
    WheelCnt wheel (0, 127, 64, true);
    ChangeCounter counter (wheel);
    EXPECT_EQ (wheel.value, 64.0f);
    EXPECT_EQ (wheel.getFrame(), 17); // 34 / 127 x 64, truncated

    // The order matters: each step starts from the value the one before left, and messages is a
    // total. Setting 127 after 200 is silent because the wheel already stands at 127. For 100 the
    // frame is 34 / 127 x 100 = 26.77, truncated to 26.
    const struct
    {
        int set;
        bool notify;
        float value;
        int frame, messages;
    } steps[] = {
        { 64, true, 64.0f, 17, 0 },   // the current value: nothing
        { 200, true, 127.0f, 34, 1 }, // clamped to the maximum
        { 127, true, 127.0f, 34, 1 }, // clamped value again: nothing
        { -5, false, 0.0f, 0, 1 },    // clamped to the minimum, silently (a value from received MIDI)
        { 100, true, 100.0f, 26, 2 },
    };
    for (const auto& s : steps)
    {
        wheel.setValue (s.set, s.notify);
        EXPECT_EQ (wheel.value, s.value) << s.set;
        EXPECT_EQ (wheel.getFrame(), s.frame) << s.set;
        EXPECT_EQ (counter.delivered(), s.messages) << s.set;
    }
    // Frames lie 68 pixels apart in the strip, and each picture starts one pixel in, so frame 34,
    // the one for the maximum, starts at 2313.
    EXPECT_EQ (WheelCnt::frameArea (34), juce::Rectangle<int> (34 * 68 + 1, 0, 65, 260));
}

TEST (WheelCnt, DragStepsOnePerPixelAndTheSpringReturnsToTheCentre)
{
    WheelCnt pitch (0, 127, 64, true);
    ChangeCounter counter (pitch);
    pitch.pressAt (100);
    pitch.dragTo (90); // ten pixels up
    // The value follows the distance from the press, and y grows downwards: 64 + (100 - 90) = 74.
    // At y 130 it is 64 - 30 = 34.
    EXPECT_EQ (pitch.value, 74.0f);
    pitch.dragTo (130);
    EXPECT_EQ (pitch.value, 34.0f);
    pitch.dragTo (100); // back where the drag started
    EXPECT_EQ (pitch.value, 64.0f);
    const int beforeRelease = counter.delivered();
    pitch.release(); // already at the centre: no message
    EXPECT_EQ (counter.delivered(), beforeRelease);

    pitch.pressAt (50);
    pitch.dragTo (0);
    EXPECT_EQ (pitch.value, 114.0f);
    // Delivers the drag's message first, so that the single message expected after the release can
    // only come from the spring.
    counter.delivered();
    const int beforeSpring = counter.count;
    pitch.release();
    EXPECT_EQ (pitch.value, 64.0f);
    EXPECT_EQ (counter.delivered(), beforeSpring + 1);

    WheelCnt modulation (0, 127, 0, false);
    ChangeCounter modCounter (modulation);
    modulation.pressAt (10);
    modulation.dragTo (-30);
    modulation.release(); // no spring: stays
    // From 10 to -30 is 40 pixels up; the drag goes on above the wheel's top edge.
    EXPECT_EQ (modulation.value, 40.0f);
    modulation.wheelBy (1.0f);
    modulation.wheelBy (-1.0f);
    modulation.wheelBy (-1.0f);
    // One step up and two down from 40 leave 39.
    EXPECT_EQ (modulation.value, 39.0f);
    modulation.setValue (0, false);
    modulation.wheelBy (-1.0f); // at the minimum: clamped, nothing changes
    EXPECT_EQ (modulation.value, 0.0f);
}

TEST (Vu_Meter, JumpsUpFallsByEightEverySixtyMillisecondsAndStopsAtZero)
{
    Vu_Meter meter;
    meter.setLevel (127);
    EXPECT_TRUE (meter.isFalling());
    std::vector<int> levels;
    int ticks = 0;
    // The limit of 40 ends the loop if the meter should never stop falling.
    while (meter.isFalling() && ticks < 40)
    {
        meter.fallStepNow();
        ++ticks;
        levels.push_back (meter.getShownLevel());
    }
    // Falling by 8 from 127 gives 7 after fifteen steps (127 - 120). The sixteenth would give -1,
    // is held at 0, and ends the fall in the same tick.
    EXPECT_EQ (ticks, 16);
    EXPECT_EQ (levels[0], 119);
    EXPECT_EQ (levels[14], 7);
    EXPECT_EQ (levels[15], 0);

    meter.setLevel (100);
    meter.fallStepNow();
    meter.setLevel (50); // below the shown 92: ignored
    EXPECT_EQ (meter.getShownLevel(), 92);
    meter.setLevel (92); // equal: taken, the fall starts over
    EXPECT_EQ (meter.getShownLevel(), 92);

    Vu_Meter idle;
    idle.setLevel (0); // 0 on 0 restarts the timer, which stops at its first tick
    EXPECT_TRUE (idle.isFalling());
    idle.fallStepNow();
    EXPECT_FALSE (idle.isFalling());
    EXPECT_EQ (idle.getShownLevel(), 0);

    const struct
    {
        // 107 rows stand for 127 levels. In proportion, 64 gives 53.9 and 1 gives 0.84; the rows
        // expected are 54 and 1, so even the lowest level lights something. 128 lights no more
        // than 127.
        int level, rows;
    } rows[] = { { 0, 0 }, { 1, 1 }, { 64, 54 }, { 127, 107 }, { 128, 107 } };
    for (const auto& r : rows)
        EXPECT_EQ (Vu_Meter::litRows (r.level), r.rows) << r.level;
}

TEST (GvtLabel, OnlyAPressStrictlyInsideReports)
{
    GvtLabel label;
    label.setBounds (0, 0, 80, 20);
    ChangeCounter counter (label);
    const struct
    {
        // For 80 x 20, x must be from 1 to 79 and y from 1 to 19. The zero edges are refused
        // although they are part of the component.
        int x, y;
        bool reports;
    } presses[] = { { 40, 10, true }, { 0, 10, false },  { 40, 0, false }, { 1, 1, true },
                    { 79, 19, true }, { 80, 10, false }, { 40, 20, false } };
    int expected = 0;
    for (const auto& p : presses)
    {
        label.pressAt (p.x, p.y);
        expected += p.reports ? 1 : 0;
        EXPECT_EQ (counter.delivered(), expected) << p.x << "," << p.y;
    }
}

TEST (ShellWidgets, PictureOfWheelsMeterAndLabels)
{
    // The sheet does not own its children. Declared first, it is destroyed last, and each child
    // leaves it on its own destruction.
    juce::Component sheet;
    sheet.setSize (300, 290);
    WheelCnt low (0, 127, 0, false), centre (0, 127, 64, true), high (0, 127, 127, false);
    // 33 x 130 is half the size of a 65 x 260 wheel frame, rounded up in width.
    low.setWheelBounds (10, 10, 33, 130);
    centre.setWheelBounds (50, 10, 33, 130);
    high.setWheelBounds (90, 10, 33, 130);
    Vu_Meter quiet, half, full;
    quiet.setBoundsAndShow (140, 10, 5, 109);
    half.setBoundsAndShow (150, 10, 5, 109);
    full.setBoundsAndShow (160, 10, 5, 109);
    half.setLevel (64);
    full.setLevel (127);
    GvtLabel plain, framed;
    plain.setup ("Program mode", "Arial", 12.0f, (int) 0xffe6c86c, juce::Font::plain, 36);
    plain.setBounds (10, 160, 200, 24);
    framed.setup ("Channel  3", "Arial", 14.0f, (int) 0xffffffff, juce::Font::bold, 36);
    // The last colour is the border's. It is looked for at (10, 215), on the label's left edge
    // halfway down.
    framed.setBackground (2, (int) 0xff000000, (int) 0xff9f9f9f);
    framed.setBounds (10, 200, 200, 30);
    for (juce::Component* c : std::initializer_list<juce::Component*>{ &low, &centre, &high, &quiet, &half,
                                                                       &full, &plain, &framed })
    {
        // addChildComponent leaves visibility as it is, so each widget is made visible here.
        c->setVisible (true);
        sheet.addChildComponent (c);
    }
    const auto image = testutil::drawWithProgramLook ([&sheet] { return widgettest::render (sheet); });
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "shell_widgets.png").existsAsFile());

    // The band climbs with the value: the brightest row of the high wheel is above the low one's.
    auto brightestRow = [&image] (int x0)
    {
        // Scans the middle column of a 33 pixel wide wheel over its rows 10 to 139. The first
        // brightness always beats -1, and on a tie the upper row is kept.
        int best = 0;
        float bestBrightness = -1.0f;
        for (int y = 10; y < 140; ++y)
            if (image.getPixelAt (x0 + 16, y).getBrightness() > bestBrightness)
            {
                bestBrightness = image.getPixelAt (x0 + 16, y).getBrightness();
                best = y;
            }
        return best;
    };
    // A smaller y is higher up, so the rows must shrink from the low wheel through the centre to
    // the high one.
    EXPECT_LT (brightestRow (90), brightestRow (50));
    EXPECT_LT (brightestRow (50), brightestRow (10));
    // A full meter is lit up to its top row; an idle one shows the bar only faintly.
    EXPECT_GT (image.getPixelAt (162, 12).getBrightness(), 0.3f);
    EXPECT_LT (image.getPixelAt (142, 110).getBrightness(),
               0.3f * image.getPixelAt (162, 110).getBrightness());
    // Half a meter: lit at its bottom, faint at its top.
    EXPECT_LT (image.getPixelAt (152, 12).getBrightness(), 0.3f * image.getPixelAt (162, 12).getBrightness());
    // 54 lit rows counted from the meter's end at y 119 reach up to about y 65: 110 is among them,
    // 12 is not.
    EXPECT_GT (image.getPixelAt (152, 110).getBrightness(), 0.3f);
    // The framed label's border.
    EXPECT_EQ (image.getPixelAt (10, 215), juce::Colour (0xff9f9f9f));
}
