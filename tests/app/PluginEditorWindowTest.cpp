// The plug-in's editor in a window of its host, with the player's pointer through the window's peer.

#include "Main_Class/MainComp.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/EditorInHostWindow.h"
#include "app/ProcessorTestSupport.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "app/WinMovCan.h"
#include "library/WriteSnd.h"
#include "selectors/FavoriteCont.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/SetupEdit.h"
#include "support/PeerPointer.h"
#include "support/PictureSheet.h"
#include "support/TestHelpers.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/KeyPad.h"
#include "widgets/QorCont.h"
#include "widgets/RenameCnt.h"
#include "widgets/i_Control.h"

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

// In the host's window, at the editor's own size (1028 x 730): the favourites' fifth row ends above
// the foot bar, and the data-entry column opened on a slot's assign control shows its last keypad
// row inside the window, both answering clicks through the window's peer.
TEST_F (ProcessorTest, FavouritesAndTheDataEntryColumnFitTheHostsWindow)
{
    QJ7_SKIP_WITHOUT_DISPLAY();

    EditorInHostWindow host;
    ASSERT_NO_FATAL_FAILURE (host.open (*processor));
    auto& main = *host.main;
    ASSERT_EQ (main.getBounds().getHeight(), VorpexAudioProcessor::defaultEditorHeight);
    main.showPanel (PageIds::programSelector, true, MainComp::programType, 0, 1);
    EXPECT_TRUE (testutil::runPendingMessages());
    auto* selector = main.getProgramSelector();
    ASSERT_NE (selector, nullptr);
    auto& favouritesButton = selector->getFunctionButton (iPrgSelClass::favoritesButton);
    ASSERT_TRUE (testutil::clickThroughPeer (favouritesButton, { 20, 10 }));
    EXPECT_TRUE (testutil::runPendingMessages());
    ASSERT_NE (selector->favorites, nullptr);
    auto& page = *selector->favorites;
    ASSERT_TRUE (page.isShowing());

    const int footBarTop = main.getAppFoot()->getY();
    for (int slot = 0; slot < FavoriteCont::numShownSlots; ++slot)
    {
        auto& button = *page.buttons[slot];
        const auto inMain = main.getLocalArea (&button, button.getLocalBounds());
        EXPECT_LE (inMain.getBottom(), footBarTop) << "slot " << slot << " " << inMain.toString();
    }
    EXPECT_TRUE (testutil::writePictureToBuildFolder (testutil::pictureWithProgramLook (*host.editor),
                                                      "plugin_favourites_host_size.png")
                     .existsAsFile());
    // The last slot answers a click near its bottom edge.
    auto& last = *page.buttons[FavoriteCont::numShownSlots - 1];
    ASSERT_TRUE (testutil::clickThroughPeer (last, { last.getWidth() / 2, last.getHeight() - 4 }));
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_TRUE (last.isSelected());

    main.showIControl (true, page.assignControl.get());
    EXPECT_TRUE (testutil::runPendingMessages());
    auto* panel = main.getDataEntry();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->isOpen());
    EXPECT_LE (main.getLocalArea (panel, panel->columnBounds()).getBottom(), main.getHeight());
    for (int i = 0; i < i_Control::numKeys; ++i)
    {
        auto& key = panel->getKey (i);
        const auto inMain = main.getLocalArea (&key, key.getLocalBounds());
        EXPECT_TRUE (main.getLocalBounds().contains (inMain))
            << i_Control::keys[(size_t) i].caption << " " << inMain.toString();
    }
    EXPECT_TRUE (testutil::writePictureToBuildFolder (testutil::pictureWithProgramLook (*host.editor),
                                                      "plugin_data_entry_host_size.png")
                     .existsAsFile());
    // The last keypad row answers: 0 typed.
    ASSERT_TRUE (
        testutil::clickThroughPeer (panel->getKey (10), panel->getKey (10).getLocalBounds().getCentre()));
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (panel->getEntryLabel().getText(), "0");
    panel->hidePanel();
}

// In the host's window, at the editor's own size (1028 x 730): the write dialog's frame ends inside
// the editor with the Destination list in it, the rename keypad opened by a click lies inside the
// frame and clear of the list, and a setup editor page ends above the foot bar.
TEST_F (ProcessorTest, TheWriteDialogAndTheSetupEditorPagesFitTheHostsWindow)
{
    QJ7_SKIP_WITHOUT_DISPLAY();

    EditorInHostWindow host;
    ASSERT_NO_FATAL_FAILURE (host.open (*processor));
    auto& main = *host.main;
    ASSERT_EQ (main.getBounds().getHeight(), VorpexAudioProcessor::defaultEditorHeight);
    main.showWriteSnd (true, WriteSnd::programKind, 0, 1, WriteSnd::nameAndStore);
    EXPECT_TRUE (testutil::runPendingMessages());
    auto* dialog = main.getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->openRename ("Grand");
    EXPECT_TRUE (testutil::runPendingMessages());
    ASSERT_NE (dialog->getRenamePopup(), nullptr);
    auto& keyboardButton = dialog->getRenamePopup()->getKeyboardButton();
    ASSERT_TRUE (testutil::clickThroughPeer (keyboardButton, keyboardButton.getLocalBounds().getCentre()));
    EXPECT_TRUE (testutil::runPendingMessages());
    auto& keyPad = dialog->getKeyPad();
    ASSERT_TRUE (keyPad.isShowing());

    const auto frame = WriteSnd::frameBounds (dialog->getWidth(), dialog->getHeight());
    EXPECT_TRUE (dialog->getLocalBounds().contains (frame)) << frame.toString();
    EXPECT_TRUE (frame.contains (dialog->getGrid().getBounds())) << dialog->getGrid().getBounds().toString();
    EXPECT_TRUE (frame.contains (keyPad.getBounds())) << keyPad.getBounds().toString();
    EXPECT_LT (keyPad.getRight(), dialog->getGrid().getX()) << "the list's rows stay in sight";
    EXPECT_TRUE (testutil::writePictureToBuildFolder (testutil::pictureWithProgramLook (*host.editor),
                                                      "plugin_write_dialog_keypad_host_size.png")
                     .existsAsFile());
    // A key at the keypad's right end takes the click where it shows.
    auto* cancelKey = keyPad.findKey ("Cancel");
    ASSERT_NE (cancelKey, nullptr);
    ASSERT_TRUE (testutil::clickThroughPeer (*cancelKey, cancelKey->getLocalBounds().getCentre()));
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_FALSE (keyPad.isVisible()) << "Cancel hides the keypad";
    main.showWriteSnd (false, WriteSnd::programKind, 0, 0, 0);
    EXPECT_TRUE (testutil::runPendingMessages());

    main.showSetupEdit (true, 0, 1);
    EXPECT_TRUE (testutil::runPendingMessages());
    auto* editor = main.getSetupEditor();
    ASSERT_NE (editor, nullptr);
    editor->showPage (0, SetupEdit::knobPage);
    EXPECT_TRUE (testutil::runPendingMessages());
    ASSERT_NE (editor->getPage(), nullptr);
    const auto page = main.getLocalArea (editor, editor->getPage()->getBounds());
    EXPECT_LE (page.getBottom(), main.getAppFoot()->getY()) << page.toString();
    EXPECT_TRUE (testutil::writePictureToBuildFolder (testutil::pictureWithProgramLook (*host.editor),
                                                      "plugin_setup_knob_page_host_size.png")
                     .existsAsFile());
}
