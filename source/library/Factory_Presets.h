#pragma once

#include <juce_core/juce_core.h>

// The default arrangement library, the one a new library pane shows while the data folder holds
// no library of its own: five arrangements, "Starters", "Potatoes", "Meat", "Synths" and
// "Slow Pads", 3205 bytes in the library file format.
//
// Their state blocks carry the 19-byte word "R60xxPluginSettings" of an older plug-in instead of
// the processor's own word, so the preview shows them without programs and applying one leaves
// the processor as it is; they list, rename, delete and save like any other entry.
namespace Factory_Presets
{
constexpr int librarySize = 3205;
constexpr int numEntries = 5;
constexpr int entrySize = 629;

juce::MemoryBlock getLibraryData();
} // namespace Factory_Presets
