/*
 * Converts data between 8-bit bytes and the 7-bit bytes MIDI allows, and picks readable names out
 * of a block. Both directions size the result first, run the whole groups through a group helper,
 * then handle the shorter rest with the same helper. packedSize and unpackedSize must agree with
 * what the helpers write, since the helpers do no bounds checks.
 */
#include "objects/SysexPacking.h"

#include "objects/BlockAccess.h"

namespace
{
// Packs count (1..7) data bytes into count + 1 MIDI bytes.
inline void packGroup (const juce::uint8* in, int count, juce::uint8* out) noexcept
{
    // Seven bytes make 56 bits, so a whole group fits in one 64-bit number.
    juce::uint64 bits = 0;
    for (int k = 0; k < count; ++k)
        bits |= (juce::uint64) in[k] << (8 * k);
    // One piece more than the input bytes carries the leftover high bits: a lone 0xFF becomes
    // 0x7F, 0x01.
    for (int k = 0; k <= count; ++k)
        out[k] = (juce::uint8) ((bits >> (7 * k)) & 0x7f);
}

// Unpacks count (2..8) MIDI bytes into count - 1 data bytes.
inline void unpackGroup (const juce::uint8* in, int count, juce::uint8* out) noexcept
{
    juce::uint64 bits = 0;
    // Without the mask, a set bit 7 would run into the lowest bit of the next piece.
    for (int k = 0; k < count; ++k)
        bits |= (juce::uint64) (in[k] & 0x7f) << (7 * k);
    for (int k = 0; k < count - 1; ++k)
        out[k] = (juce::uint8) (bits >> (8 * k));
}
} // namespace

int packedSize (int dataBytes)
{
    if (dataBytes <= 0)
        return 0;
    // Ten bytes need 8 for the whole group and 4 for the other three, 12 in all; unpackedSize
    // turns 12 back into 10.
    return 8 * (dataBytes / 7) + (dataBytes % 7 != 0 ? dataBytes % 7 + 1 : 0);
}

int unpackedSize (int packedBytes)
{
    if (packedBytes <= 0)
        return 0;
    const auto rest = packedBytes % 8;
    return 7 * (packedBytes / 8) + (rest >= 2 ? rest - 1 : 0);
}

juce::MemoryBlock packSysex7to8 (const juce::MemoryBlock& data, bool appendF7)
{
    const auto n = (int) data.getSize();
    const auto packed = packedSize (n);
    juce::MemoryBlock result ((size_t) packed + (appendF7 ? 1 : 0));
    const auto* in = static_cast<const juce::uint8*> (data.getData());
    auto* out = static_cast<juce::uint8*> (result.getData());

    const auto groups = n / 7;
    for (int g = 0; g < groups; ++g)
        packGroup (in + 7 * g, 7, out + 8 * g);
    if (const auto rest = n % 7; rest != 0)
        packGroup (in + 7 * groups, rest, out + 8 * groups);

    if (appendF7)
        out[packed] = 0xf7;
    return result;
}

juce::MemoryBlock unpackSysex8to7 (const juce::MemoryBlock& packed)
{
    auto n = (int) packed.getSize();
    const auto* in = static_cast<const juce::uint8*> (packed.getData());
    // Packed bytes stay below 0x80, so a final 0xF7 from packSysex7to8 can only be the end mark.
    // It has to go before the size is worked out, or it would count as a piece.
    if (n > 0 && in[n - 1] == 0xf7)
        --n;

    juce::MemoryBlock result ((size_t) unpackedSize (n));
    auto* out = static_cast<juce::uint8*> (result.getData());

    const auto groups = n / 8;
    for (int g = 0; g < groups; ++g)
        unpackGroup (in + 8 * g, 8, out + 7 * g);
    if (const auto rest = n % 8; rest >= 2)
        unpackGroup (in + 8 * groups, rest, out + 7 * groups);
    return result;
}

juce::MemoryBlock readPrintableNameBlock (const juce::MemoryBlock& block, int start, int maxLength)
{
    // A negative start would make the loop read ahead of the block.
    if (start < 0)
        return {};
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const auto size = (int) block.getSize();
    int end = start;
    // The size test comes first so that no byte past the end is read; a start beyond the block
    // gives an empty range.
    while (end < size && end - start < maxLength && bytes[end] >= 20 && bytes[end] <= 127)
        ++end;
    return copyBlockRange (block, start, end - start);
}

juce::String readPrintableName (const juce::MemoryBlock& block, int start, int maxLength)
{
    const auto name = readPrintableNameBlock (block, start, maxLength);
    return juce::String (static_cast<const char*> (name.getData()), name.getSize());
}
