/*
 * Checks the path from a pointer press to a window command and from there to a window. One half
 * feeds command characters to a recording fake, to a null window and to real JUCE windows, then
 * compares position, full-screen state and quit count. The other half presses and releases at
 * coordinates on the strip and reads which characters its listeners were told. The two halves
 * share the same codes: 'x', 'y' and 'z' come from the strip's zones, while '{' carries a press
 * point and a current point for dragging.
 */
#include "ShellTestSupport.h"
#include "app/WinMovCan.h"

#include <gtest/gtest.h>

#include <string>

using shelltest::FakeWindow;

namespace
{
// Appends its own letter and then the command character, so one string shared by several recorders
// shows who was told, what, and in which order: 'x' reaching A gives "Ax". The string is held by
// reference and must outlive the recorder.
struct Recorder : public winToolListener
{
    Recorder (std::string& l, char n)
        : log (l)
        , name (n)
    {
    }
    void callback (int command) override
    {
        log += name;
        log += (char) command;
    }
    std::string& log;
    char name;
};
} // namespace

TEST (WindowCommands, EachCharacterActsOnTheWindowThroughTheSeam)
{
    FakeWindow window;
    int quits = 0;
    auto quit = [&quits] { ++quits; };
    const juce::Point<int> none;

    handleWindowCommand ('x', &window, none, none, quit);
    EXPECT_EQ (window.minimised, 1);

    handleWindowCommand ('y', &window, none, none, quit);
    EXPECT_TRUE (window.fullScreen);
    handleWindowCommand ('y', &window, none, none, quit);
    EXPECT_FALSE (window.fullScreen) << "two full-screen commands return to the window as it was";

    handleWindowCommand ('{', &window, { 300, 30 }, { 300, 30 }, quit);
    EXPECT_EQ (window.topLeft, juce::Point<int> (100, 50)) << "no movement, no move";
    // The pointer went 12 right and 8 up, so the window goes from (100, 50) to (112, 42).
    handleWindowCommand ('{', &window, { 300, 30 }, { 312, 22 }, quit);
    EXPECT_EQ (window.topLeft, juce::Point<int> (112, 42)) << "the press point stays under the pointer";

    // The handled characters 'x', 'y', 'z' and '{' are codes 120 to 123. 119 and 124 lie just
    // outside that range, and the differing points would show up as a move if one of these were
    // taken for a drag.
    for (const int other : { 0, 119, 124, 125, 126, 128, -1 })
        handleWindowCommand (other, &window, { 0, 0 }, { 50, 50 }, quit);
    EXPECT_EQ (window.minimised, 1);
    EXPECT_EQ (window.fullScreenChanges, 2);
    EXPECT_EQ (window.topLeft, juce::Point<int> (112, 42));
    EXPECT_EQ (quits, 0);

    handleWindowCommand ('z', &window, none, none, quit);
    EXPECT_EQ (quits, 1);

    // A plug-in editor has no window of its own: nothing but the quit request goes anywhere.
    for (const int c : { 'x', 'y', '{' })
        handleWindowCommand (c, nullptr, { 0, 0 }, { 9, 9 }, quit);
    // Quitting needs no window, so the count rises from 1 to 2.
    handleWindowCommand ('z', nullptr, none, none, quit);
    EXPECT_EQ (quits, 2);
}

TEST (WindowCommands, QuittingOutsideTheDesktopApplicationLeavesTheMessageLoopRunning)
{
    // This test program, like a plug-in host, is not the desktop application.
    ASSERT_FALSE (juce::JUCEApplicationBase::isStandaloneApp());
    EXPECT_FALSE (quitDesktopApplication());
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());

    // The top bar's close zone takes the same road by default.
    WinMovCan strip (true, true, true, true);
    // x 45 lies in the close zone and y 10 within the height of 22, so the click counts. The quit
    // callback is left as constructed, which puts the default one under test.
    strip.setBounds (0, 0, 54, 22);
    strip.pressAt (45);
    strip.releaseAt (45, 10);
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}

TEST (WinMovCan, ZonesOfTheThreeZoneStrip)
{
    // Each pair holds the first and last x of a zone: 0 to 19, 20 to 37 and 38 to 53, together the
    // full width of 54. A shifted boundary fails at one of these points.
    const struct
    {
        int x, code;
    } zones[] = { { 0, 'x' }, { 19, 'x' }, { 20, 'y' }, { 37, 'y' }, { 38, 'z' }, { 53, 'z' } };
    for (const auto& z : zones)
        EXPECT_EQ (WinMovCan::zoneCodeAt (z.x), z.code) << z.x;

    WinMovCan strip (true, true, true, true);
    EXPECT_EQ (strip.getWidth(), 54);
    EXPECT_EQ (strip.getHeight(), 30);
    strip.pointerMovedTo (5);
    EXPECT_TRUE (strip.isMinimiseLit());
    strip.pointerMovedTo (37);
    // Moving into another zone must put out the light of the one before, so both the old and the
    // new zone are checked.
    EXPECT_FALSE (strip.isMinimiseLit());
    EXPECT_TRUE (strip.isMaximiseLit());
    strip.pointerMovedTo (38);
    EXPECT_TRUE (strip.isCloseLit());
    EXPECT_FALSE (strip.isMaximiseLit());
    strip.pointerLeft();
    EXPECT_FALSE (strip.isMinimiseLit() || strip.isMaximiseLit() || strip.isCloseLit());

    WinMovCan closeOnly (false, false, true, false);
    EXPECT_EQ (closeOnly.getWidth(), 17);
    // On the three-zone strip x 2 would be minimise; here the whole strip is the close zone.
    closeOnly.pointerMovedTo (2);
    EXPECT_TRUE (closeOnly.isCloseLit());

    WinMovCan odd (true, false, true, false); // no configuration in use: inert
    EXPECT_EQ (odd.getWidth(), 54);
    std::string log;
    Recorder r (log, 'A');
    odd.addListener (&r);
    odd.pointerMovedTo (5);
    odd.pressAt (5);
    odd.releaseAt (5, 5);
    EXPECT_FALSE (odd.isMinimiseLit());
    EXPECT_EQ (log, "");
}

TEST (WinMovCan, AClickReportsOnlyWhenPressAndReleaseShareAZone)
{
    WinMovCan strip (true, true, true, true);
    strip.setBounds (0, 0, 54, 22);
    int quits = 0;
    strip.quitApplication = [&quits] { ++quits; };
    std::string log;
    Recorder a (log, 'A'), b (log, 'B');
    strip.addListener (&a);
    strip.addListener (&b);
    strip.addListener (&a); // once only

    // The log is cleared before each click but the quit count runs on, so the expected quits are
    // totals so far and the order of the rows matters: the last two rows each add one, giving 1
    // and then 2.
    const struct
    {
        int pressX, releaseX, releaseY;
        const char* log;
        int quits;
    } clicks[] = {
        { 5, 10, 10, "BxAx", 0 },  // minimise: last registered first
        { 30, 37, 10, "ByAy", 0 }, // maximise, up to x 37
        { 5, 45, 10, "", 0 },      // pressed minimise, released over close: cancelled
        { 45, 45, 23, "", 0 },     // close released below the strip: nothing
        { 45, -1, 10, "", 0 },     // ... or left of it
        { 45, 50, 10, "", 1 },     // close quits and tells no listener
        { 38, 53, 0, "", 2 },
    };
    for (const auto& c : clicks)
    {
        log.clear();
        strip.pressAt (c.pressX);
        strip.releaseAt (c.releaseX, c.releaseY);
        EXPECT_EQ (log, c.log) << c.pressX << " -> " << c.releaseX << "," << c.releaseY;
        EXPECT_EQ (quits, c.quits) << c.pressX << " -> " << c.releaseX;
    }

    // The library manager's close-only strip reports 'z' wherever the release happens, and never quits.
    WinMovCan closeOnly (false, false, true, false);
    // Uses the same counter as the first strip, so a total still at 2 shows that this one did not
    // quit.
    closeOnly.quitApplication = [&quits] { ++quits; };
    closeOnly.addListener (&a);
    log.clear();
    closeOnly.pressAt (3);
    closeOnly.releaseAt (400, -20);
    EXPECT_EQ (log, "Az");
    EXPECT_EQ (quits, 2);
}

TEST (DesktopShellWindow, FullScreenFillsTheDisplayAndReturns)
{
    // The window below is put on the desktop when constructed, which needs a display.
    QJ7_SKIP_WITHOUT_DISPLAY();

    juce::DocumentWindow window ("shell", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (false);
    window.setTitleBarHeight (0);
    window.setBounds (10, 20, 640, 480);
    window.setVisible (true);

    DesktopShellWindow seam (window);
    // Taken before going full screen, as the bounds that the window must then fill exactly.
    const auto area = DesktopShellWindow::findDisplayArea (window.getScreenBounds());
    ASSERT_TRUE (area.has_value());
    handleWindowCommand ('y', &seam, {}, {}, {});
    EXPECT_TRUE (seam.isFullScreen());
    EXPECT_EQ (window.getBounds(), *area);
    handleWindowCommand ('y', &seam, {}, {}, {});
    EXPECT_FALSE (seam.isFullScreen());
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (10, 20, 640, 480));

    // The pointer moves by (30, 10), so the corner goes from (10, 20) to (40, 30) and the size
    // stays.
    handleWindowCommand ('{', &seam, { 200, 30 }, { 230, 40 }, {});
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (40, 30, 640, 480));

    // Where no display holds the window, it stays as it is.
    DesktopShellWindow nowhere (window,
                                [] (juce::Rectangle<int>) { return std::optional<juce::Rectangle<int>>(); });
    handleWindowCommand ('y', &nowhere, {}, {}, {});
    EXPECT_FALSE (nowhere.isFullScreen());
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (40, 30, 640, 480));
    // A second command must not restore bounds from the full-screen change that never took place.
    handleWindowCommand ('y', &nowhere, {}, {}, {});
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (40, 30, 640, 480));

    handleWindowCommand ('x', &seam, {}, {}, {}); // iconifies; nothing to check without a window manager
}

TEST (DesktopShellWindow, AWindowOffTheDesktopIsNeitherMinimisedNorMadeFullScreen)
{
    // The last argument keeps the window off the desktop, so this test can run without a display.
    juce::DocumentWindow window ("shell", juce::Colours::black, 0, false);
    window.setBounds (0, 0, 300, 200);
    DesktopShellWindow seam (window,
                             [] (juce::Rectangle<int>) { return std::optional<juce::Rectangle<int>>(); });
    handleWindowCommand ('x', &seam, {}, {}, {});
    handleWindowCommand ('y', &seam, {}, {}, {});
    EXPECT_FALSE (seam.isFullScreen());
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
}
