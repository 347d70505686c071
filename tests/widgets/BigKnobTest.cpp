/*
 * Checks a rotary knob that holds the values 0 to 35: how a point around its centre becomes an
 * angle and then a value, when a change reaches listeners, and where the knob and its background
 * land. Change messages arrive through the message loop, so the second test pumps it after a
 * change before counting.
 */
#include "widgets/BigKnob.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Counts callbacks, not changes: a JUCE ChangeBroadcaster merges changes posted before the message
// loop runs into one callback.
struct Messages : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};
} // namespace

TEST (BigKnob, DraggingAroundTheCentreGivesTheAngle)
{
    // The degree factor 57.295828 is a touch above 180 / pi, so 45-degree points land just below
    // the whole degree (90, 90 gives 314.99997) and are stored as 314; the values are unaffected.
    const struct
    {
        // The centre is at 50, 50. Straight down is 0 degrees, and the angle grows through left
        // (90), top (180) and right (270). The values fit angle x 35 / 360, truncated: 90 gives
        // 8.75, so 8, and 358.85 gives 34.89, so 34.
        float x, y, angle;
        int value;
    } cases[] = { { 50, 100, 0.0f, 0 },    { 0, 50, 90.0f, 8 },    { 50, 0, 180.0f, 17 },
                  { 100, 50, 270.0f, 26 }, { 90, 90, 315.0f, 30 }, { 10, 10, 135.0f, 13 },
                  { 90, 10, 225.0f, 21 },  { 10, 90, 45.0f, 4 },   { 50, 50, 0.0f, 0 },
                  { 51, 100, 358.85f, 34 } };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (BigKnob::angleAt (c.x, c.y, 50.0f), c.angle, 0.01f) << c.x << "," << c.y;
        EXPECT_EQ (BigKnob::angleToValue (c.x, c.y, 50.0f), c.value) << c.x << "," << c.y;
    }
    BigKnob knob;
    knob.dragTo (90, 90);
    EXPECT_EQ (knob.getAngle(), 314);
    EXPECT_EQ (knob.getValue(), 30);
    EXPECT_EQ (knob.getDirection(), 1);
    knob.dragTo (0, 50);
    EXPECT_EQ (knob.getValue(), 8);
    EXPECT_EQ (knob.getDirection(), -1);
}

TEST (BigKnob, ChangesSendOneMessageAndTheWheelWraps)
{
    BigKnob knob;
    Messages messages;
    knob.addChangeListener (&messages);
    knob.setValue (35);
    EXPECT_TRUE (testutil::pumpUntil ([&messages] { return messages.count == 1; }));
    knob.setValue (35);
    knob.setValue (36);
    knob.setValue (-1);
    knob.dispatchPendingMessages(); // a message still waiting would be heard now
    EXPECT_EQ (messages.count, 1) << "the same value or one out of range sends nothing";

    // One step up from 35 wraps to 0. The direction follows the numbers, not the wheel, so this is
    // -1, and the step back from 0 to 35 is 1.
    knob.wheelBy (1.0f);
    EXPECT_EQ (knob.getValue(), 0);
    EXPECT_EQ (knob.getDirection(), -1);
    EXPECT_TRUE (testutil::pumpUntil ([&messages] { return messages.count == 2; }));
    knob.wheelBy (-1.0f);
    EXPECT_EQ (knob.getValue(), 35);
    EXPECT_EQ (knob.getDirection(), 1);
    knob.wheelBy (0.0f); // a horizontal-only movement
    EXPECT_EQ (knob.getValue(), 35);
    EXPECT_TRUE (testutil::pumpUntil ([&messages] { return messages.count == 3; }));
    knob.dispatchPendingMessages();
    EXPECT_EQ (messages.count, 3);
    knob.removeChangeListener (&messages);
}

TEST (BigKnob, PlacementAndBackground)
{
    BigKnob knob;
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (0, 0, 120, 120));
    knob.setKnobBounds (620, 30, 120, 120);
    knob.offsetFromStored (10, -10);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (630, 20, 120, 120));
    knob.insetX = 40;
    knob.insetY = 2;
    knob.setTopLeftInset (600, 0);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (640, 2, 120, 120));

    juce::Image parent (juce::Image::RGB, 200, 200, true);
    // The knob now stands at x 640, outside this 200-pixel image, so red in its corner shows that
    // the background is not cut out at the knob's own bounds.
    parent.clear ({ 20, 20, 120, 120 }, juce::Colours::red);
    knob.captureBackground (parent);
    EXPECT_TRUE (knob.isOpaque());
    juce::Image image (juce::Image::RGB, 120, 120, true);
    {
        juce::Graphics g (image);
        knob.paintEntireComponent (g, true);
    }
    EXPECT_EQ (image.getPixelAt (118, 2), juce::Colours::red)
        << "the corner outside the wheel shows the background";
    EXPECT_NE (image.getPixelAt (50, 50), juce::Colours::red) << "the wheel is drawn over it";
}
