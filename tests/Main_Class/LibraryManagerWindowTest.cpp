// The library manager in the real window: opened by the top bar's menu button, its own window over
// the main one, its LIBRARY and PRESET BANK panes driven by clicks, and closed by DONE.

#include "Main_Class/QuitTestSupport.h"
#include "Main_Class/WindowTestSupport.h"

#include "app/AppBar.h"
#include "app/AppSetBarBut.h"
#include "app/WinMovCan.h"
#include "app/XEventDrain.h"
#include "library/FileMan.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/Plugin_Bank.h"
#include "library/ScriptedChooser.h"
#include "selectors/iPrgSelClass.h"
#include "support/PictureSheet.h"
#include "support/ServerClick.h"
#include "support/TestHelpers.h"

class LibraryManagerWindow : public InstrumentWindowTest<>
{
protected:
    Lib_Manager_Win* managerWindow() { return main().getLibraryManager(); }
    Lib_Manager_Comp& manager() { return managerWindow()->getManager(); }

    void openManager()
    {
        click (*main().getAppBar()->getMenuButton());
        ASSERT_TRUE (testutil::pumpUntil ([this] { return managerWindow() != nullptr; }));
        settle();
    }

    bool shown (int buttonId)
    {
        auto* b = manager().findButton (buttonId);
        return b != nullptr && b->isVisible();
    }

    // The pixels of the pane's status line, in the manager's picture, that are not its background.
    int statusLineInk (const juce::Image& managerPicture, ArrangementPane& pane)
    {
        return testutil::pixelsUnlike (managerPicture, manager().getLocalArea (&pane, pane.statusBounds()),
                                       ArrangementPane::backgroundColour);
    }
};

TEST_F (LibraryManagerWindow, TheMenuButtonOpensTheManagerOverTheMainWindow)
{
    openManager();
    auto* opened = managerWindow();
    ASSERT_NE (opened, nullptr);
    EXPECT_TRUE (opened->isOnDesktop());
    EXPECT_TRUE (opened->isVisible());
    const auto mainBounds = main().getTopLevelComponent()->getScreenBounds();
    const int w = mainBounds.getWidth(), h = mainBounds.getHeight();
    EXPECT_EQ (opened->getX(), mainBounds.getX());
    EXPECT_EQ (opened->getY(), 0);
    EXPECT_EQ (manager().getBounds(), juce::Rectangle<int> (0, 0, w, h));

    auto& m = manager();
    EXPECT_EQ (m.getHeaderText(), "QJ 7 CHANNELS ARRANGEMENTS: LIBRARY");
    ASSERT_NE (m.getLibraryPane(), nullptr);
    EXPECT_EQ (m.getLibraryPane()->getBounds(), juce::Rectangle<int> (0, 50, w, h - 92));
    EXPECT_EQ (m.getDoneButton().getBounds(), juce::Rectangle<int> (w - 130, h - 70, 100, 34));
    EXPECT_EQ (m.getCloseBox().getBounds(), juce::Rectangle<int> (w - 18, 6, 18, 22)); // whole in the window
    EXPECT_EQ (m.getLibraryPane()->getList().getNumEntries(), 5);

    // A library with entries and no selection offers ADD CURRENT, LOAD, CLEAR ALL and SAVE.
    for (int id : { LibClass::addCurrentCommand, LibClass::loadCommand, LibClass::clearAllCommand,
                    LibClass::saveCommand })
        EXPECT_TRUE (shown (id)) << id;
    for (int id : { LibClass::applyCommand, LibClass::renameCommand, LibClass::deleteCommand })
        EXPECT_FALSE (shown (id)) << id;

    const auto image = screenshot (manager(), "library_manager.png");
    EXPECT_EQ (image.getPixelAt (5, 10).getARGB(), Lib_Manager_Comp::headerColour);
    EXPECT_EQ (image.getPixelAt (5, 2).getARGB(), Lib_Manager_Comp::backgroundColour);
    EXPECT_EQ (image.getPixelAt (w - 200, 300).getARGB(), LibClass::backgroundColour);
    EXPECT_EQ (image.getPixelAt (150, 50 + 10 + 17).getARGB(), 0xff3b3b43u); // the first row

    // A second press brings the same window to the front.
    click (*main().getAppBar()->getMenuButton());
    EXPECT_EQ (managerWindow(), opened);
}

TEST_F (LibraryManagerWindow, ClicksSelectStoreAndCloseAndTheLibraryIsSaved)
{
    openManager();
    auto& pane = *manager().getLibraryPane();
    auto& list = pane.getList();

    // A row chosen: APPLY, RENAME and DELETE join, and the preview shows the entry.
    click (list, { 100, 34 + 17 });
    EXPECT_EQ (list.getSelectedEntry(), 1);
    for (int id : { LibClass::applyCommand, LibClass::renameCommand, LibClass::deleteCommand })
        EXPECT_TRUE (shown (id)) << id;
    EXPECT_TRUE (pane.getPreview().isVisible());
    EXPECT_EQ (pane.getPreview().title, "Potatoes");
    screenshot (manager(), "library_manager_selected.png");

    // ADD CURRENT, then OK in the prompt.
    click (*manager().findButton (LibClass::addCurrentCommand));
    ASSERT_NE (pane.getPrompt(), nullptr);
    EXPECT_TRUE (pane.getPrompt()->isShowing());
    screenshot (manager(), "library_manager_prompt.png");
    click (pane.getPrompt()->getOkButton());
    EXPECT_FALSE (pane.getPrompt()->isVisible());
    ASSERT_EQ (list.getNumEntries(), 6);
    EXPECT_EQ (getEntryName (*list.getEntry (5)), "Untitled");

    // DONE closes the window; the library goes to its file as the pane goes.
    click (manager().getDoneButton());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return managerWindow() == nullptr; }));
    const auto file = Lib_Manager_Comp::getLibraryFile();
    ASSERT_TRUE (file.existsAsFile());
    GvtFile saved ({});
    saved.loadFromFile (file);
    EXPECT_EQ (saved.getNumEntries(), 6);

    // The next opening reads it again.
    openManager();
    EXPECT_EQ (manager().getLibraryPane()->getList().getNumEntries(), 6);
}

TEST_F (LibraryManagerWindow, SaveLeavesTheChosenEntryInThePreviewAndDoneLeadsBackToTheMainWindow)
{
    // The save dialog answers with a file of the test's data folder.
    ScriptedChooser chooser;
    const auto target = Lib_Manager_Comp::getLibraryFile().getSiblingFile ("saved.qj7_arrlib");
    chooser.nextAnswer = target;
    FileMan::setChooserOverride (chooser.make());
    const struct ChooserReset
    {
        ~ChooserReset() { FileMan::setChooserOverride ({}); }
    } reset;

    openManager();
    auto& pane = *manager().getLibraryPane();
    auto& list = pane.getList();
    click (list, { 100, 34 + 17 });
    ASSERT_EQ (list.getSelectedEntry(), 1);
    ASSERT_EQ (pane.getPreview().title, "Potatoes");

    click (*manager().findButton (LibClass::saveCommand));
    ASSERT_TRUE (testutil::pumpUntil ([&] { return pane.getStatusText().isNotEmpty(); }));
    EXPECT_EQ (chooser.requests.size(), 1u);
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (pane.getStatusText(), "Saved 5 arrangements to saved.qj7_arrlib.");
    EXPECT_EQ (list.getSelectedEntry(), 1);
    EXPECT_TRUE (pane.getPreview().isVisible()) << "the chosen entry stays in the preview";
    EXPECT_EQ (pane.getPreview().title, "Potatoes");
    screenshot (manager(), "library_manager_window_after_save.png");

    click (manager().getDoneButton());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return managerWindow() == nullptr; }));
    auto* selector = main().getProgramSelector();
    ASSERT_NE (selector, nullptr);
    EXPECT_TRUE (selector->isShowing()) << "the page underneath is there again";
}

TEST_F (LibraryManagerWindow, ALibraryClearedAndClosedWithDoneOpensEmptyAgain)
{
    openManager();
    auto& pane = *manager().getLibraryPane();
    ASSERT_EQ (pane.getList().getNumEntries(), 5);

    // CLEAR ALL, answered NO: cleared without a save.
    click (*manager().findButton (LibClass::clearAllCommand));
    ASSERT_NE (pane.getPrompt(), nullptr);
    EXPECT_EQ (pane.getPrompt()->getPromptLine().getText(), "Save changes?");
    click (pane.getPrompt()->getNoButton());
    EXPECT_EQ (pane.getList().getNumEntries(), 0);

    // DONE: the file keeps the empty library (the count 0 alone), and the next opening shows it.
    click (manager().getDoneButton());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return managerWindow() == nullptr; }));
    juce::MemoryBlock written;
    ASSERT_TRUE (Lib_Manager_Comp::getLibraryFile().loadFileAsData (written));
    EXPECT_EQ (written, juce::MemoryBlock (10, true));
    openManager();
    EXPECT_EQ (manager().getLibraryPane()->getList().getNumEntries(), 0);
    EXPECT_FALSE (shown (LibClass::clearAllCommand));
    EXPECT_TRUE (shown (LibClass::addCurrentCommand));
}

TEST_F (LibraryManagerWindow, ThePresetBankPaneEditsTheProcessorsArrangements)
{
    openManager();
    click (manager().getPresetBankTab());
    ASSERT_NE (manager().getPresetBankPane(), nullptr);
    auto& m = manager();
    auto& bankPane = *m.getPresetBankPane();
    EXPECT_EQ (m.getHeaderText(), "QJ 7 CHANNELS ARRANGEMENTS: PRESET BANK");
    EXPECT_FALSE (m.getLibraryPane()->isVisible());
    EXPECT_TRUE (shown (Plugin_Bank::loadBankCommand));
    EXPECT_TRUE (shown (Plugin_Bank::saveBankCommand));
    EXPECT_FALSE (shown (Plugin_Bank::storeCurrentCommand));
    EXPECT_FALSE (shown (LibClass::addCurrentCommand));

    click (bankPane.getList(), { 100, 2 * 34 + 17 });
    EXPECT_EQ (bankPane.getList().getSelectedRow(), 2);
    EXPECT_TRUE (shown (Plugin_Bank::storeCurrentCommand));
    click (*m.findButton (Plugin_Bank::renameCommand));
    ASSERT_NE (bankPane.getPrompt(), nullptr);
    bankPane.getPrompt()->getEditor().setText ("On Stage", false);
    click (bankPane.getPrompt()->getOkButton());
    EXPECT_EQ (window->getProcessor()->getPlugBank().getRecordName (2).trim(), "On Stage");
    const auto image = screenshot (manager(), "library_manager_preset_bank.png");
    EXPECT_EQ (image.getPixelAt (150, 50 + 10 + 2 * 34 + 17).getARGB(), 0xff7b7f95u); // the selected row

    // Back to the library: the bank pane goes and writes its bank file.
    click (m.getLibraryTab());
    EXPECT_EQ (m.getPresetBankPane(), nullptr);
    EXPECT_TRUE (m.getLibraryPane()->isVisible());
    EXPECT_TRUE (shown (LibClass::addCurrentCommand));
    EXPECT_TRUE (FileMan::getDataFile ("qj7PresetBank.dat").existsAsFile());

    // The close box closes the window too.
    click (m.getCloseBox(), { 9, 11 });
    EXPECT_TRUE (testutil::pumpUntil ([this] { return managerWindow() == nullptr; }));
}

TEST_F (LibraryManagerWindow, OnePressClosesTheManagerOpenedByAPressOnTheMenuButton)
{
    // The player's whole road through the two windows' peers: press and release on the menu button
    // in the main window, then one gesture in the manager's own window, where the pointer arrives
    // either with a move or with the press itself as the window's first event.
    struct WayOut
    {
        const char* name;
        std::function<juce::Component&()> target;
        juce::Point<int> at; // within the target
        bool movesFirst;
    };
    const auto done = [this]() -> juce::Component& { return manager().getDoneButton(); };
    const auto closeBox = [this]() -> juce::Component& { return manager().getCloseBox(); };
    const WayOut waysOut[] = {
        { "DONE", done, { 50, 17 }, true },
        { "DONE, first event in the window", done, { 50, 17 }, false },
        { "close box", closeBox, { 9, 11 }, true },
        { "close box, first event in the window", closeBox, { 9, 11 }, false },
    };
    auto& menu = *main().getAppBar()->getMenuButton();
    const auto opened = [this] { return managerWindow() != nullptr && managerWindow()->isShowing(); };
    const auto closed = [this] { return managerWindow() == nullptr; };
    for (const auto& way : waysOut)
    {
        SCOPED_TRACE (way.name);
        click (menu);
        ASSERT_TRUE (testutil::pumpUntil (opened));
        auto& target = way.target();
        ASSERT_EQ (target.getPeer(), managerWindow()->getPeer()) << "in the manager's own window";
        if (way.movesFirst)
            ASSERT_TRUE (testutil::clickThroughPeer (target, way.at));
        else
            ASSERT_TRUE (testutil::sendThroughPeer (target, { { way.at, true, 0 }, { way.at, false, 50 } }));
        EXPECT_TRUE (testutil::pumpUntil (closed)) << "one press closes it";
        // A lost press leaves the window open: a second one closes it, so the next row starts alike.
        if (!closed())
        {
            ASSERT_TRUE (testutil::clickThroughPeer (way.target(), way.at));
            ASSERT_TRUE (testutil::pumpUntil (closed));
        }
    }

    // The main window's next click is not lost either: the menu button opens the manager again.
    click (menu);
    EXPECT_TRUE (testutil::pumpUntil (opened));
}

// The window system's close request (Alt+F4, or the window manager's close), as the window's peer
// hands it to the window, does what DONE does: the library is written and the window closes, or,
// when the file cannot take the changes, the window stays with them and one box says why; a second
// request then closes it without them, as DONE again does.
TEST_F (LibraryManagerWindow, TheWindowSystemsCloseRequestDoesWhatDoneDoes)
{
    NoticeRecorder boxes;
    const auto ownFile = Lib_Manager_Comp::getLibraryFile();
    const auto pressDone = [this] { click (manager().getDoneButton(), { 50, 17 }); };
    const auto askWindowSystem = [this]
    {
        auto* peer = managerWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleUserClosingWindow();
        settle();
    };
    const struct
    {
        const char* name;
        std::function<void()> close;
        bool writable;
    } ways[] = {
        { "DONE", pressDone, true },
        { "the window system's close request", askWindowSystem, true },
        { "DONE, the file cannot be written", pressDone, false },
        { "the window system's close request, the file cannot be written", askWindowSystem, false },
    };
    const auto closed = [this] { return managerWindow() == nullptr; };
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        boxes.notices.clear();
        ownFile.deleteFile();
        openManager();
        auto& pane = *manager().getLibraryPane();
        click (*manager().findButton (LibClass::addCurrentCommand));
        ASSERT_NE (pane.getPrompt(), nullptr);
        click (pane.getPrompt()->getOkButton());
        const int entries = pane.getList().getNumEntries();

        if (way.writable)
        {
            way.close();
            EXPECT_TRUE (testutil::pumpUntil (closed)) << "the window closes";
            EXPECT_TRUE (boxes.notices.empty());
            GvtFile saved ({});
            saved.loadFromFile (ownFile);
            EXPECT_EQ (saved.getNumEntries(), entries) << "the library is in its file";
            continue;
        }
        {
            testutil::FailingWrites failing;
            way.close();
        }
        ASSERT_EQ (boxes.notices.size(), 1u);
        EXPECT_TRUE (boxes.notices[0].text.startsWith ("The library could not be written"));
        ASSERT_NE (managerWindow(), nullptr) << "the window stays with the changes";
        EXPECT_TRUE (managerWindow()->isShowing());
        EXPECT_EQ (pane.getList().getNumEntries(), entries);
        EXPECT_FALSE (ownFile.exists());
        {
            testutil::FailingWrites failing;
            way.close();
            EXPECT_TRUE (testutil::pumpUntil (closed)) << "asked again, it closes without them";
        }
        EXPECT_EQ (boxes.notices.size(), 1u) << "told once";
    }
}

TEST_F (LibraryManagerWindow, AClickReadWhileTheProgramWaitsForTheServerClosesTheManagerAtOnce)
{
    // Each time the program waits for a reply from the X server, the X library reads the events that
    // have come in and keeps them in its queue. A click read so outside the window system's event
    // handler waited there until the server sent something else: DONE did nothing until the next click.
    openManager();
    ASSERT_TRUE (testutil::clickFromServer (manager().getDoneButton(), { 50, 17 }));
    // Whether the window shows is a question to the server: the click comes in before the answer.
    ASSERT_TRUE (managerWindow()->isShowing());
    ASSERT_GT (XEventDrain::queuedEvents(), 0) << "the click waits in the X library's queue";
    EXPECT_TRUE (testutil::pumpUntil ([this] { return managerWindow() == nullptr; }))
        << "the click closes it";
}

TEST_F (LibraryManagerWindow, TheTitleStripDragsTheWindowOverItsWholeWidthOutsideItsButtons)
{
    // The note player lies in the strip from x 100 to 300; a press there drags the window as well.
    openManager();
    const int w = manager().getWidth();
    const struct
    {
        const char* where;
        juce::Point<int> at; // in the manager
        bool moves;
    } presses[] = {
        { "left of the note player", { 50, 10 }, true },
        { "on the note player", { 150, 10 }, true },
        { "on the note player's right end", { 290, 16 }, true },
        { "right of the note player", { 600, 10 }, true },
        { "left of the close box", { w - 40, 10 }, true },
        { "below the strip, between two buttons", { 123, 40 }, false },
    };
    const juce::Point<int> by{ 40, 30 };
    for (const auto& press : presses)
    {
        SCOPED_TRACE (press.where);
        auto& managerWin = *managerWindow();
        const auto before = managerWin.getScreenPosition();
        drag (manager(), press.at, press.at + by);
        EXPECT_EQ (managerWin.getScreenPosition().toString(),
                   (press.moves ? before + by : before).toString());
    }
    EXPECT_EQ (manager().getLibraryPane()->getList().getNumEntries(), 5) << "no press reached a button";
}

// Typing needs the manager's window to hold the display's keyboard focus, which a window of any other
// test opening meanwhile takes away: the suite's name makes its tests run alone.
class LibraryManagerKeyboardFocus : public LibraryManagerWindow
{
};

TEST_F (LibraryManagerKeyboardFocus, APromptTakesTheKeyboardAsItOpensAndReturnIsOk)
{
    // The player types at once, with no click into the prompt first: what is typed replaces the
    // proposed name, and Return answers as OK does.
    struct Typing
    {
        const char* name;
        bool presetBank;
        int row; // chosen before the command; -1: none
        int command;
        const char* typed;
        std::function<juce::String (Lib_Manager_Comp&)> result;
        const char* expected;
    };
    const auto libraryName = [] (int entry)
    {
        return [entry] (Lib_Manager_Comp& m) -> juce::String
        {
            auto& list = m.getLibraryPane()->getList();
            return entry < list.getNumEntries() ? getEntryName (*list.getEntry (entry)) : juce::String();
        };
    };
    const Typing typings[] = {
        { "ADD CURRENT", false, -1, LibClass::addCurrentCommand, "Pads\r", libraryName (5), "Pads" },
        { "RENAME", false, 1, LibClass::renameCommand, "Roots\r", libraryName (1), "Roots" },
        { "DELETE", false, 0, LibClass::deleteCommand, "\r", libraryName (0), "Roots" },
        { "SET CURRENT", true, 2, Plugin_Bank::storeCurrentCommand, "Gig\r",
          [this] (Lib_Manager_Comp&)
          { return window->getProcessor()->getPlugBank().getRecordName (2).trim(); },
          "Gig" },
    };
    openManager();
    for (const auto& typing : typings)
    {
        SCOPED_TRACE (typing.name);
        auto& m = manager();
        if (typing.presetBank)
            click (m.getPresetBankTab());
        ArrangementPane* pane = typing.presetBank ? (ArrangementPane*) m.getPresetBankPane()
                                                  : (ArrangementPane*) m.getLibraryPane();
        ASSERT_NE (pane, nullptr);
        if (typing.row >= 0)
        {
            auto& list = typing.presetBank ? (juce::Component&) m.getPresetBankPane()->getList()
                                           : (juce::Component&) m.getLibraryPane()->getList();
            click (list, { 100, typing.row * ArrangementPane::rowHeight + ArrangementPane::rowHeight / 2 });
        }
        auto* button = m.findButton (typing.command);
        ASSERT_NE (button, nullptr);
        click (*button);
        auto* prompt = pane->getPrompt();
        ASSERT_NE (prompt, nullptr);
        ASSERT_TRUE (prompt->isShowing());
        if (typing.command == LibClass::addCurrentCommand)
        {
            ASSERT_TRUE (testutil::typeThroughPeer (m, "Pa"));
            settle();
            screenshot (m, "library_manager_prompt_typing.png");
            ASSERT_TRUE (testutil::typeThroughPeer (m, juce::String (typing.typed).substring (2)));
        }
        else
        {
            ASSERT_TRUE (testutil::typeThroughPeer (m, typing.typed));
        }
        settle();
        EXPECT_FALSE (prompt->isVisible()) << "Return answered the prompt";
        EXPECT_EQ (typing.result (m), juce::String (typing.expected));
    }
}

TEST_F (LibraryManagerWindow, DoneThatCannotWriteTheLibraryKeepsTheWindowWithItsEntries)
{
    NoticeRecorder boxes;
    ScriptedChooser chooser;
    FileMan::setChooserOverride (chooser.make());
    const struct ChooserReset
    {
        ~ChooserReset() { FileMan::setChooserOverride ({}); }
    } reset;
    const auto ownFile = Lib_Manager_Comp::getLibraryFile();
    const auto elsewhere = ownFile.getSiblingFile ("elsewhere.qj7_arrlib");

    const auto done = [this]() -> juce::Component& { return manager().getDoneButton(); };
    const auto closeBox = [this]() -> juce::Component& { return manager().getCloseBox(); };
    const struct
    {
        const char* name;
        std::function<juce::Component&()> target;
        juce::Point<int> at; // within the target
        bool changed;        // an entry added first
        bool fromPresetBank; // the PRESET BANK pane open when the window is asked to close
    } ways[] = {
        { "DONE", done, { 50, 17 }, true, false },
        { "the close box", closeBox, { 9, 11 }, true, false },
        { "DONE over the preset bank", done, { 50, 17 }, true, true },
        { "DONE, nothing changed", done, { 50, 17 }, false, false },
    };
    const auto closed = [this] { return managerWindow() == nullptr; };
    // The boxes that tell of the library (a preset bank pane that goes tells of its own file in the
    // same box, which is then titled "Not saved").
    const auto libraryBoxes = [&boxes]
    {
        std::vector<NoticeRecorder::Notice> found;
        for (const auto& notice : boxes.notices)
            if (notice.text.startsWith ("The library could not be written"))
                found.push_back (notice);
        return found;
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        boxes.notices.clear();
        openManager();
        auto& pane = *manager().getLibraryPane();
        if (way.changed)
        {
            click (*manager().findButton (LibClass::addCurrentCommand));
            click (pane.getPrompt()->getOkButton());
        }
        const int entries = pane.getList().getNumEntries();
        if (way.fromPresetBank)
            click (manager().getPresetBankTab());

        {
            testutil::FailingWrites failing;
            click (way.target(), way.at);
        }
        const auto told = libraryBoxes();
        EXPECT_FALSE (ownFile.exists()) << "nothing was written";
        if (!way.changed)
        {
            // Nothing changed, so nothing is written and nothing can fail: the window closes
            // without a word.
            EXPECT_TRUE (told.empty());
            EXPECT_TRUE (testutil::pumpUntil (closed));
            continue;
        }
        ASSERT_EQ (told.size(), 1u);
        EXPECT_TRUE (told[0].text.contains (ownFile.getFullPathName()));

        // The window stays, on the library, with the entries; the box and the status line say why.
        ASSERT_NE (managerWindow(), nullptr);
        EXPECT_TRUE (managerWindow()->isShowing());
        ASSERT_EQ (manager().getLibraryPane(), &pane);
        EXPECT_TRUE (pane.isShowing());
        EXPECT_EQ (manager().getPresetBankPane(), nullptr);
        EXPECT_EQ (pane.getList().getNumEntries(), entries);
        EXPECT_EQ (getEntryName (*pane.getList().getEntry (entries - 1)), "Untitled");
        EXPECT_TRUE (told[0].text.contains (
            "the changes made in the library window are in no file. The window stays open with them: SAVE "
            "them to another file, or press DONE again to close the window without them."));
        EXPECT_TRUE (pane.getStatusText().startsWith ("Could not write Library.qj7_arrlib: SAVE"));
        EXPECT_TRUE (shown (LibClass::saveCommand));
        if (&way == &ways[0])
        {
            const auto image = screenshot (manager(), "library_manager_done_not_written.png");
            EXPECT_GT (statusLineInk (image, pane), 0) << "the status line is painted";
            noticePicture (told[0], "library_manager_done_not_written_box.png");
        }

        // SAVE to another file takes the entries; DONE again closes the window without a second box.
        chooser.nextAnswer = elsewhere;
        click (*manager().findButton (LibClass::saveCommand));
        ASSERT_TRUE (testutil::pumpUntil ([&] { return pane.getStatusText().startsWith ("Saved "); }));
        GvtFile saved ({});
        saved.loadFromFile (elsewhere);
        EXPECT_EQ (saved.getNumEntries(), entries);
        {
            testutil::FailingWrites failing;
            click (way.target(), way.at);
            EXPECT_TRUE (testutil::pumpUntil (closed));
        }
        EXPECT_EQ (libraryBoxes().size(), 1u) << "told once";
        EXPECT_FALSE (ownFile.exists());
    }
}

TEST_F (LibraryManagerWindow, ApplyOnADefaultArrangementSaysItHoldsNoPrograms)
{
    openManager();
    auto& pane = *manager().getLibraryPane();
    auto& list = pane.getList();
    click (list, { 100, ArrangementPane::rowHeight / 2 });
    ASSERT_EQ (getEntryName (*list.getEntry (list.getSelectedEntry())), "Starters");

    const auto from = settledLogSize();
    click (*manager().findButton (LibClass::applyCommand));
    allSentArrived();
    EXPECT_TRUE (loggedSince (from).empty()) << "a default arrangement sends nothing";
    EXPECT_EQ (pane.getStatusText(), juce::String ("Starters holds no programs: APPLY sent nothing."));
    const auto image = screenshot (manager(), "library_manager_apply_default.png");
    EXPECT_GT (statusLineInk (image, pane), 0) << "the status line is painted";

    // Another entry chosen: the line spoke of Starters, so it goes.
    click (list, { 100, ArrangementPane::rowHeight + ArrangementPane::rowHeight / 2 });
    ASSERT_EQ (list.getSelectedEntry(), 1);
    EXPECT_TRUE (pane.getStatusText().isEmpty()) << pane.getStatusText();
    EXPECT_EQ (statusLineInk (screenshot (manager(), "library_manager_another_entry_chosen.png"), pane), 0)
        << "nothing is painted there";

    // An arrangement of this program's own is applied: its programs go to the instrument, and the
    // status line says so, not what the APPLY on another entry said.
    click (*manager().findButton (LibClass::addCurrentCommand));
    click (pane.getPrompt()->getOkButton());
    click (list, { 100, 5 * ArrangementPane::rowHeight + ArrangementPane::rowHeight / 2 });
    ASSERT_EQ (list.getSelectedEntry(), 5);
    const auto before = settledLogSize();
    click (*manager().findButton (LibClass::applyCommand));
    allSentArrived();
    EXPECT_FALSE (loggedSince (before).empty());
    EXPECT_EQ (pane.getStatusText(), juce::String ("Applied Untitled."));
    screenshot (manager(), "library_manager_applied.png");
}
