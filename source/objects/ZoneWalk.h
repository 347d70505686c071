#pragma once

#include "objects/BlockAccess.h"

#include <juce_core/juce_core.h>

#include <cstring>

// The walk over one zone block of a setup: fixed part, controller entries, switch entries, the eight
// typed entries, the arpeggiator block, the riff block, the program part and the final list. Every
// section is found by stepping over the one before it. Positions mark the byte before an item's first
// byte and are offsets in whatever holds the zone (the zone's own block, or the whole setup record).
//
// The reader is any object with byte (signed), word16 (0..65535) and long32 (signed) taking a position
// and giving 0 for bytes outside the data. limit is the size of the data: an entry list whose count
// runs past the end stops there, so a damaged count neither hangs the walk nor overflows a position.
struct ZoneWalkResult
{
    int controllerSection = 0; // C: the last byte of the fixed part
    int controllerCount = 0;   // as stored
    int switchSection = 0;     // S
    int firstSwitchEntry = 0;  // S + 8
    int switchCount = 0;       // as stored
    int typedSection = 0;      // T
    int arpBase = 0;           // A = D + 1
    int riffPosition = 0;      // R
    int programPart = 0;       // P = R + 45
    int finalList = 0;         // L = R + 52
    int finalListCount = 0;    // 16-bit count at L
    int end = 0;               // one past the zone block's last byte: L + 4 x count + 4
    bool listNeedsReorder = false;
};

namespace zonewalk
{
constexpr int controllerEntryFull = 53;
constexpr int controllerEntryEmpty = 3;
constexpr int switchEntryLong = 157;
constexpr int switchEntryShort = 153;
constexpr int switchEntryEmpty = 4;

inline bool rangeInsideLimit (int offset, int width, int limit) noexcept
{
    return offset >= 0 && width >= 0 && (juce::int64) offset + width <= (juce::int64) limit;
}

inline int typedEntryLength (int type) noexcept
{
    switch (type)
    {
        case 0:
            return 10;
        case 1:
            return 12;
        case 2:
            return 21;
        case 3:
            return 39;
        case 4:
            return 9;
        default:
            return 6;
    }
}

inline int controllerStep (int modeByte) noexcept
{
    return (modeByte & 0xff) == 0xff ? controllerEntryEmpty : controllerEntryFull;
}

inline int switchStep (int modeByte, bool longLayout) noexcept
{
    if ((modeByte & 0xff) == 0xff)
        return switchEntryEmpty;
    return longLayout ? switchEntryLong : switchEntryShort;
}

// Position of entry number index of a list whose entry 0 is at first, or -1 when the walk runs past
// the end of the data before reaching it.
template <typename Reader>
int findEntry (const Reader& r, int first, int index, int count, int limit, bool isSwitch, bool longLayout)
{
    if (index < 0 || index >= count)
        return -1;
    int e = first;
    for (int k = 0; k < index; ++k)
    {
        if (e >= limit)
            return -1;
        e += isSwitch ? switchStep (r.byte (e + 4), longLayout) : controllerStep (r.byte (e + 3));
    }
    return e < limit ? e : -1;
}

template <typename Reader> ZoneWalkResult walk (const Reader& r, int start, int limit, bool longLayout)
{
    ZoneWalkResult w;
    int c = start + 35;
    w.controllerSection = c;

    w.controllerCount = r.long32 (c + 5);
    c += 8;
    for (int k = 0; k < w.controllerCount && c < limit; ++k)
        c += controllerStep (r.byte (c + 3));

    w.switchSection = c;
    w.switchCount = r.long32 (c + 5);
    c += 8;
    w.firstSwitchEntry = c;
    for (int k = 0; k < w.switchCount && c < limit; ++k)
        c += switchStep (r.byte (c + 4), longLayout);

    w.typedSection = c;
    for (int k = 0; k < 8; ++k)
        c += typedEntryLength (r.long32 (c + 3));

    const int d = c + 4;
    w.arpBase = d + 1;

    int q = 0;
    if ((r.byte (d + 42) & 0xff) == 1)
    {
        // Step sequence: four step arrays, each led by its own length byte.
        q = d + 52;
        q += (r.byte (q) & 0xff) + 6;
        q += (r.byte (q) & 0xff) + 6;
        q += (r.byte (q) & 0xff) + 4;
        q += 6;
        q += (r.byte (q) & 0xff) + 4;
        q -= 8;
    }
    else
    {
        // Four chunks, each with a flag and, when flagged, a 16-bit length.
        int s = d + 49;
        for (int k = 0; k < 4; ++k)
        {
            const int n = r.byte (s) > 0 ? r.word16 (s + 2) : 0;
            q = s + 3 + n;
            s = q + 3;
        }
    }

    w.riffPosition = q;
    w.programPart = q + 45;
    w.finalList = q + 52;
    w.finalListCount = r.word16 (w.finalList);
    w.end = w.finalList + 4 * w.finalListCount + 4;

    // The first three list entries are brought into the instrument's order when entry 0 is marked.
    // Only a list of at least three entries is touched, so the rotation never reaches past the list.
    w.listNeedsReorder = (r.byte (w.finalList + 3) & 0xff) == 1 && w.finalListCount >= 3 &&
                         rangeInsideLimit (w.finalList + 2, 12, limit);
    return w;
}

// The 12 bytes from position: entries 1 and 2 move to places 0 and 1 and entry 0 goes to place 2.
inline void rotateListEntries (juce::uint8* p) noexcept
{
    juce::uint8 first[4];
    std::memcpy (first, p, 4);
    std::memmove (p, p + 4, 8);
    std::memcpy (p + 8, first, 4);
}

// Reader over a memory block, through the guarded block readers.
struct BlockReader
{
    const juce::MemoryBlock& block;
    int byte (int position) const { return readBlockByte (block, position); }
    int word16 (int position) const { return readBlockWord16BE (block, position); }
    int long32 (int position) const { return readBlockLong32BE (block, position); }
};
} // namespace zonewalk
