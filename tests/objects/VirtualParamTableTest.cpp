/*
 * Feeds hand-made binary sections to VirtualParamTable and checks the lists, rows and texts that
 * come out. Name sections fill a program list and three chain lists; an assignment section fills
 * rows that hold a subsystem, a parameter id, a value and a source. A row's parameter name is
 * looked up by id in those lists, so it follows whichever sections were parsed last. The later
 * tests cover damaged sections and the encoding back to bytes.
 */
#include "objects/VirtualParamTable.h"

#include "support/ProgramRecordBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::bytes;
using testutil::ParamNameEntry;

namespace
{
juce::MemoryBlock join (juce::MemoryBlock a, const juce::MemoryBlock& b)
{
    a.append (b.getData(), b.getSize());
    return a;
}

// One name entry in full: head 01 02, count 00 01, then id 00 00 00 1c (28), second value 00 22
// (34), text length 00 08 and eight characters. That makes 4 + 8 + 8 = 20 bytes; a block of 19
// bytes is taken as empty.
juce::MemoryBlock wetDrySection()
{
    auto section = bytes ({ 0x01, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1c, 0x00, 0x22, 0x00, 0x08 });
    section.append (" Wet/Dry", 8);
    return section;
}

// Head 3 and the row count go before the rows, four bytes to a row, so sixteen bytes give a count
// of 4. The count has one byte here, which limits a list to 255 rows.
juce::MemoryBlock rowsSection (std::initializer_list<int> rowBytes)
{
    auto section = bytes ({ 0, 3, 0, (int) rowBytes.size() / 4 });
    section.append (bytes (rowBytes).getData(), rowBytes.size());
    return section;
}
} // namespace

TEST (VirtualParamTable, ParsesTheWetDrySection)
{
    VirtualParamTable table;
    // Put in the program list beforehand to show that parsing a chain section leaves that list
    // alone.
    table.programList.names.set (5, "stale");
    table.parseFxParamNamesA (wetDrySection());

    EXPECT_EQ (table.fxListA.count, 1);
    EXPECT_EQ (table.fxListA.head, 0x0102);
    EXPECT_EQ (table.fxListA.ids[0], 28);
    EXPECT_EQ (table.fxListA.secondValues[0], 34);
    EXPECT_EQ (table.fxListA.names[0], " Wet/Dry");
    EXPECT_EQ (table.fxListA.names.size(), 39);
    for (int j = 1; j < 39; ++j)
        EXPECT_EQ (table.fxListA.names[j], "") << j;
    EXPECT_EQ (table.programList.names[5], "stale");
}

TEST (VirtualParamTable, SecondValuesAndNamePrefixes)
{
    struct Case
    {
        int second;
        juce::MemoryBlock name;
        int expectedSecond;
        juce::String expectedName;
    };
    // A second value of 128 or 0xffff becomes -1 while 127 stays. In names, a first byte of 5 or
    // 14 is dropped but 15 is kept, a closing zero goes, and 0xc8 and 0xe9 vanish at the start as
    // well as in the middle, which leaves HiX.
    const std::vector<Case> cases{
        { 0xffff, join (testutil::text ("Reverb Amount"), bytes ({ 0 })), -1, "Reverb Amount" },
        { 128, join (bytes ({ 5 }), testutil::text ("Reverb")), -1, "Reverb" },
        { 127, join (bytes ({ 14 }), testutil::text ("Level")), 127, "Level" },
        { 0, join (bytes ({ 15 }), testutil::text ("Gain")), 0, juce::String::charToString (15) + "Gain" },
        { 3, join (join (bytes ({ 0xc8 }), testutil::text ("Hi")), bytes ({ 0xe9, 'X' })), 3, "HiX" },
    };
    VirtualParamTable table;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expectedName);
        // Pad the section to at least 20 bytes with a second entry.
        table.parseProgramParamNames (testutil::paramNameSection (
            { ParamNameEntry (7, c.second, c.name), ParamNameEntry (8, 0, "Padding entry") }));
        ASSERT_EQ (table.programList.count, 2);
        EXPECT_EQ (table.programList.secondValues[0], c.expectedSecond);
        EXPECT_EQ (table.programList.names[0], c.expectedName);
        EXPECT_EQ (table.programList.names[1], "Padding entry");
    }
}

TEST (VirtualParamTable, RowTexts)
{
    VirtualParamTable table;
    // Each row is subsystem, id, value and source, read as signed bytes. The first gives 1, 69, 0
    // and 83; in the second, 0xff gives -1 for both value and source.
    table.parseAssignments (rowsSection ({ 0x01, 0x45, 0x00, 0x53, //
                                           0x0c, 0x10, 0xff, 0xff, //
                                           0x0d, 0x40, 0x7f, 0x7f, //
                                           0xff, 0x80, 0x05, 0x00 }));
    ASSERT_EQ (table.rowCount, 4);
    EXPECT_EQ (table.rowHead, 3);

    EXPECT_EQ (table.getRowSubsystemName (0), "Synth");
    EXPECT_EQ (table.rowParamIds[0], 69);
    EXPECT_EQ (table.getRowValue (0), 0);
    EXPECT_EQ (table.rowSources[0], 83);
    EXPECT_EQ (table.getRowSourceName (0), "SWITCH 9");
    EXPECT_EQ (table.getRowValueText (0), "0");

    EXPECT_EQ (table.getRowSubsystemName (1), "Layer Insert 8");
    EXPECT_EQ (table.getRowValue (1), -1);
    EXPECT_EQ (table.getRowValueText (1), "---");
    EXPECT_EQ (table.getRowSourceName (1), "NONE");

    EXPECT_EQ (table.getRowSubsystemName (2), "");
    EXPECT_EQ (table.getRowSourceName (2), "SW.PEDAL 1a"); // source 127 takes its id's name
    EXPECT_EQ (table.getRowValueText (2), "127");

    EXPECT_EQ (table.getRowSubsystemName (3), "");
    EXPECT_EQ (table.getRowParamIdAsSourceName (3), "NONE"); // id 0x80 reads -128
    EXPECT_EQ (table.getRowSourceName (3), "CONTROLLER #0");

    // Row indexes past the arrays read 0.
    EXPECT_EQ (table.getRowValue (1000), 0);
    EXPECT_EQ (table.getRowValue (-1), 0);
}

TEST (VirtualParamTable, NameTables)
{
    // A number without a name of its own falls back to a numbered text, as 3 and 127 do with
    // CONTROLLER # and 200 does with CC#; -5 gives NONE. The knobs do not run in order: 72 is KNOB
    // 3 and 73 is KNOB 2.
    const std::vector<std::pair<int, juce::String>> sources{
        { 0, "CONTROLLER #0" },   { 127, "CONTROLLER #127" }, { 128, "Description" }, { 200, "CC# 200" },
        { -5, "NONE" },           { 71, "KNOB 1" },           { 72, "KNOB 3" },       { 73, "KNOB 2" },
        { 66, "SW.PEDAL 1b/2a" }, { 94, "SWITCH 15" },        { 1, "MOD WHEEL" },     { 3, "CONTROLLER #3" },
    };
    for (const auto& [number, text] : sources)
        EXPECT_EQ (VirtualParamTable::getControlSourceName (number), text) << number;

    EXPECT_EQ (VirtualParamTable::getFxSlotName (0), "Global");
    EXPECT_EQ (VirtualParamTable::getFxSlotName (4), "Prg Insert");
    EXPECT_EQ (VirtualParamTable::getFxSlotName (12), "Layer Insert 8");
    EXPECT_EQ (VirtualParamTable::getFxSlotName (13), "");
    EXPECT_EQ (VirtualParamTable::getFxSlotName (-1), "");
}

TEST (VirtualParamTable, LookupOrderIsProgramThenTheThreeChains)
{
    VirtualParamTable table;
    // Neighbouring lists share an id: 28 is in the program list and chain A, 29 in A and B, 30 in
    // B and C. The name that comes back therefore tells which list was searched first.
    table.parseProgramParamNames (
        testutil::paramNameSection ({ { 28, 0, "Program 28" }, { 40, 0, "Program 40" } }));
    table.parseFxParamNamesA (
        testutil::paramNameSection ({ { 28, 0, "Chain A 28" }, { 29, 0, "Chain A 29" } }));
    table.parseFxParamNamesB (
        testutil::paramNameSection ({ { 29, 0, "Chain B 29" }, { 30, 0, "Chain B 30" } }));
    table.parseFxParamNamesC (
        testutil::paramNameSection ({ { 30, 0, "Chain C 30" }, { 31, 0, "Chain C 31" } }));
    table.parseAssignments (
        rowsSection ({ 1, 28, 0, 71, 2, 29, 0, 72, 3, 30, 0, 73, 4, 31, 0, 79, 1, 99, 0, 78 }));

    EXPECT_EQ (table.getRowParamName (0), "Program 28");
    EXPECT_EQ (table.getRowParamName (1), "Chain A 29");
    EXPECT_EQ (table.getRowParamName (2), "Chain B 30");
    EXPECT_EQ (table.getRowParamName (3), "Chain C 31");
    EXPECT_EQ (table.getRowParamName (4), "");

    // A 19-byte block empties the program list: names now come from the chains alone.
    table.parseProgramParamNames (juce::MemoryBlock (19, true));
    EXPECT_EQ (table.programList.count, 0);
    // The rows were not parsed again, so the name is found anew from the lists as they now stand.
    EXPECT_EQ (table.getRowParamName (0), "Chain A 28");

    // Parsing the second chain's section leaves the third chain's names.
    table.parseFxParamNamesB (testutil::paramNameSection ({ { 50, 0, "New B 50" }, { 51, 0, "New B 51" } }));
    EXPECT_EQ (table.fxListC.names[1], "Chain C 31");
    EXPECT_EQ (table.getRowParamName (2), "Chain C 30");

    // Without rows no row has a name.
    table.parseAssignments (bytes ({ 0, 3, 0 }));
    // Three bytes are fewer than the four-byte head, and the rows held before are dropped as well.
    EXPECT_EQ (table.rowCount, 0);
    EXPECT_EQ (table.getRowParamName (0), "");
}

TEST (VirtualParamTable, TruncatedSectionsCountOnlyWhatTheyHold)
{
    VirtualParamTable table;
    table.parseProgramParamNames (
        testutil::paramNameSection ({ { 1, 0, "One" }, { 2, 0, "Two" }, { 3, 0, "Three" } }));
    ASSERT_EQ (table.programList.count, 3);

    // The head claims 200 entries; the second entry runs past the block.
    auto section = testutil::paramNameSection ({ { 9, 0, "Only entry" }, { 10, 0, "Cut off here" } });
    section.setSize (section.getSize() - 3);
    // Low byte of the count, which now exceeds the entries that fit; the parser has to stop at the
    // end of the block.
    section[3] = (char) 200;
    table.parseProgramParamNames (section);
    EXPECT_EQ (table.programList.count, 1);
    EXPECT_EQ (table.programList.names[0], "Only entry");
    // Two and Three from the parse before must not remain behind the shorter list.
    EXPECT_EQ (table.programList.names[1], "");
    EXPECT_EQ (table.programList.names[2], "");
    EXPECT_TRUE (table.isIdOutsideProgramList (2));

    // More entries than 39 lengthen the lists; rows beyond the block are not counted.
    std::vector<ParamNameEntry> many;
    for (int k = 0; k < 45; ++k)
        many.emplace_back (k, k, "P" + juce::String (k));
    table.parseFxParamNamesC (testutil::paramNameSection (many));
    EXPECT_EQ (table.fxListC.count, 45);
    EXPECT_EQ (table.fxListC.names[44], "P44");
    EXPECT_EQ (table.fxListC.ids[44], 44);

    // The count says 65535, but the six bytes after the head hold one row of four; the last two
    // are left over.
    table.parseAssignments (bytes ({ 0, 3, 0xff, 0xff, 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ (table.rowCount, 1);
    EXPECT_EQ (table.rowSources[0], 4);
}

TEST (VirtualParamTable, EncodesSections)
{
    VirtualParamTable table;
    EXPECT_EQ (testutil::toVector (table.encodeAssignments()), (std::vector<juce::uint8>{ 0, 3, 0, 0 }));
    EXPECT_EQ (table.rowHead, 3);

    table.parseAssignments (rowsSection ({ 1, 69, 0, 83, 2, 28, 255, 255 }));
    EXPECT_EQ (table.encodeAssignments(), rowsSection ({ 1, 69, 0, 83, 2, 28, 255, 255 }));

    table.parseProgramParamNames (wetDrySection());
    EXPECT_EQ (table.encodeProgramParamNames(), wetDrySection());

    // Encoding cuts the name to 127 characters, and does so in the table too, not just in the
    // output, which has 4 + 8 + 127 bytes.
    table.programList.names.set (0, juce::String::repeatedString ("n", 200));
    const auto encoded = table.encodeProgramParamNames();
    EXPECT_EQ (encoded.getSize(), 4u + 8u + 127u);
    EXPECT_EQ (table.programList.names[0].length(), 127);
    EXPECT_TRUE (table.isProgramEntry (0));
    EXPECT_FALSE (table.isProgramEntry (1));
    // Ids and sources count as assigned while a row uses them: 28 is in the second row, 83 in the
    // first and 27 in neither.
    EXPECT_FALSE (table.isParamIdUnassigned (28));
    EXPECT_TRUE (table.isParamIdUnassigned (27));
    EXPECT_FALSE (table.isSourceUnassigned (83));
    EXPECT_EQ (table.getRowValueTextAlt (1), "-1");
}
