#pragma once

#include <juce_core/juce_core.h>

// One arrangement of a library: a 300-byte name field, then the state block of one arrangement
// exactly as the processor's current-program state query gives it.
//
//   0-255    the name, one byte per character (the character code's low 8 bits), the rest 0
//   256-258  three reserved bytes, written 0 and never examined
//   259-299  0
//   300-     the state block
//
// Entries read from files may be shorter than 300 bytes, or empty: they have an empty name and an
// empty state block.
using LibraryEntry = juce::MemoryBlock;

namespace LibraryEntryLayout
{
constexpr int nameFieldSize = 300;
constexpr int maxNameLength = 256;
constexpr int firstReservedByte = 256;
} // namespace LibraryEntryLayout

// An entry of the name (cut to 256 characters) and the state block, with the reserved bytes.
LibraryEntry makeLibraryEntry (const juce::MemoryBlock& stateBlock, const juce::String& name, int reserved0,
                               int reserved1, int reserved2);

// The bytes 14 to 127 of the name field, in order, trailing white space removed; "" for an entry
// shorter than 300 bytes.
juce::String getEntryName (const LibraryEntry& entry);

// Rewrites the name field of an entry of at least 300 bytes; a shorter one is left as it is.
void setEntryName (LibraryEntry& entry, const juce::String& name);

// The bytes from 300 to the end.
juce::MemoryBlock getEntryStateBlock (const LibraryEntry& entry);
