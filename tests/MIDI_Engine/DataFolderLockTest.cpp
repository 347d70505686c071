// Two instances of the program over one data folder look at a shared file and then write it. The
// data folder's lock holds from the look to the end of the write, so that no save of the other
// instance falls between them; and a file kept aside never replaces one kept before.

#include "MIDI_Engine/DataFolderLock.h"
#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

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
}

// Run only as the other process of the test above, which names the shared file.
TEST (DataFolderLockOtherProcess, DISABLED_Counts)
{
    const char* shared = std::getenv (sharedFileVariable);
    if (shared == nullptr)
        GTEST_SKIP() << "run by TwoProcessesLoseNoSaveBetweenLookAndWrite";
    countInFile (juce::File (shared), countsEach);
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
