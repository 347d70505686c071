/*
 * Builds default arrangement records and converts names to and from their 24 stored bytes.
 * getFactoryRecord starts from a zeroed block, lays the shared bytes over it, then fills in a
 * named set or the blank record. The name functions take a bare pointer, so the caller must supply
 * at least 24 bytes.
 */
#include "app/ArrangementRecord.h"

namespace ArrangementRecord
{
namespace
{
struct NamedDefault
{
    const char* name;
    std::array<int, 16> programs;
};

constexpr std::array<NamedDefault, 5> namedDefaults{ {
    { "Starters", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
    { "Meat", { 30, 739, 1951, 175, 397, 610, 515, 1077, 128, 706, 4, 277, 101, 777, 988, 115 } },
    { "Potatoes", { 148, 48, 1235, 1175, 130, 19, 108, 116, 145, 110, 253, 1513, 771, 1555, 33, 189 } },
    { "Synths", { 3, 528, 756, 777, 835, 926, 1082, 1319, 1322, 1435, 1430, 1501, 1616, 1651, 1658, 606 } },
    { "Slow Pads", { 1, 10, 287, 1247, 1268, 1275, 1749, 412, 580, 623, 651, 1243, 1276, 1748, 1280, 606 } },
} };

// Bytes 67-299 shared by every default record; all others are 0.
constexpr std::array<std::pair<int, int>, 11> commonBytes{ {
    { 69, 64 },
    { 78, 111 },
    { 79, 34 },
    { 80, 101 },
    { 82, 31 },
    { 84, 20 },
    { 191, 127 },
    { 194, 64 },
    { 207, 2 },
    { 210, 45 },
    { 212, 49 },
} };

// High byte first: 1951 is stored as 7, 159 (7 x 256 + 159).
void putWord (juce::uint8* record, int offset, int value) noexcept
{
    record[offset] = (juce::uint8) ((value / 256) & 0xFF);
    record[offset + 1] = (juce::uint8) ((value % 256) & 0xFF);
}
} // namespace

juce::uint8 nameByte (juce::juce_wchar character) noexcept
{
    return (character >= 20 && character <= 159) ? (juce::uint8) character : (juce::uint8) 32;
}

void writeName (juce::uint8* record, const juce::String& name) noexcept
{
    auto p = name.getCharPointer();
    for (int i = 0; i < nameLength; ++i)
    {
        // The end test comes first, so a short name is padded with blanks and never read past its
        // terminator.
        const auto c = p.isEmpty() ? (juce::juce_wchar) ' ' : p.getAndAdvance();
        record[i] = nameByte (c);
    }
}

juce::String readName (const juce::uint8* record)
{
    juce::String name;
    // Padding blanks are kept: "Starters" comes back with 16 trailing blanks.
    for (int i = 0; i < nameLength; ++i)
        if (record[i] != 0)
            name += juce::String::charToString ((juce::juce_wchar) record[i]);
    return name;
}

juce::MemoryBlock getFactoryRecord (int slot)
{
    juce::MemoryBlock block ((size_t) size, true);
    auto* r = static_cast<juce::uint8*> (block.getData());

    for (const auto& [offset, value] : commonBytes)
        r[offset] = (juce::uint8) value;

    if (slot >= 0 && slot < (int) namedDefaults.size())
    {
        const auto& d = namedDefaults[(size_t) slot];
        writeName (r, d.name);
        for (int z = 0; z < 16; ++z)
            putWord (r, 24 + 2 * z, d.programs[(size_t) z]);
        putWord (r, 56, 1); // setup 1
        r[58] = 1;          // program mode
        return block;
    }

    // Every other slot, negative ones included, gets 24 hyphens and program 1 in each zone; setup
    // number and play mode stay 0.
    for (int i = 0; i < nameLength; ++i)
        r[i] = '-';
    for (int z = 0; z < 16; ++z)
        putWord (r, 24 + 2 * z, 1);
    // High byte of the 16-bit AUX 2 chain: with byte 64 left 0, the field reads 127 x 256 = 32512.
    r[63] = 0x7F;
    r[66] = 0x40;
    return block;
}
} // namespace ArrangementRecord
