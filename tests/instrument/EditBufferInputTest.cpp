#include "InstrumentTestSupport.h"

#include "support/ProgramRecordBuilder.h"

// What the program path reads from a channel's edit buffer stays inside what it was given, whatever
// program record (cache file or instrument) was loaded into it.

TEST (EditBufferInput, CommonParametersOfAShortRecordReadMissingBytesAsZero)
{
    WT5Class root;
    for (int size : { 0, 24, 40, 110 })
    {
        SCOPED_TRACE (size);
        root.getProgramEdit (0)->loadRecord (filled (size, 0x33));
        const auto common = root.getProgramEdit (0)->getCommonParams();
        ASSERT_EQ (common.size(), 133);
        for (int k = 0; k < 133; ++k)
            ASSERT_EQ (common[k], 25 + k < size ? 0x33 : 0) << k;
    }
}

TEST (EditBufferInput, AssignmentSourcesAboveTheControllerRangeReadAsNone)
{
    WT5Class root;
    const auto record = testutil::ProgramRecordBuilder ("Rows", 1)
                            .assignments ({ { 1, 5, 10, 7 }, { 1, 6, 10, 200 }, { 2, 7, 10, 127 } })
                            .build();
    auto& edit = *root.getProgramEdit (2);
    edit.loadRecord (record);
    edit.parseVirtualParamSections();

    const auto& table = *edit.virtualParams;
    ASSERT_EQ (table.rowCount, 3);
    EXPECT_EQ (table.rowSources[0], 7);
    EXPECT_LT (table.rowSources[1], 0) << "a source byte above 127 is no controller";
    EXPECT_EQ (table.rowSources[2], 127);
    for (int row = 0; row < table.rowCount; ++row)
        EXPECT_LE (table.rowSources[row], 127);
}
