/*
 * Checks the parameter table: what each position describes, which values it starts with, and which
 * positions and names it refuses. Positions fall into three ranges that follow one another: 16
 * zones of 16 fields, 16 channels of 128 received controllers, and ten general settings from 2304
 * to 2313. A single position number is the key to every getter and setter, so these ranges have to
 * stay where they are for other code that computes positions. Each test builds its own table, so
 * values and names set in one do not reach another.
 */
#include "MIDI_Engine/DATA_OPER.h"

#include <gtest/gtest.h>

namespace
{
// One expected row of the table. The members follow the order in which the getters are compared
// below, so a row can be read against the failing line; initialValue is what getValue returns
// before anything has been set.
struct DescriptorCase
{
    int position;
    ParamKind kind;
    int group, zone, subIndex, ident, minimum, maximum, displayFormat;
    const char* nameId;
    int initialValue;
};

TEST (ParameterTable, DescriptorsAtChosenPositions)
{
    // The rows take the edges of each range as well as places inside it. Position 43 is 2 * 16 +
    // 11, so it repeats the description of position 11 with zone 2, and 519 is 256 + 2 * 128 + 7,
    // controller 7 of channel 2.
    const DescriptorCase cases[] = {
        { 0, ParamKind::FxChainInsert, 15, 0, 0, 84, 0, 8192, 2200, "216", 0 },
        { 1, ParamKind::Command, 15, 0, 1, 83, 0, 1, 778, "201", 0 },
        { 3, ParamKind::FxChainAux1, 15, 0, 3, 96, 0, 8192, 2200, "216", 0 },
        { 4, ParamKind::Command, 15, 0, 4, 86, 0, 100, 782, "204", 0 },
        { 6, ParamKind::FxChainAux2, 15, 0, 6, 108, 0, 8192, 2200, "216", 0 },
        { 7, ParamKind::Command, 15, 0, 7, 87, 0, 120, 118, "207", 0 },
        { 8, ParamKind::Command, 15, 0, 8, 187, 0, 1, 778, "208", 0 },
        { 11, ParamKind::ZoneProgram, 15, 0, 11, 0, 1, 8191, 2100, "211", 0 },
        { 12, ParamKind::LocalOnly, 15, 0, 12, 0, 0, 1, 778, "212", 0 },
        { 13, ParamKind::LocalOnly, 15, 0, 13, 0, 0, 1, 778, "213", 0 },
        { 14, ParamKind::ProgramBank, 15, 0, 14, 0, 0, 31, 744, "215", 0 },
        { 15, ParamKind::ProgramNumber, 15, 0, 15, 0, 0, 127, 2102, "217", 0 },
        { 43, ParamKind::ZoneProgram, 15, 2, 11, 0, 1, 8191, 2100, "211", 0 },
        { 249, ParamKind::Command, 15, 15, 9, 58, -64, 64, 107, "209", 0 },
        { 250, ParamKind::Command, 15, 15, 10, 55, -96, 24, 108, "210", 0 },
        { 255, ParamKind::ProgramNumber, 15, 15, 15, 0, 0, 127, 2102, "217", 0 },
        { 256, ParamKind::ReceivedController, 17, 0, 0, 0, 0, 127, 0, "", 0 },
        { 519, ParamKind::ReceivedController, 17, 2, 7, 7, 0, 127, 0, "", 0 },
        { 2303, ParamKind::ReceivedController, 17, 15, 127, 127, 0, 127, 0, "", 0 },
        { 2304, ParamKind::CurrentMulti, 19, 0, 0, 84, 1, 127, 2800, "410", 1 },
        { 2305, ParamKind::PlayMode, 19, 0, 1, 84, 1, 2, 400, "400", 1 },
        { 2306, ParamKind::Aux1Override, 19, 0, 2, 84, 1, 2048, 2200, "402", 1 },
        { 2307, ParamKind::Aux1OverrideSwitch, 19, 0, 3, 84, 0, 1, 778, "403", 0 },
        { 2308, ParamKind::Aux1OverrideMod, 19, 0, 4, 84, 0, 255, 0, "404", 0 },
        { 2309, ParamKind::Aux2Override, 19, 0, 5, 84, 1, 2048, 2200, "405", 1 },
        { 2310, ParamKind::Aux2OverrideSwitch, 19, 0, 6, 84, 0, 1, 778, "406", 0 },
        { 2311, ParamKind::Aux2OverrideMod, 19, 0, 7, 84, 0, 255, 0, "407", 0 },
        { 2312, ParamKind::MultiBank, 19, 0, 8, 84, 0, 31, 744, "409", 1 },
        { 2313, ParamKind::MultiNumber, 19, 0, 9, 84, 0, 127, 2800, "408", 1 },
    };

    DATA_OPER table;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        EXPECT_EQ (table.getKind (c.position), c.kind);
        EXPECT_EQ (table.getGroupCode (c.position), c.group);
        EXPECT_EQ (table.getZone (c.position), c.zone);
        EXPECT_EQ (table.getSubIndex (c.position), c.subIndex);
        EXPECT_EQ (table.getIdent (c.position), c.ident);
        EXPECT_EQ (table.getMinimum (c.position), c.minimum);
        EXPECT_EQ (table.getMaximum (c.position), c.maximum);
        EXPECT_EQ (table.getDisplayFormat (c.position), c.displayFormat);
        EXPECT_EQ (table.getNameId (c.position), juce::String (c.nameId));
        EXPECT_EQ (table.getValue (c.position), c.initialValue);
    }
}

TEST (ParameterTable, WholeTableIsConsistent)
{
    DATA_OPER table;
    int nonZeroValues = 0;
    for (int p = 0; p < DATA_OPER::numPositions; ++p)
    {
        SCOPED_TRACE (p);
        // Strictly less, so every position must allow at least two values.
        EXPECT_LT (table.getMinimum (p), table.getMaximum (p));
        if (table.getValue (p) != 0)
            ++nonZeroValues;
        if (p < 256)
        {
            // Position 43, for example, gives zone 43 / 16 = 2 and field 43 % 16 = 11.
            EXPECT_EQ (table.getZone (p), p / 16);
            EXPECT_EQ (table.getSubIndex (p), p % 16);
        }
        else if (p < 2304)
        {
            // The 256 zone fields are taken off first: 519 leaves 263, which gives channel 2 and
            // controller 7.
            EXPECT_EQ (table.getZone (p), (p - 256) / 128);
            EXPECT_EQ (table.getIdent (p), (p - 256) % 128);
        }
    }
    // Only 2304, 2305, 2306, 2309, 2312 and 2313 start at 1; every zone program starts at 0.
    EXPECT_EQ (nonZeroValues, 6);
    // Position 251, the program of the last zone. Zone programs have a minimum of 1, so a 0 here
    // lies below the range a program can take.
    EXPECT_EQ (table.getValue (15 * 16 + 11), 0);
}

TEST (ParameterTable, PositionsOutsideTheTableAreRefused)
{
    DATA_OPER table;
    // 2314 is the first position past the end, and the two limits of int cover the furthest a
    // wrong index can go. A refused read gives 0 or an empty string, and a refused write returns
    // false.
    for (int p :
         { -1, 2314, 2315, 4999, 5000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() })
    {
        SCOPED_TRACE (p);
        EXPECT_FALSE (DATA_OPER::isValidPosition (p));
        EXPECT_FALSE (table.setValue (p, 5));
        EXPECT_EQ (table.getValue (p), 0);
        EXPECT_EQ (table.getMaximum (p), 0);
        EXPECT_EQ (table.getNameId (p), juce::String());
        EXPECT_FALSE (table.setControllerName (p, "X"));
    }
    // The last valid position still takes a value, which pins the upper bound from the inside.
    EXPECT_TRUE (table.setValue (2313, 5));
    EXPECT_EQ (table.getValue (2313), 5);
}

TEST (ParameterTable, OnlyReceivedControllersTakeNames)
{
    DATA_OPER table;
    // 263 is 256 + 7, controller 7 of channel 0. The name given replaces what getNameId returns,
    // while a refused position keeps its own id.
    EXPECT_TRUE (table.setControllerName (263, "Filter"));
    EXPECT_EQ (table.getNameId (263), "Filter");
    EXPECT_FALSE (table.setControllerName (11, "Filter"));
    EXPECT_EQ (table.getNameId (11), "211");
    EXPECT_FALSE (table.setControllerName (2305, "Filter"));
}
} // namespace
