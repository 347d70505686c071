// The library manager's previews in the manager's own window: with an entry or a slot chosen, every
// command the player clicks leaves the preview showing it; where no entry stays chosen the preview
// is blank.

#include "library/LibraryManagerOnScreen.h"

// Each road is one command together with the answers the player gives on its way, run in a manager
// opened for that road. Its nameAfter says what the preview must show at the end: the stored
// entry's name, a new name, or nullptr for a blank preview. The same field decides which selection
// the list must have.
TEST_F (LibraryManagerOnScreen, AfterEachCommandThePreviewShowsTheEntryLeftChosen)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto savedTo = file ("saved.qj7_arrlib");
    const auto other = file ("other.qj7_arrlib");
    {
        // Two entries without state are enough here, as the road that loads this file checks that
        // no entry is chosen afterwards, not what the entries hold. If the file can't be written
        // the test stops here, since that road would otherwise fail for want of a library to load.
        GvtFile library ({});
        library.addEntry ("Keys", {});
        library.addEntry ("Strings", {});
        ASSERT_EQ (library.saveToFile (other), GvtFile::SaveStatus::saved);
    }
    // In the question "Save changes?" the ok button means YES. So ok on LOAD or CLEAR ALL leads to
    // the save dialog first, while no goes on without saving; for RENAME, DELETE and ADD CURRENT
    // ok simply confirms.
    const auto cancel = TextInputCont::cancelId, ok = TextInputCont::okId, no = TextInputCont::noId;
    // The third member holds the answers to the file dialogs, in the order they open. An empty
    // list means the road meets no dialog; { {} } is a list with one empty juce::File, a dialog
    // cancelled. So LOAD, NO with { {} } answers the question, cancels the open dialog and must
    // end where it began.
    const Road roads[] = {
        { "SAVE, to a file chosen", pressOnly (LibClass::saveCommand), { savedTo }, storedName },
        { "SAVE, the dialog cancelled", pressOnly (LibClass::saveCommand), { {} }, storedName },
        { "APPLY", pressOnly (LibClass::applyCommand), {}, storedName },
        { "RENAME: the new name shows", askAndAnswer (LibClass::renameCommand, ok, "Encore"), {}, "Encore" },
        { "RENAME, cancelled", askAndAnswer (LibClass::renameCommand, cancel), {}, storedName },
        { "DELETE, cancelled", askAndAnswer (LibClass::deleteCommand, cancel), {}, storedName },
        { "LOAD, cancelled at Save changes?", askAndAnswer (LibClass::loadCommand, cancel), {}, storedName },
        { "LOAD, YES and the save dialog cancelled",
          askAndAnswer (LibClass::loadCommand, ok),
          { {} },
          storedName },
        { "LOAD, NO and the open dialog cancelled",
          askAndAnswer (LibClass::loadCommand, no),
          { {} },
          storedName },
        { "CLEAR ALL, cancelled at Save changes?",
          askAndAnswer (LibClass::clearAllCommand, cancel),
          {},
          storedName },
        { "CLEAR ALL, YES and the save dialog cancelled",
          askAndAnswer (LibClass::clearAllCommand, ok),
          { {} },
          storedName },
        { "ADD CURRENT: the entry added is not chosen",
          askAndAnswer (LibClass::addCurrentCommand, ok, "Another"),
          {},
          storedName },
        { "PRESET BANK, then back to LIBRARY",
          [] (LibraryManagerOnScreen& t, ArrangementPane&)
          {
              t.click (t.manager().getPresetBankTab());
              t.click (t.manager().getLibraryTab());
          },
          {},
          storedName },
        // Where no entry is left chosen, nothing stays in the preview.
        { "DELETE, confirmed", askAndAnswer (LibClass::deleteCommand, ok), {}, nullptr },
        { "CLEAR ALL, NO: cleared unsaved", askAndAnswer (LibClass::clearAllCommand, no), {}, nullptr },
        { "LOAD, NO: another library loaded", askAndAnswer (LibClass::loadCommand, no), { other }, nullptr },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.name);
        auto& pane = openWithStoredEntryChosen();
        auto& list = pane.getList();
        // Index 5 is the sixth entry: the stored arrangement lies behind the five defaults at 0 to
        // 4. This is asserted for each road because the check after the command compares with 5
        // and would prove nothing from another start.
        ASSERT_EQ (list.getSelectedEntry(), 5);
        ASSERT_TRUE (pane.getPreview().isVisible());

        const auto picture = follow (road, pane);
        // The list reports -1 when nothing is chosen. DELETE must therefore not move the choice to
        // a neighbour, and LOAD must not choose an entry of the new library by itself.
        EXPECT_EQ (list.getSelectedEntry(), road.nameAfter != nullptr ? 5 : -1);
        // Comparing the answers singles out the SAVE road, whose list is exactly { savedTo }. It
        // reports 6 arrangements: the five defaults and the stored one.
        if (road.dialogAnswers == std::vector<juce::File>{ savedTo })
        {
            testutil::writePictureToBuildFolder (picture, "library_manager_after_save.png");
            EXPECT_EQ (pane.getStatusText(), "Saved 6 arrangements to saved.qj7_arrlib.");
        }
        expectPreviewAfter (road, pane, picture);
        closeManager();
    }
}

TEST_F (LibraryManagerOnScreen, AfterEachOperationThePresetBankPreviewShowsTheSlotLeftChosen)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto bankFile = file ("stage.fxb");
    const auto cancel = TextInputCont::cancelId, ok = TextInputCont::okId, no = TextInputCont::noId;
    constexpr int slot = 2;
    // LOAD BANK, YES meets two dialogs and so has two answers: bankFile to save to, then bankFile
    // again to open. The bank read back is the one just written, which is why the slot must still
    // show storedName. With NO the save is skipped and the single answer goes to the open dialog.
    const Road roads[] = {
        { "SAVE BANK, to a file chosen", pressOnly (Plugin_Bank::saveBankCommand), { bankFile }, storedName },
        { "SAVE BANK, the dialog cancelled", pressOnly (Plugin_Bank::saveBankCommand), { {} }, storedName },
        { "LOAD BANK, cancelled at Save changes?",
          askAndAnswer (Plugin_Bank::loadBankCommand, cancel),
          {},
          storedName },
        { "LOAD BANK, NO and the open dialog cancelled",
          askAndAnswer (Plugin_Bank::loadBankCommand, no),
          { {} },
          storedName },
        { "LOAD BANK, YES: the bank saved and loaded back",
          askAndAnswer (Plugin_Bank::loadBankCommand, ok),
          { bankFile, bankFile },
          storedName },
        { "APPLY", pressOnly (Plugin_Bank::applyCommand), {}, storedName },
        { "RENAME: the new name shows",
          askAndAnswer (Plugin_Bank::renameCommand, ok, "Encore"),
          {},
          "Encore" },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.name);
        openManager();
        click (manager().getPresetBankTab());
        auto& pane = *manager().getPresetBankPane();
        // The player chooses a slot and sets the current arrangement into it (the bank is then
        // modified, so LOAD BANK asks first).
        clickRow (pane.getList(), slot);
        ASSERT_EQ (pane.getList().getSelectedRow(), slot);
        // askAndAnswer returns a callable, and the second pair of brackets runs it at once. Done
        // before follow, it belongs to the starting point shared by the roads, not to the road
        // being tested.
        askAndAnswer (Plugin_Bank::storeCurrentCommand, ok, storedName) (*this, pane);

        const auto picture = follow (road, pane);
        EXPECT_EQ (pane.getList().getSelectedRow(), slot);
        // One answer bankFile means SAVE BANK. LOAD BANK, YES lists the file twice, so it doesn't
        // match and can't overwrite this picture.
        if (road.dialogAnswers == std::vector<juce::File>{ bankFile })
            testutil::writePictureToBuildFolder (picture, "library_manager_preset_bank_after_save.png");
        expectPreviewAfter (road, pane, picture);
        closeManager();
    }
}

// NO to "Save changes?" permits dropping the changes, but as none of the three files gives an
// arrangement to put in their place, the entry, its choice and the unsaved state must all survive.
TEST_F (LibraryManagerOnScreen, ALoadThatReadsNothingKeepsTheChosenEntryAndItsUnsavedChanges)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto notes = file ("notes.qj7_arrlib");
    ASSERT_TRUE (notes.replaceWithText ("no library here"));
    const auto huge = writeOversizedFile (file ("huge.qj7_arrlib"));
    // What the window itself writes for a library the player emptied: the count 0 alone.
    const auto emptied = file ("emptied.qj7_arrlib");
    ASSERT_TRUE (emptied.replaceWithData (juce::MemoryBlock (10, true).getData(), 10));
    const auto no = TextInputCont::noId;
    // Each case pairs a road with the status line it must leave. The wording separates a file that
    // was read but gave no arrangements, which includes the empty library, from one that could not
    // be read.
    const struct
    {
        Road road;
        const char* status;
    } cases[] = {
        { { "LOAD, NO and a file that is no library",
            askAndAnswer (LibClass::loadCommand, no),
            { notes },
            storedName },
          "notes.qj7_arrlib holds no arrangements: nothing was loaded." },
        { { "LOAD, NO and a file too large to read",
            askAndAnswer (LibClass::loadCommand, no),
            { huge },
            storedName },
          "huge.qj7_arrlib could not be read: nothing was loaded." },
        { { "LOAD, NO and a file holding the empty library",
            askAndAnswer (LibClass::loadCommand, no),
            { emptied },
            storedName },
          "emptied.qj7_arrlib holds no arrangements: nothing was loaded." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.road.name);
        auto& pane = openWithStoredEntryChosen();
        auto& list = pane.getList();
        ASSERT_EQ (list.getSelectedEntry(), 5);

        const auto picture = follow (c.road, pane);
        EXPECT_EQ (list.getSelectedEntry(), 5);
        EXPECT_EQ (list.getNumEntries(), 6);
        EXPECT_EQ (pane.getStatusText(), c.status);
        expectPreviewAfter (c.road, pane, picture);
        if (c.road.dialogAnswers == std::vector<juce::File>{ emptied })
            testutil::writePictureToBuildFolder (picture, "library_manager_load_of_empty_library.png");

        // The stored entry is still unsaved: LOAD asks before it throws it away, and so does CLEAR
        // ALL (which asks whenever the library has entries).
        for (int command : { LibClass::clearAllCommand, LibClass::loadCommand })
        {
            press (command);
            auto* prompt = pane.getPrompt();
            ASSERT_NE (prompt, nullptr);
            // An answered prompt is hidden but still there, so a pointer that is not null says
            // nothing about this question; the visibility does.
            EXPECT_TRUE (prompt->isVisible()) << command;
            EXPECT_EQ (prompt->getPromptLine().getText(), "Save changes?") << command;
            // CANCEL drops the command, which leaves the library as it was for the second command
            // and for the counts after the loop.
            answer (pane, TextInputCont::cancelId);
        }
        EXPECT_EQ (list.getNumEntries(), 6);
        EXPECT_EQ (list.getSelectedEntry(), 5);

        // DONE writes the player's library to the window's own file, the stored entry with it.
        closeWithDone();
        GvtFile written ({});
        EXPECT_EQ (written.loadFromFile (Lib_Manager_Comp::getLibraryFile()).status,
                   GvtFile::LoadStatus::loaded);
        // The entries are counted in the file itself, not in a window. The count is asserted
        // because getEntry (5) is dereferenced next.
        ASSERT_EQ (written.getNumEntries(), 6);
        EXPECT_EQ (getEntryName (*written.getEntry (5)), storedName);
        closeManager();
    }
}

// An empty library has to be stored as such. If closing wrote nothing, the old entry would come
// back; if opening took the empty library for a missing one, the defaults would.
TEST_F (LibraryManagerOnScreen, ALibraryEmptiedInTheWindowOpensEmptyTheNextTime)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto ownFile = Lib_Manager_Comp::getLibraryFile();
    const auto ok = TextInputCont::okId, no = TextInputCont::noId;
    const Road roads[] = {
        { "CLEAR ALL, NO", askAndAnswer (LibClass::clearAllCommand, no), {}, nullptr },
        { "DELETE of the last entry",
          [=] (LibraryManagerOnScreen& t, ArrangementPane& pane)
          {
              // DELETE acts on the chosen row, and this window was opened without choosing one, so
              // the road first clicks row 0, the one entry there is.
              t.clickRow (t.manager().getLibraryPane()->getList(), 0);
              askAndAnswer (LibClass::deleteCommand, ok) (t, pane);
          },
          {},
          nullptr },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.name);
        {
            // The library in the data folder: the stored arrangement alone.
            GvtFile library ({});
            juce::MemoryBlock state;
            processor->getCurrentProgramStateInformation (state);
            library.addEntry (storedName, state);
            // The file has to be in place before openManager, because the pane reads it on
            // opening. Writing it in each round also replaces the empty library that the round
            // before left.
            ASSERT_EQ (library.saveToFile (ownFile), GvtFile::SaveStatus::saved);
        }
        auto& pane = *openManager().getLibraryPane();
        ASSERT_EQ (pane.getList().getNumEntries(), 1);
        const auto emptied = follow (road, pane);
        EXPECT_EQ (pane.getList().getNumEntries(), 0);
        expectPreviewAfter (road, pane, emptied);

        // Closing the window writes the empty library: the count 0 alone.
        window.reset();
        juce::MemoryBlock written;
        // pane refers to a destroyed object once the window is reset, so the checks from here on
        // use the file and then the second window's pane.
        ASSERT_TRUE (ownFile.loadFileAsData (written));
        EXPECT_EQ (written, juce::MemoryBlock (10, true));

        // The next window shows no entries (not the default library) and offers only ADD CURRENT
        // and LOAD.
        auto& again = *openManager().getLibraryPane();
        EXPECT_EQ (again.getList().getNumEntries(), 0);
        EXPECT_TRUE (again.getStatusText().isEmpty());
        for (int id : { LibClass::addCurrentCommand, LibClass::loadCommand })
            EXPECT_TRUE (manager().findButton (id)->isVisible()) << id;
        for (int id : { LibClass::clearAllCommand, LibClass::saveCommand, LibClass::applyCommand,
                        LibClass::deleteCommand })
            EXPECT_FALSE (manager().findButton (id)->isVisible()) << id;
        const auto picture = testutil::pictureWithProgramLook (manager());
        testutil::writePictureToBuildFolder (picture, "library_manager_emptied.png");
        // Where the first row would lie, the list's bare background.
        const auto firstRow = manager().getLocalArea (&again.getList(), juce::Rectangle<int> (0, 0, 280, 34));
        // The row's rectangle was turned into the manager's coordinates because the picture shows
        // the whole manager. All 280 x 34 = 9520 pixels are compared, so one pixel of text or
        // highlight is enough to fail.
        int rowPixels = 0;
        for (int y = firstRow.getY(); y < firstRow.getBottom(); ++y)
            for (int x = firstRow.getX(); x < firstRow.getRight(); ++x)
                rowPixels += picture.getPixelAt (x, y).getARGB() != ArrangementPane::backgroundColour ? 1 : 0;
        EXPECT_EQ (rowPixels, 0);
        expectPreviewBlank (again, picture);
        closeManager();
    }
}
