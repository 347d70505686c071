#include "app/XEventDrain.h"
#include "support/ServerClick.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// A window of its own that counts the presses it gets.
struct PressCounter : public juce::Component
{
    int presses = 0;
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
};

struct DesktopWindow
{
    PressCounter content;
    DesktopWindow()
    {
        content.setBounds (100, 100, 200, 150);
        content.addToDesktop (0);
        content.setVisible (true);
    }
    ~DesktopWindow() { content.removeFromDesktop(); }
};
} // namespace

TEST (XEventDrain, HandsOnAClickTheLibraryReadWhileTheProgramWaitedForTheServer)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    DesktopWindow window;
    ASSERT_TRUE (testutil::pumpUntil ([&] { return window.content.isShowing(); }));
    // Opening the window left events of its own in the queue (whether it shows was asked above).
    XEventDrain::dispatchQueuedEvents();
    ASSERT_EQ (XEventDrain::queuedEvents(), 0);
    EXPECT_FALSE (XEventDrain::dispatchQueuedEvents()) << "nothing held, nothing handed on";

    ASSERT_TRUE (testutil::clickFromServer (window.content, { 40, 30 }));
    ASSERT_TRUE (
        window.content.isShowing()); // a question to the server: the click comes in before the answer
    EXPECT_GE (XEventDrain::queuedEvents(), 2) << "the press and the release wait in the queue";
    EXPECT_EQ (window.content.presses, 0);

    EXPECT_TRUE (XEventDrain::dispatchQueuedEvents());
    EXPECT_EQ (window.content.presses, 1) << "handled at once, without another event";
    EXPECT_EQ (XEventDrain::queuedEvents(), 0);
}

TEST (XEventDrain, ADrainHandsOnTheHeldClickWhileTheLoopRuns)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    DesktopWindow window;
    ASSERT_TRUE (testutil::pumpUntil ([&] { return window.content.isShowing(); }));
    const XEventDrain drain;
    ASSERT_TRUE (testutil::clickFromServer (window.content, { 40, 30 }));
    ASSERT_TRUE (window.content.isShowing());
    ASSERT_GT (XEventDrain::queuedEvents(), 0);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return window.content.presses == 1; }));
}
