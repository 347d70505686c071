/*
 * Checks a layer's fields against blocks with known bytes at known offsets, and what a layer gives
 * when its data is missing or short. Each test fills a block with layerWith(), hands it to
 * setData(), which returns the size taken, and reads through the getters.
 */
#include "objects/SubObjLayerClass.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Unset bytes are 0. Offsets must be below size, as the block's index operator does not check
// them.
juce::MemoryBlock layerWith (std::initializer_list<std::pair<int, int>> bytes, int size = 318)
{
    juce::MemoryBlock block ((size_t) size, true);
    for (const auto& [offset, value] : bytes)
        block[(size_t) offset] = (char) value;
    return block;
}
} // namespace

TEST (SubObjLayerClass, FieldsReadFromTheLayerBytes)
{
    SubObjLayerClass layer;
    // Words lie high byte first: 0x0c, 0xde is 3294, and 0xff, 0xfe is -2 as a signed word. Byte 4
    // holds two values: 0x2b is 5 * 8 + 3, so the low three bits give 3 and the rest 5.
    EXPECT_EQ (layer.setData (layerWith ({ { 142, 0x0c },
                                           { 143, 0xde },
                                           { 138, 0xff },
                                           { 139, 0xfe },
                                           { 7, 0x24 },
                                           { 208, 0xa0 },
                                           { 2, 36 },
                                           { 3, 96 },
                                           { 4, 0x2b } })),
               318);
    EXPECT_EQ (layer.getKeyMap1(), 3294);
    EXPECT_EQ (layer.getKeyMap2(), -2);
    EXPECT_EQ (layer.hasKeyMap2(), 1);
    EXPECT_EQ (layer.getLevel(), -96);
    EXPECT_EQ (layer.getKeyZoneLow(), 36);
    EXPECT_EQ (layer.getKeyZoneHigh(), 96);
    EXPECT_EQ (layer.getByte4Low(), 3);
    EXPECT_EQ (layer.getByte4High(), 5);
    EXPECT_EQ (layer.getByteAt (208), (char) 0xa0);

    layer.setData (layerWith ({ { 7, 0x04 } }));
    EXPECT_EQ (layer.hasKeyMap2(), 0);
}

TEST (SubObjLayerClass, NamesAndSizes)
{
    SubObjLayerClass layer;
    juce::MemoryBlock out = testutil::bytes ({ 1, 2, 3 });
    EXPECT_EQ (layer.getName(), "");
    EXPECT_EQ (layer.copyDataTo (out), 0);
    EXPECT_EQ (out.getSize(), 0u);

    auto blanks = layerWith ({});
    for (int k = 290; k < 310; ++k)
        blanks[(size_t) k] = ' ';
    blanks[300] = (char) 0xe9;
    layer.setData (blanks);
    // The name takes the 20 bytes from 290 to 309. The high byte at 300 is dropped and the blanks
    // are not trimmed, which leaves 19.
    EXPECT_EQ (layer.getName(), juce::String::repeatedString (" ", 19));

    EXPECT_EQ (layer.setData (layerWith ({ { 99, 5 } }, 100)), 100);
    EXPECT_EQ (layer.getLevel(), 0);
    EXPECT_EQ (layer.getByte (99), 5);
    // Byte 99 is the last one, so a word there lacks its second byte and reads 0, not 0x0500.
    EXPECT_EQ (layer.getWord16 (99), 0);
    EXPECT_EQ (layer.copyDataTo (out), 100);
    EXPECT_EQ (out, layer.data);
}
