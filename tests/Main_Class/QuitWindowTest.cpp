// Quitting the real window over the simulated instrument: what the quit writes, what it tells the
// player of the files it could not write (before the program ends), and the close button during a
// receive.

#include "Main_Class/QuitTestSupport.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "app/AppSetBarBut.h"
#include "instrument/ProgBar.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/TextInputCont.h"
#include "support/SimulatedTransfer.h"
#include "support/TestHelpers.h"

using testutil::SimulatedTransfer;

class QuitWindow : public QuitCountingWindowTest<SimulatedTransfer>
{
protected:
    void afterWindow() override
    {
        countQuits();
        for (int n = first; n <= first + 3; ++n)
            instrument->setObject (objtype::program, n, "Received " + juce::String (n),
                                   testutil::Bytes (200, (juce::uint8) n));
    }

    // RECEIVE DATA, Programs, the range, START: as the player runs a receive.
    void startReceive (int from, int to)
    {
        click (*main().getAppBar()->getTab (AppBar::midiTab));
        ASSERT_NE (main().getMidiSetup(), nullptr);
        click (main().getMidiSetup()->getReceiveButton());
        auto* chooser = main().getRecTrn();
        ASSERT_NE (chooser, nullptr);
        click (chooser->getButton (2)); // Programs
        auto* dialog = chooser->getTransferDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->getFromField().setText (juce::String (from));
        dialog->getToField().setText (juce::String (to));
        click (dialog->getStartButton());
    }

    bool received (int number)
    {
        return hub().getBankCore (objtype::program)->getName (number).trimEnd() ==
               "Received " + juce::String (number);
    }

    // Once the transfer dialog has gone, EXIT on the receive chooser, which closes a moment later.
    void leaveReceiveChooser()
    {
        ASSERT_TRUE (
            testutil::pumpUntil ([this] { return main().getRecTrn()->getTransferDialog() == nullptr; }));
        click (main().getRecTrn()->getButton (0));
        EXPECT_TRUE (testutil::pumpUntil ([this] { return main().getRecTrn() == nullptr; }));
        settle();
    }

    // The library manager, opened by the menu button; null when it did not open.
    Lib_Manager_Comp* openLibraryManager()
    {
        click (*main().getAppBar()->getMenuButton());
        EXPECT_TRUE (testutil::pumpUntil ([this] { return main().getLibraryManager() != nullptr; }));
        settle();
        auto* opened = main().getLibraryManager();
        return opened != nullptr ? &opened->getManager() : nullptr;
    }

    // ADD CURRENT and OK in the manager's library: the current arrangement is its last entry.
    void addCurrentToLibrary (Lib_Manager_Comp& manager)
    {
        auto& library = *manager.getLibraryPane();
        const int entries = library.getList().getNumEntries();
        click (*manager.findButton (LibClass::addCurrentCommand));
        ASSERT_NE (library.getPrompt(), nullptr);
        click (library.getPrompt()->getOkButton());
        ASSERT_EQ (library.getList().getNumEntries(), entries + 1);
    }

    // The desktop's close request to the main window.
    void closeFromTheDesktop()
    {
        ASSERT_NE (window->getPeer(), nullptr);
        window->getPeer()->handleUserClosingWindow();
        settle();
    }

    // What a program cache file holds under a number, as the next start reads it.
    static juce::String programInCache (int number)
    {
        WT5Class root;
        root.loadBank (objtype::program);
        return root.programBank->bank.getName (number).trimEnd();
    }

    // Every file and folder under the folder, with its size (folders -1), for "left as it was".
    static std::map<juce::String, juce::int64> contentsOf (const juce::File& folder)
    {
        std::map<juce::String, juce::int64> result;
        for (const auto& entry :
             juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            result[entry.getFile().getRelativePathFrom (folder)] =
                entry.isDirectory() ? -1 : entry.getFileSize();
        return result;
    }

    static constexpr int first = 4096;
};

// The data folder replaced by a file while the program runs: the desktop's close request writes
// nothing, and the player is told of every file, in a box that waits, before the program ends.
TEST_F (QuitWindow, WithTheDataFolderGoneTheQuitTellsEveryFileItCouldNotWrite)
{
    startReceive (first, first + 1);
    ASSERT_TRUE (testutil::pumpUntil ([this] { return received (first + 1); }));
    leaveReceiveChooser();

    // A library entry added, and a preset bank slot renamed, with the manager still open.
    auto* opened = openLibraryManager();
    ASSERT_NE (opened, nullptr);
    auto& manager = *opened;
    ASSERT_NO_FATAL_FAILURE (addCurrentToLibrary (manager));
    ASSERT_EQ (manager.getLibraryPane()->getList().getNumEntries(), 6);
    click (manager.getPresetBankTab());
    auto& bank = *manager.getPresetBankPane();
    click (bank.getList(), { 100, 2 * 34 + 17 });
    click (*manager.findButton (Plugin_Bank::renameCommand));
    ASSERT_NE (bank.getPrompt(), nullptr);
    bank.getPrompt()->getEditor().setText ("On Stage", false);
    click (bank.getPrompt()->getOkButton());

    const auto folder = FileMan::getDataFolder();
    ASSERT_TRUE (folder.moveFileTo (folder.getSiblingFile ("moved away")));
    ASSERT_TRUE (folder.replaceWithText ("a file where the data folder was"));
    const auto before = contentsOf (folder.getParentDirectory());

    closeFromTheDesktop();
    EXPECT_EQ (quits, 1);
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxesAtQuit, 1u) << "told before the program ends";
    const auto& told = boxes.notices[0];
    EXPECT_EQ (told.title, "Not saved");
    EXPECT_EQ (told.wait, NoticeBox::Wait::untilClosed);
    for (const char* line : { "vexaipqj7.dat (the settings)", "QJ7_Program Data.dat (a bank cache)",
                              "QJ7_Multi Data.dat (a bank cache)", "The library could not be written",
                              "The preset bank could not be written" })
        EXPECT_TRUE (told.text.contains (line)) << line;
    noticePicture (told, "quit_not_saved.png");

    EXPECT_EQ (contentsOf (folder.getParentDirectory()), before) << "the folder is left as it was";
    EXPECT_EQ (folder.loadFileAsString(), "a file where the data folder was");
}

// DONE could not write the library and the window stayed with the changes: a quit then tells of the
// library in its box, with the files of its own.
TEST_F (QuitWindow, ALibraryDoneCouldNotWriteIsToldAgainByTheQuit)
{
    auto* opened = openLibraryManager();
    ASSERT_NE (opened, nullptr);
    ASSERT_NO_FATAL_FAILURE (addCurrentToLibrary (*opened));

    testutil::FailingWrites failing;
    click (opened->getDoneButton());
    ASSERT_EQ (boxes.notices.size(), 1u);
    ASSERT_NE (main().getLibraryManager(), nullptr) << "the window stays";

    closeFromTheDesktop();
    EXPECT_EQ (quits, 1);
    ASSERT_EQ (boxes.notices.size(), 2u);
    EXPECT_EQ (boxesAtQuit, 2u) << "told before the program ends";
    const auto& told = boxes.notices[1];
    EXPECT_EQ (told.wait, NoticeBox::Wait::untilClosed);
    EXPECT_TRUE (told.text.contains ("The library could not be written to " +
                                     Lib_Manager_Comp::getLibraryFile().getFullPathName()));
    EXPECT_TRUE (told.text.contains ("the changes made in the library window are not in it."));
}

// One cache made a folder: the quit names that one, writes every other file, and leaves the
// folder where it is.
TEST_F (QuitWindow, ACacheMadeAFolderIsTheOneFileTheQuitNames)
{
    startReceive (first, first + 1);
    ASSERT_TRUE (testutil::pumpUntil ([this] { return received (first + 1); }));
    leaveReceiveChooser();

    const auto setups = MidiCntrState::getMultiCacheFile();
    setups.deleteFile();
    ASSERT_TRUE (setups.createDirectory().wasOk());
    MidiCntrState::getSettingsFile().deleteFile();

    clickCloseButton();
    EXPECT_EQ (quits, 1);
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxesAtQuit, 1u);
    const auto& told = boxes.notices[0];
    EXPECT_TRUE (told.text.contains ("QJ7_Multi Data.dat (a bank cache)"));
    EXPECT_FALSE (told.text.contains ("QJ7_Program Data.dat"));
    EXPECT_FALSE (told.text.contains ("vexaipqj7.dat"));
    EXPECT_TRUE (setups.isDirectory());
    EXPECT_TRUE (MidiCntrState::getSettingsFile().existsAsFile());
    EXPECT_EQ (programInCache (first + 1), "Received " + juce::String (first + 1));
}

// While a receive runs, the transfer dialog holds the input; a click on the close button still
// quits, as the desktop's close request does, and what arrived is in the cache.
TEST_F (QuitWindow, TheCloseButtonQuitsDuringAReceiveAndKeepsWhatArrived)
{
    // The instrument never answers for the third number: the receive waits there.
    instrument->setTamper (
        [] (const testutil::Bytes& request, std::vector<testutil::Bytes> answers)
        {
            if (SimulatedTransfer::isOpenObject (request) &&
                SimulatedTransfer::numberOf (request) == first + 2)
                return std::vector<testutil::Bytes>();
            return answers;
        });
    startReceive (first, first + 3);
    ASSERT_TRUE (testutil::pumpUntil ([this] { return received (first + 1); }));
    settle();
    auto* dialog = main().getRecTrn()->getTransferDialog();
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (dialog->isCurrentlyModal());
    ASSERT_TRUE (hub().receiveMode.load());
    screenshot ("quit_during_receive.png");

    clickCloseButton();
    EXPECT_EQ (quits, 1) << "the click quits while the receive runs";
    EXPECT_TRUE (hub().receiveMode.load());
    EXPECT_TRUE (boxes.notices.empty());
    EXPECT_EQ (programInCache (first), "Received " + juce::String (first));
    EXPECT_EQ (programInCache (first + 1), "Received " + juce::String (first + 1));
}
