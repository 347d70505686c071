/*
 * Builds parameter packets by two routes that both end in packet, which limits and offsets the
 * value. Some builders pass address bytes through or work out the last one from a fixed mapping;
 * others let byPosition split the record position. Corrections to single values come before the
 * limit is applied. twoByteCode stands apart and gives only an index and a page. No state is kept,
 * so calls can come in any order.
 */
#include "instrument/WT5_NRPN_Module.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
juce::MemoryBlock packet (int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    // The offset moves the signed range to 0 to 16383, which fits two 7-bit bytes: 0 becomes 8192,
    // sent as 64 and 0, and -1 becomes 8191, sent as 63 and 127.
    const int v = juce::jlimit (-8192, 8191, value) + 8192;
    const juce::uint8 bytes[8] = { (juce::uint8) channel,   (juce::uint8) a1,       (juce::uint8) a2,
                                   (juce::uint8) a3,        (juce::uint8) a4,       (juce::uint8) a5,
                                   (juce::uint8) (v / 128), (juce::uint8) (v % 128) };
    return { bytes, sizeof (bytes) };
}

// A packet whose address bytes 3 to 5 follow from the record position.
juce::MemoryBlock byPosition (int channel, int a1, int layer, int position, int value)
{
    // A negative position counts as 0. Position 300 gives the address bytes 2 and 44.
    const int p = juce::jmax (0, position);
    return packet (channel, a1, layer, 0, (p / 128) & 0x7F, p % 128, value);
}

int tableIndex (const std::pair<int, int>* begin, const std::pair<int, int>* end, int position)
{
    // The result -1 marks a position without an entry; the caller turns it into an empty block.
    const auto* it = std::find_if (begin, end, [position] (const auto& e) { return e.first == position; });
    return it == end ? -1 : it->second;
}
} // namespace

WT5_NRPN_Module::~WT5_NRPN_Module() = default;

juce::MemoryBlock WT5_NRPN_Module::generic (int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    return packet (channel, a1, a2, a3, a4, a5, value);
}

juce::MemoryBlock WT5_NRPN_Module::class1 (int layer, int position, int value)
{
    // Position 53 is sent with its sign reversed: 10 goes out as -10.
    return byPosition (0, 1, layer, position, position == 53 ? -value : value);
}

juce::MemoryBlock WT5_NRPN_Module::class2TableA (int channel, int layer, int position, int value)
{
    // At these positions a value of 128 or more is taken as a negative byte, so 255 is sent as -1;
    // at other positions 255 stays 255.
    static constexpr std::array<int, 16> signedPositions{ 136, 137, 138, 139, 168, 170, 173, 190,
                                                          192, 195, 234, 236, 239, 256, 258, 261 };
    if (position == 5 && value == 1)
        value = 32;
    else if (value >= 128 &&
             std::find (signedPositions.begin(), signedPositions.end(), position) != signedPositions.end())
        value -= 256;
    return byPosition (channel, 2, layer, position, value);
}

juce::MemoryBlock WT5_NRPN_Module::class2TableB (int channel, int layer, int position, int value)
{
    // Positions 19 and 20 get fixed offsets, so 10 becomes 202 or 139. Unlike table A, no value is
    // read as a negative byte here.
    if (position == 5 && value == 1)
        value = 32;
    else if (position == 19)
        value += 192;
    else if (position == 20)
        value += 129;
    return byPosition (channel, 2, layer, position, value);
}

juce::MemoryBlock WT5_NRPN_Module::class4 (int a3, int a4, int a5, int value)
{
    return packet (0, 4, 0, a3, a4, a5, value);
}

juce::MemoryBlock WT5_NRPN_Module::class5 (int channel, int layer, int position, int value)
{
    // Only values above 1000 are scaled, and the fraction is dropped: 1250 becomes 12, while 1000
    // stays 1000.
    if (position == 276 && value > 1000)
        value /= 100;
    return byPosition (channel, 5, layer, position, value);
}

juce::MemoryBlock WT5_NRPN_Module::class5Layer (int, int, int, int)
{
    return {};
}

juce::MemoryBlock WT5_NRPN_Module::class6 (int a3, int a4, int a5, int value)
{
    return packet (0, 6, 0, a3, a4, a5, value);
}

juce::MemoryBlock WT5_NRPN_Module::class14Page0 (int position, int value)
{
    // The indexes skip 14: position 26 gives 13 and the next listed position, 29, gives 15.
    static constexpr std::pair<int, int> indexes[] = {
        { 2, 0 },   { 4, 1 },   { 6, 2 },   { 8, 3 },   { 10, 4 },  { 12, 5 },  { 14, 6 },  { 16, 7 },
        { 18, 8 },  { 20, 9 },  { 21, 10 }, { 22, 11 }, { 24, 12 }, { 26, 13 }, { 29, 15 }, { 30, 16 },
        { 32, 17 }, { 33, 18 }, { 34, 19 }, { 36, 20 }, { 40, 21 }, { 70, 22 }
    };
    const int index = tableIndex (std::begin (indexes), std::end (indexes), position);
    return index < 0 ? juce::MemoryBlock() : packet (0, 14, 0, 0, 0, index, value);
}

juce::MemoryBlock WT5_NRPN_Module::class14Page1 (int position, int value)
{
    // The gaps between positions are closed, so the indexes run from 0 to 15 without a hole: 47 to
    // 53 give 3 to 9, 55 gives 10 and 57 to 60 give 11 to 14.
    int index = -1;
    if (position == 42)
        index = 0;
    else if (position == 43)
        index = 1;
    else if (position == 45)
        index = 2;
    else if (position >= 47 && position <= 53)
        index = position - 44;
    else if (position == 55)
        index = 10;
    else if (position >= 57 && position <= 60)
        index = position - 46;
    else if (position == 62)
        index = 15;
    return index < 0 ? juce::MemoryBlock() : packet (0, 14, 0, 1, 0, index, value);
}

juce::MemoryBlock WT5_NRPN_Module::class15 (int a3, int a4, int a5, int value)
{
    return packet (0, 15, 0, a3, a4, a5, value);
}

juce::MemoryBlock WT5_NRPN_Module::class15Page0 (int position, int value)
{
    // The two positions give the indexes 8 and 9.
    if (position == 282 || position == 283)
        return packet (0, 15, 0, 0, 0, position - 274, value);
    return {};
}

juce::MemoryBlock WT5_NRPN_Module::class15Page3 (int position, int value)
{
    // Odd positions map to consecutive indexes from 3 to 17: 189 gives 3 and 191 gives 4. The even
    // positions between them have no address.
    if (position >= 189 && position <= 217 && position % 2 == 1)
        return packet (0, 15, 0, 3, 0, (position - 183) / 2, value);
    return {};
}

juce::MemoryBlock WT5_NRPN_Module::twoByteCode (int number)
{
    // Number 1 also gives 0, 0, so that pair alone does not tell whether a number is listed.
    int index = 0;
    int page = 0;
    // On page 0 the runs leave index 27 free for number 64, and number 65 follows the last run at
    // 36.
    if (number >= 1 && number <= 25)
        index = number - 1;
    else if (number == 28 || number == 29)
        index = number - 3;
    else if (number >= 30 && number <= 37)
        index = number - 2;
    else if (number == 38)
        page = 1;
    else if (number >= 40 && number <= 63)
    {
        index = number - 39;
        page = 1;
    }
    else if (number == 64)
        index = 27;
    else if (number == 65)
        index = 36;
    else if (number >= 66 && number <= 70)
    {
        // Page 1 carries on without a hole: 63 gives 24, 66 gives 25, 70 gives 29 and 72 gives 30.
        index = number - 41;
        page = 1;
    }
    else if (number >= 72 && number <= 85)
    {
        index = number - 42;
        page = 1;
    }
    else if (number == 87)
    {
        index = 44;
        page = 1;
    }
    const juce::uint8 bytes[2] = { (juce::uint8) index, (juce::uint8) page };
    return { bytes, sizeof (bytes) };
}
