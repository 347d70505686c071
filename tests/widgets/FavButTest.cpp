/*
 * Checks when a FavBut reports presses and holds to its change listeners, and how it fills and
 * places its embedded display. A test presses the button directly or through the display, pumps
 * the message loop, and compares the codes that Codes has collected. The hold's timer and the
 * display's change messages need that loop, so nothing about them can be checked before it has
 * been pumped.
 */
#include "widgets/FavBut.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Declare it after the button, so that it is destroyed first and can still unregister from a
// living button.
struct Codes : juce::ChangeListener
{
    FavBut& button;
    std::vector<int> codes;
    explicit Codes (FavBut& b)
        : button (b)
    {
        button.addChangeListener (this);
    }
    ~Codes() override { button.removeChangeListener (this); }
    // A change message carries no data, so the code is read from the button at delivery.
    void changeListenerCallback (juce::ChangeBroadcaster*) override { codes.push_back (button.eventCode); }
};
} // namespace

TEST (FavBut, AClickReportsThePressOnly)
{
    FavBut button;
    Codes seen (button);
    button.press();
    EXPECT_TRUE (testutil::runPendingMessages());
    button.clearPressed();
    EXPECT_FALSE (button.isPressed());
    EXPECT_FALSE (button.isTimerRunning()) << "the release ends the hold's timer";
    // Longer than the 1000 ms hold, so a timer left running would add a second code here.
    testutil::pumpFor (1200);
    EXPECT_EQ (seen.codes, std::vector<int> ({ FavBut::codePressed }));
}

TEST (FavBut, AHeldPressAlsoReportsTheHold)
{
    FavBut button;
    Codes seen (button);
    button.press();
    // The hold is a one-second timer started by the press; checked through the timer, not a wall
    // clock, since the framework's timers may fire a little early on a loaded machine.
    EXPECT_TRUE (button.isTimerRunning());
    EXPECT_EQ (button.getTimerInterval(), 1000);
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (seen.codes, std::vector<int> ({ FavBut::codePressed })) << "no hold at once";
    ASSERT_TRUE (testutil::pumpUntil ([&] { return seen.codes.size() >= 2; }));
    EXPECT_EQ (seen.codes, std::vector<int> ({ FavBut::codePressed, FavBut::codeHeld }));
    EXPECT_TRUE (button.isPressed()) << "pressed until the release";
    testutil::pumpFor (600);
    button.clearPressed();
    testutil::pumpFor (100);
    EXPECT_EQ (seen.codes.size(), 2u) << "one callback for the hold, nothing at the release";
}

TEST (FavBut, PressesOnTheDisplayCountAsPressesOfTheButton)
{
    FavBut button;
    Codes seen (button);
    auto& display = button.getDisplay();
    EXPECT_TRUE (display.buttonMode);
    // One pixel of border on each side of the unscaled 214 x 105 button: 214 - 2 = 212 and 105 - 2
    // = 103.
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (1, 1, 212, 103));
    display.pressAt (100, 60);
    ASSERT_TRUE (testutil::pumpUntil ([&] { return !seen.codes.empty(); }));
    EXPECT_TRUE (button.isPressed());
    display.release();
    // The display's release reaches the button through the message loop, so its pressed state is
    // polled, not read at once.
    ASSERT_TRUE (testutil::pumpUntil ([&] { return !button.isPressed(); }));
    testutil::pumpFor (1200);
    EXPECT_EQ (seen.codes, std::vector<int> ({ FavBut::codePressed }));
}

TEST (FavBut, AQuickClickOnTheDisplayIsNotLost)
{
    FavBut button;
    Codes seen (button);
    auto& display = button.getDisplay();
    display.pressAt (100, 60);
    display.release(); // both before the message loop runs: their change messages coalesce
    EXPECT_EQ (display.clickCode, 506);
    ASSERT_TRUE (testutil::pumpUntil ([&] { return !seen.codes.empty(); }));
    // By the time the press is heard the release is known too, so the button is not left pressed.
    EXPECT_FALSE (button.isPressed());
    testutil::pumpFor (1200);
    EXPECT_EQ (seen.codes, std::vector<int> ({ FavBut::codePressed }))
        << "the press counts, the hold does not";
}

TEST (FavBut, ShowsItsObjectAndPlacesItself)
{
    FavBut button;
    auto& display = button.getDisplay();
    button.showObject (0, 3, "Gone", "CLAV", 0, "x");
    EXPECT_FALSE (display.isVisible());
    EXPECT_EQ (display.getName(), "Gone") << "the content is set even when hidden";
    button.showObject (17, 1, "Concert Grand", "PIANO", 0, "Prog");
    EXPECT_TRUE (display.isVisible());
    EXPECT_EQ (display.getObjectId(), 17);
    EXPECT_EQ (display.getCategory(), 1);
    EXPECT_EQ (display.getSubCategory(), 0);
    EXPECT_EQ (display.getLine2(), "PIANO");
    EXPECT_EQ (display.getLine3(), "");
    EXPECT_EQ (display.getLine4(), "Prog");

    // The full size 214 x 105 is halved: 107 wide, and 52.5 becomes 52 high.
    button.setPositionAndScale (10, 20, 0.5f);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (10, 20, 107, 52));
    button.offsetFromStored (5, 5);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (15, 25, 107, 52));
    button.layoutAX = 300;
    button.layoutAY = 40;
    // Going back to the layout position also restores the full size, dropping the 0.5 scale set
    // above.
    button.moveToLayoutA();
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (300, 40, 214, 105));
}
