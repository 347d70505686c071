#include "library/Factory_Presets.h"

#include "app/ArrangementRecord.h"
#include "library/GvtFile.h"
#include "library/LibraryEntry.h"

#include <array>

namespace
{
const char* const olderStateWord = "R60xxPluginSettings";
const char* const versionWord = "Version100";

// The library holds the five named arrangements of the default bank, in an order of its own, and
// every one of its records carries the name "Starters".
struct Preset
{
    const char* name;
    int bankSlot;
};
const std::array<Preset, Factory_Presets::numEntries> presets{ {
    { "Starters", 0 },
    { "Potatoes", 2 },
    { "Meat", 1 },
    { "Synths", 3 },
    { "Slow Pads", 4 },
} };
const char* const recordName = "Starters";

juce::MemoryBlock makeRecord (const Preset& preset)
{
    auto record = ArrangementRecord::getFactoryRecord (preset.bankSlot);
    ArrangementRecord::writeName (static_cast<juce::uint8*> (record.getData()), recordName);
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
        state.append (makeRecord (preset).getData(), (size_t) ArrangementRecord::size);
        const auto block = GvtFile::encodeBlock (makeLibraryEntry (state, preset.name, 0, 0, 0));
        library.append (block.getData(), block.getSize());
    }
    return library;
}
