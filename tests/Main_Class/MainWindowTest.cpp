#include "Main_Class/WT6EditorApplication.h"

#include "support/ScopedDataFolder.h"
#include "support/TestHelpers.h"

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

    window.setSize (800, 600);
    EXPECT_EQ (window.getWidth(), 800);
}
