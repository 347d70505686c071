/*
 * Checks the 8-byte packets built for parameter changes, the positions that give no packet, and
 * the two-byte codes. Each builder turns its arguments into six address bytes followed by a
 * two-byte value. That value is offset by 8192 and split into 7-bit halves, high half first, so 0
 * travels as 0x40 0x00.
 */
#include "instrument/WT5_NRPN_Module.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::toVector;
using Bytes = std::vector<juce::uint8>;
using M = WT5_NRPN_Module;

TEST (WT5_NRPN_Module, PacketsOfTheBuilders)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock packet;
        // Worked values: 9000 is held at 8191, which is 0x7F 0x7F. Class 2A at position 136 reads
        // 200 as a signed byte, -56, and 8192 - 56 = 8136 is 0x3F 0x48. Positions past 127 spread
        // over two bytes: 276 = 2 * 128 + 20. In class 5, 2500 is sent as 25.
        Bytes expected;
    } cases[] = {
        { "generic", M::generic (1, 2, 0, 0, 0, 7, 0), { 1, 2, 0, 0, 0, 7, 0x40, 0x00 } },
        { "lowest value", M::generic (0, 1, 0, 0, 0, 0, -8192), { 0, 1, 0, 0, 0, 0, 0x00, 0x00 } },
        { "highest value", M::generic (0, 1, 0, 0, 0, 0, 8191), { 0, 1, 0, 0, 0, 0, 0x7F, 0x7F } },
        { "beyond the highest", M::generic (0, 1, 0, 0, 0, 0, 9000), { 0, 1, 0, 0, 0, 0, 0x7F, 0x7F } },
        { "class 1 position 53 negated", M::class1 (3, 53, 5), { 0, 1, 3, 0, 0, 53, 0x3F, 0x7B } },
        { "class 2A signed", M::class2TableA (4, 1, 136, 200), { 4, 2, 1, 0, 1, 8, 0x3F, 0x48 } },
        { "class 2A unsigned elsewhere", M::class2TableA (4, 1, 135, 200), { 4, 2, 1, 0, 1, 7, 0x41, 0x48 } },
        { "class 2A position 5", M::class2TableA (0, 0, 5, 1), { 0, 2, 0, 0, 0, 5, 0x40, 0x20 } },
        { "class 2B position 19", M::class2TableB (0, 0, 19, 1), { 0, 2, 0, 0, 0, 19, 0x41, 0x41 } },
        { "class 2B position 20", M::class2TableB (0, 0, 20, 1), { 0, 2, 0, 0, 0, 20, 0x41, 0x02 } },
        { "class 4", M::class4 (1, 2, 3, -1), { 0, 4, 0, 1, 2, 3, 0x3F, 0x7F } },
        { "class 5 position 276", M::class5 (2, 1, 276, 2500), { 2, 5, 1, 0, 2, 20, 0x40, 0x19 } },
        { "class 6", M::class6 (1, 2, 3, 0), { 0, 6, 0, 1, 2, 3, 0x40, 0x00 } },
        { "class 14 page 0, 70", M::class14Page0 (70, 0), { 0, 14, 0, 0, 0, 22, 0x40, 0x00 } },
        { "class 14 page 0, 29", M::class14Page0 (29, 0), { 0, 14, 0, 0, 0, 15, 0x40, 0x00 } },
        { "class 14 page 1, 50", M::class14Page1 (50, 0), { 0, 14, 0, 1, 0, 6, 0x40, 0x00 } },
        { "class 14 page 1, 60", M::class14Page1 (60, 0), { 0, 14, 0, 1, 0, 14, 0x40, 0x00 } },
        { "class 14 page 1, 62", M::class14Page1 (62, 0), { 0, 14, 0, 1, 0, 15, 0x40, 0x00 } },
        { "class 15", M::class15 (3, 0, 9, 1), { 0, 15, 0, 3, 0, 9, 0x40, 0x01 } },
        { "class 15 page 0, 283", M::class15Page0 (283, 0), { 0, 15, 0, 0, 0, 9, 0x40, 0x00 } },
        { "class 15 page 3, 189", M::class15Page3 (189, 0), { 0, 15, 0, 3, 0, 3, 0x40, 0x00 } },
        { "class 15 page 3, 217", M::class15Page3 (217, 0), { 0, 15, 0, 3, 0, 17, 0x40, 0x00 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (toVector (c.packet), c.expected) << c.what;
}

TEST (WT5_NRPN_Module, PositionsWithoutAnAddressGiveNoPacket)
{
    // An empty block is how a builder reports that a position has no address, so callers have to
    // check for it before sending.
    for (int p : { 3, 0, 1, 14 + 1, 71, -1 })
        EXPECT_TRUE (M::class14Page0 (p, 0).isEmpty()) << p;
    // These gaps are why an address is not the position less a constant: 60 maps to 14, but 62
    // maps to 15 because 61 has none.
    for (int p : { 41, 44, 46, 54, 56, 61, 63 })
        EXPECT_TRUE (M::class14Page1 (p, 0).isEmpty()) << p;
    // Neither class 15 page has these positions, though their neighbours 189 and 283 do have an
    // address.
    for (int p : { 188, 190, 219, 281, 284 })
    {
        EXPECT_TRUE (M::class15Page3 (p, 0).isEmpty()) << p;
        EXPECT_TRUE (M::class15Page0 (p, 0).isEmpty()) << p;
    }
    EXPECT_TRUE (M::class5Layer (1, 1, 1, 1).isEmpty());
}

TEST (WT5_NRPN_Module, TwoByteCodes)
{
    struct Case
    {
        int number;
        // The second byte selects one of two runs of codes. Numbers 64 and 65 fall out of order,
        // taking the codes 27 and 36 that the first run skips between 29 and 30 and after 37.
        // Numbers without a code give { 0, 0 }, the same as number 1, so the result alone cannot
        // tell them apart.
        Bytes code;
    } cases[] = { { 1, { 0, 0 } },   { 25, { 24, 0 } }, { 28, { 25, 0 } }, { 29, { 26, 0 } },
                  { 30, { 28, 0 } }, { 37, { 35, 0 } }, { 38, { 0, 1 } },  { 40, { 1, 1 } },
                  { 63, { 24, 1 } }, { 64, { 27, 0 } }, { 65, { 36, 0 } }, { 66, { 25, 1 } },
                  { 70, { 29, 1 } }, { 72, { 30, 1 } }, { 85, { 43, 1 } }, { 87, { 44, 1 } },
                  { 26, { 0, 0 } },  { 27, { 0, 0 } },  { 39, { 0, 0 } },  { 71, { 0, 0 } },
                  { 86, { 0, 0 } },  { 0, { 0, 0 } },   { 88, { 0, 0 } },  { -5, { 0, 0 } } };
    for (const auto& c : cases)
        EXPECT_EQ (toVector (M::twoByteCode (c.number)), c.code) << c.number;
}
