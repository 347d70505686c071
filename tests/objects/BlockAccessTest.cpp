/*
 * Pins down the bounds rules of the byte, word and long access to memory blocks, and of the slice
 * and copy helpers. A read that does not fit as a whole gives 0, and a write that does not fit as
 * a whole changes nothing. Ranges to copy are clamped instead. Values are big-endian; bytes and
 * longs are signed, words are unsigned.
 */
#include "objects/BlockAccess.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::bytes;
using testutil::toVector;

namespace
{
struct ReadCase
{
    const char* name;
    int offset;
    int byte, word, longValue;
};

// A 6-byte block: FF FE 80 00 00 01.
const juce::MemoryBlock sample = bytes ({ 0xff, 0xfe, 0x80, 0x00, 0x00, 0x01 });
} // namespace

TEST (BlockAccess, ReadsInsideAndAtTheEdges)
{
    // At offset 2 the bytes 80 00 00 01 read as byte -128, word 32768 and long -2147483647. At
    // offset 5 only the byte fits, so word and long give 0 rather than a part of the value. The
    // extreme offsets catch a bounds check that adds the field size to the offset and overflows.
    const ReadCase cases[] = {
        { "first byte", 0, -1, 65534, (int) 0xfffe8000 },
        { "32-bit value with the top bit set", 2, -128, 0x8000, -2147483647 },
        { "last two bytes", 4, 0, 1, 0 },
        { "second byte outside", 5, 1, 0, 0 },
        { "at the end", 6, 0, 0, 0 },
        { "negative", -1, 0, 0, 0 },
        { "far negative", -2147483647 - 1, 0, 0, 0 },
        { "far past the end", 2147483647, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (readBlockByte (sample, c.offset), c.byte);
        EXPECT_EQ (readBlockByteAt (sample, c.offset), c.byte);
        EXPECT_EQ (readBlockWord16BE (sample, c.offset), c.word);
        EXPECT_EQ (readBlockWord16BEAt (sample, c.offset), c.word);
        EXPECT_EQ (readBlockLong32BE (sample, c.offset), c.longValue);
    }
}

TEST (BlockAccess, WritesOutsideTheBlockAreDropped)
{
    auto block = bytes ({ 1, 2, 3, 4 });
    for (int offset : { -1, 4, 5, -2147483647 - 1, 2147483647 })
    {
        writeBlockByte (block, offset, 0x55);
        writeBlockByteAt (block, offset, 0x55);
    }
    // Offset 3 has room for the high byte only; writing that half would already be wrong.
    for (int offset : { -1, 3, 4, 2147483647 })
        writeBlockWord16BE (block, offset, 0x5555);
    for (int offset : { -1, 1, 2147483647 })
        writeBlockLong32BE (block, offset, 0x55555555);
    EXPECT_EQ (toVector (block), (std::vector<juce::uint8>{ 1, 2, 3, 4 }));

    writeBlockByte (block, 3, 0x1ff); // low 8 bits only
    writeBlockWord16BE (block, 0, 0xabcd);
    EXPECT_EQ (toVector (block), (std::vector<juce::uint8>{ 0xab, 0xcd, 3, 0xff }));
    // The long is stored as FF FF FF FE, so its sign has to survive the way back.
    writeBlockLong32BE (block, 0, -2);
    EXPECT_EQ (readBlockLong32BE (block, 0), -2);
}

TEST (BlockAccess, BlockOperations)
{
    const auto twenty = []
    {
        juce::MemoryBlock b (20);
        for (int i = 0; i < 20; ++i)
            static_cast<juce::uint8*> (b.getData())[i] = (juce::uint8) i;
        return b;
    }();

    EXPECT_EQ (toVector (sliceBlock (twenty, 11)),
               (std::vector<juce::uint8>{ 11, 12, 13, 14, 15, 16, 17, 18, 19 }));
    EXPECT_TRUE (sliceBlock (twenty, 20).isEmpty());
    EXPECT_TRUE (sliceBlock (twenty, 1000).isEmpty());
    EXPECT_EQ (sliceBlockToArray (twenty, 18).size(), 2);

    EXPECT_TRUE (copyBlockRange ({}, 0, 5).isEmpty());
    EXPECT_EQ (toVector (copyBlockRange (twenty, 2, 3)), (std::vector<juce::uint8>{ 2, 3, 4 }));
    // Ranges that run outside are clamped to the block, never read past it.
    EXPECT_EQ (copyBlockRange (twenty, 18, 100).getSize(), 2u);
    // The range covers -5 to 1. The part before 0 uses up five of the seven bytes, leaving bytes 0
    // and 1.
    EXPECT_EQ (copyBlockRange (twenty, -5, 7).getSize(), 2u);
    EXPECT_TRUE (copyBlockRange (twenty, 25, 3).isEmpty());
    // Start plus count does not fit an int, so the end of the range must not be computed by plain
    // addition.
    EXPECT_TRUE (copyBlockRange (twenty, 2147483647, 2147483647).isEmpty());

    EXPECT_EQ (stringToBlock ("Prog*Dat*>0000"), testutil::text ("Prog*Dat*>0000"));

    juce::MemoryBlock copy = bytes ({ 9, 9, 9, 9, 9 });
    // The target takes over the size of the source, 5 bytes becoming 2; no old bytes stay behind.
    copyBlockFrom (copy, bytes ({ 1, 2 }));
    EXPECT_EQ (toVector (copy), (std::vector<juce::uint8>{ 1, 2 }));

    auto dst = bytes ({ 0, 0, 0, 0 });
    EXPECT_EQ (writeBlockBytes (dst, 1, bytes ({ 7, 8 })), 2);
    EXPECT_EQ (toVector (dst), (std::vector<juce::uint8>{ 0, 7, 8, 0 }));
    EXPECT_EQ (writeBlockBytes (dst, 3, bytes ({ 7, 8 })), 4); // does not fit: size of dst, nothing written
    EXPECT_EQ (writeBlockBytes (dst, -1, bytes ({ 7 })), 4);
    EXPECT_EQ (toVector (dst), (std::vector<juce::uint8>{ 0, 7, 8, 0 }));
    juce::MemoryBlock empty;
    EXPECT_EQ (writeBlockBytes (empty, 0, bytes ({ 7 })), 0);
}
