#include "Main_Class/WT6EditorApplication.h"

#include "Main_Class/MainComp.h"
#include "app/AppBar.h"
#include "app/WinMovCan.h"

#include "support/ScopedDataFolder.h"
#include "support/TestHelpers.h"
#include "support/TopLevelWatch.h"

#include <gtest/gtest.h>

TEST (MainWindow, OpensBorderlessAtItsDesignSize)
{
    QJ7_SKIP_WITHOUT_DISPLAY();

    testutil::ScopedDataFolder dataFolder;
    WT6EditorApplication::MainWindow window ("QJ 7 Controller");
    EXPECT_EQ (window.getName(), "QJ 7 Controller");
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 1024, 768));
    EXPECT_TRUE (window.isVisible());
    EXPECT_FALSE (window.isUsingNativeTitleBar());
    EXPECT_EQ (window.getTitleBarHeight(), 0);
    EXPECT_TRUE (window.isResizable());
    EXPECT_EQ (window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasTitleBar, 0);
    ASSERT_NE (window.getContentComponent(), nullptr);
    // The window's own buttons are the top bar's (a plug-in's editor, without a window, has none).
    ASSERT_NE (window.getMainComp(), nullptr);
    EXPECT_TRUE (window.getMainComp()->getAppBar()->getCaptionStrip()->isShowing());

    window.setSize (800, 600);
    EXPECT_EQ (window.getWidth(), 800);
}

// The window has its size before it is first shown: mapped first and sized after, a window manager
// that answers the map in between may keep the first size (128 x 128 was seen).
TEST (MainWindow, HasItsSizeWhenTheServerFirstShowsIt)
{
    QJ7_SKIP_WITHOUT_DISPLAY();

    testutil::ScopedDataFolder dataFolder;
    testutil::TopLevelWatch watch;
    ASSERT_TRUE (watch.isWatching());
    WT6EditorApplication::MainWindow window ("QJ 7 Controller");
    std::optional<juce::Rectangle<int>> firstShown;
    ASSERT_TRUE (testutil::pumpUntil (
        [&]
        {
            firstShown = watch.boundsWhenFirstMapped (window);
            return firstShown.has_value();
        }));
    EXPECT_EQ (*firstShown, juce::Rectangle<int> (0, 0, 1024, 768));
}
