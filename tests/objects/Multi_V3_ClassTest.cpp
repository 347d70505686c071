/*
 * Checks that the parser walks one zone of a setup record through its chain of variable-length
 * sections: controllers, switches, typed entries, chunks and a final list. The length of an entry
 * depends on a mode, type or flag byte inside it, so one wrong length moves everything after it;
 * the tests therefore compare section positions as well as values. parseZone returns the zone's
 * last position, and the next zone starts one after it. Most tests build a zero block and poke
 * only the bytes they need.
 */
#include "objects/Multi_V3_Class.h"

#include "support/SetupRecordBuilder.h"

#include <gtest/gtest.h>

#include <chrono>

using testutil::buildSetup;
using testutil::defaultZones;

namespace
{
void poke (juce::MemoryBlock& block, int position, int value)
{
    static_cast<juce::uint8*> (block.getData())[position] = (juce::uint8) value;
}

void pokeLong (juce::MemoryBlock& block, int position, juce::uint32 value)
{
    // The most significant byte goes first and poke keeps the low 8 bits of each shift: 0x1234
    // becomes 00 00 12 34.
    for (int k = 0; k < 4; ++k)
        poke (block, position + k, (int) (value >> (24 - 8 * k)));
}

// A zero block with the controller and switch counts set: controllers from 43, switches after them.
juce::MemoryBlock blankZone (int controllers, int switches, int controllerBytes = 0)
{
    // Section positions name the byte before the first entry: the controller count fills 40 to 43
    // and the first entry begins at 44. controllerBytes is the total length of the controller
    // entries and moves the switch count, which fills 48 to 51 when there are none.
    juce::MemoryBlock block (3000, true);
    pokeLong (block, 40, (juce::uint32) controllers);
    pokeLong (block, 43 + controllerBytes + 5, (juce::uint32) switches);
    return block;
}
} // namespace

TEST (Multi_V3_ClassTest, ParsesTheZonesOfAShortSetupOneAfterAnother)
{
    auto zones = defaultZones (3, false);
    zones[1].typedTypes = { { 3, 2, 1, 0, 4, 9, 3, 3 } };
    zones[2].chunkFlags = { { 1, 0, 1, 0 } };
    zones[2].chunkLengths = { { 30, 0, 4, 0 } };
    zones[2].finalList.resize (5);
    auto setup = buildSetup ("Short", zones, false);
    poke (setup.record, 369 + 11, 0x12);
    poke (setup.record, 369 + 12, 0x34);

    // One parser reads the zones in turn, so the list sizes checked below also show that nothing
    // is added to the lists of the zone before.
    Multi_V3_Class parser (0x1234);
    EXPECT_EQ (parser.getOwner(), 0x1234);
    int start = 369;
    for (size_t zone = 0; zone < zones.size(); ++zone)
    {
        SCOPED_TRACE ((int) zone);
        ASSERT_EQ (start, setup.zoneStarts[zone]);
        const int last = parser.parseZone (start, setup.record);
        EXPECT_EQ (last, start + setup.zoneLengths[zone] - 1);
        EXPECT_EQ (parser.controllers.size(), (int) zones[zone].controllerModes.size());
        EXPECT_EQ (parser.switches.size(), (int) zones[zone].switchModes.size());
        EXPECT_EQ (parser.typedSection, start + setup.zones[zone].typedSection);
        EXPECT_EQ (parser.riffPosition, start + setup.zones[zone].riffPosition);
        EXPECT_EQ (parser.finalEntries.size(), (int) zones[zone].finalList.size());
        EXPECT_EQ (parser.fixedBytes[3], (juce::int8) (zone + 1));
        if (zone == 0)
        {
            EXPECT_EQ (parser.midiBank, 0x1234);
        }
        start = last + 1;
    }
}

TEST (Multi_V3_ClassTest, ControllerEntryIsFullOnlyForModeZero)
{
    for (auto [mode, length, full] :
         { std::tuple<int, int, bool>{ 0, 53, true }, { 0xFF, 3, false }, { 1, 3, false } })
    {
        SCOPED_TRACE (mode);
        // The expected length has to be passed in, because the switch count lies behind the
        // controller entry: at 48 + 3 for a short one, at 48 + 53 for a full one.
        auto block = blankZone (1, 0, length);
        poke (block, 43 + 3, mode);
        poke (block, 43 + 4, 0x01);
        poke (block, 43 + 5, 0x02);
        Multi_V3_Class parser (0);
        parser.parseZone (0, block);
        ASSERT_EQ (parser.controllers.size(), 1);
        EXPECT_EQ (parser.controllers[0].full, full);
        EXPECT_EQ (parser.controllers[0].destination, full ? 0x0102 : 0);
        EXPECT_EQ (parser.controllers[0].mode, (juce::int8) mode);
        EXPECT_EQ (parser.switchSection, 43 + length);
    }
}

TEST (Multi_V3_ClassTest, SwitchEntryLengthFollowsTheModeByte)
{
    // The rule is the reverse of the controllers': only 0xFF makes a short entry, and any other
    // mode tested here makes a full one.
    for (auto [mode, length] : { std::pair<int, int>{ 0xFF, 4 }, { 0, 153 }, { 0x40, 153 } })
    {
        SCOPED_TRACE (mode);
        auto block = blankZone (0, 1);
        poke (block, 51 + 4, mode);
        Multi_V3_Class parser (0);
        parser.parseZone (0, block);
        ASSERT_EQ (parser.switches.size(), 1);
        EXPECT_EQ (parser.switches[0].full, length == 153);
        EXPECT_EQ (parser.typedSection, 51 + length);
    }
}

TEST (Multi_V3_ClassTest, TypedEntryOfAnUnknownTypeIsSixBytes)
{
    auto block = blankZone (0, 0);
    const int t = 51;
    pokeLong (block, t + 3, 7);
    poke (block, t + 1, 5);
    poke (block, t + 7, 9); // would be a field of a known type
    pokeLong (block, t + 6 + 3, 3);
    Multi_V3_Class parser (0);
    parser.parseZone (0, block);
    EXPECT_EQ (parser.typed[0].type, 7);
    EXPECT_EQ (parser.typed[0].byte1, 5);
    EXPECT_EQ (parser.typed[0].longs[0], 0);
    EXPECT_EQ (parser.typed[1].type, 3);
    // The unknown type takes 6 bytes, type 3 takes 39 and the six zero entries 10 each; another 4
    // bytes follow the eight entries.
    EXPECT_EQ (parser.arpPosition, t + 6 + 39 + 6 * 10 + 4);
}

TEST (Multi_V3_ClassTest, AnyNonZeroChunkFlagCarriesItsBytes)
{
    auto block = blankZone (0, 0);
    const int d = 51 + 8 * 10 + 4;
    const int x = d + 46;
    poke (block, x + 3, 0x80);
    poke (block, x + 6, 5);
    poke (block, x + 7, 0x11);
    Multi_V3_Class parser (0);
    parser.parseZone (0, block);
    EXPECT_EQ (parser.chunks[0].flag, -128);
    EXPECT_EQ (parser.chunks[0].countOrValue, 5);
    ASSERT_EQ (parser.chunks[0].data.size(), 5);
    EXPECT_EQ (parser.chunks[0].data[0], 0x11);
    // The first chunk is 6 bytes plus its 5 data bytes, 11 in all; the other three have flag 0 and
    // take 6 each.
    EXPECT_EQ (parser.riffPosition, x + 11 + 3 * 6);
}

TEST (Multi_V3_ClassTest, DamagedCountsStopAtTheEndOfTheBlock)
{
    auto block = blankZone (0x7FFFFFFF, 0);
    const auto t0 = std::chrono::steady_clock::now();
    Multi_V3_Class parser (0);
    parser.parseZone (0, block);
    EXPECT_LT (std::chrono::steady_clock::now() - t0, std::chrono::seconds (1));
    // Even if all entries had the shortest length, 3 bytes, 3000 bytes could not hold more.
    // controllerCount keeps the number the block claims, so loops must go by the size of the list.
    EXPECT_LE (parser.controllers.size(), 3000 / 3 + 1);
    EXPECT_EQ (parser.controllerCount, 0x7FFFFFFF);

    // A block cut short yields zero fields past its end.
    juce::MemoryBlock tiny (10, true);
    poke (tiny, 3, 4);
    EXPECT_GT (parser.parseZone (0, tiny), 0);
    EXPECT_EQ (parser.fixedBytes[3], 4);
    EXPECT_EQ (parser.controllers.size(), 0);
    EXPECT_EQ (parser.finalEntries.size(), 0);
}
