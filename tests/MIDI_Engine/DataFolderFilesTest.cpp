#include "HubTestSupport.h"
#include "MIDI_Engine/SafeFileWriter.h"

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

TEST_F (DataFolderFiles, TenCachesAreWrittenInOrderAndEmptyBanksLeaveNoFile)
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
    EXPECT_FALSE (MidiCntrState::getKeyMapCacheFile().exists());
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
} // namespace
