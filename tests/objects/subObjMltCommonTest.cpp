/*
 * Checks a common block that exists in two layouts, a long one of 462 bytes and a short one of
 * 369, chosen by the flag given to load. Name, header fields, zone count and numbered parameters
 * are set through their methods and then looked for as raw bytes at fixed offsets. The blocks
 * start out as zeros, so a byte that is no longer zero shows where a write went. Numbers that name
 * no field must read 0 and leave the block as it was.
 */
#include "objects/subObjMltCommon.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
int byteAt (const juce::MemoryBlock& block, int position)
{
    return static_cast<const juce::uint8*> (block.getData())[position];
}

// Each byte holds its own index plus from, wrapped at 256, so a block stored one byte off is
// noticed.
juce::MemoryBlock counting (int size, int from = 0)
{
    juce::MemoryBlock block ((size_t) size);
    for (int k = 0; k < size; ++k)
        static_cast<juce::uint8*> (block.getData())[k] = (juce::uint8) (k + from);
    return block;
}

juce::MemoryBlock zeros (int size)
{
    return juce::MemoryBlock ((size_t) size, true);
}
} // namespace

TEST (subObjMltCommonTest, NameIsPaddedAndZeroBytesBecomeSpaces)
{
    subObjMltCommon common;
    common.load (zeros (462), true);
    common.setName (testutil::text ("Piano"));
    EXPECT_EQ (common.getName(), "Piano" + juce::String::repeatedString (" ", 15));

    auto name = testutil::text ("Piano - Ballad 12345");
    static_cast<juce::uint8*> (name.getData())[8] = 0;
    common.setName (name);
    EXPECT_EQ (byteAt (common.getCommonPart(), 8), 32);
    EXPECT_EQ (common.getName(), "Piano -  allad 12345");

    // getName keeps bytes above 127 and skips zero bytes; getNameText stops at the first zero.
    auto raw = zeros (462);
    static_cast<juce::uint8*> (raw.getData())[0] = 'A';
    static_cast<juce::uint8*> (raw.getData())[2] = 0xE9;
    common.load (raw, true);
    EXPECT_EQ (common.getName(), "A" + juce::String::charToString (0xE9));
    EXPECT_EQ (common.getNameText(), "A");
}

TEST (subObjMltCommonTest, HeaderAndCommonBlockNeedTheirExactSizes)
{
    subObjMltCommon common;
    common.load (zeros (462), true);

    // The header needs 45 bytes. With 44 the name is still stored, but the header bytes are
    // refused.
    common.setHeader (testutil::text ("Header"), counting (44, 1));
    EXPECT_TRUE (common.getName().startsWith ("Header"));
    EXPECT_EQ (byteAt (common.getCommonPart(), 23), 0);
    EXPECT_EQ (common.getZoneCount(), 0);

    auto header = counting (45, 1);
    // Index 44 is the last header byte and lands at 23 + 44 = 67, which is the zone count.
    static_cast<juce::uint8*> (header.getData())[44] = 6;
    common.setHeader (testutil::text ("Header"), header);
    EXPECT_EQ (byteAt (common.getCommonPart(), 23), 1);
    EXPECT_EQ (byteAt (common.getCommonPart(), 66), 44);
    EXPECT_EQ (common.getZoneCount(), 6);

    for (int size : { 393, 395, 319 })
    {
        common.setCommonBlock (counting (size, 9));
        EXPECT_EQ (byteAt (common.getCommonPart(), 68), 0) << size;
    }
    // 394 bytes fill the long layout from 68 to its end, 68 + 394 = 462; further down, 319 bytes
    // fill the short one from 50, 50 + 319 = 369.
    common.setCommonBlock (counting (394, 9));
    EXPECT_EQ (byteAt (common.getCommonPart(), 68), 9);
    EXPECT_EQ (byteAt (common.getCommonPart(), 461), (393 + 9) & 0xff);
    EXPECT_EQ (byteAt (common.getCommonPart(), 67), 6);

    subObjMltCommon shortCommon;
    shortCommon.load (zeros (369), false);
    shortCommon.setCommonBlock (counting (394, 9));
    EXPECT_EQ (byteAt (shortCommon.getCommonPart(), 50), 0);
    shortCommon.setCommonBlock (counting (319, 9));
    EXPECT_EQ (byteAt (shortCommon.getCommonPart(), 50), 9);
    EXPECT_EQ (byteAt (shortCommon.getCommonPart(), 368), (318 + 9) & 0xff);
}

TEST (subObjMltCommonTest, ZoneCountIsLimitedToSixteen)
{
    subObjMltCommon common;
    common.load (zeros (462), true);
    // One byte is stored, so 0x105 keeps its low byte, 5. The limit applies on reading: 200 stays
    // in the block and comes back as 16.
    common.setZoneCount (0x105);
    EXPECT_EQ (common.getZoneCount(), 5);
    common.setZoneCount (200);
    EXPECT_EQ (byteAt (common.getCommonPart(), 67), 200);
    EXPECT_EQ (common.getZoneCount(), 16);

    subObjMltCommon shortCommon;
    shortCommon.load (zeros (369), false);
    shortCommon.setZoneCount (3);
    EXPECT_EQ (byteAt (shortCommon.getCommonPart(), 49), 3);

    subObjMltCommon empty;
    EXPECT_EQ (empty.getZoneCount(), 0);
    // With no block loaded there is nowhere to write, and the call must not create one.
    empty.setZoneCount (4);
    EXPECT_EQ (empty.getCommonPart().getSize(), 0u);
}

TEST (subObjMltCommonTest, CommonParametersHaveTheirFields)
{
    struct Case
    {
        int index, offset, width;
    };
    // Long-layout offsets; signed 16-bit fields are written high byte first.
    const Case cases[] = { { 3100, 199, 1 }, { 3115, 229, 1 }, { 3200, 231, 1 }, { 3215, 261, 1 },
                           { 3300, 102, 2 }, { 3315, 132, 2 }, { 3400, 134, 2 }, { 3415, 164, 2 },
                           { 3162, 294, 2 }, { 3164, 296, 2 }, { 3167, 301, 1 }, { 3169, 303, 1 },
                           { 3171, 307, 1 }, { 3173, 309, 1 }, { 3174, 312, 1 }, { 3175, 313, 1 },
                           { 4600, 429, 1 }, { 4615, 459, 1 } };
    // In the runs of sixteen, neighbours lie two bytes apart: 3100 is at 199 and 3115 at 199 + 15
    // * 2 = 229. One-byte fields thus have a byte between them that must stay untouched.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        subObjMltCommon common;
        common.load (zeros (462), true);
        // -2 is 0xFF 0xFE in two bytes, which shows both the order and the sign; 0xFE in one byte
        // reads back as 254.
        common.setCommonParam (c.index, c.width == 2 ? -2 : 0xFE);
        EXPECT_EQ (common.getCommonParam (c.index), c.width == 2 ? -2 : 254);
        EXPECT_EQ (byteAt (common.getCommonPart(), c.offset), c.width == 2 ? 0xFF : 0xFE);
        if (c.width == 2)
        {
            EXPECT_EQ (byteAt (common.getCommonPart(), c.offset + 1), 0xFE);
        }
        // No byte the setter writes here is zero, so the count of non-zero bytes equals the
        // field's width when nothing else was touched.
        int changed = 0;
        for (int k = 0; k < 462; ++k)
            changed += byteAt (common.getCommonPart(), k) != 0 ? 1 : 0;
        EXPECT_EQ (changed, c.width);
    }

    subObjMltCommon common;
    common.load (zeros (462), true);
    common.setCommonParam (3305, -1);
    EXPECT_EQ (byteAt (common.getCommonPart(), 112), 0xFF);
    EXPECT_EQ (byteAt (common.getCommonPart(), 113), 0xFF);
    EXPECT_EQ (common.getCommonParam (3305), -1);
    common.setCommonParam (3162, 8192);
    EXPECT_EQ (byteAt (common.getCommonPart(), 294), 0x20);
    EXPECT_EQ (byteAt (common.getCommonPart(), 295), 0x00);

    // Indexes that name no field read 0 and write nothing.
    const auto before = common.getCommonPart();
    for (int index : { 3168, 3016, 3116, 3216, 3316, 3416, 4616, 4599, 3161, 0, -1 })
    {
        common.setCommonParam (index, 77);
        EXPECT_EQ (common.getCommonParam (index), 0) << index;
    }
    EXPECT_EQ (common.getCommonPart(), before);
}

TEST (subObjMltCommonTest, FxAllocationReadsFlagAndStep)
{
    auto raw = zeros (462);
    auto* p = static_cast<juce::uint8*> (raw.getData());
    // Parameter 3003 takes its flag from 70 + 3 and its step from 86 + 3. With flag 0 it reads 0;
    // with flag 1 the step 1 comes back as 2.
    p[70 + 3] = 0;
    p[86 + 3] = 1;
    subObjMltCommon common;
    common.load (raw, true);
    EXPECT_EQ (common.getCommonParam (3003), 0);
    p[70 + 3] = 1;
    common.load (raw, true);
    EXPECT_EQ (common.getCommonParam (3003), 2);

    // Writing an allocation stores nothing.
    common.setCommonParam (3003, 0);
    EXPECT_EQ (common.getCommonPart(), raw);
}

TEST (subObjMltCommonTest, HeaderFieldsByNumber)
{
    // Pairs of field number and byte offset. From 26 on the two are the same; 15, 16, 22 and 24
    // lie elsewhere, for instance 15 at byte 38.
    const std::pair<int, int> fields[] = { { 15, 38 }, { 16, 39 }, { 22, 46 }, { 24, 48 }, { 26, 26 },
                                           { 27, 27 }, { 28, 28 }, { 30, 30 }, { 31, 31 }, { 32, 32 },
                                           { 34, 34 }, { 35, 35 }, { 36, 36 }, { 54, 54 } };
    subObjMltCommon common;
    common.load (zeros (462), true);
    for (auto [field, offset] : fields)
    {
        common.setCommonField (field, 200 + field);
        EXPECT_EQ (byteAt (common.getCommonPart(), offset), (200 + field) & 0xff) << field;
        EXPECT_EQ (common.getCommonField (field), (200 + field) & 0xff) << field;
    }
    const auto before = common.getCommonPart();
    for (int field : { 17, 0, 23, 29, 33, 37, 53, 55, -1 })
    {
        common.setCommonField (field, 9);
        EXPECT_EQ (common.getCommonField (field), 0) << field;
    }
    EXPECT_EQ (common.getCommonPart(), before);
}

TEST (subObjMltCommonTest, CommandDispatch)
{
    subObjMltCommon common;
    common.load (zeros (462), true);
    // Command 3 leads to the header fields, command 17 to the common parameters.
    common.setParamByCommand (3, 22, 5);
    EXPECT_EQ (common.getParamByCommand (3, 22), 5);
    common.setParamByCommand (17, 3305, 40);
    EXPECT_EQ (common.getParamByCommand (17, 3305), 40);
    EXPECT_EQ (common.getParamByCommand (99, 3305), 0);
    // The single FX values answer whatever the command.
    common.setParamByCommand (99, 3171, 2);
    EXPECT_EQ (common.getParamByCommand (1, 3171), 2);
    // 3305 is not one of those single values, so an unknown command leaves the 40 in place.
    common.setParamByCommand (99, 3305, 1);
    EXPECT_EQ (common.getCommonParam (3305), 40);

    // Byte 33 is not reached through the numbered header fields and has its own pair of methods;
    // the low byte of 0x181 is stored.
    common.setByte33 (0x181);
    EXPECT_EQ (common.getByte33(), 0x81);
    EXPECT_EQ (byteAt (common.getCommonPart(), 33), 0x81);
}
