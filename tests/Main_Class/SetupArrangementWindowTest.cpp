// An arrangement applied in the real window (see SetupEditKeptWindow.h) brings the window to its
// setup with one select, whatever page is in front; one kept in program mode leaves the setup and
// its edit.

#include "Main_Class/SetupEditKeptWindow.h"

// An arrangement kept on setup 5 and applied while the window shows setup 1: the select goes out,
// and the buffer, the preview and EDIT follow it to setup 5 as the instrument does.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedShowsItsSetupWhereverTheSetupIsShown)
{
    auto& page = selector();
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    ASSERT_EQ (previewRange(), std::make_pair (0, 59));

    const auto from = settledLogSize();
    closeManager (applyEntry (entry));
    expectFourLayersSelectedOnce (from);
    EXPECT_EQ (page.getDisplay().getObjectId(), fourLayers);
    EXPECT_EQ (page.grid->getSelectedId(), fourLayers);
    EXPECT_EQ (previewRange(), std::make_pair (10, 100)) << "the preview shows what the instrument holds";
    EXPECT_EQ (bufferRange(), std::make_pair (10, 100));
    screenshot ("setup_selector_after_apply.png");

    EXPECT_TRUE (pressEdit().empty()) << "the instrument was told";
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Four Layers");
    EXPECT_EQ (bufferRange(), std::make_pair (10, 100));
}

// An arrangement kept on setup 1 and applied while the window shows setup 1 with an unwritten edit
// of its keys: APPLY selects setup 1, and the instrument plays it as stored. The window shows it as
// stored too: the buffer, the preview, and the editor opened on it; the edit is not sent after.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedOnTheSetupShownShowsTheStoredSetup)
{
    auto& page = selector();
    click (*page.grid, rowOf (stageSplit));
    ASSERT_EQ (instrument->currentSetup(), stageSplit);
    const int entry = keepCurrentArrangement();
    ASSERT_GE (entry, 0);
    dragZoneOneInPreview();
    const auto dragged = previewRange();
    ASSERT_NE (dragged, std::make_pair (0, 59)) << "the strip moved";
    ASSERT_EQ (instrument->keyRange (0), dragged);

    const auto from = settledLogSize();
    closeManager (applyEntry (entry));
    allSentArrived();
    EXPECT_EQ (
        loggedSince (from, [] (const Bytes& m) { return isSetupSelect (m) || isSetupEditMessage (m); }),
        std::vector<Bytes> ({ setupSelect (stageSplit) }))
        << "the select alone";
    EXPECT_EQ (instrument->keyRange (0), std::make_pair (0, 59)) << "the instrument plays the stored setup";
    EXPECT_EQ (bufferRange(), std::make_pair (0, 59));
    EXPECT_EQ (previewRange(), std::make_pair (0, 59)) << "the preview shows what the instrument holds";
    screenshot ("setup_selector_after_apply_of_shown_setup.png");

    EXPECT_TRUE (pressEdit().empty()) << "the instrument was told";
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Stage Split");
    EXPECT_EQ (bufferRange(), std::make_pair (0, 59));
    exitEditor();
    EXPECT_EQ (previewRange(), std::make_pair (0, 59));
}

// An arrangement kept on setup 5 and applied while the setup editor is open on setup 1, with an
// unwritten edit of setup 1 made in the preview: the select goes out once and the window follows it
// (the editor turns to setup 5 as the instrument holds it; EXIT shows setup 5 in the selector). The
// edit of setup 1 goes, as with a click on another setup in the list.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedUnderTheSetupEditorTurnsTheEditorToItsSetup)
{
    auto& page = selector();
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    dragZoneOneInPreview();
    ASSERT_NE (previewRange(), std::make_pair (0, 59)) << "the strip moved";
    pressEdit();
    ASSERT_EQ (editor().getDisplay().getName().trim(), "Stage Split");

    const auto from = settledLogSize();
    ASSERT_TRUE (applyUntilTheSetupRests (entry));
    expectFourLayersSelectedOnce (from);
    ASSERT_TRUE (editor().isShowing());
    EXPECT_EQ (editor().getDisplay().getObjectId(), fourLayers);
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Four Layers");
    EXPECT_EQ (bufferRange(), std::make_pair (10, 100));
    EXPECT_EQ (instrument->keyRange (0), std::make_pair (10, 100));
    screenshot ("setup_editor_after_apply.png");

    exitEditor();
    EXPECT_EQ (page.getDisplay().getObjectId(), fourLayers);
    EXPECT_EQ (page.grid->getSelectedId(), fourLayers);
    EXPECT_EQ (previewRange(), std::make_pair (10, 100));
    click (*page.grid, rowOf (stageSplit));
    EXPECT_EQ (previewRange(), std::make_pair (0, 59)) << "setup 1 as stored";
    EXPECT_EQ (loggedSince (from, isSetupSelect),
               std::vector<Bytes> ({ setupSelect (fourLayers), setupSelect (stageSplit) }));
}

// The library manager open beside the window, and the setup write dialog up over the editor: the
// arrangement applied selects setup 5, which the instrument loads over the edit of setup 1 the dialog
// was opened on. The dialog closes as CANCEL closes it (nothing is written, and no WRITE can store
// setup 5 under setup 1's name), and the editor shows setup 5.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedUnderTheSetupWriteDialogClosesItWithoutWriting)
{
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    dragZoneOneInPreview();
    pressEdit();
    auto& manager = openManager();
    // The player brings the main window forward (the manager lies over it), and then the manager.
    window->toFront (true);
    settle();
    click (editor().getWriteButton());
    juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
    ASSERT_NE (dialog, nullptr);
    ASSERT_EQ (dialog->getDisplay().getName().trim(), "Stage Split");

    const auto from = settledLogSize();
    main().getLibraryManager()->toFront (true);
    settle();
    auto& list = manager.getLibraryPane()->getList();
    click (list, { 100, entryHeight * entry + entryHeight / 2 });
    click (*manager.findButton (LibClass::applyCommand));
    closeManager (manager);
    EXPECT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; })) << "the dialog closed";
    settle();
    expectFourLayersSelectedOnce (from);
    EXPECT_TRUE (loggedSince (from, testutil::SimulatedTransfer::isWriteCommand).empty())
        << "nothing written";
    ASSERT_TRUE (editor().isShowing());
    EXPECT_EQ (editor().getDisplay().getName().trim(), "Four Layers");
    EXPECT_EQ (instrument->keyRange (0), std::make_pair (10, 100));
}

// The same arrangement applied in program mode: setup mode sends the mixer in front. The select goes
// out once, the setup edit buffer takes setup 5, and MULTI opens the selector on it without another.
TEST_F (SetupEditKeptWindow, AnArrangementAppliedInProgramModeIsTheSetupMultiOpensOn)
{
    auto& page = selector();
    const int entry = keepArrangementOnFourLayers();
    ASSERT_GE (entry, 0);
    click (*main().getAppBar()->getTab (AppBar::programTab));

    const auto from = settledLogSize();
    ASSERT_TRUE (applyUntilTheSetupRests (entry));
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getPanels().isOpen (PanelId::mixer); }))
        << "setup mode brings the mixer";
    settle();
    expectFourLayersSelectedOnce (from);
    EXPECT_EQ (bufferRange(), std::make_pair (10, 100));
    screenshot ("mixer_after_apply.png");

    click (*main().getAppBar()->getTab (AppBar::multiTab));
    allSentArrived();
    ASSERT_TRUE (page.isShowing());
    EXPECT_EQ (page.getDisplay().getObjectId(), fourLayers);
    EXPECT_EQ (page.grid->getSelectedId(), fourLayers);
    EXPECT_EQ (previewRange(), std::make_pair (10, 100));
    EXPECT_EQ (loggedSince (from, isSetupSelect), std::vector<Bytes> ({ setupSelect (fourLayers) }))
        << "no select again";
}

// An arrangement kept in program mode on setup 5 selects no setup: applied in program mode while the
// instrument holds setup 1 with the preview's edit, it leaves the setup alone, so MULTI shows setup 1
// with the edit, as the instrument holds it, and sends no select.
TEST_F (SetupEditKeptWindow, AnArrangementKeptInProgramModeLeavesTheSetupAndItsEdit)
{
    auto& page = selector();
    click (*page.grid, rowOf (fourLayers));
    click (*main().getAppBar()->getTab (AppBar::programTab));
    const int entry = keepCurrentArrangement();
    ASSERT_GE (entry, 0);
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    click (*page.grid, rowOf (stageSplit));
    dragZoneOneInPreview();
    const auto dragged = previewRange();
    ASSERT_NE (dragged, std::make_pair (0, 59)) << "the strip moved";
    ASSERT_EQ (instrument->currentSetup(), stageSplit);
    ASSERT_EQ (instrument->keyRange (0), dragged);
    click (*main().getAppBar()->getTab (AppBar::programTab));

    const auto from = settledLogSize();
    closeManager (applyEntry (entry));
    screenshot ("program_mode_after_apply.png");
    click (*main().getAppBar()->getTab (AppBar::multiTab));
    allSentArrived();
    EXPECT_TRUE (loggedSince (from, isSetupSelect).empty());
    EXPECT_EQ (hub().getCurrentMulti(), stageSplit);
    ASSERT_TRUE (page.isShowing());
    EXPECT_EQ (page.getDisplay().getObjectId(), stageSplit);
    EXPECT_EQ (previewRange(), dragged);
    EXPECT_EQ (bufferRange(), dragged);
    EXPECT_EQ (instrument->currentSetup(), stageSplit);
    EXPECT_EQ (instrument->keyRange (0), dragged);
    screenshot ("setup_selector_after_program_mode_apply.png");
}
