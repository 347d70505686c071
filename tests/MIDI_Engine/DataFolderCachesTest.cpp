// The bank caches as the start and the quit meet them: what the start box tells of each kind of cache
// it could not read (or that holds bytes after its bank), a cache that holds no record, and a damaged
// cache another instance has written over since.

#include "HubTestSupport.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"
#include "support/BankBuilder.h"
#include "support/TestHelpers.h"

namespace
{
using DataFolderCaches = DataFolderTest;

// The result of the load is not checked: a file that is missing or is a folder gives an empty
// block, which then fails the comparison with the expected bytes.
juce::MemoryBlock contentOf (const juce::File& f)
{
    juce::MemoryBlock bytes;
    f.loadFileAsData (bytes);
    return bytes;
}

// Counts files and folders alike, because a folder found in a cache's place is moved aside under
// such a name too. Only the data folder itself is searched, not what lies inside its folders.
int damagedCopies()
{
    return FileMan::getDataFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories,
                                                           "*(damaged)*");
}

// A readable program bank with a single record, "Grand", in frame 1 and empty frames after it.
juce::MemoryBlock programBank()
{
    return testutil::BankBuilder (objtype::program)
        .frame (1, testutil::BankBuilder::record ("Grand", 300, 1))
        .emptyFrames (2, 8192)
        .build();
}

// The bank is taken by value, so the caller's block stays as it was. The bank itself remains whole
// at the front; only the tail makes the file differ from a plain cache.
juce::MemoryBlock withNoiseAfter (juce::MemoryBlock bank)
{
    const auto noise = testutil::text ("%some other bytes%");
    bank.append (noise.getData(), noise.getSize());
    return bank;
}

// A song or algorithm cache that is a whole bank of empty frames: read, and its bank holds nothing.
// Nothing here can make such a file again, so the quit leaves it as it is, writes nothing there and
// names it nowhere, even when every write fails.
TEST_F (DataFolderCaches, ASongOrAlgorithmCacheHoldingNoRecordStaysAsItIsAtQuit)
{
    const struct
    {
        juce::File file;
        juce::MemoryBlock content;
    } cases[] = {
        { MidiCntrState::getSongCacheFile(),
          testutil::BankBuilder (objtype::song).emptyFrames (1, 8191).build() },
        { MidiCntrState::getAlgCacheFile(),
          testutil::BankBuilder (objtype::algorithm).emptyFrames (1, 2560).build() },
    };
    // The files have to be in place before the hub is built, because the checks right after its
    // construction already ask what it found.
    for (const auto& c : cases)
        ASSERT_TRUE (SafeFileWriter::writeBlock (c.file, c.content));

    MidiCntrState hub;
    EXPECT_TRUE (hub.getUnreadCacheFiles().isEmpty()) << "their banks were read";
    EXPECT_TRUE (hub.describeUnreadCaches().isEmpty());
    // Declared outside the block so that the list from the failed quit can still be examined once
    // writing works again.
    juce::StringArray notWritten;
    {
        // Writes fail until the end of this block, so the first quit runs into the failure and the
        // second one, after the block, can write.
        testutil::FailingWrites failing;
        notWritten = hub.saveFilesForQuit();
    }
    // Shows that the failure took effect. Without it, the absence of the two names below would
    // prove nothing, since an empty list names no file at all.
    EXPECT_FALSE (notWritten.isEmpty()) << "the other caches could not be written";
    EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        // The whole list is joined into one text, so the file name is found wherever an entry
        // might mention it.
        EXPECT_FALSE (notWritten.joinIntoString ("\n").contains (c.file.getFileName())) << "nothing to write";
        ASSERT_TRUE (c.file.existsAsFile()) << "never deleted";
        EXPECT_EQ (contentOf (c.file), c.content);
    }
    EXPECT_EQ (damagedCopies(), 0);
}

// The start box tells of each kind of cache what becomes of it, word for word: where its bank starts,
// whether RECEIVE DATA brings it again, and whether the file is kept aside (under which name) or stays.
TEST_F (DataFolderCaches, TheStartBoxTellsEachKindOfCacheWhatBecomesOfIt)
{
    const auto noise = testutil::text ("%noise, not a bank%");
    // The messages quote the full path of the data folder, so the expected texts are put together
    // at run time.
    const auto folder = FileMan::getDataFolder().getFullPathName();
    const juce::String notRead = "These bank cache files in " + folder + " could not be read:\n\n";
    // Shared by the cases whose banks can be received again, so the single program cache and the
    // mixed case are held to the same wording.
    const juce::String factoryReceived =
        "Their banks start from the factory banks the program carries: receive them from the instrument "
        "again (MIDI, then RECEIVE DATA). Before a bank is written over its file (at quit at the latest), "
        "the "
        "file is kept whole beside it under the name shown.";
    // Complete with its file line, because the program cache is the only one given bytes after its
    // bank here. The last case appends it unchanged after the paragraphs on unreadable files.
    const juce::String bytesAfter =
        "These bank cache files in " + folder +
        " hold other bytes after their bank, which the program does not read:\n\n"
        "    QJ7_Program Data.dat, kept as \"QJ7_Program Data (damaged).dat\"\n"
        "Their banks were read. The first time the program writes such a bank (at quit at the latest), it "
        "writes the bank alone, and first keeps the whole file beside it under the name shown.";
    // Just the heading: the cases add the file lines, which name the object the cut falls in. For
    // a cut inside program 4096 the line says "cut short at program 4096".
    const juce::String cutShort = "These bank cache files in " + folder +
                                  " were cut short: their banks hold the objects before the one named, and "
                                  "that object and every one after it are missing:\n\n";
    // Each case pairs the files put in the data folder with the entire text expected for them. A
    // file line with "kept as" promises a copy at quit, and one without promises that the file
    // stays; the loop below checks both promises. The last case mixes three kinds of cache to fix
    // the order of the paragraphs and the blank lines between them.
    const struct
    {
        const char* what;
        // A list, because one start can find several caches damaged, and their lines are then
        // grouped under shared sentences.
        std::vector<std::pair<juce::File, juce::MemoryBlock>> files;
        juce::String told;
    } cases[] = {
        { "a program cache cut short: received again, kept",
          { { MidiCntrState::getProgramCacheFile(),
              testutil::BankBuilder::cutInside (objtype::program, 4096) } },
          cutShort + "    QJ7_Program Data.dat, cut short at program 4096, kept as \"QJ7_Program Data "
                     "(damaged).dat\"\n"
                     "Receive them from the instrument again (MIDI, then RECEIVE DATA) to bring back what is "
                     "missing.\n"
                     "Before a bank is written over its file (at quit at the latest), the file is kept whole "
                     "beside it "
                     "under the name shown." },
        { "shift pattern and arpeggiator caches cut short: not received; the arpeggiators' stays",
          { { MidiCntrState::getPatShiftCacheFile(),
              testutil::BankBuilder::cutInside (objtype::shiftPattern, 12) },
            { WT5Class::getArpBankFile(), testutil::BankBuilder::cutInside (objtype::arpeggiator, 7) } },
          cutShort +
              "    QJ7_Pat_Shift_Data.dat, cut short at shift pattern 12, kept as \"QJ7_Pat_Shift_Data "
              "(damaged).dat\"\n"
              "RECEIVE DATA does not bring these banks: what is missing stays empty.\n\n"
              "    QJ7_Arp_Data.dat, cut short at arpeggiator preset 7\n"
              "RECEIVE DATA does not bring these banks: what is missing stays empty.\n"
              "Before a bank is written over its file (at quit at the latest), the file is kept whole beside "
              "it "
              "under the name shown.\n"
              "A file shown without a name to keep it under stays as it is (the program does not write its "
              "bank), and is named here at each start." },
        { "a program cache: received again",
          { { MidiCntrState::getProgramCacheFile(), noise } },
          notRead + "    QJ7_Program Data.dat, kept as \"QJ7_Program Data (damaged).dat\"\n" +
              factoryReceived },
        { "the intonation, shift and velocity pattern caches: the factory banks, not received",
          { { MidiCntrState::getPatIntCacheFile(), noise },
            { MidiCntrState::getPatShiftCacheFile(), noise },
            { MidiCntrState::getPatVelCacheFile(), noise } },
          notRead +
              "    QJ7_Pat_Int_Data.dat, kept as \"QJ7_Pat_Int_Data (damaged).dat\"\n"
              "    QJ7_Pat_Shift_Data.dat, kept as \"QJ7_Pat_Shift_Data (damaged).dat\"\n"
              "    QJ7_Pat_Vel_Data.dat, kept as \"QJ7_Pat_Vel_Data (damaged).dat\"\n"
              "Their banks start from the factory banks the program carries; RECEIVE DATA does not bring "
              "them. "
              "Before a bank is written over its file (at quit at the latest), the file is kept whole beside "
              "it under the name shown." },
        { "song and algorithm caches: empty, not received, never written over",
          { { MidiCntrState::getSongCacheFile(), noise }, { MidiCntrState::getAlgCacheFile(), noise } },
          notRead +
              "    QJ7_Song_Data.dat\n"
              "    QJ7_Alg Data.dat\n"
              "Their banks start empty, and RECEIVE DATA does not bring them: these stay as they are, and "
              "are named here at each start." },
        { "the arpeggiator cache: the factory bank, never written",
          { { WT5Class::getArpBankFile(), noise } },
          notRead +
              "    QJ7_Arp_Data.dat\n"
              "Their banks start from the factory banks the program carries, and the program does not write "
              "these files: they stay as they are, and are named here at each start." },
        { "a program cache with bytes after its bank",
          { { MidiCntrState::getProgramCacheFile(), withNoiseAfter (programBank()) } },
          bytesAfter },
        { "kinds together, each told its own",
          { { MidiCntrState::getKeyMapCacheFile(), noise },
            { MidiCntrState::getSongCacheFile(), noise },
            { MidiCntrState::getProgramCacheFile(), withNoiseAfter (programBank()) } },
          notRead + "    QJ7_KeyMap_Data.dat, kept as \"QJ7_KeyMap_Data (damaged).dat\"\n" + factoryReceived +
              "\n\n    QJ7_Song_Data.dat\n"
              "Their banks start empty, and RECEIVE DATA does not bring them: these stay as they are, and "
              "are named here at each start.\n\n" +
              bytesAfter },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The quit of the previous case left banks and damaged copies behind. They go first, so
        // that the new hub finds the files of its own case and no copy is left over to satisfy the
        // checks.
        for (const auto& f : FileMan::getDataFolder().findChildFiles (juce::File::findFiles, false))
            ASSERT_TRUE (f.deleteFile());
        for (const auto& [file, content] : c.files)
            ASSERT_TRUE (SafeFileWriter::writeBlock (file, content));

        // A new hub for each case stands for a new start of the program, made after the damaged
        // files are written.
        MidiCntrState hub;
        EXPECT_EQ (hub.describeUnreadCaches(), c.told);

        // What the box said is what the quit does.
        EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
        for (const auto& [file, content] : c.files)
        {
            // The name is derived from the cache's own: "QJ7_Program Data.dat" gives "QJ7_Program
            // Data (damaged).dat".
            const auto kept = file.getSiblingFile (file.getFileNameWithoutExtension() + " (damaged).dat");
            // The expectation is taken from the message itself. In the case of the two caches cut
            // short, the shift pattern file has a copy named and the arpeggiator file has none, so
            // one copy is expected and the other must not appear.
            const bool namedKept = c.told.contains (kept.getFileName());
            EXPECT_EQ (kept.existsAsFile(), namedKept) << kept.getFileName();
            // The bytes found at the start have to survive in one place or the other: in the copy
            // when one was announced, otherwise in the untouched file. A copy that exists but lost
            // part of its content fails here.
            EXPECT_EQ (contentOf (namedKept ? kept : file), content) << file.getFileName() << ": kept whole";
        }
    }
}

// Two instances found the same damaged cache at start. The first to quit keeps it aside and writes
// its bank there; the second finds that file no longer the one it found damaged, and writes over it
// as over any cache: no good bank is kept aside as damaged.
TEST_F (DataFolderCaches, ACacheAnotherInstanceWroteSinceItWasFoundDamagedIsNotKeptAside)
{
    // Both kinds of damage are run, as each leads to a copy being kept: a file with no bank in it,
    // and a readable bank with other bytes behind it.
    const struct
    {
        const char* what;
        juce::MemoryBlock content;
    } cases[] = {
        { "could not be read", testutil::text ("%noise, not a bank%") },
        { "bytes after its bank", withNoiseAfter (programBank()) },
    };
    const auto file = MidiCntrState::getProgramCacheFile();
    const auto kept = file.getSiblingFile ("QJ7_Program Data (damaged).dat");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (const auto& f : FileMan::getDataFolder().findChildFiles (juce::File::findFiles, false))
            ASSERT_TRUE (f.deleteFile());
        ASSERT_TRUE (SafeFileWriter::writeBlock (file, c.content));

        // Both are built before either one quits, so both find the same damaged file. Built after
        // the first quit, the second would meet a good bank and the test would show nothing.
        MidiCntrState first, second;
        // Each instance has to announce the copy on its own; otherwise the second would have had
        // no reason to keep the file aside, and its quit would prove nothing.
        ASSERT_TRUE (first.describeUnreadCaches().contains (kept.getFileName()));
        ASSERT_TRUE (second.describeUnreadCaches().contains (kept.getFileName()));

        EXPECT_TRUE (first.saveFilesForQuit().isEmpty());
        EXPECT_EQ (contentOf (kept), c.content) << "kept whole by the first";
        // The short noise text is far below this size, so in that case the file must have been
        // replaced. A missing file has size 0 and fails as well.
        EXPECT_GT (file.getSize(), 1000) << "the first instance's bank";

        // The second instance received a program meanwhile.
        const auto secondsBank = testutil::BankBuilder (objtype::program)
                                     .frame (1, testutil::BankBuilder::record ("Received", 300, 2))
                                     .emptyFrames (2, 8192)
                                     .build();
        // The link is copied before it is replaced. The new function holds that copy by value and
        // passes every other type on to it; calling the link through the hub instead would make it
        // call itself without end.
        const auto banks = second.rootLinks.getBankData;
        second.rootLinks.getBankData = [banks, secondsBank] (int type)
        { return type == objtype::program ? secondsBank : banks (type); };
        EXPECT_TRUE (second.saveFilesForQuit().isEmpty());
        // Together with the content check below, this covers both ways of going wrong: a further
        // copy would raise the count, and a copy written over the first would change its bytes.
        EXPECT_EQ (damagedCopies(), 1) << "the first instance's bank is no damaged file";
        EXPECT_EQ (contentOf (kept), c.content);
        EXPECT_EQ (contentOf (file), secondsBank) << "the second instance's bank is written there";
    }
}

// A folder where a cache belongs can not be read either. The box says it is a folder and that it is
// moved aside, with all it holds, before a bank is written in its place; where nothing writes that
// bank it stays. The quit does as the box said.
TEST_F (DataFolderCaches, AFolderWhereACacheBelongsIsToldAsAFolder)
{
    const auto folder = FileMan::getDataFolder().getFullPathName();
    const auto noise = testutil::text ("%noise, not a bank%");
    const auto programs = MidiCntrState::getProgramCacheFile();
    const auto songs = MidiCntrState::getSongCacheFile();
    const auto keyMaps = MidiCntrState::getKeyMapCacheFile();
    // The file inside each folder is the witness: its text shows later whether the folder was
    // moved, or left, with its contents.
    for (const auto& f : { programs, songs })
    {
        ASSERT_TRUE (f.createDirectory().wasOk());
        ASSERT_TRUE (f.getChildFile ("inside.txt").replaceWithText ("kept"));
    }
    // An ordinary damaged file beside the folders makes the paragraph speak of both, so its
    // closing sentence has to cover the file kept whole and the folder moved aside.
    ASSERT_TRUE (SafeFileWriter::writeBlock (keyMaps, noise));

    MidiCntrState hub;
    EXPECT_EQ (
        hub.describeUnreadCaches(),
        "These bank cache files in " + folder +
            " could not be read:\n\n"
            "    QJ7_KeyMap_Data.dat, kept as \"QJ7_KeyMap_Data (damaged).dat\"\n"
            "    QJ7_Program Data.dat, a folder, moved aside as \"QJ7_Program Data (damaged).dat\"\n"
            "Their banks start from the factory banks the program carries: receive them from the "
            "instrument again (MIDI, then RECEIVE DATA). Before a bank is written in its place (at quit "
            "at the latest), the file is kept whole beside it, or the folder moved aside with all it "
            "holds, under the name shown.\n\n"
            "    QJ7_Song_Data.dat, a folder\n"
            "Their banks start empty, and RECEIVE DATA does not bring them: these stay as they are, and "
            "are named here at each start.");

    EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
    // The moved folder carries the name a file's copy would have, ending in .dat, and is still a
    // folder: the witness is read from inside it.
    EXPECT_EQ (programs.getSiblingFile ("QJ7_Program Data (damaged).dat")
                   .getChildFile ("inside.txt")
                   .loadFileAsString(),
               "kept")
        << "moved aside with all it holds";
    // existsAsFile is false for a folder, so this holds only when the folder has made way for a
    // written file.
    EXPECT_TRUE (programs.existsAsFile()) << "the bank written in its place";
    EXPECT_EQ (contentOf (keyMaps.getSiblingFile ("QJ7_KeyMap_Data (damaged).dat")), noise);
    EXPECT_EQ (songs.getChildFile ("inside.txt").loadFileAsString(), "kept") << "stays as it is";

    // Alone, a folder is told so without a word of files.
    for (const auto& f : FileMan::getDataFolder().findChildFiles (juce::File::findFilesAndDirectories, false))
        ASSERT_TRUE (f.deleteRecursively());
    ASSERT_TRUE (programs.createDirectory().wasOk());
    MidiCntrState alone;
    // Only the closing sentence is compared, as that is where the wording changes when no file is
    // listed beside the folder. The full text is printed if the check fails.
    EXPECT_TRUE (alone.describeUnreadCaches().endsWith ("Before a bank is written in its place (at quit at "
                                                        "the latest), the folder is moved aside with all it "
                                                        "holds, under the name shown."))
        << alone.describeUnreadCaches();
}
} // namespace
