/*
 * Checks how the names shown for a source number are joined from a program's own parameter names
 * and from the FX chains it points to. The fixture fills the FX chain bank before a test runs; the
 * test then stores its programs with loadPrograms and reads one into the table with loadProgram.
 * The lookups answer from that table, so the order is banks, loadProgram, queries. One table
 * serves several programs in a row, which is why leftover rows and damaged counts matter here.
 */
#include "objects/AssignmentNameTable.h"

#include "instrument/WT5Class.h"
#include "support/ProgramRecordBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::FxChainRecordBuilder;
using testutil::ProgramRecordBuilder;

namespace
{
struct AssignmentNameFixture : public ::testing::Test
{
    WT5Class root;
    AssignmentNameTable table;

    void SetUp() override
    {
        // Chain 1: insert, chain 2: Aux 1, chain 3: Aux 2.
        testutil::loadBank (
            root.fxChainBank->bank, ObjFXChainClass::typeCode,
            { FxChainRecordBuilder ("Insert").unit (1).paramNames ({ { 5, 0, "Ins Cut" } }).build(),
              FxChainRecordBuilder ("Aux one")
                  .unit (150)
                  .paramNames ({ { 7, 0, "Aux1 Time" }, { 9, 0, "Aux1 Mix" } })
                  .build(),
              FxChainRecordBuilder ("Aux two").unit (200).paramNames ({ { 7, 0, "Aux2 Rate" } }).build() });
    }

    void loadPrograms (const std::vector<juce::MemoryBlock>& records)
    {
        testutil::loadBank (root.programBank->bank, ObjProgramBankClass::typeCode, records);
    }

    int loadProgram (int program)
    {
        return table.loadProgram (*root.programBank, *root.fxChainBank, program);
    }

    // The chain numbers are 16-bit words 12 bytes apart, at 109, 121 and 133. They count the
    // chains of SetUp from 1, so 1, 2, 3 picks "Insert", "Aux one" and "Aux two".
    static ProgramRecordBuilder withChains (ProgramRecordBuilder b, int insert, int aux1, int aux2)
    {
        return b.word16 (109, insert).word16 (121, aux1).word16 (133, aux2);
    }
};
} // namespace

TEST_F (AssignmentNameFixture, JoinsProgramAndChainNamesPerRow)
{
    loadPrograms ({ withChains (ProgramRecordBuilder ("Joined", 2)
                                    .paramNames ({ { 5, 0, "Cutoff" }, { 5, 0, "Res" }, { 7, 0, "Speed" } })
                                    .assignments ({ { 1, 5, 0, 71 }, { 2, 7, 3, 72 }, { 3, 9, 255, 73 } }),
                                1, 2, 3)
                        .build(),
                    withChains (ProgramRecordBuilder ("No insert", 1)
                                    .paramNames ({ { 1, 0, "Other" } })
                                    .assignments ({ { 4, 5, 0, 71 } }),
                                0, 0, 3)
                        .build() });

    EXPECT_EQ (loadProgram (1), 3);
    EXPECT_EQ (table.rowCount, 3);
    EXPECT_EQ (table.paramCount, 3);
    EXPECT_EQ (table.paramSectionHead, 0x0102);
    EXPECT_EQ (table.assignmentSectionHead, 3);
    EXPECT_EQ (table.insertChain, 1);
    // The third row holds 255 in its third place, which the table keeps as a signed byte: -1.
    EXPECT_EQ (table.entryValues[2], -1);

    EXPECT_EQ (table.getNamesForSource (71), "Cutoff + Res + Ins Cut");
    EXPECT_EQ (table.getLastNameForSource (71),
               "Res"); // the insert name belongs to slot 4, the row to slot 1
    // Row 1 is an Aux 1 row: the Aux 2 chain's name with the same id joins but does not become the last.
    EXPECT_EQ (table.getNamesForSource (72), "Speed + Aux1 Time + Aux2 Rate");
    EXPECT_EQ (table.getLastNameForSource (72), "Aux1 Time");
    // This row starts with 3, not with the 2 of an Aux 1 row, so the Aux 1 name for id 9 joins the
    // list but is not taken as the last name.
    EXPECT_EQ (table.getNamesForSource (73), "Aux1 Mix");
    EXPECT_EQ (table.getLastNameForSource (73), "");
    EXPECT_EQ (table.getNamesForSource (74), "");

    // Insert chain 0 adds no insert names.
    EXPECT_EQ (loadProgram (2), 1);
    // The row asks for id 5, while the program names only id 1 and chain 3 only id 7, so nothing
    // matches.
    EXPECT_EQ (table.getNamesForSource (71), "");
    EXPECT_EQ (table.getLastNameForSource (71), "");
}

TEST_F (AssignmentNameFixture, NeverAnswersFromAnEarlierProgramsRows)
{
    loadPrograms (
        { ProgramRecordBuilder ("Many rows", 1)
              .paramNames ({ { 5, 0, "Five" }, { 6, 0, "Six" } })
              .assignments ({ { 1, 5, 0, 71 }, { 1, 6, 0, 72 }, { 1, 5, 0, 73 }, { 1, 6, 0, 74 } })
              .build(),
          ProgramRecordBuilder ("Many names", 1)
              .paramNames ({ { 5, 0, "A" }, { 6, 0, "B" }, { 0, 0, "Zero" }, { 8, 0, "D" }, { 9, 0, "E" } })
              .assignments ({ { 1, 6, 0, 71 } })
              .build() });

    loadProgram (1);
    ASSERT_EQ (table.getNamesForSource (74), "Six");

    // The result follows the five names here, although the program has a single row. It must not
    // be used as the number of rows.
    EXPECT_EQ (loadProgram (2), 5);
    EXPECT_EQ (table.getNamesForSource (71), "B");
    // Rows 2 to 4 of the first program would still answer if they were left: source 72 with id 6
    // would now give "B". Source 0 covers rows cleared to zero, which would match the name "Zero"
    // of id 0.
    for (int source : { 72, 73, 74, 0 })
    {
        EXPECT_EQ (table.getNamesForSource (source), "") << source;
        EXPECT_EQ (table.getLastNameForSource (source), "") << source;
    }
}

TEST_F (AssignmentNameFixture, DamagedCountsAreCutToTheRecord)
{
    // The rows claim 65535 and the names 255 entries: only what the record holds is read.
    auto names = testutil::paramNameSection ({ { 5, 0, "Kept" } });
    // Bytes 2 and 3 of the section hold its entry count, after the two head bytes.
    names[3] = (char) 0xff;
    names[2] = (char) 0xff;
    loadPrograms ({ ProgramRecordBuilder ("Damaged", 1)
                        .rawParamNameSection (names)
                        .rawAssignmentSection (testutil::bytes ({ 0, 3, 0xff, 0xff, 1, 5, 0, 71 }))
                        .build(),
                    juce::MemoryBlock() });

    EXPECT_LE (loadProgram (1), 2);
    EXPECT_LE (table.rowCount, 1);
    EXPECT_EQ (loadProgram (2), 0); // an absent program
    // Program 1 left a row for source 71 and the name "Kept" behind; loading an absent program has
    // to drop both.
    EXPECT_EQ (table.getNamesForSource (71), "");
    EXPECT_EQ (loadProgram (50), 0);
}
