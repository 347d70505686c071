/*
 * Decodes dump data in which 8 wire bytes carry 56 bits, lowest first, into 7 bytes, and reads the
 * result with 0 for an index outside it.
 */
#include "instrument/WT5DumpDecoding.h"

namespace wt5dump
{
juce::Array<juce::uint8> decodeGroups (const juce::MemoryBlock& block, int start)
{
    juce::Array<juce::uint8> out;
    const auto size = (juce::int64) block.getSize();
    if (start < 0 || start >= size)
        return out;

    const auto* data = static_cast<const juce::uint8*> (block.getData());
    // An incomplete last group is dropped: 17 bytes give 2 groups, so 14 decoded bytes.
    const auto groups = (size - start) / 8;
    out.ensureStorageAllocated ((int) (groups * 7));
    for (juce::int64 g = 0; g < groups; ++g)
    {
        juce::uint64 bits = 0;
        // 7F 01 and six zeros become FF and six zeros. Shifts reach 49, hence the 64-bit cast
        // first.
        for (int k = 0; k < 8; ++k)
            bits |= (juce::uint64) (data[start + g * 8 + k] & 0x7F) << (7 * k);
        for (int j = 0; j < 7; ++j)
            out.add ((juce::uint8) ((bits >> (8 * j)) & 0xFF));
    }
    return out;
}

int byteAt (const juce::Array<juce::uint8>& decoded, int index)
{
    return juce::isPositiveAndBelow (index, decoded.size()) ? (int) decoded.getUnchecked (index) : 0;
}
} // namespace wt5dump
