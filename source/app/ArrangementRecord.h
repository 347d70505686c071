#pragma once

#include <juce_core/juce_core.h>

#include <array>

// One arrangement: a named snapshot of the program of each of the 16 zones, the setup number, the
// play mode and the two AUX override settings, kept as a fixed 300-byte record.
//
//   0-23    name, 24 single-byte characters filled with blanks
//   24-55   program of zone z at 24 + 2z (16-bit)          position z x 16 + 11
//   56-57   setup number (16-bit)                           2304
//   58      play mode, 1 program mode, 2 setup mode         2305
//   59-60   AUX 1 override FX chain (16-bit)                2306
//   61      AUX 1 override on/off                           2307
//   62      AUX 1 override mod                              2308
//   63-64   AUX 2 override FX chain (16-bit)                2309
//   65      AUX 2 override on/off                           2310
//   66      AUX 2 override mod                              2311
//   67-299  carried along byte for byte
//
// 16-bit fields are big-endian (value / 256, value % 256); a one-byte field keeps the value's low
// 8 bits; every byte reads back unsigned. Values are not clamped.
namespace ArrangementRecord
{
constexpr int size = 300;
constexpr int nameLength = 24;
constexpr int numSlots = 64;
constexpr int bankSize = size * numSlots; // 19,200
constexpr int firstOpaqueByte = 67;

struct Field
{
    int offset;
    int position;
    bool is16Bit;
};

// The fields in the order they are written into the parameter table.
constexpr int numFields = 24;
constexpr std::array<Field, numFields> fields{ {
    { 24, 11, true },    { 26, 27, true },   { 28, 43, true },    { 30, 59, true },    { 32, 75, true },
    { 34, 91, true },    { 36, 107, true },  { 38, 123, true },   { 40, 139, true },   { 42, 155, true },
    { 44, 171, true },   { 46, 187, true },  { 48, 203, true },   { 50, 219, true },   { 52, 235, true },
    { 54, 251, true },   { 56, 2304, true }, { 58, 2305, false }, { 59, 2306, true },  { 61, 2307, false },
    { 62, 2308, false }, { 63, 2309, true }, { 65, 2310, false }, { 66, 2311, false },
} };

// The stored byte of one name character: its code when it lies between 20 and 159, else a blank.
juce::uint8 nameByte (juce::juce_wchar character) noexcept;

// Writes the name into bytes 0-23 of the record: cut to 24 characters, filled with blanks.
void writeName (juce::uint8* record, const juce::String& name) noexcept;

// The 24 name bytes as characters; a 0 byte contributes nothing.
juce::String readName (const juce::uint8* record);

// The default record of a slot: five named arrangements in slots 0-4, the blank record after.
juce::MemoryBlock getFactoryRecord (int slot);
} // namespace ArrangementRecord
