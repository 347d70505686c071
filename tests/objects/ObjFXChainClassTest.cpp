/*
 * Checks how effect chain records are located, split into units, listed by category and read for
 * parameter names and links, using records assembled in memory. The fixture loads them into the
 * object's own bank, and the readers then take a chain number. Unit indexing leaves its result in
 * public members such as unitCount and paramSectionStart, which describe the chain indexed last,
 * so a test indexes a chain just before looking at them. Failing input is expected to give -1, 0,
 * blanks or an empty list.
 */
#include "objects/ObjFXChainClass.h"

#include "support/BankBuilder.h"
#include "support/ProgramRecordBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::FxChainRecordBuilder;
using testutil::ParamNameEntry;

namespace
{
// A hand-written section of 20 bytes, all words big-endian: head 0x0102, count 1, a zero word, id
// 28, second value 34, name length 8, then the eight name characters. The leading space belongs to
// the name and is counted in its length.
juce::MemoryBlock wetDrySection()
{
    auto section =
        testutil::bytes ({ 0x01, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1c, 0x00, 0x22, 0x00, 0x08 });
    section.append (" Wet/Dry", 8);
    return section;
}

struct FxChainFixture : public ::testing::Test
{
    ObjFXChainClass chains;

    // Records are numbered from 1 in list order, so chain 0 stays absent. A second call replaces
    // the earlier bank content.
    void load (const std::vector<juce::MemoryBlock>& records)
    {
        testutil::loadBank (chains.bank, ObjFXChainClass::typeCode, records);
    }
};
} // namespace

TEST (ObjFXChainCodeTable, IsGeneratedFromTheCodeList)
{
    const auto& table = ObjFXChainClass::getFxCodeTableData();
    // Four characters for each id from 0 to 1500: 1501 * 4 = 6004.
    ASSERT_EQ (table.getSize(), 6004u);
    int coded = 0;
    for (int id = 0; id <= 1500; ++id)
        if (ObjFXChainClass::getFxCode (id) != "    ")
            ++coded;
    EXPECT_EQ (coded, 211);

    // Ids without a code, and ids just outside the table on either side (-1 and 1501), both give
    // four blanks, so a caller can't tell them apart by the result.
    const std::vector<std::pair<int, juce::String>> codes{
        { 0, "    " },   { 1, "Rvrb" },   { 3, "GRvb" },    { 16, "    " },   { 150, "Dly " },
        { 192, "Dly " }, { 252, "    " }, { 350, "EQ  " },  { 354, "EQ  " },  { 580, "YH4a" },
        { 600, "Reso" }, { 601, "    " }, { 1500, "    " }, { 1501, "    " }, { -1, "    " },
        { 430, "PchC" }, { 480, "PchF" },
    };
    for (const auto& [id, code] : codes)
        EXPECT_EQ (ObjFXChainClass::getFxCode (id), code) << id;
}

TEST_F (FxChainFixture, HeaderMarkIsFoundFrom20To59)
{
    load ({ FxChainRecordBuilder ("One pair", 1).unit (1).build(),
            FxChainRecordBuilder ("Eight pairs", 8).unit (1).build(),
            FxChainRecordBuilder ("Nine pairs", 9).unit (1).build(), juce::MemoryBlock() });

    // The mark moves by four bytes per pair: one pair puts it at 30, eight at 30 + 7 * 4 = 58.
    // Nine would put it at 62, past the last searched position 59, so that chain counts as having
    // no header. The empty record and chain 0 give -1 too.
    EXPECT_EQ (chains.findChainHeader (1), 30);
    EXPECT_EQ (chains.findChainHeader (2), 58);
    EXPECT_EQ (chains.findChainHeader (3), -1);
    EXPECT_EQ (chains.findChainHeader (4), -1);
    EXPECT_EQ (chains.findChainHeader (0), -1);

    chains.indexFxUnits (2);
    EXPECT_EQ (chains.unitCount, 1);
    // The first unit starts 350 bytes after the mark, and the parameter name section follows the
    // last unit directly.
    EXPECT_EQ (chains.unitStarts[0], 58 + 350);
    EXPECT_EQ (chains.unitLengths[0], 12);
    EXPECT_EQ (chains.paramSectionStart, 58 + 350 + 12);

    // Chain 2 was indexed just before, so this also shows that a chain without a mark clears the
    // earlier results instead of leaving them behind.
    chains.indexFxUnits (3);
    EXPECT_EQ (chains.unitCount, 0);
    EXPECT_EQ (chains.paramSectionStart, 0);
    EXPECT_TRUE (chains.getChainsOfCategory ("Reverb").contains (1));
    EXPECT_TRUE (chains.getChainsOfCategory ("Reverb").contains (2));
    EXPECT_FALSE (chains.getChainsOfCategory ("Reverb").contains (3));
}

TEST_F (FxChainFixture, CategoryListsCountEveryUnitAndAreRebuiltWhenTheBankChanges)
{
    load ({ FxChainRecordBuilder ("Mixed").unit (1).unit (150).unit (350).build(),
            FxChainRecordBuilder ("Two reverbs").unit (4).unit (15, 0).build(),
            FxChainRecordBuilder ("Blank codes").unit (994).unit (999).build(),
            FxChainRecordBuilder ("Chorus delay").unit (400).build(),
            FxChainRecordBuilder ("Other EQ").unit (349).unit (355).build() });

    // A chain appears once per matching unit, so chain 2 with its two reverbs is there twice.
    // Callers that want distinct chains must remove duplicates themselves.
    EXPECT_EQ (chains.getChainsOfCategory ("Reverb"), juce::Array<int> ({ 1, 2, 2 }));
    EXPECT_EQ (chains.getChainsOfCategory ("Delay"), juce::Array<int> ({ 1, 4 }));
    // Chain 5 is absent because ids 349 and 355 lie just outside the EQ codes at 350 and 354.
    EXPECT_EQ (chains.getChainsOfCategory ("EQ"), juce::Array<int> ({ 1 }));
    EXPECT_EQ (chains.getChainsOfCategory ("Chorus"), juce::Array<int> ({ 4 }));
    // Category names are matched with their case, and a four-character code such as "EQ  " is not
    // accepted in place of a name.
    for (const auto* empty : { "Echo", "Drums", "reverb", "EQ  ", "" })
        EXPECT_TRUE (chains.getChainsOfCategory (empty).isEmpty()) << empty;
    EXPECT_EQ (chains.fxCodeTable, ObjFXChainClass::getFxCodeTableData());

    // A chain stored later (as a bulk receive does) reaches the lists.
    ASSERT_TRUE (chains.bank.replaceObject (3, FxChainRecordBuilder ("Now a reverb").unit (100).build()));
    EXPECT_EQ (chains.getChainsOfCategory ("Reverb"), juce::Array<int> ({ 1, 2, 2, 3 }));

    // So does a reload of the whole bank.
    load ({ FxChainRecordBuilder ("Phaser").unit (387).build() });
    EXPECT_EQ (chains.getChainsOfCategory ("Phaser"), juce::Array<int> ({ 1 }));
    EXPECT_TRUE (chains.getChainsOfCategory ("Reverb").isEmpty());
}

TEST_F (FxChainFixture, ChainsWith16UnitsOrFrom8120OnAreNeverListed)
{
    // Sixteen units is the first count that keeps a chain out of the lists, although each unit
    // here is a reverb.
    FxChainRecordBuilder many ("Sixteen units");
    for (int u = 0; u < 16; ++u)
        many.unit (1, 0);

    const std::map<int, juce::MemoryBlock> records{
        { 1, many.build() },
        { 2, FxChainRecordBuilder ("Fifteen").unit (1).build() },
        { 8120, FxChainRecordBuilder ("Beyond").unit (1).build() },
    };
    chains.bank.load (ObjFXChainClass::typeCode,
                      testutil::bankData (ObjFXChainClass::typeCode, records, 8121), 1, 8120, true);

    // Proves that chain 8120 was really loaded, so its absence from the list below comes from the
    // number limit and not from a missing record.
    ASSERT_TRUE (chains.bank.exists (8120));
    EXPECT_EQ (chains.getChainsOfCategory ("Reverb"), juce::Array<int> ({ 2 }));
}

TEST_F (FxChainFixture, ParameterNameSectionReaders)
{
    load ({ FxChainRecordBuilder ("Wet dry").unit (1).rawParamNameSection (wetDrySection()).build(),
            FxChainRecordBuilder ("Seconds")
                .unit (1, 3)
                .paramNames ({ { 1, 0xffff, "A" }, { 2, 127, "B" }, { 3, 128, "C" }, { 4, 5, "Delay Time" } })
                .build(),
            FxChainRecordBuilder ("Empty names").unit (1).build() });

    EXPECT_EQ (chains.getParamNameCount (1), 1);
    EXPECT_EQ (chains.getParamSectionHead (1), 0x0102);
    EXPECT_EQ (chains.getParamNameSectionLength (1, 0), 20);
    EXPECT_EQ (chains.getParamId (1, 0), 28);
    EXPECT_EQ (chains.getParamSecondValue (1, 0), 34);
    EXPECT_EQ (chains.getParamName (1, 0), " Wet/Dry");
    // An entry index past the count gives id 0 and an empty name rather than reading on.
    EXPECT_EQ (chains.getParamId (1, 1), 0);
    EXPECT_EQ (chains.getParamName (1, 1), "");
    EXPECT_EQ (chains.getParamEntryId (1, 0, 0), 28);
    EXPECT_EQ (chains.getParamEntryLength (1, 0, 0), 8);

    // The section taken the way the MIDI state takes it.
    chains.indexFxUnits (1);
    EXPECT_EQ (chains.bank.getBytes (1, chains.paramSectionStart, chains.getParamNameSectionLength (1, 0)),
               wetDrySection());

    // Second values above 127 are reported as -1: 0xffff and 128 both do so, while 127 is still
    // returned.
    EXPECT_EQ (chains.getParamSecondValue (2, 0), -1);
    EXPECT_EQ (chains.getParamSecondValue (2, 1), 127);
    EXPECT_EQ (chains.getParamSecondValue (2, 2), -1);
    EXPECT_EQ (chains.getParamName (2, 3), "Delay Time");
    // Offsets count from the first entry. Each of the three entries before this one takes eight
    // bytes plus a one-letter name, hence 9 + 9 + 9 = 27.
    EXPECT_EQ (chains.getParamEntryOffset (2, 0, 3), 9 + 9 + 9);

    juce::StringArray names;
    juce::Array<int> ids;
    chains.getParamNames (2, 0, names, ids);
    EXPECT_EQ (names, juce::StringArray ({ "A", "B", "C", "Delay Time" }));
    EXPECT_EQ (ids, juce::Array<int> ({ 1, 2, 3, 4 }));

    chains.indexFxUnits (3);
    // With no names only the head and count words remain, two bytes each.
    EXPECT_EQ (chains.getParamNameSectionLength (3, 0), 4);
    EXPECT_EQ (chains.getParamSectionWord (3, 0, 0), 0); // shorter than 20 bytes
}

TEST_F (FxChainFixture, ParameterLinks)
{
    load ({ FxChainRecordBuilder ("Links")
                .unit (1)
                .link (0, 5, 0, 0, 28, 0)
                .link (1, 127, 0, 0, 3, 0)
                .link (2, 0, 1, 2, 126, 4)
                .link (3, 0, 0, 0, 0, 0)
                .build(),
            FxChainRecordBuilder ("No mark", 9).build() });

    // Without a header mark the readers fall back to different values: -1 for A but 0 for D.
    EXPECT_EQ (chains.getParamLinkA (2, 0, 0), -1);
    EXPECT_EQ (chains.getParamLinkD (2, 0, 0), 0);
    // Slot 14 was not set by the builder and reads as 65535, unsigned, so it differs from the -1
    // of a missing header.
    EXPECT_EQ (chains.getParamLinkA (1, 0, 14), 65535);
    EXPECT_EQ (chains.getParamLinkB (1, 0, 14), 65535);
    EXPECT_EQ (chains.getParamLinkC (1, 0, 2), 2);
    EXPECT_EQ (chains.getParamLinkE (1, 0, 2), 4);

    juce::MemoryBlock ids (15, true);
    // Ids come from the D value and are packed in slot order. Slot 1 is left out with A at 127,
    // slot 3 with D at 0, and the unset slots are skipped as well, leaving 28 and 126.
    EXPECT_EQ (chains.getLinkedParamIds (1, 0, ids), 2);
    EXPECT_EQ (ids[0], 28);
    EXPECT_EQ (ids[1], 126);

    juce::MemoryBlock small (1, true);
    // The block's size caps the result: the second id is dropped and the block is not enlarged.
    EXPECT_EQ (chains.getLinkedParamIds (1, 0, small), 1);
    EXPECT_EQ (small.getSize(), 1u);
}

TEST_F (FxChainFixture, DamagedUnitCountsStayInsideTheRecord)
{
    auto damaged = FxChainRecordBuilder ("Damaged").unit (1).unitCountByte (127).build();
    auto next = FxChainRecordBuilder ("Next").unit (150).paramNames ({ { 7, 0, "Next" } }).build();
    load ({ damaged, next, FxChainRecordBuilder ("Negative").unit (1).unitCountByte (0x90).build() });

    chains.indexFxUnits (1);
    // The count byte is kept as stored, though the record holds one unit. The id array must still
    // cover the whole count, with 0 for units beyond the data.
    EXPECT_EQ (chains.unitCount, 127);
    EXPECT_GE (chains.unitIds.size(), 127);
    EXPECT_EQ (chains.unitIds[0], 1);
    EXPECT_EQ (chains.unitIds[126], 0);
    EXPECT_GT (chains.paramSectionStart, (int) damaged.getSize());
    EXPECT_EQ (chains.getParamNameCount (1), 0);
    EXPECT_EQ (chains.getParamName (1, 0), "");
    // Being in both lists would mean that the unit walk ran on into the next record, whose unit
    // 150 is a delay.
    EXPECT_FALSE (chains.getChainsOfCategory ("Reverb").contains (1) &&
                  chains.getChainsOfCategory ("Delay").contains (1));

    chains.indexFxUnits (3);
    // The count byte is signed: 0x90 is 144 - 256 = -112. No unit is walked, so the name section
    // starts right where the first unit would.
    EXPECT_EQ (chains.unitCount, -112);
    EXPECT_EQ (chains.paramSectionStart, chains.findChainHeader (3) + 350);

    // The damaged neighbours on both sides must not disturb reading chain 2.
    EXPECT_EQ (chains.getParamName (2, 0), "Next");
    EXPECT_EQ (chains.getChainOffset (0), -1) << "chain 0 is absent, not a chain at offset 0";
    EXPECT_EQ (chains.getChainOffset (5), -1);
    EXPECT_EQ (chains.storeReceivedChainA (testutil::bytes ({ 1 }), 0, 0), -1);
    chains.selectChain (2);
    EXPECT_EQ (chains.current, next);
}
