// The library manager's own files in the real window over the simulated instrument: a SAVE over the
// library's or the preset bank's own file is this window's own write, and the quit over a box that
// named a file the quit then writes does not tell the player it was not written.

#include "Main_Class/LibraryWindowTest.h"
#include "Main_Class/QuitTestSupport.h"

#include "library/FileMan.h"
#include "library/Plugin_Bank.h"
#include "library/Plugin_File.h"
#include "library/ScriptedChooser.h"
#include "support/BoxOnScreen.h"
#include "support/LibraryFiles.h"
#include "support/TestHelpers.h"

namespace
{
using testutil::namesIn;

class OwnFileWindow : public LibraryWindowTest<>
{
protected:
    void afterWindow() override
    {
        window->quit = [this] { ++quits; };
        FileMan::setChooserOverride (chooser.make());
    }
    void TearDown() override
    {
        FileMan::setChooserOverride (nullptr);
        LibraryWindowTest<>::TearDown();
    }

    static juce::File ownFile() { return Lib_Manager_Comp::getLibraryFile(); }

    void addCurrent (Lib_Manager_Comp& manager)
    {
        auto& pane = *manager.getLibraryPane();
        const int before = pane.getList().getNumEntries();
        click (*manager.findButton (LibClass::addCurrentCommand));
        ASSERT_NE (pane.getPrompt(), nullptr);
        click (pane.getPrompt()->getOkButton());
        ASSERT_EQ (pane.getList().getNumEntries(), before + 1);
    }

    void closeFromTheDesktop()
    {
        ASSERT_NE (window->getPeer(), nullptr);
        window->getPeer()->handleUserClosingWindow();
        settle();
    }

    ScriptedChooser chooser;
    int quits = 0;
};

class OwnFileSavedWindow : public OwnFileWindow
{
protected:
    NoticeRecorder boxes;
};
} // namespace

// The player SAVEs the library over its own file in the data folder ("Library.qj7_arrlib"), then
// presses DONE. No other instance ran: no box may say that another instance saved the library, and
// no "another instance" copy may appear.
TEST_F (OwnFileSavedWindow, ALibrarySavedOverItsOwnFileIsNotTakenForAnotherInstancesSave)
{
    auto& manager = openManager();
    ASSERT_NO_FATAL_FAILURE (addCurrent (manager));
    auto& pane = *manager.getLibraryPane();
    chooser.nextAnswer = ownFile();
    click (*manager.findButton (LibClass::saveCommand));
    ASSERT_TRUE (testutil::pumpUntil ([&] { return pane.getStatusText().startsWith ("Saved"); }));
    ASSERT_EQ (namesIn (ownFile()).size(), 6);

    closeManager (manager);
    EXPECT_EQ (namesIn (ownFile()).size(), 6);
    for (const auto& n : boxes.notices)
        ADD_FAILURE() << "box: " << n.title << ": " << n.text;
    EXPECT_FALSE (ownFile().getSiblingFile ("Library (another instance).qj7_arrlib").exists());
}

// The same in the PRESET BANK pane: a slot renamed, SAVE BANK over "qj7PresetBank.dat" itself, then
// DONE.
TEST_F (OwnFileSavedWindow, APresetBankSavedOverItsOwnFileIsNotTakenForAnotherInstancesSave)
{
    auto& manager = openManager();
    click (manager.getPresetBankTab());
    auto* bank = manager.getPresetBankPane();
    ASSERT_NE (bank, nullptr);
    click (bank->getList(), { 100, 2 * ArrangementPane::rowHeight + ArrangementPane::rowHeight / 2 });
    click (*manager.findButton (Plugin_Bank::renameCommand));
    ASSERT_NE (bank->getPrompt(), nullptr);
    bank->getPrompt()->getEditor().setText ("On Stage", false);
    click (bank->getPrompt()->getOkButton());
    ASSERT_EQ (window->getProcessor()->getPlugBank().getRecordName (2).trim(), "On Stage");

    const auto own = Plugin_File::getPresetBankListFile();
    chooser.nextAnswer = own;
    click (*manager.findButton (Plugin_Bank::saveBankCommand));
    ASSERT_TRUE (testutil::pumpUntil ([&] { return bank->getStatusText().startsWith ("Saved"); }))
        << bank->getStatusText();

    closeManager (manager);
    for (const auto& n : boxes.notices)
        ADD_FAILURE() << "box: " << n.title << ": " << n.text;
    EXPECT_FALSE (own.getSiblingFile ("qj7PresetBank (another instance).fxb").exists());
}

// With the program's real boxes. DONE could not write the library (the box "Library not saved ...
// press DONE again" is up); the folder can be written again, one bank cache is made a folder, and
// the player quits from the desktop. The quit writes the library: its box, which takes in the box
// that was up, must not tell the player that the library was not written, nor to press DONE again.
class OwnFileQuitKeyboardFocus : public OwnFileWindow
{
};

TEST_F (OwnFileQuitKeyboardFocus, TheQuitsBoxDoesNotSayALibraryItWroteWasNotWritten)
{
    NoticeBox::setShowerOverride (nullptr);
    auto& manager = openManager();
    ASSERT_NO_FATAL_FAILURE (addCurrent (manager));
    {
        testutil::FailingWrites failing;
        click (manager.getDoneButton());
    }
    ASSERT_NE (main().getLibraryManager(), nullptr) << "the window stays";
    ASSERT_TRUE (testutil::pumpUntil ([] { return testutil::boxOnScreen() != nullptr; }));
    settle();
    ASSERT_TRUE (testutil::boxOnScreen()->getDescription().contains ("DONE again"));

    const auto setups = MidiCntrState::getMultiCacheFile();
    setups.deleteFile();
    ASSERT_TRUE (setups.createDirectory().wasOk());

    QuitBoxReader player;
    player.startTimer (5);
    closeFromTheDesktop();
    player.stopTimer();
    EXPECT_TRUE (player.answered);
    EXPECT_EQ (quits, 1);
    EXPECT_EQ (namesIn (ownFile()).size(), 6) << "the quit wrote the library";
    EXPECT_FALSE (player.text.contains ("The library could not be written")) << player.text;
    EXPECT_FALSE (player.text.contains ("DONE again")) << player.text;
    EXPECT_TRUE (player.text.contains ("QJ7_Multi Data.dat")) << player.text;
}
