/*
 * Tests the LED switch and the wooden side panel. For the switch, presses at chosen columns show
 * which part reacts, and rendered pictures show the lamp and label in both states. The panel is
 * checked by colour at three places. Pictures are also written to the build folder, and a test
 * stops if its file does not appear.
 */
#include "WidgetTestSupport.h"
#include "support/PictureSheet.h"
#include "widgets/SwitchLED.h"
#include "widgets/WoodSide.h"

#include <gtest/gtest.h>

using testutil::ChangeCounter;

TEST (SwitchLED, OnlyAPressOnTheLedTogglesAndReports)
{
    SwitchLED led ("Sync", 0xffffffff, 12.0f, 5, 6, 160, 18);
    EXPECT_EQ (led.getBounds(), juce::Rectangle<int> (5, 6, 160, 18));
    ChangeCounter counter (led);
    const struct
    {
        int x;
        bool state;
        // A running total, as the counter is not reset between presses: it stays at 2 through
        // three presses outside the LED and reaches 3 at the last.
        int messages;
    } presses[] = {
        { 0, true, 1 },   // the LED's first column
        { 19, false, 2 }, // its last
        { 20, false, 2 }, // the label: nothing
        { 150, false, 2 }, { -1, false, 2 }, { 10, true, 3 },
    };
    for (const auto& p : presses)
    {
        led.pressAt (p.x);
        // Delivers the queued change message now, so that the count belongs to this press.
        led.dispatchPendingMessages();
        EXPECT_EQ (led.getState(), p.state) << p.x;
        EXPECT_EQ (counter.count, p.messages) << p.x;
    }
}

TEST (SwitchLED, PictureShowsTheLampAndTheLabel)
{
    SwitchLED off ("Clock OFF", 0xffffffff, 12.0f, 0, 0, 160, 18);
    SwitchLED on ("Clock ON", 0xffffffff, 12.0f, 0, 0, 160, 18);
    on.setState (true);
    // A dark blue unlike lamp and label, so a pixel equal to it was left unpainted.
    const juce::Colour ground (0xff102030);
    const auto offImage = testutil::drawWithProgramLook ([&] { return widgettest::render (off, ground); });
    const auto onImage = testutil::drawWithProgramLook ([&] { return widgettest::render (on, ground); });

    juce::Image sheet (juce::Image::RGB, 160, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (sheet);
        g.drawImageAt (offImage, 0, 0);
        g.drawImageAt (onImage, 0, 20);
    }
    ASSERT_TRUE (testutil::writePictureToBuildFolder (sheet, "widgets_switch_led.png").existsAsFile());

    // The lamp sits in (0, 5, 14, 9): red when on, dark when off; nothing above it.
    const auto lampOn = onImage.getPixelAt (7, 9), lampOff = offImage.getPixelAt (7, 9);
    EXPECT_GT (lampOn.getRed(), 180);
    // The lead over green rules out a white or yellow lamp, which would also have plenty of red.
    EXPECT_GT (lampOn.getRed(), lampOn.getGreen() + 60);
    EXPECT_LT (lampOff.getBrightness(), 0.4f);
    EXPECT_EQ (onImage.getPixelAt (7, 2), ground);
    // The label starts at x 20: white text there, the ground right of it.
    bool text = false;
    // Where the glyphs fall depends on the font, so one bright pixel anywhere in columns 20 to 59
    // is enough. The ground's brightness is only about 0.19.
    for (int x = 20; x < 60 && !text; ++x)
        for (int y = 0; y < 18; ++y)
            text = text || offImage.getPixelAt (x, y).getBrightness() > 0.8f;
    EXPECT_TRUE (text);
    EXPECT_EQ (offImage.getPixelAt (155, 9), ground);
}

TEST (WoodSide, StretchesItsPictureOverItsBounds)
{
    WoodSide side;
    side.setBounds (0, 0, 24, 300);
    const auto image = widgettest::render (side, juce::Colours::magenta);
    ASSERT_TRUE (testutil::writePictureToBuildFolder (image, "widgets_wood_side.png").existsAsFile());
    // Two opposite corners and the middle: (23, 299) is the last pixel of 24 x 300, so a picture
    // that was not stretched far enough fails there.
    for (const auto& p : { juce::Point<int> (0, 0), { 23, 299 }, { 12, 150 } })
    {
        const auto c = image.getPixelAt (p.x, p.y);
        EXPECT_NE (c, juce::Colours::magenta) << p.toString();
        // Wood: warm brown, red above green above blue.
        EXPECT_GT (c.getRed(), c.getGreen()) << p.toString();
        EXPECT_GT (c.getGreen(), c.getBlue()) << p.toString();
    }
}
