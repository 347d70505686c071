#pragma once

// The wire form of the object transfer's answers, as the receive sequence reads them (F0 first):
// bytes read past a message's end read as 0, numbers come in groups of 7 bits, lowest first. For the
// sequence's own files and the answers owed to given-up reads (GivenUpReads).

#include "objects/BlockAccess.h"

#include <juce_core/juce_core.h>

namespace transferwire
{
// Byte k of a message, 0 to 255; 0 past its end.
inline int byteAt (const juce::MemoryBlock& m, int k)
{
    return readBlockByte (m, k) & 0xFF;
}

inline int sizeOf (const juce::MemoryBlock& m)
{
    return (int) m.getSize();
}

// The number in two (up to 16383) or three groups of 7 bits from byte k.
inline int groups2 (const juce::MemoryBlock& m, int k)
{
    return byteAt (m, k) + 128 * byteAt (m, k + 1);
}

inline int groups3 (const juce::MemoryBlock& m, int k)
{
    return byteAt (m, k) + 128 * byteAt (m, k + 1) + 16384 * byteAt (m, k + 2);
}
} // namespace transferwire
