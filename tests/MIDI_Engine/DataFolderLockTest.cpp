// Two instances of the program over one data folder look at a shared file and then write it. The
// data folder's lock holds from the look to the end of the write, so that no save of the other
// instance falls between them; and a file kept aside never replaces one kept before.

#include "MIDI_Engine/DataFolderLock.h"
#include "HubTestSupport.h"
#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "app/NoticeBox.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace
{
constexpr int countsEach = 100;
const char* const sharedFileVariable = "QJ7_LOCK_TEST_FILE";

// One instance's look-then-write: reads the number the file holds and writes the next one, under
// the lock. A write of the other instance between the look and the write would lose a count.
void countInFile (const juce::File& file, int times)
{
    for (int i = 0; i < times; ++i)
    {
        const DataFolderLock lock (file);
        const int seen = file.loadFileAsString().getIntValue();
        ASSERT_TRUE (SafeFileWriter::writeText (file, juce::String (seen + 1)));
    }
}
} // namespace

TEST (DataFolderLock, TwoInstancesInOneProcessLoseNoSaveBetweenLookAndWrite)
{
    testutil::TempFolder folder;
    const auto file = folder.get().getChildFile ("count.dat");
    std::thread other ([&file] { countInFile (file, countsEach); });
    countInFile (file, countsEach);
    other.join();
    EXPECT_EQ (file.loadFileAsString().getIntValue(), 2 * countsEach);
}

// The other instance as a program of its own: this test program, running only the counting below.
TEST (DataFolderLock, TwoProcessesLoseNoSaveBetweenLookAndWrite)
{
    testutil::TempFolder folder;
    const auto file = folder.get().getChildFile ("count.dat");
    ASSERT_EQ (setenv (sharedFileVariable, file.getFullPathName().toRawUTF8(), 1), 0);
    juce::ChildProcess other;
    ASSERT_TRUE (other.start (juce::StringArray{
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
        "--gtest_also_run_disabled_tests", "--gtest_filter=DataFolderLockOtherProcess.*" }));
    countInFile (file, countsEach);
    const auto output = other.readAllProcessOutput();
    unsetenv (sharedFileVariable);
    EXPECT_EQ (other.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    EXPECT_EQ (file.loadFileAsString().getIntValue(), 2 * countsEach);
    EXPECT_FALSE (DataFolderLock::lockFileOf (folder.get()).exists()) << "left behind";
}

// Run only as the other process of the test above, which names the shared file.
TEST (DataFolderLockOtherProcess, DISABLED_Counts)
{
    const char* shared = std::getenv (sharedFileVariable);
    if (shared == nullptr)
        GTEST_SKIP() << "run by TwoProcessesLoseNoSaveBetweenLookAndWrite";
    countInFile (juce::File (shared), countsEach);
}

namespace
{
const char* const favouritesBaseVariable = "QJ7_LOCK_TEST_FAVOURITES_BASE";
constexpr int storesEach = 60;
constexpr int programKind = 0;

// Beside the data folder: the other instance has read the favourites and begins to store.
juce::File storingMark()
{
    return FileMan::getDataFolder().getSiblingFile ("other instance stores");
}

// One instance storing favourites in its own slot, again and again, each store saved at once. Before
// each store it reads the file as any reader would: the slot holds its last store, whatever the other
// instance saved since (each save takes in the other's favourites, under the lock).
void storeFavourites (int slot, const std::function<void()>& ready)
{
    MidiCntrState hub;
    hub.loadFavorites();
    ready();
    for (int store = 1; store <= storesEach; ++store)
    {
        juce::MemoryBlock file;
        MidiCntrState::getFavoritesFile().loadFileAsData (file);
        const int seen = file.getSize() < 96 ? 0
                                             : (juce::uint8) file[(size_t) (3 * slot + 1)] * 256 +
                                                   (juce::uint8) file[(size_t) (3 * slot + 2)];
        ASSERT_EQ (seen, store - 1) << "slot " << slot << ": a store lost";
        ASSERT_TRUE (hub.setFavorite (slot, programKind, store));
        ASSERT_TRUE (hub.saveFavorites());
    }
}
} // namespace

// Two instances, each a program of its own, store favourites in one data folder at the same time:
// neither loses a favourite to the other's save (the look at the file and the write hold the lock).
TEST (DataFolderLock, TwoProcessesStoringFavouritesLoseNone)
{
    testutil::ScopedDataFolder base;
    ASSERT_EQ (setenv (favouritesBaseVariable, base.get().getFullPathName().toRawUTF8(), 1), 0);
    juce::ChildProcess other;
    ASSERT_TRUE (other.start (juce::StringArray{
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
        "--gtest_also_run_disabled_tests",
        "--gtest_filter=DataFolderLockOtherProcess.DISABLED_StoresFavourites" }));
    unsetenv (favouritesBaseVariable);
    // Both begin together: this one once the other has read the favourites.
    storeFavourites (0,
                     [&other] {
                         ASSERT_TRUE (testutil::pumpUntil (
                             [&other] { return storingMark().exists() || !other.isRunning(); }));
                     });
    const auto output = other.readAllProcessOutput();
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    MidiCntrState after;
    after.loadFavorites();
    EXPECT_EQ (after.getFavoriteNumber (0), storesEach);
    EXPECT_EQ (after.getFavoriteNumber (1), storesEach);
}

// Run only as the other process of the test above, which names the base folder.
TEST (DataFolderLockOtherProcess, DISABLED_StoresFavourites)
{
    const char* folder = std::getenv (favouritesBaseVariable);
    if (folder == nullptr)
        GTEST_SKIP() << "run by TwoProcessesStoringFavouritesLoseNone";
    FileMan::setBaseFolderOverride (juce::File (folder));
    storeFavourites (1, [] { ASSERT_TRUE (storingMark().create().wasOk()); });
    FileMan::setBaseFolderOverride (juce::File());
}

TEST (DataFolderLock, TheLockFileIsThereOnlyWhileTheFolderIsHeld)
{
    testutil::TempFolder folder;
    const auto lockFile = DataFolderLock::lockFileOf (folder.get());
    EXPECT_FALSE (lockFile.exists());
    {
        const DataFolderLock outer (folder.get().getChildFile ("a.dat"));
        EXPECT_TRUE (outer.isHeld());
        EXPECT_TRUE (lockFile.existsAsFile());
        {
            const DataFolderLock inner (folder.get().getChildFile ("b.dat"));
            EXPECT_TRUE (inner.isHeld());
        }
        EXPECT_TRUE (lockFile.existsAsFile()) << "the inner lock let go of nothing";
    }
    EXPECT_FALSE (lockFile.exists()) << "removed as the folder is let go";
}

// The lock file lies in a folder every user shares: a link put there under its name (by anyone) is
// never followed, so no file is ever made or locked through it.
TEST (DataFolderLock, ALinkInTheLockFilesPlaceIsNotFollowed)
{
    testutil::ScopedDataFolder base;
    const auto file = FileMan::getDataFolder().getChildFile ("Favorites.dat");
    const auto lockFile = DataFolderLock::lockFileOf (file.getParentDirectory());
    const auto target = base.get().getChildFile ("made through the link");
    lockFile.deleteFile();
    ASSERT_TRUE (target.createSymbolicLink (lockFile, false));
    {
        DataFolderLock lock (file);
        EXPECT_FALSE (lock.isHeld());
    }
    EXPECT_FALSE (target.exists()) << "a file was made through the link";
    EXPECT_TRUE (lockFile.isSymbolicLink()) << "the link is left as it was";
    lockFile.deleteFile();
}

namespace
{
const char* const heldFolderVariable = "QJ7_LOCK_TEST_HELD_FOLDER";

juce::File holdingMark (const juce::File& folder)
{
    return folder.getSiblingFile (folder.getFileName() + " is held");
}
juce::File releaseMark (const juce::File& folder)
{
    return folder.getSiblingFile (folder.getFileName() + " may go");
}

// Another instance of the program that has stopped in the middle of a save: a process of its own
// (this test program, running only the hold below) that holds the folder's lock until it goes.
class StoppedInstance
{
public:
    explicit StoppedInstance (const juce::File& dataFolder)
        : folder (dataFolder)
    {
        setenv (heldFolderVariable, folder.getFullPathName().toRawUTF8(), 1);
        started = process.start (juce::StringArray{
            juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
            "--gtest_also_run_disabled_tests", "--gtest_filter=DataFolderLockOtherProcess.DISABLED_Holds" });
        unsetenv (heldFolderVariable);
        holding =
            started &&
            testutil::pumpUntil ([this] { return holdingMark (folder).exists() || !process.isRunning(); }) &&
            holdingMark (folder).exists();
    }
    ~StoppedInstance()
    {
        releaseMark (folder).create();
        const auto output = process.readAllProcessOutput();
        EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    }

    const juce::File folder;
    juce::ChildProcess process;
    bool started = false, holding = false;
};
} // namespace

// Run only as the stopped instance above, which names the folder.
TEST (DataFolderLockOtherProcess, DISABLED_Holds)
{
    const char* held = std::getenv (heldFolderVariable);
    if (held == nullptr)
        GTEST_SKIP() << "run by StoppedInstance";
    const juce::File folder (held);
    const DataFolderLock lock (folder.getChildFile ("Favorites.dat"));
    ASSERT_TRUE (lock.isHeld());
    ASSERT_TRUE (holdingMark (folder).create().wasOk());
    // Bounded, so that a test program that ended without letting it go leaves no process behind.
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) testutil::eventWaitMs;
    while (!releaseMark (folder).exists() && juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep (2);
}

namespace
{
// The message boxes put up, as "title: text".
struct ToldBoxes
{
    ToldBoxes()
    {
        NoticeBox::setShowerOverride ([this] (const juce::String& title, const juce::String& text,
                                              NoticeBox::Wait) { told.add (title + ": " + text); });
    }
    ~ToldBoxes() { NoticeBox::setShowerOverride (nullptr); }
    juce::StringArray told;
};

using DataFolderHeldElsewhere = DataFolderTest;

// One way to a file of the data folder, as a player takes it.
struct Road
{
    const char* what;
    std::function<void (MidiCntrState&)> act;
    bool waits;           // it takes the lock: waits, then writes and says so
    juce::String written; // the file that holds its save afterwards
};

// Each road over a data folder of its own, while a stopped instance holds it: a road that takes the
// lock is told once, and its file written without it; a road that does not tells nothing. Once the
// other instance is gone no lock file is left, and the lock is taken again.
void takeEachWhileAStoppedInstanceHoldsTheFolder (const std::vector<Road>& roads)
{
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.what);
        testutil::ScopedDataFolder base;
        const auto folder = FileMan::getDataFolder();
        MidiCntrState hub;
        hub.rootLinks.getBankData = [] (int type) { return testutil::bytes ({ type & 0xFF, 0x2A }); };
        ToldBoxes boxes;
        {
            StoppedInstance other (folder);
            ASSERT_TRUE (other.holding);
            folder.getChildFile (road.written).deleteFile();
            road.act (hub);
            EXPECT_TRUE (testutil::runPendingMessages());
            if (road.waits)
            {
                EXPECT_EQ (boxes.told,
                           juce::StringArray (juce::String (DataFolderLock::heldElsewhereTitle) + ": " +
                                              DataFolderLock::describeHeldElsewhere (folder)));
                EXPECT_TRUE (folder.getChildFile (road.written).existsAsFile()) << "written without the lock";
            }
            else
                EXPECT_TRUE (boxes.told.isEmpty()) << boxes.told.joinIntoString ("\n");
        }
        EXPECT_FALSE (DataFolderLock::lockFileOf (folder).exists()) << "left behind by the other instance";
        const DataFolderLock again (folder.getChildFile ("Favorites.dat"));
        EXPECT_TRUE (again.isHeld());
    }
}
} // namespace

// A favourite stored while a stopped instance holds the data folder waits for it a short while, then
// is written and the player is told; the favourites page only reads the file, and opens at once.
TEST_F (DataFolderHeldElsewhere, AFavouriteStoredWaitsOnceThenSaysSoThePageReadsAtOnce)
{
    takeEachWhileAStoppedInstanceHoldsTheFolder ({
        { "a favourite stored",
          [] (MidiCntrState& hub)
          {
              ASSERT_TRUE (hub.setFavorite (0, 0, 5));
              EXPECT_TRUE (hub.saveFavorites());
          },
          true, "Favorites.dat" },
        { "the favourites page opening", [] (MidiCntrState& hub) { hub.loadFavorites(); }, false, {} },
    });
}

// The quit, the plug-in's window closing and the settings and ports each wait once for a stopped
// instance, then write their files and say so.
TEST_F (DataFolderHeldElsewhere, TheQuitsFilesWaitOnceThenAreWrittenAndSaySo)
{
    takeEachWhileAStoppedInstanceHoldsTheFolder ({
        { "the quit",
          [] (MidiCntrState& hub)
          {
              const auto started = juce::Time::getMillisecondCounter();
              EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
              // One wait, not one a file: the quit writes twelve.
              EXPECT_LT (juce::Time::getMillisecondCounter() - started,
                         (juce::uint32) (5 * DataFolderLock::waitMs));
          },
          true, "QJ7_Program Data.dat" },
        { "the bank caches written as the plug-in's window closes",
          [] (MidiCntrState& hub) { EXPECT_TRUE (hub.saveObjectCaches()); }, true, "QJ7_Multi Data.dat" },
        { "the settings saved", [] (MidiCntrState& hub) { EXPECT_TRUE (hub.saveSettings()); }, true,
          "vexaipqj7.dat" },
        { "a port chosen", [] (MidiCntrState& hub) { EXPECT_TRUE (hub.writePortsFile()); }, true,
          "qj7ports.dat" },
    });
}

// Two instances keeping damaged files aside under the same name at the same moment (each found its
// own damaged copy and chose the same free name): each copy lands under a name of its own, and no
// move replaces the copy the other made.
TEST (DataFolderLock, TwoFilesKeptAsideAtOnceUnderOneNameAreBothKept)
{
    constexpr int rounds = 50;
    testutil::TempFolder folder;
    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE (round);
        const auto place = folder.get().getChildFile ("round " + juce::String (round));
        ASSERT_TRUE (place.createDirectory().wasOk());
        const auto keep = place.getChildFile ("Library (damaged).qj7_arrlib");
        // Both moves start together: each thread waits until the other is ready.
        std::atomic<int> ready{ 0 };
        const auto keepAside = [&keep, &ready] (const juce::File& file)
        {
            EXPECT_TRUE (file.replaceWithText (file.getFileName()));
            for (++ready; ready.load() < 2;)
                std::this_thread::yield();
            const auto outcome = DamagedFile::writeOver (
                file, keep, [&file] { return SafeFileWriter::writeText (file, "new"); });
            EXPECT_TRUE (outcome.written);
        };
        const auto first = place.getChildFile ("first.qj7_arrlib"),
                   second = place.getChildFile ("second.qj7_arrlib");
        std::thread other ([&] { keepAside (second); });
        keepAside (first);
        other.join();

        juce::StringArray kept;
        for (const auto& entry : juce::RangedDirectoryIterator (place, false, "Library (damaged)*"))
            kept.add (entry.getFile().loadFileAsString());
        kept.sort (false);
        EXPECT_EQ (kept, juce::StringArray ({ "first.qj7_arrlib", "second.qj7_arrlib" }));
    }
}
