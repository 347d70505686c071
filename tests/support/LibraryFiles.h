#pragma once

// Library files as another instance of the program writes them, and what a library file holds.

#include "library/GvtFile.h"
#include "library/LibraryEntry.h"

namespace testutil
{
// A library file's image holding one empty arrangement per name.
inline juce::MemoryBlock libraryOf (const juce::StringArray& names)
{
    auto data = GvtFile::encodeNumber ((juce::uint64) names.size());
    for (const auto& name : names)
    {
        const auto block =
            GvtFile::encodeBlock (makeLibraryEntry (juce::MemoryBlock (40, true), name, 0, 0, 0));
        data.append (block.getData(), block.getSize());
    }
    return data;
}

// The names of the arrangements a library file holds; none when there is no such file.
inline juce::StringArray namesIn (const juce::File& file)
{
    GvtFile list ({});
    list.loadFromFile (file);
    juce::StringArray names;
    for (int i = 0; i < list.getNumEntries(); ++i)
        names.add (getEntryName (*list.getEntry (i)));
    return names;
}
} // namespace testutil
