#include "objects/SYXcoder.h"

#include "objects/BlockAccess.h"
#include "objects/SysexPacking.h"

SYXcoder::SYXcoder() = default;

SYXcoder::~SYXcoder() = default;

juce::MemoryBlock SYXcoder::decodeToBlock (const juce::MemoryBlock& block, int start) const
{
    if (start < 0)
        return {};
    auto groups = sliceBlock (block, start);
    groups.setSize (groups.getSize() / 8 * 8);
    // A 0xF7 at the end of a whole group is data here, not the end of the message: clear its bit 7
    // (which decoding ignores) so that the unpacker does not drop it.
    if (!groups.isEmpty())
    {
        const auto last = static_cast<const juce::uint8*> (groups.getData())[groups.getSize() - 1];
        if (last == 0xf7)
            static_cast<juce::uint8*> (groups.getData())[groups.getSize() - 1] = 0x77;
    }
    return unpackSysex8to7 (groups);
}

juce::Array<juce::uint8> SYXcoder::decodeToArray (const juce::MemoryBlock& block, int start) const
{
    const auto data = decodeToBlock (block, start);
    return juce::Array<juce::uint8> (static_cast<const juce::uint8*> (data.getData()), (int) data.getSize());
}
