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
#include "library/Plugin_File.h"
#include "library/TextInputCont.h"
#include "library/WriteSnd.h"
#include "support/BoxOnScreen.h"
#include "support/HeldAnswers.h"
#include "support/LibraryFiles.h"
#include "support/SimulatedTransfer.h"
#include "support/TestHelpers.h"

#include <csignal>
#include <optional>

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

    // RENAME in the manager's PRESET BANK pane: slot 3 is named.
    void renameBankSlot (Lib_Manager_Comp& manager, const char* name)
    {
        click (manager.getPresetBankTab());
        auto& bank = *manager.getPresetBankPane();
        click (bank.getList(), { 100, 2 * 34 + 17 });
        click (*manager.findButton (Plugin_Bank::renameCommand));
        ASSERT_NE (bank.getPrompt(), nullptr);
        bank.getPrompt()->getEditor().setText (name, false);
        click (bank.getPrompt()->getOkButton());
        ASSERT_EQ (window->getProcessor()->getPlugBank().getRecordName (2).trim(), name);
    }

    // A change in both panes of the manager, then DONE over the PRESET BANK pane while no file can be
    // written: the window stays, on the library.
    Lib_Manager_Comp* doneWithBothPanesUnwritable()
    {
        auto* opened = openLibraryManager();
        EXPECT_NE (opened, nullptr);
        if (opened == nullptr)
            return nullptr;
        addCurrentToLibrary (*opened);
        renameBankSlot (*opened, "On Stage");
        testutil::FailingWrites failing;
        click (opened->getDoneButton());
        EXPECT_NE (main().getLibraryManager(), nullptr) << "the window stays with the library's changes";
        EXPECT_NE (opened->getLibraryPane(), nullptr);
        EXPECT_EQ (opened->getPresetBankPane(), nullptr);
        return opened;
    }

    // DONE again: the window closes without the library's changes.
    void doneAgain (Lib_Manager_Comp& manager)
    {
        click (manager.getDoneButton());
        EXPECT_TRUE (testutil::pumpUntil ([this] { return main().getLibraryManager() == nullptr; }));
    }

    // Slot 3's name in the preset bank file, as the next start reads it.
    static juce::String bankSlot3InFile()
    {
        juce::MemoryBlock bytes;
        if (!Plugin_File::getPresetBankListFile().loadFileAsData (bytes))
            return "(no file)";
        VorpexAudioProcessor reader;
        const auto state = Plugin_File::parseBankFile (bytes);
        reader.restoreBankState (state.getData(), (int) state.getSize());
        return reader.getPlugBank().getRecordName (2).trim();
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
    ASSERT_NO_FATAL_FAILURE (expectQuitAfterNotSaved (1));
    const auto& told = boxes.notices[0];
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
    EXPECT_TRUE (told.text.contains ("the changes made in the library window are in no file."));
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

// The receive goes on while the quit's box is up (here it names a cache made a folder): the programs
// that arrive before the box is answered are in the cache the next start reads, whether the player
// answers the box or the system ends the program under it (SIGTERM). The quit comes once.
class QuitUnderItsBox : public QuitWindow, public ::testing::WithParamInterface<int>
{
};

TEST_P (QuitUnderItsBox, ProgramsReceivedUnderTheBoxAreWrittenAfterIt)
{
    const int signal = GetParam();
    if (signal != 0)
        window->quitOnSignals();
    // The instrument holds back the third program's answers until the box is up.
    testutil::HeldAnswers held;
    held.hold();
    instrument->setTamper (
        [&held] (const testutil::Bytes& request, std::vector<testutil::Bytes> answers)
        {
            if (!SimulatedTransfer::isOpenObject (request) ||
                SimulatedTransfer::numberOf (request) != first + 2)
                return answers;
            std::vector<testutil::Bytes> now;
            for (const auto& answer : answers)
                if (!held.keep (answer))
                    now.push_back (answer);
            return now;
        });
    startReceive (first, first + 3);
    ASSERT_TRUE (testutil::pumpUntil ([this, &held] { return received (first + 1) && held.count() > 0; }));
    const auto setups = MidiCntrState::getMultiCacheFile();
    setups.deleteFile();
    ASSERT_TRUE (setups.createDirectory().wasOk());

    NoticeBox::setShowerOverride (
        [this, &held, signal] (const juce::String& title, const juce::String& text, NoticeBox::Wait wait)
        {
            boxes.notices.push_back ({ title, text, wait });
            if (wait != NoticeBox::Wait::untilClosed)
                return;
            for (const auto& answer : held.release())
                instrument->send (answer);
            EXPECT_TRUE (testutil::pumpUntil ([this] { return received (first + 3); }));
            if (signal != 0)
            {
                EXPECT_EQ (raise (signal), 0);
                EXPECT_TRUE (testutil::pumpUntil ([this] { return quits > 0; }));
            }
        });
    clickCloseButton();
    ASSERT_NO_FATAL_FAILURE (expectQuitAfterNotSaved (1));
    EXPECT_TRUE (boxes.notices[0].text.contains ("QJ7_Multi Data.dat (a bank cache)"));
    for (int n = first; n <= first + 3; ++n)
        EXPECT_EQ (programInCache (n), "Received " + juce::String (n));
}

INSTANTIATE_TEST_SUITE_P (Answers, QuitUnderItsBox, ::testing::Values (0, SIGTERM),
                          [] (const auto& named) { return named.param == 0 ? "Answered" : "SystemsEnd"; });

// The system ends the program (SIGTERM) while the quit's box names the library, the preset bank and
// the hub's files that the folder would not take. Every one of them is tried again: a folder that
// takes them by then gets each (the library too, whose window has gone), and the terminal hears of
// each that still could not be written, also of those the box already named.
TEST_F (QuitWindow, TheSystemsEndUnderTheQuitBoxWritesEveryFileAgainAndPrintsWhatStillFails)
{
    window->quitOnSignals();
    const struct
    {
        const char* what;
        bool writableUnderTheBox;
    } cases[] = { { "the folder takes the files again under the box", true },
                  { "the folder still takes nothing", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (quits > 0)
        {
            window.reset();
            openWindow();
            afterWindow();
            window->quitOnSignals();
        }
        quits = 0;
        boxes.notices.clear();
        Lib_Manager_Comp::getLibraryFile().deleteFile();
        Plugin_File::getPresetBankListFile().deleteFile();
        auto* opened = openLibraryManager();
        ASSERT_NE (opened, nullptr);
        ASSERT_NO_FATAL_FAILURE (addCurrentToLibrary (*opened));
        const int entries = opened->getLibraryPane()->getList().getNumEntries();
        ASSERT_NO_FATAL_FAILURE (renameBankSlot (*opened, "On Stage"));

        // A file where the data folder was: nothing can be written there.
        const auto folder = FileMan::getDataFolder();
        const auto movedAway = folder.getSiblingFile ("moved away");
        MidiCntrState::getSettingsFile().deleteFile();
        ASSERT_TRUE (folder.moveFileTo (movedAway));
        ASSERT_TRUE (folder.replaceWithText ("a file where the data folder was"));
        const auto bringFolderBack = [&folder, &movedAway]
        { return folder.deleteFile() && movedAway.moveFileTo (folder); };

        NoticeBox::setShowerOverride (
            [this, &c, &bringFolderBack] (const juce::String& title, const juce::String& text,
                                          NoticeBox::Wait wait)
            {
                boxes.notices.push_back ({ title, text, wait });
                if (wait != NoticeBox::Wait::untilClosed)
                    return;
                if (c.writableUnderTheBox)
                    EXPECT_TRUE (bringFolderBack());
                EXPECT_EQ (raise (SIGTERM), 0);
                EXPECT_TRUE (testutil::pumpUntil ([this] { return quits > 0; }));
            });
        testing::internal::CaptureStderr();
        closeFromTheDesktop();
        const juce::String printed (testing::internal::GetCapturedStderr());
        NoticeBox::setShowerOverride (
            [this] (const juce::String& title, const juce::String& text, NoticeBox::Wait wait) {
                boxes.notices.push_back ({ title, text, wait });
            });
        if (!c.writableUnderTheBox)
            ASSERT_TRUE (bringFolderBack());

        ASSERT_NO_FATAL_FAILURE (expectQuitAfterNotSaved (1));
        const auto& told = boxes.notices[0].text;
        const juce::StringArray lines{ "vexaipqj7.dat (the settings)", "The library could not be written",
                                       "The preset bank could not be written" };
        for (const auto& line : lines)
        {
            EXPECT_TRUE (told.contains (line)) << line;
            EXPECT_EQ (printed.contains (line), !c.writableUnderTheBox) << line << "\n" << printed;
        }
        EXPECT_EQ (printed.isEmpty(), c.writableUnderTheBox) << printed;
        EXPECT_EQ (testutil::namesIn (Lib_Manager_Comp::getLibraryFile()).size(),
                   c.writableUnderTheBox ? entries : 0);
        EXPECT_EQ (bankSlot3InFile() == "On Stage", c.writableUnderTheBox);
        EXPECT_EQ (MidiCntrState::getSettingsFile().existsAsFile(), c.writableUnderTheBox);
    }
}

// DONE over the PRESET BANK pane could write neither the library nor the preset bank: one box tells of
// both (two at once could not both be answered). DONE again closes the window without the library's
// changes; the bank's stay in the program, and the quit, still unable to write, names them.
TEST_F (QuitWindow, DoneThatCouldWriteNeitherPaneIsToldInOneBoxAndTheQuitNamesTheBank)
{
    auto* manager = doneWithBothPanesUnwritable();
    ASSERT_NE (manager, nullptr);
    ASSERT_EQ (boxes.notices.size(), 1u) << "one box";
    const auto& done = boxes.notices[0];
    EXPECT_EQ (done.title, "Not saved");
    EXPECT_EQ (done.wait, NoticeBox::Wait::no);
    const auto bankPath = Plugin_File::getPresetBankListFile().getFullPathName();
    const auto libraryPath = Lib_Manager_Comp::getLibraryFile().getFullPathName();
    EXPECT_EQ (done.text,
               "The library could not be written to " + libraryPath +
                   ". There is no such file: the changes made in the library window are in no file. The "
                   "window stays open with them: SAVE them to another file, or press DONE again to close "
                   "the window without them.\n\nThe preset bank could not be written to " +
                   bankPath + ". There is no such file: the preset bank is in no file.");
    noticePicture (done, "library_manager_done_neither_written_box.png");

    {
        testutil::FailingWrites failing;
        doneAgain (*manager);
        EXPECT_EQ (boxes.notices.size(), 1u) << "the library's failure was told already";
        closeFromTheDesktop();
    }
    ASSERT_NO_FATAL_FAILURE (expectQuitAfterNotSaved (2));
    const auto& quit = boxes.notices[1];
    EXPECT_TRUE (quit.text.contains ("\n\nThe preset bank could not be written to " + bankPath +
                                     ". There is no such file: the preset bank is in no file."))
        << quit.text;
    noticePicture (quit, "quit_preset_bank_not_saved.png");
}

// DONE again closes without the library's changes only right after the DONE that kept the window:
// after work in the PRESET BANK pane the next DONE asks anew, so the window is not closed by a box
// that names only the preset bank.
TEST_F (QuitWindow, WorkInTheOtherPaneAfterADoneThatKeptTheWindowDisarmsDoneAgain)
{
    auto* manager = doneWithBothPanesUnwritable();
    ASSERT_NE (manager, nullptr);
    const int entries = manager->getLibraryPane()->getList().getNumEntries();
    ASSERT_NO_FATAL_FAILURE (renameBankSlot (*manager, "Encore"));
    {
        testutil::FailingWrites failing;
        click (manager->getDoneButton());
    }
    ASSERT_NE (main().getLibraryManager(), nullptr) << "the window stays with the library's changes";
    ASSERT_EQ (boxes.notices.size(), 2u);
    EXPECT_TRUE (boxes.notices[1].text.startsWith ("The library could not be written"))
        << boxes.notices[1].text;
    EXPECT_TRUE (boxes.notices[1].text.contains ("press DONE again to close the window without them"));
    ASSERT_NE (manager->getLibraryPane(), nullptr);
    EXPECT_EQ (manager->getLibraryPane()->getList().getNumEntries(), entries);

    // Now DONE again, right after the box that named the library, closes the window without it.
    {
        testutil::FailingWrites failing;
        doneAgain (*manager);
    }
    EXPECT_EQ (boxes.notices.size(), 2u);
}

// The same DONE, but the folder can be written again by the quit: the quit writes the bank, so the
// slot set in the pane is in the file the next start reads, and nothing is left to tell.
TEST_F (QuitWindow, ABankADoneCouldNotWriteIsWrittenByTheQuit)
{
    auto* manager = doneWithBothPanesUnwritable();
    ASSERT_NE (manager, nullptr);
    doneAgain (*manager);
    ASSERT_EQ (boxes.notices.size(), 1u);
    ASSERT_NE (bankSlot3InFile(), "On Stage");
    closeFromTheDesktop();
    EXPECT_EQ (quits, 1);
    EXPECT_EQ (boxes.notices.size(), 1u) << "nothing to tell at the quit";
    EXPECT_EQ (bankSlot3InFile(), "On Stage");
}

// A write still waiting for its read-back is all the quit tells: every file was written, so the box is
// titled after the write, not "Not saved".
TEST_F (QuitWindow, TheQuitBoxOfAWriteInFlightAloneIsTitledAfterTheWrite)
{
    // The instrument answers the slot's read before the write (the first "Open Object"), then holds
    // back the read-back (every later one). The write command itself never reaches a tamper.
    std::atomic<int> opens{ 0 };
    instrument->setTamper (
        [&opens] (const testutil::Bytes& request, std::vector<testutil::Bytes> answers)
        {
            return SimulatedTransfer::isOpenObject (request) && ++opens > 1 ? std::vector<testutil::Bytes>()
                                                                            : answers;
        });
    main().showWriteSnd (true, WriteSnd::programKind, 0, 1, WriteSnd::nameAndStore);
    settle();
    juce::Component::SafePointer<WriteSnd> dialog (main().getWriteDialog());
    ASSERT_NE (dialog, nullptr);
    // The slot chosen holds an object on the instrument: the first WRITE reads it and says so, the
    // second writes.
    click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (testutil::pumpUntil (
        [&dialog] { return dialog->isWriteInFlight() || dialog->getNotice().isNotEmpty(); }));
    if (!dialog->isWriteInFlight())
        click (*dialog->getButton (WriteSnd::writeButton));
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog != nullptr && dialog->isWriteInFlight(); }));

    clickCloseButton();
    EXPECT_EQ (quits, 1);
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxesAtQuit, 1u);
    const auto& told = boxes.notices[0];
    EXPECT_EQ (told.title, "Write not confirmed");
    EXPECT_TRUE (told.text.startsWith ("The write to program ")) << told.text;
    EXPECT_FALSE (told.text.contains ("could not be written")) << told.text;
    noticePicture (told, "quit_write_not_confirmed.png");

    // Told by the quit: the main component goes (as the window does next) and leaves the processor
    // nothing to tell again.
    auto& processor = *window->getProcessor();
    window->clearContentComponent();
    EXPECT_TRUE (processor.takeWritesNotBack().empty());
}

// Quit requests by signal, as the application takes them: Ctrl+C in the terminal (SIGINT) quits the
// way the close button does, with the quit's box first when something could not be kept; the
// system's request to end (SIGTERM) writes what the quit writes and ends the program without a
// question. Each case adds a library entry (an edit the quit writes) or not, and may make every
// write fail. The signal is raised in this process only while the window's handler is in place.
namespace
{
struct SignalCase
{
    const char* name;
    int signal;
    bool entryAdded, writesFail;
    bool boxBeforeQuit; // the quit's box was put up before the program would end
};

const SignalCase signalCases[] = {
    { "CtrlCWithNothingUnsavedQuits", SIGINT, false, false, false },
    { "CtrlCWithAnEditThatCanNotBeKeptPutsUpTheQuitsBox", SIGINT, true, true, true },
    { "CtrlCWritesTheEditAndQuits", SIGINT, true, false, false },
    { "TheSystemsEndWritesTheEditAndAsksNothing", SIGTERM, true, false, false },
    { "TheSystemsEndWithAnEditThatCanNotBeKeptStillEnds", SIGTERM, true, true, false },
};

void PrintTo (const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}
} // namespace

class QuitBySignal : public QuitWindow, public ::testing::WithParamInterface<SignalCase>
{
};

TEST_P (QuitBySignal, GoesAsTheWindowsQuitOrEndsWithoutAsking)
{
    const auto& c = GetParam();
    if (c.entryAdded)
    {
        auto* opened = openLibraryManager();
        ASSERT_NE (opened, nullptr);
        ASSERT_NO_FATAL_FAILURE (addCurrentToLibrary (*opened));
    }
    juce::MemoryBlock libraryBefore;
    Lib_Manager_Comp::getLibraryFile().loadFileAsData (libraryBefore);

    window->quitOnSignals();
    struct sigaction handler = {};
    ASSERT_EQ (sigaction (c.signal, nullptr, &handler), 0);
    ASSERT_NE (handler.sa_handler, SIG_DFL) << "the signal would end the test program";
    ASSERT_NE (handler.sa_handler, SIG_IGN);
    {
        std::optional<testutil::FailingWrites> failing;
        if (c.writesFail)
            failing.emplace();
        ASSERT_EQ (raise (c.signal), 0);
        ASSERT_TRUE (testutil::pumpUntil ([this] { return quits > 0; }));
    }
    EXPECT_EQ (quits, 1);
    ASSERT_EQ (boxes.notices.size(), c.boxBeforeQuit ? 1u : 0u);
    EXPECT_EQ (boxesAtQuit, boxes.notices.size()) << "told before the program ends";
    if (c.boxBeforeQuit)
        EXPECT_TRUE (
            boxes.notices[0].text.contains ("the changes made in the library window are in no file."))
            << boxes.notices[0].text;

    juce::MemoryBlock libraryAfter;
    Lib_Manager_Comp::getLibraryFile().loadFileAsData (libraryAfter);
    EXPECT_EQ (libraryAfter != libraryBefore, c.entryAdded && !c.writesFail)
        << "the edit is in the library file";
}

INSTANTIATE_TEST_SUITE_P (Signals, QuitBySignal, ::testing::ValuesIn (signalCases),
                          [] (const auto& named) { return std::string (named.param.name); });

// The quit's one box is titled after what it tells.
TEST (QuitBoxTitle, NamesWhatTheBoxTells)
{
    const struct
    {
        juce::StringArray files;
        std::vector<NoticeBox::Notice> notices;
        const char* title;
    } cases[] = {
        { { "vexaipqj7.dat (the settings)" }, {}, "Not saved" },
        { {}, { { "Write not confirmed", "w" } }, "Write not confirmed" },
        { {}, { { "Library not saved", "l" }, { "Preset bank not saved", "p" } }, "Not saved" },
        { { "vexaipqj7.dat (the settings)" }, { { "Preset bank not saved", "p" } }, "Not saved" },
        { {},
          { { "Write not confirmed", "w" }, { "Library not saved", "l" } },
          "Write not confirmed; Not saved" },
        { {}, { { "Another preset bank kept", "k" } }, "Another preset bank kept" },
        { { "vexaipqj7.dat (the settings)" },
          { { "Another preset bank kept", "k" } },
          "Not saved; Another preset bank kept" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MainComp::describeUnsaved (c.files, c.notices).title, c.title) << c.title;
    EXPECT_TRUE (MainComp::describeUnsaved ({}, {}).text.isEmpty());
}

// With the program's real boxes: the box of a DONE that could write neither pane is the one box up, in
// front of every window, with the keyboard, so Return answers the box the player sees.
class QuitWindowKeyboardFocus : public QuitWindow
{
};

TEST_F (QuitWindowKeyboardFocus, TheBoxOfADoneIsTheOneBoxUpInFrontAndReturnAnswersIt)
{
    NoticeBox::setShowerOverride (nullptr);
    const auto boxesUp = []
    {
        std::vector<juce::AlertWindow*> up;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i));
                box != nullptr && box->isVisible())
                up.push_back (box);
        return up;
    };
    auto* manager = doneWithBothPanesUnwritable();
    ASSERT_NE (manager, nullptr);
    ASSERT_TRUE (testutil::pumpUntil ([&boxesUp] { return !boxesUp().empty(); }));
    settle();
    const auto up = boxesUp();
    ASSERT_EQ (up.size(), 1u) << "one box at a time";
    auto* box = up[0];
    EXPECT_EQ (box->getName(), "Not saved");
    EXPECT_TRUE (box->isAlwaysOnTop());
    EXPECT_TRUE (box->isCurrentlyModal());
    auto& desktop = juce::Desktop::getInstance();
    EXPECT_EQ (desktop.getComponent (desktop.getNumComponents() - 1), box) << "in front of every window";

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    ASSERT_NE (focused, nullptr);
    EXPECT_TRUE (focused == box || box->isParentOf (focused)) << "the box has the keyboard";
    ASSERT_NE (focused->getPeer(), nullptr);
    focused->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (testutil::pumpUntil ([&boxesUp] { return boxesUp().empty(); })) << "Return closed it";
    settle();
    EXPECT_TRUE (boxesUp().empty()) << "no box waits behind it";
    EXPECT_NE (main().getLibraryManager(), nullptr);
}

// The box of that DONE is still up when the player quits while nothing can be written: the quit's box
// takes it in, and tells the library and the preset bank once each, as they stand at the quit (no
// DONE again to press). Return answers it, and the program ends.
TEST_F (QuitWindowKeyboardFocus, TheQuitOverTheBoxOfADoneTellsEachFileOnceAsItStands)
{
    NoticeBox::setShowerOverride (nullptr);
    auto* manager = doneWithBothPanesUnwritable();
    ASSERT_NE (manager, nullptr);
    ASSERT_TRUE (testutil::pumpUntil ([] { return testutil::boxOnScreen() != nullptr; }));
    settle();

    QuitBoxReader player;
    player.startTimer (5);
    {
        testutil::FailingWrites failing;
        closeFromTheDesktop();
    }
    player.stopTimer();
    EXPECT_TRUE (player.answered);
    EXPECT_EQ (quits, 1);
    const auto times = [&player] (const juce::String& sentence)
    {
        int count = 0;
        for (int at = player.text.indexOf (sentence); at >= 0; at = player.text.indexOf (at + 1, sentence))
            ++count;
        return count;
    };
    EXPECT_EQ (times ("The library could not be written to"), 1) << player.text;
    EXPECT_EQ (times ("The preset bank could not be written to"), 1) << player.text;
    EXPECT_EQ (times ("DONE again"), 0) << player.text;
    EXPECT_TRUE (player.text.contains ("the changes made in the library window are in no file."));
    EXPECT_EQ (testutil::boxOnScreen(), nullptr);
}
