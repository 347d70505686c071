/*
 * Checks how the hub reads, repairs, changes and saves its settings list, kept in one file as text
 * entries between the marks ^| and |^. Creating a MidiCntrState loads the file, so a test first
 * writes the file it wants, then creates a hub and looks at its entries. In memory the list has 87
 * entries whatever the file held, and changes reach the disk only through a save. Entries 10 to 18
 * form the timing block and entry 42 holds a channel number; both are checked during the load.
 */
#include "HubTestSupport.h"

namespace
{
using Settings = DataFolderTest;

// Builds entries 0 to 54: nine in the literal, then 9 to 46, 47 and 48 to 54. With four mark
// characters each, 55 entries take 220 characters and their contents 70, which gives the 290 bytes
// expected of the file.
juce::String defaultFileText()
{
    juce::String text = "^|1.0.0 - 0 0 0|^^|-1|^^|-1|^^|-1|^^|100|^^|0|^^||^^||^^|1|^";
    for (int i = 9; i <= 46; ++i)
        text << "^|0|^";
    text << "^|1|^";
    for (int i = 48; i <= 54; ++i)
        text << "^|0|^";
    return text;
}

// Reads from the disk and not from a hub, so a test can tell what was saved from what is only in
// memory.
juce::StringArray fileEntries (const juce::File& f)
{
    return MidiCntrState::splitSettings (f.loadFileAsString());
}

TEST_F (Settings, FirstStartWritesTheExactDefaultFile)
{
    MidiCntrState hub;
    const auto file = dataFile ("vexaipqj7.dat");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 290);
    EXPECT_EQ (file.loadFileAsString(), defaultFileText());

    // In memory: 55 settings + 32 spare entries, entry 42 mended, the timing block brought up to date.
    EXPECT_EQ (hub.getNumSettings(), 87);
    EXPECT_EQ (hub.getSetting (42), "1");
    // The new file holds 0 here, which is not the mark 333, so the load puts a fresh timing block
    // in memory. The file keeps its 0 until saveSettings runs.
    EXPECT_EQ (hub.getSetting (10), "333");
    EXPECT_EQ (hub.getSetting (17), "402");
    EXPECT_EQ (hub.getCurrentChannel(), 0);

    ASSERT_TRUE (hub.saveSettings());
    const auto saved = fileEntries (file);
    ASSERT_EQ (saved.size(), 87);
    for (int i = 55; i < 87; ++i)
        EXPECT_EQ (saved[i], "0") << i;
    EXPECT_EQ (saved[10], "333");
}

TEST_F (Settings, SaveAfterTheFileWasDeletedWritesTheListInMemory)
{
    MidiCntrState hub;
    hub.setSetting (6, "1100");
    hub.setSetting (7, "800");
    dataFile ("vexaipqj7.dat").deleteFile();
    // The folder goes as well, so the save has to create it again before it can write.
    dataFile ("vexaipqj7.dat").getParentDirectory().deleteRecursively();
    // Mode 1 saves the list in memory; it must not fall back to the defaults because the file is
    // gone.
    hub.loadOrSaveSettings (1);
    const auto saved = fileEntries (dataFile ("vexaipqj7.dat"));
    ASSERT_EQ (saved.size(), 87);
    EXPECT_EQ (saved[6], "1100");
    EXPECT_EQ (saved[7], "800");
}

TEST_F (Settings, ShortOrDamagedFilesGiveTheDefaults)
{
    // Two complete entries are still too few and bring the defaults, while the four entries used
    // in the padding test are accepted as a list.
    const juce::String files[] = {
        "",           // empty
        "^|1|",       // fewer than 6 characters
        "^|a|^^|b|^", // two entries only
        "garbage without marks at all",
        "^|unterminated entry ^|and another",
    };
    for (const auto& text : files)
    {
        SCOPED_TRACE (text);
        dataFile ("vexaipqj7.dat").getParentDirectory().createDirectory();
        dataFile ("vexaipqj7.dat").replaceWithText (text);
        MidiCntrState hub;
        EXPECT_EQ (hub.getNumSettings(), 87);
        EXPECT_EQ (hub.getSetting (0), "1.0.0 - 0 0 0");
        EXPECT_EQ (hub.getSetting (4), "100");
        EXPECT_EQ (hub.getSetting (47), "1");
        EXPECT_EQ (dataFile ("vexaipqj7.dat").loadFileAsString(), text) << "the load does not write back";
    }
}

TEST_F (Settings, BinaryGarbageIsReadWithoutHarm)
{
    const std::vector<juce::uint8> files[] = {
        { '^', '|', 'a', '|', '^', 0x00, '^', '|', 'b', '|', '^', '^', '|', 'c', '|', '^' },
        { '^', '|', 0xC3, 0x28, '|', '^', '^', '|', 0xFF, '|', '^', '^', '|', 0x80, '|', '^' },
        { 0xFF, 0xFE, '^', 0, '|', 0, 'x' }, // a UTF-16 mark with an odd length
        { 0xEF, 0xBB, 0xBF, '^', '|', '5', '|', '^' },
    };
    for (const auto& content : files)
    {
        ASSERT_TRUE (
            MidiCntrState::replaceFileWithData (testutil::bytes (content), MidiCntrState::getSettingsFile()));
        MidiCntrState hub;
        // The checks name only what must hold however the bytes are decoded: the full length and a
        // valid channel entry.
        EXPECT_EQ (hub.getNumSettings(), 87);
        EXPECT_EQ (hub.getSetting (42), "1");
    }
}

TEST_F (Settings, ShortListIsPaddedAndLongListCut)
{
    dataFile ("x").getParentDirectory().createDirectory();
    // Four entries, the second empty. Entry 4 would be 100 by default, so the 0 expected there
    // shows that a short list is filled up and not merged with the defaults.
    dataFile ("vexaipqj7.dat").replaceWithText ("^|v|^^||^^|3|^^|x|^");
    {
        MidiCntrState hub;
        EXPECT_EQ (hub.getSetting (0), "v");
        EXPECT_EQ (hub.getSetting (1), "") << "an empty entry keeps its place";
        EXPECT_EQ (hub.getSetting (2), "3");
        EXPECT_EQ (hub.getSetting (4), "0") << "padded with 0, not with the defaults";
        EXPECT_EQ (hub.getNumSettings(), 87);
    }
    juce::StringArray many;
    for (int i = 0; i < 100; ++i)
        many.add ("e" + juce::String (i));
    dataFile ("vexaipqj7.dat").replaceWithText (MidiCntrState::joinSettings (many));
    MidiCntrState hub;
    // Of the 100 entries 0 to 54 are kept. Entry 55 is the first of the 32 spare ones, so it reads
    // 0 and not e55.
    EXPECT_EQ (hub.getSetting (54), "e54");
    EXPECT_EQ (hub.getSetting (55), "0");
    EXPECT_EQ (hub.getNumSettings(), 87);
}

TEST_F (Settings, SplitAndJoinAreInverse)
{
    // Contents that touch the marks are the hard cases: "end|" is written as ^|end||^ and must not
    // lose its last character. A list with one empty entry must also stay different from an empty
    // list.
    const juce::StringArray lists[] = {
        { "1.0.0 - 0 0 0", "", "x y", "^start", "end|", "line\r\nbreak" },
        { "" },
        {},
    };
    for (const auto& list : lists)
        EXPECT_EQ (MidiCntrState::splitSettings (MidiCntrState::joinSettings (list)), list);

    // Text before the first start mark and after the last end mark is ignored.
    EXPECT_EQ (MidiCntrState::splitSettings ("junk^|a|^tail^|b|^junk"), (juce::StringArray{ "a", "b" }));
}

TEST_F (Settings, ChannelEntryIsMendedAtStart)
{
    // Valid numbers are 1 to 16, and anything else becomes 1. The number is read from the front of
    // the text, so "7xyz" counts as 7 and stays as written.
    const std::pair<const char*, const char*> cases[] = {
        { "0", "1" }, { "17", "1" },  { "abc", "1" },     { "-3", "1" },
        { "5", "5" }, { "16", "16" }, { "7xyz", "7xyz" },
    };
    for (const auto& [stored, expected] : cases)
    {
        juce::StringArray list;
        for (int i = 0; i < 55; ++i)
            list.add ("0");
        list.set (42, stored);
        dataFile ("x").getParentDirectory().createDirectory();
        dataFile ("vexaipqj7.dat").replaceWithText (MidiCntrState::joinSettings (list));
        MidiCntrState hub;
        EXPECT_EQ (hub.getSetting (42), expected) << stored;
        EXPECT_EQ (hub.getCurrentChannel(), 0) << stored;
    }
}

TEST_F (Settings, TimingBlockIsKeptOnlyWhenMarked)
{
    // Lays out the block: the mark in entry 10, six delays in 11 to 16 (22, 24 up to 32), the
    // preset in 17 and the seventh delay in 18, after the preset.
    const auto writeWithTimingBlock = [this] (const char* mark)
    {
        juce::StringArray list;
        for (int i = 0; i < 55; ++i)
            list.add ("0");
        list.set (10, mark);
        for (int i = 11; i <= 16; ++i)
            list.set (i, juce::String (i * 2));
        list.set (17, "401");
        list.set (18, "9");
        dataFile ("x").getParentDirectory().createDirectory();
        dataFile ("vexaipqj7.dat").replaceWithText (MidiCntrState::joinSettings (list));
    };

    writeWithTimingBlock ("333");
    {
        MidiCntrState hub;
        EXPECT_EQ (hub.getSetting (17), "401");
        EXPECT_EQ (hub.getTimingTable(), (juce::Array<int>{ 22, 24, 26, 28, 30, 32, 9 }));
        // The preset 401 stays in its entry, but the load does not make it the active mode; with
        // mode 0 the delays of the table apply. Indexes outside 0 to 6 give 0.
        EXPECT_EQ (hub.getTimingMode(), 0);
        EXPECT_EQ (hub.getTimingDelay (1), 24);
        EXPECT_EQ (hub.getTimingDelay (6), 9);
        EXPECT_EQ (hub.getTimingDelay (7), 0);
        EXPECT_EQ (hub.getTimingDelay (-1), 0);
    }

    writeWithTimingBlock ("332");
    MidiCntrState hub;
    juce::StringArray block;
    for (int i = 10; i <= 18; ++i)
        block.add (hub.getSetting (i));
    // With a wrong mark nothing of the block survives: the delays become 0 and the preset 402, and
    // the right mark is set.
    EXPECT_EQ (block, (juce::StringArray{ "333", "0", "0", "0", "0", "0", "0", "402", "0" }));
    EXPECT_EQ (hub.getTimingTable(), (juce::Array<int>{ 0, 0, 0, 0, 0, 0, 0 }));
}

TEST_F (Settings, TimingSetterWritesItsEntries)
{
    MidiCntrState hub;
    // Entry 13 is the third delay (13 - 11 = 2), hence 3, while the seventh goes to entry 18
    // behind the preset. The table is stored even though mode 401 makes the delays read as 0.
    hub.setTimingTable (401, { 1, 2, 3, 4, 5, 6, 7 });
    EXPECT_EQ (hub.getTimingMode(), 401);
    EXPECT_EQ (hub.getTimingDelay (2), 0) << "a preset of 100 or more means no delay";
    EXPECT_EQ (hub.getSetting (13), "3");
    EXPECT_EQ (hub.getSetting (17), "401");
    EXPECT_EQ (hub.getSetting (18), "7");
    hub.setTimingTable (0, { 1, 2, 3, 4, 5, 6, 7 });
    EXPECT_EQ (hub.getTimingDelay (2), 3);
}

TEST_F (Settings, OtherModesAndIndexesDoNothing)
{
    MidiCntrState hub;
    const auto before = dataFile ("vexaipqj7.dat").loadFileAsString();
    // Changes memory only, so a save by either of the next two calls would show up as a different
    // file.
    hub.setSetting (5, "changed");
    hub.loadOrSaveSettings (2);
    hub.loadOrSaveSettings (-1);
    EXPECT_EQ (dataFile ("vexaipqj7.dat").loadFileAsString(), before);
    // Indexes run from 0 to 86. Outside that range a write is refused, a read gives an empty text
    // and a number reads as 0.
    EXPECT_FALSE (hub.setSetting (87, "x"));
    EXPECT_FALSE (hub.setSetting (-1, "x"));
    EXPECT_EQ (hub.getSetting (87), "");
    EXPECT_EQ (hub.getSettingInt (1000), 0);
}

TEST_F (Settings, ReadingTheSettingsFileTreatsShortTextAsMissing)
{
    const auto f = dataFile ("vexaipqj7.dat");
    EXPECT_EQ (MidiCntrState::readSettingsText (f), "");
    f.getParentDirectory().createDirectory();
    // Five characters are one too few and give the same empty result as a missing file; six are
    // returned unchanged.
    f.replaceWithText ("12345");
    EXPECT_EQ (MidiCntrState::readSettingsText (f), "");
    f.replaceWithText ("123456");
    EXPECT_EQ (MidiCntrState::readSettingsText (f), "123456");
}

TEST_F (Settings, WrittenTextUsesCrLfAndNoByteOrderMark)
{
    const auto f = dataFile ("t.txt");
    // The lone \n must become \r\n while the existing \r\n must not gain a second \r. The last
    // character takes two bytes in UTF-8, 0xC3 0xA9.
    ASSERT_TRUE (MidiCntrState::writeSettingsText (f, juce::String::fromUTF8 ("a\nb\r\nc\xc3\xa9")));
    juce::MemoryBlock data;
    f.loadFileAsData (data);
    EXPECT_EQ (testutil::toVector (data),
               (std::vector<juce::uint8>{ 'a', '\r', '\n', 'b', '\r', '\n', 'c', 0xC3, 0xA9 }));
}
} // namespace
