/*
 * Packs a name and a state block into one byte block and takes them apart again; the functions
 * share only the fixed offsets, so entries can be copied and stored as plain bytes.
 */
#include "library/LibraryEntry.h"

using namespace LibraryEntryLayout;

namespace
{
void writeNameField (juce::uint8* field, const juce::String& name)
{
    auto chars = name.getCharPointer();
    for (int i = 0; i < maxNameLength; ++i)
    {
        // Once the name ends the loop goes on writing zeros, so renaming "Long name" to "Pad"
        // leaves none of the old characters behind.
        const auto c = chars.isEmpty() ? (juce::juce_wchar) 0 : chars.getAndAdvance();
        field[i] = (juce::uint8) (c & 0xff);
    }
}
} // namespace

LibraryEntry makeLibraryEntry (const juce::MemoryBlock& stateBlock, const juce::String& name, int reserved0,
                               int reserved1, int reserved2)
{
    LibraryEntry entry (nameFieldSize, true);
    auto* bytes = static_cast<juce::uint8*> (entry.getData());
    writeNameField (bytes, name);
    bytes[firstReservedByte] = (juce::uint8) reserved0;
    bytes[firstReservedByte + 1] = (juce::uint8) reserved1;
    bytes[firstReservedByte + 2] = (juce::uint8) reserved2;
    entry.append (stateBlock.getData(), stateBlock.getSize());
    return entry;
}

juce::String getEntryName (const LibraryEntry& entry)
{
    if (entry.getSize() < (size_t) nameFieldSize)
        return {};
    // Read as signed bytes, so codes from 128 up turn negative and fail the test below: 233 is
    // stored as 0xE9, reads as -23 and is skipped.
    const auto* bytes = static_cast<const juce::int8*> (entry.getData());
    juce::String name;
    for (int i = 0; i < maxNameLength; ++i)
        if (bytes[i] > 13)
            name << juce::String::charToString ((juce::juce_wchar) bytes[i]);
    return name.trimEnd();
}

void setEntryName (LibraryEntry& entry, const juce::String& name)
{
    if (entry.getSize() < (size_t) nameFieldSize)
        return;
    writeNameField (static_cast<juce::uint8*> (entry.getData()), name);
}

juce::MemoryBlock getEntryStateBlock (const LibraryEntry& entry)
{
    // An entry of exactly 300 bytes is a name without state.
    if (entry.getSize() <= (size_t) nameFieldSize)
        return {};
    return juce::MemoryBlock (static_cast<const char*> (entry.getData()) + nameFieldSize,
                              entry.getSize() - (size_t) nameFieldSize);
}
