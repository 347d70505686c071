#include "library/Factory_Presets.h"

#include "library/GvtFile.h"
#include "library/LibraryEntry.h"

#include <array>

namespace
{
constexpr int recordSize = 300;
constexpr int numZones = 16;
constexpr int firstProgramByte = 24;
const char* const olderStateWord = "R60xxPluginSettings";
const char* const versionWord = "Version100";
const char* const recordName = "Starters";

struct Preset
{
    const char* name;
    std::array<int, numZones> programs;
};

const std::array<Preset, Factory_Presets::numEntries> presets{ {
    { "Starters", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
    { "Potatoes", { 148, 48, 1235, 1175, 130, 19, 108, 116, 145, 110, 253, 1513, 771, 1555, 33, 189 } },
    { "Meat", { 30, 739, 1951, 175, 397, 610, 515, 1077, 128, 706, 4, 277, 101, 777, 988, 115 } },
    { "Synths", { 3, 528, 756, 777, 835, 926, 1082, 1319, 1322, 1435, 1430, 1501, 1616, 1651, 1658, 606 } },
    { "Slow Pads", { 1, 10, 287, 1247, 1268, 1275, 1749, 412, 580, 623, 651, 1243, 1276, 1748, 1280, 606 } },
} };

// The bytes after the zone programs that all five records share (byte, value); every other byte
// from 56 on is 0.
constexpr std::array<std::pair<int, int>, 13> sharedBytes{ {
    { 57, 1 },
    { 58, 1 },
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

juce::MemoryBlock makeRecord (const Preset& preset)
{
    juce::MemoryBlock record (recordSize, true);
    auto* r = static_cast<juce::uint8*> (record.getData());
    const juce::String name = juce::String (recordName).paddedRight (' ', 24);
    for (int i = 0; i < 24; ++i)
        r[i] = (juce::uint8) name[i];
    for (int z = 0; z < numZones; ++z)
    {
        r[firstProgramByte + 2 * z] = (juce::uint8) (preset.programs[(size_t) z] >> 8);
        r[firstProgramByte + 2 * z + 1] = (juce::uint8) (preset.programs[(size_t) z] & 0xff);
    }
    for (const auto& [offset, value] : sharedBytes)
        r[offset] = (juce::uint8) value;
    return record;
}
} // namespace

juce::MemoryBlock Factory_Presets::getLibraryData()
{
    juce::MemoryBlock library = GvtFile::encodeNumber ((juce::uint64) numEntries);
    for (const auto& preset : presets)
    {
        juce::MemoryBlock state;
        state.append (olderStateWord, std::strlen (olderStateWord));
        state.append (versionWord, std::strlen (versionWord));
        state.append (makeRecord (preset).getData(), (size_t) recordSize);
        const auto block = GvtFile::encodeBlock (makeLibraryEntry (state, preset.name, 0, 0, 0));
        library.append (block.getData(), block.getSize());
    }
    return library;
}
