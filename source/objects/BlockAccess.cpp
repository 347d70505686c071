/*
 * Reads and writes integers in memory blocks byte by byte, most significant byte first, so neither
 * the host's byte order nor the alignment of the offset matters. The integer accessors pass their
 * offset and width through rangeInside before they touch the data. The remaining functions copy
 * ranges between blocks, clamping or refusing those that do not fit.
 */
#include "objects/BlockAccess.h"

namespace
{
const juce::uint8* bytesOf (const juce::MemoryBlock& block)
{
    return static_cast<const juce::uint8*> (block.getData());
}
} // namespace

int readBlockByte (const juce::MemoryBlock& block, int offset)
{
    if (!rangeInside (offset, 1, block.getSize()))
        return 0;
    // The cast through int8 extends the sign, so 0x80 reads as -128; a caller that wants 0..255
    // has to mask the result.
    return (int) (juce::int8) bytesOf (block)[offset];
}

int readBlockByteAt (const juce::MemoryBlock& block, int offset)
{
    return readBlockByte (block, offset);
}

void writeBlockByte (juce::MemoryBlock& block, int offset, int value)
{
    if (rangeInside (offset, 1, block.getSize()))
        static_cast<juce::uint8*> (block.getData())[offset] = (juce::uint8) (value & 0xff);
}

void writeBlockByteAt (juce::MemoryBlock& block, int offset, int value)
{
    writeBlockByte (block, offset, value);
}

int readBlockWord16BE (const juce::MemoryBlock& block, int offset)
{
    if (!rangeInside (offset, 2, block.getSize()))
        return 0;
    const auto* p = bytesOf (block) + offset;
    // Bytes 0x12 0x34 give 0x1234, which is 4660. The bytes are unsigned, so 0xFF 0xFF gives 65535
    // and not -1.
    return (p[0] << 8) | p[1];
}

int readBlockWord16BEAt (const juce::MemoryBlock& block, int offset)
{
    return readBlockWord16BE (block, offset);
}

int readBlockLong32BE (const juce::MemoryBlock& block, int offset)
{
    if (!rangeInside (offset, 4, block.getSize()))
        return 0;
    const auto* p = bytesOf (block) + offset;
    // Widening to uint32 before the shift keeps a first byte of 0x80 or more from being shifted
    // into the sign bit of an int.
    const auto value = ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) |
                       ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
    return (int) (juce::int32) value;
}

void writeBlockWord16BE (juce::MemoryBlock& block, int offset, int value)
{
    if (!rangeInside (offset, 2, block.getSize()))
        return;
    auto* p = static_cast<juce::uint8*> (block.getData()) + offset;
    p[0] = (juce::uint8) ((value >> 8) & 0xff);
    p[1] = (juce::uint8) (value & 0xff);
}

void writeBlockLong32BE (juce::MemoryBlock& block, int offset, int value)
{
    if (!rangeInside (offset, 4, block.getSize()))
        return;
    const auto v = (juce::uint32) value;
    auto* p = static_cast<juce::uint8*> (block.getData()) + offset;
    p[0] = (juce::uint8) (v >> 24);
    p[1] = (juce::uint8) (v >> 16);
    p[2] = (juce::uint8) (v >> 8);
    p[3] = (juce::uint8) v;
}

void copyBlockFrom (juce::MemoryBlock& dst, const juce::MemoryBlock& src)
{
    // Without this test a self-copy would empty the source at setSize (0) before append reads it.
    if (&dst == &src)
        return;
    dst.setSize (0);
    dst.append (src.getData(), src.getSize());
}

juce::MemoryBlock copyBlockRange (const juce::MemoryBlock& src, int start, int count)
{
    // The arithmetic is done in 64 bits because start + count can exceed the range of int.
    const auto size = (juce::int64) src.getSize();
    const auto from = juce::jlimit ((juce::int64) 0, size, (juce::int64) start);
    // For a block of 10 bytes, start 8 and count 5 give bytes 8 and 9; start -2 and count 5 end at
    // 3, so bytes 0 to 2 are copied. A negative count is taken as 0.
    const auto to = juce::jlimit (from, size, (juce::int64) start + (juce::int64) juce::jmax (0, count));
    if (to <= from)
        return {};
    return juce::MemoryBlock (bytesOf (src) + from, (size_t) (to - from));
}

juce::MemoryBlock stringToBlock (const juce::String& text)
{
    juce::MemoryBlock block;
    block.ensureSize ((size_t) text.length());
    auto* out = static_cast<juce::uint8*> (block.getData());
    size_t n = 0;
    // n counts the characters written, not the bytes of the string's own encoding; the character
    // 0x20AC is stored as the single byte 0xAC.
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++n)
        out[n] = (juce::uint8) (p.getAndAdvance() & 0xff);
    block.setSize (n);
    return block;
}

juce::MemoryBlock sliceBlock (const juce::MemoryBlock& block, int start)
{
    if (start < 0)
        start = 0;
    if ((size_t) start >= block.getSize())
        return {};
    return juce::MemoryBlock (bytesOf (block) + start, block.getSize() - (size_t) start);
}

juce::Array<juce::uint8> sliceBlockToArray (const juce::MemoryBlock& block, int start)
{
    const auto slice = sliceBlock (block, start);
    return juce::Array<juce::uint8> (bytesOf (slice), (int) slice.getSize());
}

int writeBlockBytes (juce::MemoryBlock& dst, int position, const juce::MemoryBlock& src)
{
    if (dst.isEmpty())
        return 0;
    // The result alone does not tell success from refusal when both sizes are equal. With 16 bytes
    // in dst and 4 in src, position 12 writes and returns 4, while position 14 writes nothing and
    // returns 16.
    if (!rangeInside (position, (int) src.getSize(), dst.getSize()))
        return (int) dst.getSize();
    dst.copyFrom (src.getData(), position, src.getSize());
    return (int) src.getSize();
}

juce::MemoryBlock constructEmptyBlock()
{
    return {};
}

void destroyBlock (juce::MemoryBlock& block)
{
    block.reset();
}

int getBlockSize (const juce::MemoryBlock& block)
{
    return (int) block.getSize();
}
