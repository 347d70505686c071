#include "HubTestSupport.h"
#include "MIDI_Engine/DamagedFile.h"
#include "MIDI_Engine/SafeFileWriter.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjectTypes.h"
#include "support/BankBuilder.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using DataFolderFiles = DataFolderTest;
using Bytes = std::vector<juce::uint8>;

Bytes fileBytes (const juce::File& f)
{
    juce::MemoryBlock data;
    f.loadFileAsData (data);
    return testutil::toVector (data);
}

juce::MemoryBlock joined (const juce::MemoryBlock& first, const juce::MemoryBlock& second)
{
    auto both = first;
    both.append (second.getData(), second.getSize());
    return both;
}

TEST_F (DataFolderFiles, FilesLieInTheDataFolder)
{
    const std::pair<juce::File, const char*> cases[] = {
        { MidiCntrState::getProgramCacheFile(), "QJ7_Program Data.dat" },
        { MidiCntrState::getMultiCacheFile(), "QJ7_Multi Data.dat" },
        { MidiCntrState::getFxChainCacheFile(), "QJ7_FX Chain Data.dat" },
        { MidiCntrState::getMultiInfoCacheFile(), "QJ7_Multi Info Data.dat" },
        { MidiCntrState::getKeyMapCacheFile(), "QJ7_KeyMap_Data.dat" },
        { MidiCntrState::getPatIntCacheFile(), "QJ7_Pat_Int_Data.dat" },
        { MidiCntrState::getPatShiftCacheFile(), "QJ7_Pat_Shift_Data.dat" },
        { MidiCntrState::getPatVelCacheFile(), "QJ7_Pat_Vel_Data.dat" },
        { MidiCntrState::getSongCacheFile(), "QJ7_Song_Data.dat" },
        { MidiCntrState::getAlgCacheFile(), "QJ7_Alg Data.dat" },
        { MidiCntrState::getFavoritesFile(), "Favorites.dat" },
        { MidiCntrState::getDrumPadSettingsFile(), "drumpad.settings" },
        { MidiCntrState::getSettingsFile(), "vexaipqj7.dat" },
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ (file, dataFile (name)) << name;
}

TEST_F (DataFolderFiles, FavouritesKeepTheirByteLayout)
{
    MidiCntrState hub;
    hub.loadFavorites();
    EXPECT_FALSE (MidiCntrState::getFavoritesFile().exists()) << "loading creates nothing";
    ASSERT_EQ (hub.getFavoritesBlock().getSize(), 96u);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (hub.getFavoriteNumber (i), 0);

    ASSERT_TRUE (hub.setFavorite (0, 0, 300));
    ASSERT_TRUE (hub.setFavorite (31, 1, 5));
    ASSERT_TRUE (hub.saveFavorites());

    const auto data = fileBytes (MidiCntrState::getFavoritesFile());
    ASSERT_EQ (data.size(), 96u);
    EXPECT_EQ (Bytes (data.begin(), data.begin() + 3), (Bytes{ 0, 1, 44 }));
    EXPECT_EQ (Bytes (data.begin() + 93, data.end()), (Bytes{ 1, 0, 5 }));

    MidiCntrState other;
    other.loadFavorites();
    EXPECT_EQ (other.getFavoriteKind (31), 1);
    EXPECT_EQ (other.getFavoriteNumber (31), 5);
    EXPECT_EQ (other.getFavoriteNumber (0), 300);

    EXPECT_FALSE (hub.setFavorite (32, 0, 1));
    EXPECT_FALSE (hub.setFavorite (-1, 0, 1));
    EXPECT_FALSE (hub.setFavorite (0, 0, 65536));
    EXPECT_EQ (hub.getFavoriteNumber (32), 0);
}

TEST_F (DataFolderFiles, FavouritesFileOfAnyOtherSizeIsBroughtToNinetySixBytes)
{
    for (size_t size : { (size_t) 1, (size_t) 4, (size_t) 95, (size_t) 97, (size_t) 300 })
    {
        SCOPED_TRACE ((int) size);
        Bytes content (size, 0);
        for (size_t i = 0; i < size; ++i)
            content[i] = (juce::uint8) (i + 1);
        ASSERT_TRUE (SafeFileWriter::writeBytes (MidiCntrState::getFavoritesFile(), content.data(), size));

        MidiCntrState hub;
        hub.loadFavorites();
        const auto& block = hub.getFavoritesBlock();
        ASSERT_EQ (block.getSize(), 96u);
        const auto kept = juce::jmin (size, (size_t) 96);
        EXPECT_EQ (Bytes (static_cast<const juce::uint8*> (block.getData()),
                          static_cast<const juce::uint8*> (block.getData()) + kept),
                   Bytes (content.begin(), content.begin() + (long) kept));
        for (size_t i = kept; i < 96; ++i)
            EXPECT_EQ (static_cast<const juce::uint8*> (block.getData())[i], 0);
        EXPECT_EQ (hub.getFavoriteNumber (31), size >= 96 ? 95 * 256 + 96 : (size == 95 ? 95 * 256 : 0));

        ASSERT_TRUE (hub.setFavorite (2, 1, 7));
        ASSERT_TRUE (hub.saveFavorites()) << "the save works again";
        EXPECT_EQ (MidiCntrState::getFavoritesFile().getSize(), 96);
    }
}

TEST_F (DataFolderFiles, EmptyBlockDeletesTheFileAndCreatesNone)
{
    const auto f = dataFile ("drumpad.settings");
    EXPECT_TRUE (MidiCntrState::replaceFileWithData (testutil::bytes ({ 1, 2, 3 }), f));
    EXPECT_EQ (fileBytes (f), (Bytes{ 1, 2, 3 }));
    EXPECT_TRUE (MidiCntrState::replaceFileWithData ({}, f));
    EXPECT_FALSE (f.exists());
    EXPECT_TRUE (MidiCntrState::replaceFileWithData ({}, f));
    EXPECT_FALSE (f.exists());
    EXPECT_EQ (MidiCntrState::loadFileData (f).getSize(), 0u);
}

TEST_F (DataFolderFiles, ASettingsFileLargerThanAnyItHoldsReadsAsEmpty)
{
    const auto f = dataFile ("Favorites.dat");
    juce::MemoryBlock big ((size_t) MidiCntrState::maxSettingsFileSize + 1, true);
    ASSERT_TRUE (MidiCntrState::replaceFileWithData (big, f));
    EXPECT_EQ (MidiCntrState::loadFileData (f).getSize(), 0u);
    big.setSize ((size_t) MidiCntrState::maxSettingsFileSize);
    ASSERT_TRUE (MidiCntrState::replaceFileWithData (big, f));
    EXPECT_EQ (MidiCntrState::loadFileData (f).getSize(), big.getSize());
}

TEST_F (DataFolderFiles, DrumPadBlockIsWrittenAndReadByteForByte)
{
    MidiCntrState hub;
    hub.getDrumPadBlock().append ("Set A", 5);
    hub.getDrumPadBlock().setSize (2000, true);
    ASSERT_TRUE (hub.saveDrumPadSettings());
    EXPECT_EQ (MidiCntrState::getDrumPadSettingsFile().getSize(), 2000);

    MidiCntrState other;
    other.loadDrumPadSettings();
    EXPECT_EQ (other.getDrumPadBlock(), hub.getDrumPadBlock());
}

TEST_F (DataFolderFiles, TenCachesAreWrittenInOrderAndAnEmptyBankDeletesNoFile)
{
    MidiCntrState hub;
    std::vector<int> asked;
    hub.rootLinks.getBankData = [&asked] (int type)
    {
        asked.push_back (type);
        return type == 133 ? juce::MemoryBlock() : testutil::bytes ({ type & 0xFF, 0x2A });
    };
    dataFile ("x").getParentDirectory().createDirectory();
    MidiCntrState::getKeyMapCacheFile().replaceWithText ("old key maps");

    EXPECT_TRUE (hub.saveObjectCaches());
    EXPECT_EQ (asked, (std::vector<int>{ 138, 155, 156, 160, 133, 103, 163, 164, 112, 149 }));
    EXPECT_EQ (fileBytes (MidiCntrState::getProgramCacheFile()), (Bytes{ 138, 0x2A }));
    EXPECT_EQ (fileBytes (MidiCntrState::getAlgCacheFile()), (Bytes{ 149, 0x2A }));
    EXPECT_EQ (MidiCntrState::getKeyMapCacheFile().loadFileAsString(), "old key maps")
        << "a bank that holds nothing writes no file and deletes none";
    EXPECT_FALSE (dataFile ("QJ7_Arp_Data.dat").exists()) << "the arpeggiator cache is never written";
}

TEST_F (DataFolderFiles, ShutdownSavesSettingsThenCachesThenClosesThePorts)
{
    std::vector<juce::String> steps;
    {
        MidiCntrState hub;
        hub.rootLinks.getBankData = [&steps] (int type)
        {
            steps.push_back ("bank " + juce::String (type));
            return juce::MemoryBlock();
        };
        hub.setSetting (6, "1100");
        MidiCntrState::getSettingsFile().deleteFile();
        EXPECT_TRUE (hub.saveAllOnExit());
        EXPECT_TRUE (MidiCntrState::getSettingsFile().existsAsFile());
        ASSERT_NE (hub.getPortControl(), nullptr);
        EXPECT_FALSE (hub.getPortControl()->isInputOpen());
        EXPECT_FALSE (hub.getPortControl()->isOutputOpen());
    }
    ASSERT_EQ (steps.size(), 10u);
    EXPECT_EQ (steps.front(), "bank 138");
}

//==============================================================================
// Writes that fail part-way leave the previous file untouched and say so.
TEST_F (DataFolderFiles, FailedWritesKeepThePreviousFile)
{
    MidiCntrState hub;
    hub.rootLinks.getBankData = [] (int) { return testutil::bytes ({ 9, 9, 9, 9 }); };
    ASSERT_TRUE (hub.setFavorite (0, 0, 300));
    ASSERT_TRUE (hub.saveFavorites());
    ASSERT_TRUE (hub.saveObjectCaches());
    hub.getDrumPadBlock().append ("pads", 4);
    ASSERT_TRUE (hub.saveDrumPadSettings());

    const juce::File files[] = { MidiCntrState::getSettingsFile(), MidiCntrState::getFavoritesFile(),
                                 MidiCntrState::getProgramCacheFile(), MidiCntrState::getAlgCacheFile(),
                                 MidiCntrState::getDrumPadSettingsFile() };
    std::vector<Bytes> before;
    for (const auto& f : files)
        before.push_back (fileBytes (f));

    hub.setSetting (6, "1234");
    hub.setFavorite (1, 1, 5);
    hub.rootLinks.getBankData = [] (int) { return testutil::bytes ({ 1, 2, 3, 4, 5, 6 }); };
    hub.getDrumPadBlock().append ("more", 4);
    {
        testutil::FailingWrites failing;
        EXPECT_FALSE (hub.saveSettings());
        EXPECT_FALSE (hub.saveFavorites());
        EXPECT_FALSE (hub.saveObjectCaches());
        EXPECT_FALSE (hub.saveDrumPadSettings());
        EXPECT_FALSE (hub.saveAllOnExit());
        EXPECT_FALSE (SafeFileWriter::writeText (dataFile ("new.txt"), "text"));
    }

    for (size_t i = 0; i < std::size (files); ++i)
        EXPECT_EQ (fileBytes (files[i]), before[i]) << files[i].getFileName();
    EXPECT_FALSE (dataFile ("new.txt").exists());

    // Nothing but the files themselves (and the ports file written at start) is left in the folder.
    EXPECT_EQ (
        dataFile ("x").getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"),
        (int) std::size (files) + 9);
}

TEST_F (DataFolderFiles, WriterRefusesFoldersAndMissingPaths)
{
    const auto folder = dataFile ("folder");
    folder.createDirectory();
    EXPECT_FALSE (SafeFileWriter::writeBlock (folder, testutil::bytes ({ 1 })));
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_FALSE (SafeFileWriter::writeBlock (juce::File(), testutil::bytes ({ 1 })));

    // The parent folder is created on the first write, however deep.
    const auto deep = dataFile ("a/b/c.dat");
    EXPECT_TRUE (SafeFileWriter::writeBlock (deep, testutil::bytes ({ 7 })));
    EXPECT_EQ (fileBytes (deep), (Bytes{ 7 }));
}

// A data file the player made read-only (or private) keeps its permissions when the program writes it.
TEST_F (DataFolderFiles, AFileWrittenAgainKeepsItsPermissions)
{
    const auto file = dataFile ("vexaipqj7.dat");
    for (const mode_t mode : { 0444u, 0400u, 0640u, 0600u, 0664u })
    {
        SCOPED_TRACE (mode);
        ASSERT_TRUE (SafeFileWriter::writeText (file, "old"));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0);
        MidiCntrState hub;
        ASSERT_TRUE (hub.saveSettings());
        struct stat written = {};
        ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &written), 0);
        EXPECT_EQ (written.st_mode & 07777, mode);
        EXPECT_TRUE (MidiCntrState::readSettingsText (file).startsWith ("^|")) << "written";
        ::chmod (file.getFullPathName().toRawUTF8(), 0600);
    }
}

// The free name beside a file: the name itself, else the first numbered one with a blank before the
// number; a numbered name taken goes on from its number.
TEST_F (DataFolderFiles, AFreeNameIsNumberedAfterABlank)
{
    const auto name = [this] (const char* n) { return dataFile (n); };
    const struct
    {
        const char* wanted;
        std::vector<const char*> taken;
        const char* free;
    } cases[] = {
        { "Library (another instance).qj7_arrlib", {}, "Library (another instance).qj7_arrlib" },
        { "Library (another instance).qj7_arrlib",
          { "Library (another instance).qj7_arrlib" },
          "Library (another instance) (2).qj7_arrlib" },
        { "Favorites (damaged).dat",
          { "Favorites (damaged).dat", "Favorites (damaged) (2).dat" },
          "Favorites (damaged) (3).dat" },
        { "Favorites (damaged) (2).dat", { "Favorites (damaged) (2).dat" }, "Favorites (damaged) (3).dat" },
        { "Notes (1999).txt", { "Notes (1999).txt" }, "Notes (2000).txt" },
        { "Plain.dat", { "Plain.dat" }, "Plain (2).dat" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.wanted);
        for (const auto* taken : c.taken)
            ASSERT_TRUE (SafeFileWriter::writeText (name (taken), "taken"));
        EXPECT_EQ (DamagedFile::freeName (name (c.wanted)), name (c.free));
        for (const auto* taken : c.taken)
            name (taken).deleteFile();
    }
}

// A settings or ports file that could not be read is kept aside only while it is still the file
// found: one another instance wrote in its place since is written over as any such file.
TEST_F (DataFolderFiles, ASettingsOrPortsFileAnotherInstanceWroteSinceIsNotKeptAside)
{
    for (const bool ports : { false, true })
    {
        SCOPED_TRACE (ports ? "ports file" : "settings file");
        const auto file = ports ? dataFile ("qj7ports.dat") : dataFile ("vexaipqj7.dat");
        const auto kept = ports ? dataFile ("qj7ports (damaged).dat") : dataFile ("vexaipqj7 (damaged).dat");
        file.deleteFile(); // the ports file is written at every start
        ASSERT_TRUE (file.createDirectory().wasOk()) << "a folder in its place: it could not be read";
        std::optional<testutil::FailingWrites> failing;
        if (ports) // the ports file is written at start: that write fails, and the folder stays
            failing.emplace();
        MidiCntrState hub;
        failing.reset();
        ASSERT_TRUE (file.isDirectory());

        // The other instance's own file, written in its place.
        ASSERT_TRUE (file.deleteRecursively());
        ASSERT_TRUE (SafeFileWriter::writeText (file, "the other instance's"));
        EXPECT_TRUE (ports ? hub.writePortsFile() : hub.saveSettings());
        EXPECT_FALSE (kept.exists()) << "another instance's file is no damaged one";
        EXPECT_NE (file.loadFileAsString(), "the other instance's");
        file.deleteFile();
    }
}

// A file where the data folder belongs: every file there fails, and what the player reads gives that
// cause, word for word. A data folder that is a folder (or missing) gives none.
TEST_F (DataFolderFiles, AFileInTheDataFoldersPlaceIsTheCauseThePlayerReads)
{
    const auto folder = FileMan::getDataFolder();
    EXPECT_TRUE (FileMan::describeDataFolderBlocked().isEmpty()) << "missing: made at the first write";
    ASSERT_TRUE (folder.createDirectory().wasOk());
    EXPECT_TRUE (FileMan::describeDataFolderBlocked().isEmpty());
    EXPECT_TRUE (FileMan::dataFolderBlockedCause().isEmpty());
    EXPECT_EQ (MidiCntrState::describeUnsavedFavorite(),
               "The favourite could not be kept: Favorites.dat in " + folder.getFullPathName() +
                   " could not be written. The slot shows it, and the favourites are written again when the "
                   "next one is stored and when the program quits or the plug-in's window closes.");

    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.replaceWithText ("a file"));
    const auto path = folder.getFullPathName();
    EXPECT_EQ (FileMan::describeDataFolderBlocked(),
               path + " is a file, not a folder: the program keeps its settings, ports, favourites, library, "
                      "preset bank and bank caches in a folder of that name, so it can read none of them and "
                      "write none. Until that file is moved or renamed, the program starts with its defaults "
                      "and the factory banks each time, and nothing is saved.");
    MidiCntrState hub;
    ASSERT_TRUE (hub.setFavorite (0, 0, 12));
    EXPECT_FALSE (hub.saveFavorites());
    EXPECT_EQ (
        MidiCntrState::describeUnsavedFavorite(),
        "The favourite could not be kept: Favorites.dat could not be written, because " + path +
            " is a file, not a folder (move or rename that file). The slot shows it, and the favourites "
            "are written again when the next one is stored and when the program quits or the plug-in's "
            "window closes.");
    const auto notWritten = hub.saveFilesForQuit();
    EXPECT_TRUE (notWritten.contains ("vexaipqj7.dat (the settings)")) << notWritten.joinIntoString ("\n");
    EXPECT_TRUE (notWritten.contains ("Favorites.dat (the favourites)")) << notWritten.joinIntoString ("\n");
    EXPECT_EQ (folder.loadFileAsString(), "a file") << "left as it is";
}

//==============================================================================
// A file that could not be read is kept, whole, before anything is written in its place.
TEST_F (DataFolderFiles, ADamagedFileIsKeptUnderAFreeNameAndComesBackWhenTheWriteFails)
{
    const auto file = dataFile ("Favorites.dat");
    const auto keep = dataFile ("Favorites (damaged).dat");
    const auto second = dataFile ("Favorites (damaged) (2).dat");
    const auto writeNew = [&file] { return SafeFileWriter::writeBlock (file, testutil::bytes ({ 7, 7 })); };
    EXPECT_EQ (DamagedFile::keepName (file), keep);

    // Written: the damaged bytes lie beside the new file.
    ASSERT_TRUE (SafeFileWriter::writeBlock (file, testutil::bytes ({ 1, 2, 3 })));
    auto outcome = DamagedFile::writeOver (file, DamagedFile::keepName (file), writeNew);
    EXPECT_TRUE (outcome.written);
    EXPECT_EQ (outcome.keptAs, keep);
    EXPECT_EQ (fileBytes (keep), (Bytes{ 1, 2, 3 }));
    EXPECT_EQ (fileBytes (file), (Bytes{ 7, 7 }));

    // An earlier copy is never overwritten: the next free name takes the new one.
    EXPECT_EQ (DamagedFile::keepName (file), second);
    ASSERT_TRUE (SafeFileWriter::writeBlock (file, testutil::bytes ({ 4 })));
    outcome = DamagedFile::writeOver (file, keep, writeNew);
    EXPECT_EQ (outcome.keptAs, second);
    EXPECT_EQ (fileBytes (keep), (Bytes{ 1, 2, 3 }));
    EXPECT_EQ (fileBytes (second), (Bytes{ 4 }));

    // A write that fails leaves the damaged file under its own name, and no copy.
    ASSERT_TRUE (SafeFileWriter::writeBlock (file, testutil::bytes ({ 5, 5, 5 })));
    {
        testutil::FailingWrites failing;
        outcome = DamagedFile::writeOver (file, DamagedFile::keepName (file), writeNew);
    }
    EXPECT_FALSE (outcome.written);
    EXPECT_EQ (outcome.strandedAt, juce::File());
    EXPECT_EQ (fileBytes (file), (Bytes{ 5, 5, 5 }));
    EXPECT_FALSE (dataFile ("Favorites (damaged) (3).dat").exists());

    // Nothing in its place: nothing is moved, the write runs as it would.
    file.deleteFile();
    outcome = DamagedFile::writeOver (file, DamagedFile::keepName (file), writeNew);
    EXPECT_TRUE (outcome.written);
    EXPECT_EQ (outcome.keptAs, juce::File());

    // A folder in its place is moved aside like a file, with what it holds; a write that fails
    // puts it back.
    const auto third = dataFile ("Favorites (damaged) (3).dat");
    file.deleteFile();
    ASSERT_TRUE (file.createDirectory().wasOk());
    ASSERT_TRUE (file.getChildFile ("inside.txt").replaceWithText ("kept"));
    {
        testutil::FailingWrites failing;
        outcome = DamagedFile::writeOver (file, DamagedFile::keepName (file), writeNew);
    }
    EXPECT_FALSE (outcome.written);
    EXPECT_TRUE (file.isDirectory()) << "back under its own name";
    EXPECT_FALSE (third.exists());

    outcome = DamagedFile::writeOver (file, DamagedFile::keepName (file), writeNew);
    EXPECT_TRUE (outcome.written);
    EXPECT_EQ (outcome.keptAs, third);
    EXPECT_TRUE (third.isDirectory());
    EXPECT_EQ (third.getChildFile ("inside.txt").loadFileAsString(), "kept");
    EXPECT_EQ (fileBytes (file), (Bytes{ 7, 7 }));

    // What the player is told until then names a folder as a folder.
    const juce::String writtenThere ("favourites are written there");
    EXPECT_EQ (DamagedFile::describeUntilWritten (writtenThere, third, keep),
               "The folder stays as it is; if favourites are written there, the folder is first moved aside "
               "as Favorites (damaged).dat.");
    EXPECT_EQ (DamagedFile::describeUntilWritten (writtenThere, file, keep),
               "The file stays as it is; if favourites are written there, the whole file is first kept as "
               "Favorites (damaged).dat.");
}

// What this process has read so far, as the kernel counts it (every read call, whoever made it).
juce::int64 bytesReadSoFar()
{
    juce::StringArray lines;
    lines.addLines (juce::File ("/proc/self/io").loadFileAsString());
    for (const auto& line : lines)
        if (line.startsWith ("rchar:"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    return -1;
}

// A file far larger than any data file in a data file's place (anything can be put there) is known
// again by its first bytes, its size and its time, read a piece at a time: it is never loaded whole.
// The file is sparse, so it takes no disk.
TEST_F (DataFolderFiles, AHugeFileInADataFilesPlaceIsKnownAgainWithoutBeingReadWhole)
{
    constexpr juce::int64 hugeSize = (juce::int64) 1024 * 1024 * 1024 + 1;
    static_assert (hugeSize > 8 * DamagedFile::hashedBytesAtMost);
    const auto file = dataFile ("QJ7_Program Data.dat");
    const juce::Time foundAt (2020, 0, 1, 12, 0);
    const auto putHugeFile = [&]
    {
        EXPECT_TRUE (SafeFileWriter::writeBlock (file, testutil::text ("not a bank")));
        EXPECT_EQ (truncate (file.getFullPathName().toRawUTF8(), hugeSize), 0);
        EXPECT_TRUE (file.setLastModificationTime (foundAt));
    };
    putHugeFile();
    ASSERT_EQ (file.getSize(), hugeSize);

    const auto before = bytesReadSoFar();
    ASSERT_GE (before, 0) << "the kernel's read count";
    const auto found = DamagedFile::look (file);
    EXPECT_TRUE (DamagedFile::stillAsFound (file, found));
    EXPECT_LE (bytesReadSoFar() - before, 2 * DamagedFile::hashedBytesAtMost + 1024 * 1024)
        << "read whole (it was looked at twice)";
    EXPECT_EQ (found.size, hugeSize);
    EXPECT_FALSE (DamagedFile::heldWhenFound (testutil::text ("not a bank"), found));

    // Each change is still told; the time is put back after the ones that leave it as it was.
    struct Change
    {
        const char* what;
        std::function<void()> make;
        bool timeKept;
    };
    const Change changes[] = {
        { "a byte among the first",
          [&]
          {
              juce::FileOutputStream out (file);
              out.setPosition (4);
              out.writeByte ('A');
              out.flush();
          },
          true },
        { "one byte more",
          [&] { EXPECT_EQ (truncate (file.getFullPathName().toRawUTF8(), hugeSize + 1), 0); }, true },
        { "the same bytes written again later",
          [&] { file.setLastModificationTime (foundAt + juce::RelativeTime::minutes (1)); }, false },
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.what);
        putHugeFile();
        const auto asFound = DamagedFile::look (file);
        change.make();
        if (change.timeKept)
            file.setLastModificationTime (foundAt);
        EXPECT_FALSE (DamagedFile::stillAsFound (file, asFound));
    }
    file.deleteFile();

    // A file of a data file's size is still known by all its bytes, as the bank written over it.
    const auto bank = testutil::text ("a bank's bytes");
    ASSERT_TRUE (SafeFileWriter::writeBlock (file, bank));
    const auto small = DamagedFile::look (file);
    EXPECT_TRUE (DamagedFile::heldWhenFound (bank, small));
    EXPECT_FALSE (DamagedFile::heldWhenFound (testutil::text ("a bank's bytez"), small));
}

// The caches the hub could not read at start: named for the player, kept beside the bank written
// over them at the next save, once. A missing cache and one cut short are no such thing.
TEST_F (DataFolderFiles, CachesThatCouldNotBeReadAreNamedAndKeptBesideTheBanksWrittenOverThem)
{
    const auto whole = testutil::BankBuilder (138)
                           .frame (1, testutil::BankBuilder::record ("Grand", 300, 1))
                           .frame (2, testutil::BankBuilder::record ("Strings", 300, 2))
                           .build();
    struct Case
    {
        juce::File file;
        juce::MemoryBlock content;
        bool unread;
        bool folder = false; // a folder, holding one file, stands in the cache's place
    };
    const Case cases[] = {
        { MidiCntrState::getProgramCacheFile(), testutil::text ("%noise, not a bank%"), true },
        { MidiCntrState::getMultiCacheFile(), testutil::bytes ({ 0x3C }), true },
        { MidiCntrState::getFxChainCacheFile(), {}, true },
        { MidiCntrState::getKeyMapCacheFile(), {}, false }, // missing: the first start
        { MidiCntrState::getPatIntCacheFile(), {}, true, true },
    };
    for (const auto& c : cases)
    {
        if (c.folder)
            ASSERT_TRUE (c.file.createDirectory().wasOk() &&
                         c.file.getChildFile ("inside.txt").replaceWithText ("kept"));
        else if (c.unread)
            ASSERT_TRUE (SafeFileWriter::writeBytes (c.file, c.content.getData(), c.content.getSize()));
    }
    // A program cache cut to half elsewhere would be read: shown by the bank-loading tests.

    MidiCntrState hub;
    const auto unread = hub.getUnreadCacheFiles();
    const auto told = hub.describeUnreadCaches();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        EXPECT_EQ (unread.contains (c.file), c.unread);
        EXPECT_EQ (told.contains (c.file.getFileName()), c.unread);
    }
    EXPECT_EQ (unread.size(), 4);
    EXPECT_TRUE (told.contains (FileMan::getDataFolder().getFullPathName()));
    EXPECT_TRUE (told.contains ("RECEIVE DATA"));

    ASSERT_TRUE (hub.saveObjectCaches());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        const auto kept = c.file.getSiblingFile (c.file.getFileNameWithoutExtension() + " (damaged).dat");
        if (c.folder)
            EXPECT_EQ (kept.getChildFile ("inside.txt").loadFileAsString(), "kept") << "moved aside whole";
        else
            EXPECT_EQ (kept.existsAsFile(), c.unread);
        if (c.unread && !c.folder)
            EXPECT_EQ (fileBytes (kept), testutil::toVector (c.content)) << "kept whole";
        EXPECT_TRUE (c.file.existsAsFile());
        EXPECT_GT (c.file.getSize(), 1000) << "the bank is written in its place";
    }
    EXPECT_TRUE (hub.getUnreadCacheFiles().isEmpty());

    // The next save writes the banks alone.
    ASSERT_TRUE (hub.saveObjectCaches());
    EXPECT_FALSE (dataFile ("QJ7_Program Data (damaged) (2).dat").exists());

    // A cache cut short is read for what it holds; it is no unread cache, but it is told, with the
    // first program missing, and kept whole before the bank is written over it.
    const juce::MemoryBlock half (whole.getData(), whole.getSize() / 2);
    ASSERT_TRUE (SafeFileWriter::writeBlock (MidiCntrState::getProgramCacheFile(), half));
    ASSERT_TRUE (dataFile ("QJ7_Program Data (damaged).dat").deleteFile());
    MidiCntrState next;
    EXPECT_TRUE (next.getUnreadCacheFiles().isEmpty());
    EXPECT_TRUE (next.describeUnreadCaches().contains (
        "    QJ7_Program Data.dat, cut short at program 2, kept as \"QJ7_Program Data (damaged).dat\""))
        << next.describeUnreadCaches();
    ASSERT_TRUE (next.saveObjectCaches());
    EXPECT_EQ (fileBytes (dataFile ("QJ7_Program Data (damaged).dat")), testutil::toVector (half));
    EXPECT_TRUE (next.describeUnreadCaches().isEmpty()) << "its bank written whole: nothing more to tell";
}

TEST_F (DataFolderFiles, ACacheThatCouldNotBeReadStaysInPlaceWhenTheBankCannotBeWritten)
{
    const auto noise = testutil::text ("%noise, not a bank%");
    const auto program = MidiCntrState::getProgramCacheFile();
    ASSERT_TRUE (SafeFileWriter::writeBlock (program, noise));
    // A song cache the program can not read is written back as it is while nothing is received:
    // no copy is made of it.
    const auto songs = MidiCntrState::getSongCacheFile();
    ASSERT_TRUE (SafeFileWriter::writeBlock (songs, testutil::text ("no song frame here")));

    MidiCntrState hub;
    ASSERT_EQ (hub.getUnreadCacheFiles().size(), 2);
    juce::StringArray notWritten;
    {
        testutil::FailingWrites failing;
        EXPECT_FALSE (hub.saveObjectCaches (&notWritten));
    }
    EXPECT_TRUE (notWritten.contains ("QJ7_Program Data.dat (a bank cache)"));
    EXPECT_EQ (fileBytes (program), testutil::toVector (noise)) << "back under its own name";
    EXPECT_FALSE (dataFile ("QJ7_Program Data (damaged).dat").exists());
    EXPECT_EQ (hub.getUnreadCacheFiles().size(), 2) << "kept for the next save";

    ASSERT_TRUE (hub.saveObjectCaches());
    EXPECT_EQ (fileBytes (dataFile ("QJ7_Program Data (damaged).dat")), testutil::toVector (noise));
    EXPECT_EQ (fileBytes (songs), testutil::toVector (testutil::text ("no song frame here")));
    EXPECT_FALSE (dataFile ("QJ7_Song_Data (damaged).dat").exists());
}

// A favourites file larger than any the program writes still holds its favourites in its first
// bytes: they are read, and the player is told that the file is kept whole before the first store
// writes the favourites alone, as every data file holding bytes after its end is. One that can not be
// read at all shows empty slots, and is said.
TEST_F (DataFolderFiles, FavouritesAreReadFromTheFirstBytesAndAFileHoldingMoreIsKeptAside)
{
    Bytes content (3 * 1024 * 1024, 0x5A);
    const Bytes entries{ 0, 0x04, 0xD2, 1, 0, 9 };
    std::copy (entries.begin(), entries.end(), content.begin());
    std::fill (content.begin() + 6, content.begin() + 96, 0);
    ASSERT_TRUE (
        SafeFileWriter::writeBytes (MidiCntrState::getFavoritesFile(), content.data(), content.size()));

    MidiCntrState hub;
    hub.loadFavorites();
    EXPECT_EQ (hub.getFavoriteKind (0), 0);
    EXPECT_EQ (hub.getFavoriteNumber (0), 1234);
    EXPECT_EQ (hub.getFavoriteKind (1), 1);
    EXPECT_EQ (hub.getFavoriteNumber (1), 9);
    EXPECT_TRUE (hub.favoritesFileHoldsMore());
    EXPECT_EQ (hub.takeFavoritesReadNotice(),
               "Favorites.dat in " + FileMan::getDataFolder().getFullPathName() +
                   " holds other bytes after the favourites in its first 96 bytes, which the program does "
                   "not read. The "
                   "favourites were read; before a favourite is stored, the whole file is kept beside it as "
                   "Favorites (damaged).dat.");
    EXPECT_TRUE (hub.takeFavoritesReadNotice().isEmpty()) << "said once";

    // The first store keeps the whole file aside and writes the favourites alone; nothing more after.
    ASSERT_TRUE (hub.setFavorite (5, 0, 300));
    EXPECT_TRUE (hub.saveFavorites());
    const auto kept = dataFile ("Favorites (damaged).dat");
    juce::MemoryBlock keptBytes;
    ASSERT_TRUE (kept.loadFileAsData (keptBytes));
    EXPECT_EQ (keptBytes, juce::MemoryBlock (content.data(), content.size())) << "kept whole";
    EXPECT_EQ (MidiCntrState::getFavoritesFile().getSize(), 96);
    ASSERT_TRUE (hub.setFavorite (6, 0, 301));
    EXPECT_TRUE (hub.saveFavorites());
    EXPECT_EQ (
        FileMan::getDataFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*(damaged)*"),
        1)
        << "kept once";
    MidiCntrState after;
    after.loadFavorites();
    EXPECT_EQ (after.getFavoriteNumber (0), 1234);
    EXPECT_EQ (after.getFavoriteNumber (6), 301);
    EXPECT_FALSE (after.favoritesFileHoldsMore());
    EXPECT_TRUE (after.takeFavoritesReadNotice().isEmpty()) << "the favourites alone: nothing to say";
    ASSERT_TRUE (kept.deleteFile());

    // A folder in its place can not be read: the slots show empty, the player is told once.
    MidiCntrState::getFavoritesFile().deleteFile();
    ASSERT_TRUE (MidiCntrState::getFavoritesFile().createDirectory().wasOk());
    MidiCntrState other;
    other.loadFavorites();
    EXPECT_EQ (other.getFavoriteNumber (0), 0);
    const auto notice = other.takeFavoritesReadNotice();
    EXPECT_TRUE (notice.contains ("Favorites.dat")) << notice;
    EXPECT_TRUE (
        notice.endsWith ("is a folder, not a file, so every favourite slot shows empty. Before a "
                         "favourite is stored, the folder is moved aside as Favorites (damaged).dat."))
        << notice;
    EXPECT_TRUE (other.takeFavoritesReadNotice().isEmpty()) << "said once";

    // The first favourite stored moves the folder aside, whole, and writes the file in its place.
    ASSERT_TRUE (MidiCntrState::getFavoritesFile().getChildFile ("inside.txt").replaceWithText ("kept"));
    ASSERT_TRUE (other.setFavorite (2, 0, 77));
    EXPECT_TRUE (other.saveFavorites());
    EXPECT_EQ (dataFile ("Favorites (damaged).dat").getChildFile ("inside.txt").loadFileAsString(), "kept");
    MidiCntrState next;
    next.loadFavorites();
    EXPECT_EQ (next.getFavoriteNumber (2), 77);
    EXPECT_TRUE (next.takeFavoritesReadNotice().isEmpty());
}

// Two instances over one data folder store favourites, each in the favourites it read. A save puts
// this instance's stored slots over the favourites another instance saved since this one read or
// wrote the file: neither loses a favourite, and the one stored last in a slot is the slot's. Where
// both found the file holding more, it is kept aside once, by the first to store: the second finds
// another instance's favourites there, no damaged file.
TEST_F (DataFolderFiles, FavouritesAnotherInstanceSavedSinceThisOneReadThemAreNotWrittenOver)
{
    const auto file = MidiCntrState::getFavoritesFile();
    const auto damagedCopies = []
    {
        return FileMan::getDataFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories,
                                                               "*(damaged)*");
    };
    Bytes holdingMore (200, 0);
    holdingMore[2] = 9; // slot 0: program 9
    const struct
    {
        const char* what;
        Bytes before; // none: no file
    } cases[] = {
        { "no file before", {} },
        { "a file of 96 bytes", Bytes (96, 0) },
        { "a file holding more", holdingMore },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (const auto& f : FileMan::getDataFolder().findChildFiles (juce::File::findFiles, false))
            ASSERT_TRUE (f.deleteFile());
        if (!c.before.empty())
            ASSERT_TRUE (SafeFileWriter::writeBytes (file, c.before.data(), c.before.size()));

        MidiCntrState first, second;
        first.loadFavorites();
        second.loadFavorites();
        ASSERT_TRUE (first.setFavorite (1, 0, 300));
        ASSERT_TRUE (first.saveFavorites());
        ASSERT_TRUE (second.setFavorite (2, 1, 5));
        ASSERT_TRUE (second.saveFavorites());
        ASSERT_TRUE (first.setFavorite (3, 0, 7));
        ASSERT_TRUE (first.setFavorite (2, 0, 0)); // emptied here, after the other stored it
        ASSERT_TRUE (first.saveFavorites());
        ASSERT_TRUE (second.setFavorite (4, 0, 8));
        ASSERT_TRUE (second.saveFavorites());

        EXPECT_EQ (file.getSize(), 96);
        EXPECT_EQ (damagedCopies(), c.before.size() > 96 ? 1 : 0) << "kept once, whole";
        MidiCntrState reader;
        reader.loadFavorites();
        const int expected[][2] = {
            { 0, c.before.size() > 96 ? 9 : 0 }, { 0, 300 }, { 0, 0 }, { 0, 7 }, { 0, 8 }
        };
        for (int slot = 0; slot < (int) std::size (expected); ++slot)
        {
            SCOPED_TRACE (slot);
            EXPECT_EQ (reader.getFavoriteKind (slot), expected[slot][0]);
            EXPECT_EQ (reader.getFavoriteNumber (slot), expected[slot][1]);
            EXPECT_EQ (second.getFavoriteNumber (slot), expected[slot][1]) << "what the writer shows";
        }
        EXPECT_FALSE (first.hasUnsavedFavorites());
        EXPECT_FALSE (second.hasUnsavedFavorites());
    }
}

// At quit the hub names each of its files that could not be written; favourites a failed write
// left unwritten are tried again then.
TEST_F (DataFolderFiles, TheQuitNamesEachFileThatCouldNotBeWritten)
{
    MidiCntrState hub;
    hub.loadFavorites();
    {
        testutil::FailingWrites failing;
        ASSERT_TRUE (hub.setFavorite (3, 0, 77));
        EXPECT_FALSE (hub.saveFavorites());
        EXPECT_TRUE (hub.hasUnsavedFavorites());
        hub.loadFavorites();
        EXPECT_EQ (hub.getFavoriteNumber (3), 77) << "a read does not bring the file's old entry back";

        const auto lines = hub.saveFilesForQuit();
        EXPECT_EQ (lines[0], "vexaipqj7.dat (the settings)");
        EXPECT_TRUE (lines.contains ("QJ7_Program Data.dat (a bank cache)"));
        EXPECT_TRUE (lines.contains ("QJ7_Pat_Vel_Data.dat (a bank cache)"));
        EXPECT_FALSE (lines.contains ("QJ7_Song_Data.dat (a bank cache)")) << "an empty bank writes no file";
        EXPECT_EQ (lines[lines.size() - 1], "Favorites.dat (the favourites)");
    }
    EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
    EXPECT_FALSE (hub.hasUnsavedFavorites());
    MidiCntrState next;
    next.loadFavorites();
    EXPECT_EQ (next.getFavoriteNumber (3), 77);
}
//==============================================================================
// The settings and the ports file: one the program could not read is kept aside, whole, before
// anything is written in its place; one it read, however damaged, falls back without a copy.
TEST_F (DataFolderFiles, ASettingsOrPortsFileThatCouldNotBeReadIsKeptAsideBeforeItIsWrittenOver)
{
    const auto settingsText = MidiCntrState::joinSettings ({ "1.0.0 - 0 0 0", "-1", "-1" });
    const struct Road
    {
        const char* what;
        std::function<void (const juce::File&)> make;
        juce::int64 keptSize; // the size the kept file has; -1: nothing kept, -2: a folder is kept
        bool readByRoot = false;
    } roads[] = {
        { "a folder in its place",
          [] (const juce::File& f)
          {
              ASSERT_TRUE (f.createDirectory().wasOk());
              ASSERT_TRUE (f.getChildFile ("inside.txt").replaceWithText ("kept"));
          },
          -2 },
        { "a sparse file one byte larger than the reader takes",
          [] (const juce::File& f)
          {
              ASSERT_TRUE (f.create().wasOk());
              std::error_code error;
              std::filesystem::resize_file (f.getFullPathName().toStdString(),
                                            (std::uintmax_t) MidiCntrState::maxSettingsFileSize + 1, error);
              ASSERT_FALSE (error) << error.message();
          },
          MidiCntrState::maxSettingsFileSize + 1 },
        // Read anyway where the tests run as root: then this road is not taken.
        { "a file without read permission",
          [&settingsText] (const juce::File& f)
          {
              ASSERT_TRUE (SafeFileWriter::writeText (f, settingsText));
              ASSERT_EQ (::chmod (f.getFullPathName().toRawUTF8(), 0), 0);
          },
          (juce::int64) settingsText.length(), true },
        // Damaged but read: the defaults (no port) stand in for what is missing, without a copy.
        { "a damaged file", [] (const juce::File& f) { ASSERT_TRUE (SafeFileWriter::writeText (f, "x")); },
          -1 },
    };
    for (const bool ports : { false, true })
        for (const auto& road : roads)
        {
            SCOPED_TRACE (juce::String (ports ? "ports file, " : "settings file, ") + road.what);
            if (road.readByRoot && ::geteuid() == 0)
                continue;
            const auto file = ports ? dataFile ("qj7ports.dat") : dataFile ("vexaipqj7.dat");
            const auto kept =
                ports ? dataFile ("qj7ports (damaged).dat") : dataFile ("vexaipqj7 (damaged).dat");
            file.getParentDirectory().createDirectory();
            file.deleteRecursively(); // the ports file is written at every start
            road.make (file);

            {
                MidiCntrState hub;
                if (ports) // the ports file is written at start: no port chosen
                    EXPECT_EQ (fileBytes (file), portsFile ("NONE", "NONE"));
                else // the settings file is written at quit
                    EXPECT_FALSE (kept.exists()) << "nothing moves before the settings are written";
                hub.setSetting (MidiCntrState::latencyPresetEntry, "403");
                EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
            }

            if (road.keptSize == -1)
                EXPECT_FALSE (kept.exists());
            else if (road.keptSize == -2)
                EXPECT_EQ (kept.getChildFile ("inside.txt").loadFileAsString(), "kept")
                    << "moved aside whole";
            else
                EXPECT_EQ (kept.getSize(), road.keptSize) << "kept whole";

            // The file written in its place is read at the next start; nothing more is kept.
            {
                MidiCntrState next;
                EXPECT_EQ (next.getSetting (MidiCntrState::latencyPresetEntry), "403");
                EXPECT_TRUE (next.saveFilesForQuit().isEmpty());
            }
            EXPECT_TRUE (file.existsAsFile());
            EXPECT_FALSE (file.getSiblingFile (kept.getFileNameWithoutExtension() + " (2).dat").exists());
            kept.deleteRecursively();
            file.deleteFile();
            dataFile ("vexaipqj7.dat").deleteFile();
        }
}

// A cache with bytes after its bank is read for its bank; the bank alone is written in its place,
// the whole file first kept aside, once.
TEST_F (DataFolderFiles, ACacheWithBytesAfterItsBankIsWrittenAsItsBankTheFileKeptAsideOnce)
{
    // The caches the program writes are read back with nothing after them.
    {
        MidiCntrState first;
        ASSERT_TRUE (first.saveFilesForQuit().isEmpty());
    }
    {
        MidiCntrState second;
        ASSERT_TRUE (second.saveFilesForQuit().isEmpty());
    }
    const auto folder = FileMan::getDataFolder();
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*(damaged)*"), 0)
        << folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*(damaged)*")[0].getFileName();

    const auto programs = testutil::BankBuilder (objtype::program)
                              .frame (1, testutil::BankBuilder::record ("Grand", 300, 1))
                              .emptyFrames (2, 8192)
                              .build();
    const auto songs = testutil::BankBuilder (objtype::song)
                           .frame (1, testutil::BankBuilder::record ("Song One", 120, 3))
                           .emptyFrames (2, 8192)
                           .build();
    juce::MemoryBlock noise ((size_t) 3 << 20);
    juce::Random (11).fillBitsRandomly (noise.getData(), noise.getSize());
    const struct
    {
        juce::File file;
        juce::MemoryBlock bank;
        juce::MemoryBlock content;
    } cases[] = {
        { MidiCntrState::getProgramCacheFile(), programs, joined (programs, noise) },
        // Noise where the bank's end belongs: the end is written again.
        { MidiCntrState::getSongCacheFile(), songs,
          joined (juce::MemoryBlock (songs.getData(), songs.getSize() - 10), noise) },
    };
    for (const auto& c : cases)
        ASSERT_TRUE (SafeFileWriter::writeBlock (c.file, c.content));

    {
        MidiCntrState hub;
        EXPECT_EQ (hub.getProgramBank().getProgramName (1, 0).trimEnd(), "Grand");
        EXPECT_TRUE (hub.getUnreadCacheFiles().isEmpty()) << "their banks were read";
        EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.file.getFileName());
            EXPECT_EQ (fileBytes (c.file), testutil::toVector (c.bank)) << "the bank alone";
            EXPECT_EQ (
                fileBytes (c.file.getSiblingFile (c.file.getFileNameWithoutExtension() + " (damaged).dat")),
                testutil::toVector (c.content))
                << "the whole file kept";
        }
        EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
    }
    {
        MidiCntrState next;
        EXPECT_TRUE (next.saveFilesForQuit().isEmpty());
    }
    for (const auto& c : cases)
        EXPECT_EQ (fileBytes (c.file), testutil::toVector (c.bank)) << c.file.getFileName();
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*(damaged)*"), 2)
        << "each file is kept once";
}

// An empty song cache could not be read: the start-up box names it, and it stays as it is, as the
// box says. Were a song bank ever written over it, it would first be kept beside that bank.
TEST_F (DataFolderFiles, AnEmptySongCacheStaysAsTheBoxSaysUntilABankIsWrittenThereThenIsKeptBesideIt)
{
    const auto songs = MidiCntrState::getSongCacheFile();
    const auto kept = dataFile ("QJ7_Song_Data (damaged).dat");
    ASSERT_TRUE (songs.getParentDirectory().createDirectory().wasOk() && songs.create().wasOk());

    MidiCntrState hub;
    EXPECT_EQ (hub.describeUnreadCaches(),
               "These bank cache files in " + FileMan::getDataFolder().getFullPathName() +
                   " could not be read:\n\n    QJ7_Song_Data.dat\nTheir banks start empty, and RECEIVE DATA "
                   "does not bring them: these stay as they are, and are named here at each start.");
    EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
    EXPECT_TRUE (songs.existsAsFile()) << "no bank was written over it";
    EXPECT_EQ (songs.getSize(), 0);
    EXPECT_FALSE (kept.exists());

    // Songs received: their bank is written, the empty file first kept beside it.
    const auto received = testutil::BankBuilder (objtype::song)
                              .frame (1, testutil::BankBuilder::record ("Song One", 120, 3))
                              .emptyFrames (2, 8192)
                              .build();
    const auto banks = hub.rootLinks.getBankData;
    hub.rootLinks.getBankData = [banks, received] (int type)
    { return type == objtype::song ? received : banks (type); };
    EXPECT_TRUE (hub.saveFilesForQuit().isEmpty());
    EXPECT_EQ (fileBytes (songs), testutil::toVector (received));
    EXPECT_TRUE (kept.existsAsFile());
    EXPECT_EQ (kept.getSize(), 0);
    EXPECT_TRUE (hub.getUnreadCacheFiles().isEmpty());
}
} // namespace
