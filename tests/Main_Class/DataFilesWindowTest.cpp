// The files of the data folder as the player meets them in the real window, over the simulated
// instrument: bank caches that could not be read, a favourites file with noise behind its entries,
// a favourite that could not be written, and favourites another instance saved meanwhile.

#include "Main_Class/QuitTestSupport.h"

#include "MIDI_Engine/SafeFileWriter.h"
#include "instrument/WT5Class.h"
#include "selectors/FavoriteCont.h"
#include "selectors/SelectorFavorites.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "support/BankBuilder.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/QorCont.h"
#include "widgets/i_Control.h"

#include <array>
#include <csignal>
#include <functional>
#include <optional>
#include <utility>

class DataFilesWindow : public QuitCountingWindowTest<>
{
protected:
    DataFilesWindow() { opensWindowAtStart = false; }

    // Opens the window, its quit counted. Returns the titles of the boxes put up before the
    // message loop first ran: those the window told of as it started.
    std::vector<juce::String> start()
    {
        std::vector<juce::String> atStart;
        bool first = true;
        openWindow (
            [&]
            {
                if (std::exchange (first, false))
                    atStart = boxes.titles();
            });
        countQuits();
        return atStart;
    }

    iPrgSelClass& openFavourites()
    {
        main().showPanel (PageIds::programSelector, true, MainComp::programType, 0, 1);
        settle();
        auto* page = main().getProgramSelector();
        EXPECT_NE (page, nullptr);
        click (page->getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
        EXPECT_NE (page->favorites, nullptr);
        return *page;
    }

    // Holds the favourite slot until its hold is seen, as the store gesture: the assign control
    // then names the slot.
    void holdSlot (iPrgSelClass& page, int index)
    {
        auto& slot = *page.favorites->buttons[index];
        slot.press();
        ASSERT_TRUE (testutil::pumpUntil ([&slot] { return slot.eventCode == FavBut::codeHeld; }));
        slot.clearPressed();
        settle();
        ASSERT_EQ (page.favorites->assignControl->getModelIndex(), index);
    }

    // The first favourite slot held, and the number stored there while no file can be written.
    void storeWhileUnwritable (iPrgSelClass& page, int number)
    {
        holdSlot (page, 0);
        {
            // Only while the value is entered and stored: the window's own drawing writes files too.
            testutil::FailingWrites failing;
            page.favorites->assignControl->setValueAndNotify (number, true, false);
            EXPECT_TRUE (testutil::runPendingMessages (2));
        }
        settle();
    }

    static void writeFile (const juce::File& file, const juce::MemoryBlock& content)
    {
        ASSERT_TRUE (SafeFileWriter::writeBytes (file, content.getData(), content.getSize()));
    }

    static juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }

    static juce::File keptFile (const juce::File& file)
    {
        return file.getSiblingFile (file.getFileNameWithoutExtension() + " (damaged)" +
                                    file.getFileExtension());
    }
};

// Caches that could not be read are told as the window starts, so the player knows to receive
// those banks again, and each is kept whole beside the bank the quit writes over it. A missing
// cache says nothing.
TEST_F (DataFilesWindow, CachesThatCouldNotBeReadAreToldAtStartAndKeptAtQuit)
{
    struct Case
    {
        juce::File file;
        juce::MemoryBlock content;
    };
    const Case unread[] = {
        { MidiCntrState::getProgramCacheFile(), testutil::text ("#%&! noise, no frame in here") },
        { MidiCntrState::getMultiCacheFile(), testutil::bytes ({ 0x3C }) },
        { MidiCntrState::getFxChainCacheFile(), {} },
    };
    for (const auto& c : unread)
        writeFile (c.file, c.content);

    EXPECT_EQ (start(), std::vector<juce::String> ({ "Bank caches not read" }));
    ASSERT_EQ (boxes.notices.size(), 1u);
    const auto& told = boxes.notices[0];
    EXPECT_EQ (told.wait, NoticeBox::Wait::no);
    for (const auto& c : unread)
        EXPECT_TRUE (told.text.contains (c.file.getFileName())) << c.file.getFileName();
    EXPECT_FALSE (told.text.contains (MidiCntrState::getKeyMapCacheFile().getFileName()))
        << "missing: the first start";
    EXPECT_TRUE (told.text.contains ("RECEIVE DATA"));
    noticePicture (told, "bank_caches_not_read.png");

    clickCloseButton();
    EXPECT_EQ (quits, 1);
    EXPECT_EQ (boxes.notices.size(), 1u) << "everything was written";
    for (const auto& c : unread)
    {
        SCOPED_TRACE (c.file.getFileName());
        EXPECT_EQ (bytesOf (keptFile (c.file)), c.content) << "kept whole";
        EXPECT_GT (c.file.getSize(), 1000) << "the bank is written in its place";
    }

    // The next start reads the caches written: nothing to tell.
    window.reset();
    boxes.notices.clear();
    EXPECT_TRUE (start().empty());
    EXPECT_TRUE (boxes.notices.empty());
}

// Each kind of cache is told as the window starts what becomes of it, and the quit does what the box
// said: a cache received again or taken from the factory bank is kept under the name shown, a song or
// algorithm cache stays as it is, and a cache with bytes after its bank is kept before its bank alone
// is written.
TEST_F (DataFilesWindow, EachKindOfCacheIsToldWhatBecomesOfItAndTheQuitDoesSo)
{
    const auto noise = testutil::text ("#%&! noise, no frame in here");
    const auto chains = testutil::BankBuilder (objtype::fxChain).emptyFrames (1, 8192).build();
    auto chainsAndMore = chains;
    chainsAndMore.append (noise.getData(), noise.getSize());
    const struct
    {
        juce::File file;
        juce::MemoryBlock content;
        bool kept;
    } cases[] = {
        { MidiCntrState::getKeyMapCacheFile(), noise, true },
        { MidiCntrState::getPatShiftCacheFile(), noise, true },
        { MidiCntrState::getAlgCacheFile(), noise, false },
        { MidiCntrState::getFxChainCacheFile(), chainsAndMore, true },
    };
    for (const auto& c : cases)
        writeFile (c.file, c.content);

    EXPECT_EQ (start(), std::vector<juce::String> ({ "Bank caches not read" }));
    ASSERT_EQ (boxes.notices.size(), 1u);
    const auto& told = boxes.notices[0];
    for (const auto& c : cases)
        EXPECT_EQ (told.text.contains ("kept as \"" + keptFile (c.file).getFileName() + "\""), c.kept)
            << c.file.getFileName();
    for (const char* fate : { "receive them from the instrument again", "RECEIVE DATA does not bring them.",
                              "these stay as they are", "hold other bytes after their bank" })
        EXPECT_TRUE (told.text.contains (fate)) << fate;
    noticePicture (told, "bank_caches_each_kind_told.png");

    clickCloseButton();
    EXPECT_EQ (quits, 1);
    EXPECT_EQ (boxes.notices.size(), 1u) << "everything was written";
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        EXPECT_EQ (keptFile (c.file).existsAsFile(), c.kept);
        EXPECT_EQ (bytesOf (c.kept ? keptFile (c.file) : c.file), c.content) << "whole";
    }
    const auto written = bytesOf (MidiCntrState::getFxChainCacheFile());
    EXPECT_GT (written.getSize(), 1000u);
    EXPECT_FALSE (written.toString().contains ("noise")) << "the bank alone";
}

// A program cache cut to half its size, inside a program's record: the box at start says it was cut
// short, from which program on the bank misses what it held, that RECEIVE DATA brings that back, and
// the name the file is kept under. The bank holds the programs before the cut, and the quit keeps the
// whole file before it writes the bank.
TEST_F (DataFilesWindow, ACacheCutShortIsToldWithWhatIsMissingAndKeptAtQuit)
{
    auto builder = testutil::BankBuilder (objtype::program)
                       .frame (1, testutil::ProgramRecordBuilder ("Warm Grand", 2).build())
                       .frame (2, testutil::ProgramRecordBuilder ("Tine Piano", 2).build())
                       .emptyFrames (3, 4095);
    for (int n = 4096; n <= 4099; ++n)
        builder.frame (n, testutil::ProgramRecordBuilder ("User " + juce::String (n), 2).build());
    const auto bank = builder.emptyFrames (4100, 8192).build();
    // Half the file: the cut falls inside the record of the first user program.
    const auto head = std::string (static_cast<const char*> (bank.getData()), bank.getSize());
    const auto cutAt = head.find ("Prog*Dat*>4097") + 24 + 60;
    const juce::MemoryBlock cut (bank.getData(), cutAt);
    const auto file = MidiCntrState::getProgramCacheFile();
    writeFile (file, cut);

    EXPECT_EQ (start(), std::vector<juce::String> ({ "Bank caches not read" }));
    ASSERT_EQ (boxes.notices.size(), 1u);
    const auto& told = boxes.notices[0].text;
    EXPECT_TRUE (told.contains ("were cut short")) << told;
    EXPECT_TRUE (
        told.contains ("    QJ7_Program Data.dat, cut short at program 4097, kept as \"QJ7_Program Data "
                       "(damaged).dat\""))
        << told;
    EXPECT_TRUE (
        told.contains ("Receive them from the instrument again (MIDI, then RECEIVE DATA) to bring back "
                       "what is missing."))
        << told;
    EXPECT_FALSE (told.contains ("other bytes after their bank")) << told;
    noticePicture (boxes.notices[0], "bank_cache_cut_short.png");
    EXPECT_EQ (hub().getProgramBank().getProgramName (1, 0).trimEnd(), "Warm Grand");
    EXPECT_EQ (hub().getProgramBank().getProgramName (4096, 0).trimEnd(), "User 4096");
    EXPECT_FALSE (hub().getBankCore (objtype::program)->exists (4097)) << "the cut record is not taken";

    clickCloseButton();
    EXPECT_EQ (quits, 1);
    EXPECT_EQ (boxes.notices.size(), 1u) << "everything was written";
    EXPECT_EQ (bytesOf (keptFile (file)), cut) << "kept whole";
    window.reset();
    boxes.notices.clear();
    EXPECT_TRUE (start().empty()) << "the bank written is whole";
}

// The favourites lie in the first 96 bytes of the file: megabytes of noise behind them do not hide
// them, and the player is told as the favourites open that the whole file is kept aside before a
// favourite is stored. A favourites file that can not be read at all is told when the favourites
// open.
TEST_F (DataFilesWindow, TheFavouritesOfAFileWithNoiseBehindThemShowAndTheFileIsKept)
{
    juce::MemoryBlock file (96, true);
    file[1] = 0x04; // slot 1: program 1234
    file[2] = (char) 0xD2;
    file[3] = 1; // slot 2: setup 9
    file[5] = 9;
    juce::MemoryBlock noise (3 * 1024 * 1024);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) (i * 37 + i / 1000);
    file.append (noise.getData(), noise.getSize());
    writeFile (MidiCntrState::getFavoritesFile(), file);

    start();
    auto& page = openFavourites();
    ASSERT_NE (page.favorites, nullptr);
    EXPECT_EQ (page.favorites->buttons[0]->number, 1234);
    EXPECT_EQ (page.favorites->buttons[1]->kind, 1);
    EXPECT_EQ (page.favorites->buttons[1]->number, 9);
    ASSERT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourites file holds more" }));
    EXPECT_TRUE (
        boxes.notices[0].text.contains ("holds other bytes after the favourites in its first 96 bytes"));
    EXPECT_TRUE (
        boxes.notices[0].text.endsWith ("the whole file is kept beside it as Favorites (damaged).dat."))
        << boxes.notices[0].text;
    noticePicture (boxes.notices[0], "favourites_file_holds_more.png");
    screenshot ("favourites_from_a_noisy_file.png");

    // The store keeps the whole file aside and writes the favourites alone.
    const auto kept = keptFile (MidiCntrState::getFavoritesFile());
    holdSlot (page, 3);
    page.favorites->assignControl->setValueAndNotify (4321, true, false);
    settle();
    EXPECT_EQ (bytesOf (kept), file) << "kept whole";
    ASSERT_EQ (bytesOf (MidiCntrState::getFavoritesFile()).getSize(), 96u);
    EXPECT_EQ (page.favorites->buttons[0]->number, 1234);
    EXPECT_EQ (boxes.notices.size(), 1u);
    ASSERT_TRUE (kept.deleteFile());
    // The hold opened the data-entry panel; a press on its dimmed part closes it.
    auto* entry = main().getDataEntry();
    ASSERT_NE (entry, nullptr);
    click (*entry, { 100, 300 });
    ASSERT_FALSE (entry->isOpen());

    // A folder in the file's place: every slot empty, and the player is told.
    click (*page.favorites->exitButton);
    boxes.notices.clear();
    MidiCntrState::getFavoritesFile().deleteFile();
    ASSERT_TRUE (MidiCntrState::getFavoritesFile().createDirectory().wasOk());
    click (page.getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
    EXPECT_EQ (page.favorites->buttons[0]->number, 0);
    ASSERT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourites not read" }));
    EXPECT_TRUE (boxes.notices[0].text.contains ("Favorites.dat"));
    EXPECT_TRUE (boxes.notices[0].text.contains ("the folder is moved aside as Favorites (damaged).dat"))
        << boxes.notices[0].text;

    // Storing a favourite moves the folder aside, whole, and the favourite is kept in the file.
    ASSERT_TRUE (MidiCntrState::getFavoritesFile().getChildFile ("inside.txt").replaceWithText ("kept"));
    holdSlot (page, 4);
    page.favorites->assignControl->setValueAndNotify (1234, true, false);
    settle();
    EXPECT_EQ (kept.getChildFile ("inside.txt").loadFileAsString(), "kept");
    const auto written = bytesOf (MidiCntrState::getFavoritesFile());
    ASSERT_EQ (written.getSize(), 96u);
    EXPECT_EQ ((juce::uint8) written[13] * 256 + (juce::uint8) written[14], 1234);
    EXPECT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourites not read" }))
        << "nothing more to say";
}

// Noise in the favourites file: a slot whose kind byte is neither a program nor a setup is an
// empty slot, said once as the favourites open, and a press on it stays in program mode. A
// favourite whose program the bank does not hold is said when it is pressed.
TEST_F (DataFilesWindow, FavouritesOfNoKnownKindOrNumberAreEmptyAndAProgramNotHeldIsSaid)
{
    writeFile (MidiCntrState::getProgramCacheFile(),
               testutil::BankBuilder (objtype::program)
                   .frame (1, testutil::ProgramRecordBuilder ("Warm Grand", 2).build())
                   .emptyFrames (2, 40)
                   .build());
    juce::MemoryBlock file (96);
    juce::Random (11).fillBitsRandomly (file.getData(), file.getSize());
    const std::pair<int, std::array<int, 3>> entries[] = {
        { 0, { 0, 0, 1 } },          // program 1, in the bank
        { 1, { 0, 0x0B, 0xB8 } },    // program 3000, not in the bank
        { 2, { 0x5A, 0x13, 0x77 } }, // no kind this program knows
        { 3, { 0, 0xDC, 0x86 } }     // program 56454, which no program bank can hold
    };
    for (const auto& [slot, b] : entries)
        for (int i = 0; i < 3; ++i)
            file[(size_t) (3 * slot + i)] = (char) b[(size_t) i];
    writeFile (MidiCntrState::getFavoritesFile(), file);
    juce::Array<int> unknown;
    for (int slot = 0; slot < FavoriteCont::numShownSlots; ++slot)
    {
        // Noise: a kind that is neither program (0) nor setup (1), or a number above 8191, the highest
        // either bank holds; number 0 is an empty slot.
        const int kind = (juce::uint8) file[(size_t) (3 * slot)];
        const int number =
            (juce::uint8) file[(size_t) (3 * slot + 1)] * 256 + (juce::uint8) file[(size_t) (3 * slot + 2)];
        if (number != 0 && (kind > 1 || number > 8191))
            unknown.add (slot);
    }
    ASSERT_TRUE (unknown.contains (2));
    ASSERT_TRUE (unknown.contains (3));

    start();
    auto& page = openFavourites();
    ASSERT_NE (page.favorites, nullptr);
    ASSERT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourites not read" }));
    EXPECT_EQ (boxes.notices[0].text, SelectorFavorites::describeUnknownKinds (unknown));
    noticePicture (boxes.notices[0], "favourites_of_no_known_kind.png");
    for (const int slot : unknown)
    {
        EXPECT_EQ (page.favorites->buttons[slot]->number, 0) << slot;
        EXPECT_FALSE (page.favorites->buttons[slot]->getDisplay().isVisible()) << slot;
    }
    screenshot ("favourites_with_noise.png");

    // The slots of noise: only the highlight moves, and nothing is said; the program page stays, in
    // program mode.
    for (const int slot : { 2, 3 })
    {
        click (*page.favorites->buttons[slot]);
        EXPECT_TRUE (page.favorites->buttons[slot]->isSelected()) << slot;
    }
    EXPECT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (hub().playMode.load(), MainComp::programMode);
    EXPECT_TRUE (page.favorites->isShowing());
    EXPECT_TRUE (main().getSetupSelector() == nullptr || !main().getSetupSelector()->isVisible());

    // Shown again, the same slots are not said again.
    click (*page.favorites->exitButton);
    click (page.getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
    EXPECT_EQ (boxes.notices.size(), 1u);

    // Program 1 is chosen without a word; program 3000 is said.
    click (*page.favorites->buttons[0]);
    EXPECT_EQ (page.grid->getSelectedId(), 1);
    EXPECT_EQ (boxes.notices.size(), 1u);
    click (*page.favorites->buttons[1]);
    ASSERT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourites not read", "Favourite not found" }));
    EXPECT_EQ (
        boxes.notices[1].text,
        "Favourite 2 is program 3000, which the program bank does not hold, so nothing was chosen. "
        "Receive the bank from the instrument (MIDI, then RECEIVE DATA), or hold the slot for a second to "
        "store another number in it.");
    noticePicture (boxes.notices[1], "favourite_not_found.png");
}

// A file where the data folder belongs: the window says so as it starts, with what it means, and the
// quit's box that names the files not written gives that cause.
TEST_F (DataFilesWindow, AFileInTheDataFoldersPlaceIsToldAtStartAndTheQuitGivesTheCause)
{
    const auto folder = FileMan::getDataFolder();
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));

    EXPECT_EQ (start(), std::vector<juce::String> ({ FileMan::dataFolderBlockedTitle }));
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_TRUE (boxes.notices[0].text.startsWith (folder.getFullPathName() + " is a file, not a folder"))
        << boxes.notices[0].text;
    noticePicture (boxes.notices[0], "data_folder_is_a_file.png");

    clickCloseButton();
    EXPECT_EQ (quits, 1);
    ASSERT_EQ (boxes.notices.size(), 2u);
    EXPECT_EQ (boxes.notices[1].title, "Not saved");
    EXPECT_TRUE (boxes.notices[1].text.startsWith ("These files could not be written, because " +
                                                   folder.getFullPathName() + " is a file, not a folder"))
        << boxes.notices[1].text;
    EXPECT_TRUE (boxes.notices[1].text.contains ("vexaipqj7.dat (the settings)"));
    EXPECT_EQ (folder.loadFileAsString(), "not a folder");
}

// A favourite stored by a hold while the file can not be written still shows, and the player is
// told that it is not kept.
TEST_F (DataFilesWindow, AFavouriteThatCouldNotBeWrittenIsToldNotKept)
{
    start();
    auto& page = openFavourites();
    ASSERT_NE (page.favorites, nullptr);
    auto& slot = *page.favorites->buttons[0];
    ASSERT_NO_FATAL_FAILURE (storeWhileUnwritable (page, 1234));
    EXPECT_EQ (slot.number, 1234) << "the slot shows the favourite";
    EXPECT_FALSE (MidiCntrState::getFavoritesFile().exists());
    ASSERT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourite not kept" }));
    EXPECT_EQ (boxes.notices[0].wait, NoticeBox::Wait::no);
    EXPECT_TRUE (boxes.notices[0].text.contains ("Favorites.dat"));
    noticePicture (boxes.notices[0], "favourite_not_kept.png");

    // The hold opened the data-entry panel; a press on its dimmed part closes it. Shown again, the
    // page keeps what the file could not take.
    auto* entry = main().getDataEntry();
    ASSERT_NE (entry, nullptr);
    click (*entry, { 100, 300 });
    ASSERT_FALSE (entry->isOpen());
    click (*page.favorites->exitButton);
    ASSERT_FALSE (page.favorites->isVisible());
    click (page.getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
    EXPECT_EQ (page.favorites->buttons[0]->number, 1234);
}

// A favourite the file could not take: each road out of the program tries it again and, when that
// fails too, names the file in the quit's box before the program ends. The roads: the top bar's close
// button, the desktop's close request (the window manager's close button or its key) and Ctrl+C in the
// terminal.
TEST_F (DataFilesWindow, EveryQuitNamesAFavouriteThatCouldNotBeWritten)
{
    const struct
    {
        const char* road;
        std::function<void()> quit;
    } roads[] = {
        { "the top bar's close button",
          [this]
          {
              auto& strip = *main().getAppBar()->getCaptionStrip();
              ASSERT_TRUE (
                  testutil::clickThroughPeer (strip, { strip.getWidth() - 8, strip.getHeight() / 2 }));
          } },
        { "the desktop's close request",
          [this]
          {
              ASSERT_NE (window->getPeer(), nullptr);
              window->getPeer()->handleUserClosingWindow();
          } },
        { "Ctrl+C in the terminal",
          [this]
          {
              window->quitOnSignals();
              ASSERT_EQ (raise (SIGINT), 0);
              ASSERT_TRUE (testutil::pumpUntil ([this] { return quits > 0; }));
          } },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.road);
        window.reset();
        boxes.notices.clear();
        quits = 0;
        start();
        auto& page = openFavourites();
        ASSERT_NE (page.favorites, nullptr);
        ASSERT_NO_FATAL_FAILURE (storeWhileUnwritable (page, 1234));
        ASSERT_EQ (boxes.titles(), std::vector<juce::String> ({ "Favourite not kept" }));
        // The hold opened the data-entry panel; a press on its dimmed part closes it.
        auto* entry = main().getDataEntry();
        ASSERT_NE (entry, nullptr);
        click (*entry, { 100, 300 });
        ASSERT_FALSE (entry->isOpen());
        {
            testutil::FailingWrites failing;
            ASSERT_NO_FATAL_FAILURE (road.quit());
        }
        settle();
        ASSERT_NO_FATAL_FAILURE (expectQuitAfterNotSaved (2));
        EXPECT_EQ (boxes.notices[1].wait, NoticeBox::Wait::untilClosed);
        EXPECT_TRUE (boxes.notices[1].text.contains ("Favorites.dat (the favourites)"))
            << boxes.notices[1].text;
        EXPECT_FALSE (MidiCntrState::getFavoritesFile().exists());
    }
}

// Another instance (the plug-in beside the program) stores a favourite while this window's page is
// open. The next favourite stored here takes the other's into the file, written or not, and the page
// shows both at once: a press on the other's slot chooses its program, not the one shown before.
TEST_F (DataFilesWindow, AStoreShowsTheFavouritesAnotherInstanceSavedMeanwhile)
{
    auto bank = testutil::BankBuilder (objtype::program);
    for (int n = 1; n <= 50; ++n)
        bank.frame (n, testutil::ProgramRecordBuilder ("Program " + juce::String (n), 2).build());
    writeFile (MidiCntrState::getProgramCacheFile(), bank.build());
    juce::MemoryBlock before (96, true);
    for (const int slot : { 5, 9 })
        before[(size_t) (3 * slot + 2)] = 1; // program 1
    writeFile (MidiCntrState::getFavoritesFile(), before);

    start();
    auto& page = openFavourites();
    ASSERT_NE (page.favorites, nullptr);
    auto& favourites = *page.favorites;
    ASSERT_EQ (favourites.buttons[5]->number, 1);

    const struct
    {
        bool written;
        int otherSlot, otherProgram, ownSlot, ownProgram;
    } cases[] = { { true, 5, 42, 6, 7 }, { false, 9, 43, 10, 8 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.written ? "written" : "not written");
        boxes.notices.clear();
        {
            MidiCntrState other;
            other.loadFavorites();
            ASSERT_TRUE (other.setFavorite (c.otherSlot, FavoriteCont::programKind, c.otherProgram));
            ASSERT_TRUE (other.saveFavorites());
        }

        holdSlot (page, c.ownSlot);
        {
            std::optional<testutil::FailingWrites> failing;
            if (!c.written)
                failing.emplace();
            favourites.assignControl->setValueAndNotify (c.ownProgram, true, false);
            EXPECT_TRUE (testutil::runPendingMessages (2));
        }
        settle();
        EXPECT_EQ (page.grid->getSelectedId(), c.ownProgram);
        EXPECT_EQ (boxes.titles(), c.written ? std::vector<juce::String>()
                                             : std::vector<juce::String> ({ "Favourite not kept" }));
        for (const auto& [slot, program] :
             { std::pair (c.otherSlot, c.otherProgram), std::pair (c.ownSlot, c.ownProgram) })
        {
            SCOPED_TRACE (slot);
            auto& button = *favourites.buttons[slot];
            EXPECT_EQ (button.number, program);
            EXPECT_EQ (button.kind, FavoriteCont::programKind);
            EXPECT_EQ (button.getDisplay().getObjectId(), program);
            EXPECT_EQ (button.getDisplay().getName().trimEnd(), "Program " + juce::String (program));
        }
        const auto inFile = bytesOf (MidiCntrState::getFavoritesFile());
        ASSERT_EQ (inFile.getSize(), 96u);
        EXPECT_EQ ((juce::uint8) inFile[(size_t) (3 * c.otherSlot + 2)], c.otherProgram);
        EXPECT_EQ ((juce::uint8) inFile[(size_t) (3 * c.ownSlot + 2)], c.written ? c.ownProgram : 0);

        // The hold opened the data-entry panel; a press on its dimmed part closes it.
        auto* entry = main().getDataEntry();
        ASSERT_NE (entry, nullptr);
        click (*entry, { 100, 300 });
        ASSERT_FALSE (entry->isOpen());
        click (*favourites.buttons[c.otherSlot]);
        EXPECT_EQ (page.grid->getSelectedId(), c.otherProgram);
        EXPECT_TRUE (favourites.buttons[c.otherSlot]->isSelected());
    }
}
