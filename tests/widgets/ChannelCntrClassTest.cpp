/*
 * Checks a channel display whose numbered slots feed knobs, two wheel sliders and indicator lines.
 * A value written with setSlotValue selects a knob picture, moves a slider cap or lights a line,
 * and repaintAreaForSlot gives the part to redraw. Tests that look at pixel positions call
 * setScaleAndPosition first, as those positions depend on the scale.
 */
#include "widgets/ChannelCntrClass.h"
#include "look/GvtResor.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

TEST (ChannelCntrClass, SlotsStoreValuesAndRepaintTheirArea)
{
    ChannelCntrClass display (4, nullptr);
    EXPECT_EQ (display.getSlot (11), 64);
    EXPECT_EQ (display.getSlot (12), 0);
    display.setScaleAndPosition (1.0f, 30, 40);
    // The stored scale is half the one given, so the pixel numbers below are for 0.5.
    EXPECT_FLOAT_EQ (display.getScale(), 0.5f);
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (30, 40, 240, 79));

    // A column is 14 x 0.5 + 4 = 11 pixels wide. Slots can share one: 7 and 32 both repaint the
    // column at x 98. Slots 0 and 4 repaint the whole display, and a slot without a role gives an
    // empty area.
    const int w = (int) (14.0f * 0.5f + 4.0f);
    const struct
    {
        int slot;
        juce::Rectangle<int> area;
    } cases[] = { { 0, { 0, 0, 240, 79 } },
                  { 4, { 0, 0, 240, 79 } },
                  { 7, { 98, 0, w, 80 } },
                  { 10, { 52, 0, w, 80 } },
                  { 14, { 144, 0, w, 80 } },
                  { 20, { 0, 0, w, 80 } },
                  { 32, { 98, 0, w, 80 } },
                  { 39, { 144, 0, w, 80 } },
                  { 40, { 52, 0, w, 80 } },
                  { 100, { 16, 31, 8, 40 } },
                  { 101, { 30, 31, 8, 40 } },
                  { 102, { 25, 17, 4, 2 } },
                  { 103, { 43, 17, 4, 2 } },
                  { 50, {} },
                  { 45, {} },
                  { -1, {} },
                  { 104, {} } };
    for (const auto& c : cases)
        EXPECT_EQ (display.repaintAreaForSlot (c.slot), c.area) << c.slot;

    display.setSlotValue (7, 127);
    EXPECT_EQ (display.getSlot (7), 127);
    EXPECT_EQ (ChannelCntrClass::knobFrameFor (display.getSlot (7)), 62);
    display.setSlotValue (50, 5);
    EXPECT_EQ (display.getSlot (50), 0) << "a slot without a role stores nothing";
    display.setSlotValue (-3, 5);

    // This is not plain halving: 64 gives 31 and 127 gives 62. Results are held to 0 to 63, so -20
    // gives 0 and 300 gives 63.
    EXPECT_EQ (ChannelCntrClass::knobFrameFor (0), 0);
    EXPECT_EQ (ChannelCntrClass::knobFrameFor (64), 31);
    EXPECT_EQ (ChannelCntrClass::knobFrameFor (-20), 0);
    EXPECT_EQ (ChannelCntrClass::knobFrameFor (300), 63);
}

TEST (ChannelCntrClass, SlidersFollowTheWheels)
{
    ChannelCntrClass display (0, nullptr);
    display.setScaleAndPosition (1.0f, 0, 0);
    const float s = 0.5f;
    // At value 0 the cap sits at 122 x 0.5 = 61, and it rises 30 pixels up to value 127. The pitch
    // wheel starts at 64: 61 - 15.1 = 45.9, truncated to 45.
    EXPECT_EQ (display.sliderCapY (display.getPitchWheel()), (int) (122.0f * s - 64.0f * 60.0f * s / 127.0f));
    EXPECT_EQ (display.sliderCapY (display.getModWheel()), (int) (122.0f * s));
    display.setSlotValue (100, 127);
    display.setSlotValue (101, 200);
    EXPECT_EQ (display.getPitchWheel(), 127);
    EXPECT_EQ (display.getModWheel(), 127);
    EXPECT_EQ (display.sliderCapY (127), 31);
    EXPECT_EQ (display.getSlot (11), 64) << "the wheels leave the knob values alone";
}

TEST (ChannelCntrClass, IndicatorLinesLightAboveZero)
{
    GvtResor images;
    ChannelCntrClass display (2, nullptr, &images);
    display.setScaleAndPosition (1.0f, 0, 0);
    // Draws the whole display afresh at each call, so the colour shows the slot's value at that
    // moment.
    const auto lineColour = [&display]
    {
        juce::Image image (juce::Image::RGB, 240, 79, true);
        juce::Graphics g (image);
        display.paintEntireComponent (g, true);
        return image.getPixelAt (100, 22); // under knob 2 (column x 98)
    };
    const auto unlit = lineColour();
    display.setSlotValue (32, 1);
    EXPECT_EQ (lineColour(), juce::Colour (0xff80d2ff));
    display.setSlotValue (32, 0);
    EXPECT_EQ (lineColour(), unlit);
    EXPECT_NE (unlit, juce::Colour (0xff80d2ff));
}

TEST (ChannelCntrClass, APressSendsAChangeMessage)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";
    ChannelCntrClass display (0, nullptr);
    struct : juce::ChangeListener
    {
        int count = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } listener;
    display.addChangeListener (&listener);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // The event is built by hand and passed straight to mouseDown, so no real click is needed.
    const juce::MouseEvent press (source, { 10.0f, 10.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &display,
                                  &display, now, { 10.0f, 10.0f }, now, 1, false);
    display.mouseDown (press);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return listener.count == 1; }));
    display.removeChangeListener (&listener);
}
