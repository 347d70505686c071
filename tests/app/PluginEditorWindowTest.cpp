// The plug-in's editor in a window of its host, with the player's pointer through the window's peer.

#include "Main_Class/MainComp.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/EditorInHostWindow.h"
#include "app/ProcessorTestSupport.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "app/WinMovCan.h"
#include "support/PeerPointer.h"
#include "support/PictureSheet.h"
#include "support/TestHelpers.h"

#include <functional>

// The host's window belongs to the host: the editor neither minimises, makes full screen nor closes
// it, so the top bar shows no buttons for that, and the pointer where they would be lights nothing
// and changes nothing.
TEST_F (ProcessorTest, ThePluginEditorShowsNoWindowButtonsItCannotServe)
{
    QJ7_SKIP_WITHOUT_DISPLAY();

    EditorInHostWindow host;
    ASSERT_NO_FATAL_FAILURE (host.open (*processor));
    auto& editor = host.editor;
    auto& hostWindow = host.window;
    auto* main = host.main;
    int quits = 0;
    main->quitApplication = [&quits] { ++quits; };

    auto& strip = *main->getAppBar()->getCaptionStrip();
    EXPECT_FALSE (strip.isShowing()) << "no minimise, full-screen or close button in the plug-in";

    const auto picture = testutil::pictureWithProgramLook (*editor);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (picture, "plugin_editor_top_bar.png").existsAsFile());
    // Nor the dark corner under them: the bar's own colour up to its top right edge.
    const auto corner =
        editor->getLocalArea (main->getAppBar(), AppBar::cornerBounds (main->getAppBar()->getWidth()));
    for (const auto& at : { corner.getCentre(), corner.getTopLeft() + juce::Point<int> (2, 2),
                            corner.getBottomRight() - juce::Point<int> (3, 3) })
        EXPECT_EQ (picture.getPixelAt (at.x, at.y), juce::Colour (AppBar::barColour)) << at.toString();

    const struct
    {
        const char* zone;
        juce::Point<int> at; // in the strip, where the desktop window's strip has the zone
        std::function<bool()> lit;
    } zones[] = {
        { "minimise", { 8, 11 }, [&strip] { return strip.isMinimiseLit(); } },
        { "full screen", { 28, 11 }, [&strip] { return strip.isMaximiseLit(); } },
        { "close", { 46, 11 }, [&strip] { return strip.isCloseLit(); } },
    };
    const auto windowBounds = hostWindow.getBounds();
    const auto editorBounds = editor->getBounds();
    for (const auto& z : zones)
    {
        SCOPED_TRACE (z.zone);
        ASSERT_TRUE (testutil::sendThroughPeer (strip, { { z.at, false, 0 } }));
        EXPECT_FALSE (z.lit()) << "the pointer over it lights nothing";
        ASSERT_TRUE (testutil::clickThroughPeer (strip, z.at));
        EXPECT_TRUE (testutil::runPendingMessages());
        EXPECT_FALSE (hostWindow.isMinimised());
        EXPECT_FALSE (hostWindow.isFullScreen());
        EXPECT_EQ (hostWindow.getBounds(), windowBounds);
        EXPECT_EQ (hostWindow.getContentComponent(), editor.get());
        EXPECT_EQ (editor->getBounds(), editorBounds);
        EXPECT_EQ (main->getBounds(), editor->getLocalBounds());
        EXPECT_EQ (quits, 0);
    }

    hostWindow.clearContentComponent();
    processor->editorBeingDeleted (editor.get());
    editor.reset();
}
