#pragma once

#include <juce_core/juce_core.h>

// Guarded accessors for raw big-endian records held in memory blocks. A read whose bytes do not
// all lie inside the block gives 0; a write outside the block is dropped. Byte reads are signed
// (0xFF reads -1), 16-bit reads are 0..65535, 32-bit reads are signed.

int readBlockByte (const juce::MemoryBlock& block, int offset);
int readBlockByteAt (const juce::MemoryBlock& block, int offset);
void writeBlockByte (juce::MemoryBlock& block, int offset, int value);
void writeBlockByteAt (juce::MemoryBlock& block, int offset, int value);
int readBlockWord16BE (const juce::MemoryBlock& block, int offset);
int readBlockWord16BEAt (const juce::MemoryBlock& block, int offset);
int readBlockLong32BE (const juce::MemoryBlock& block, int offset);
void writeBlockWord16BE (juce::MemoryBlock& block, int offset, int value);
void writeBlockLong32BE (juce::MemoryBlock& block, int offset, int value);

// dst becomes an exact copy of src.
void copyBlockFrom (juce::MemoryBlock& dst, const juce::MemoryBlock& src);

// The count bytes of src from start. Only the part of the range that lies inside src is copied,
// so a range running past the end gives the shorter block and a range outside gives an empty one.
juce::MemoryBlock copyBlockRange (const juce::MemoryBlock& src, int start, int count);

// One byte per character of text: the low 8 bits of each character code.
juce::MemoryBlock stringToBlock (const juce::String& text);

// The bytes of block from start to its end; empty when start lies at or beyond the end.
juce::MemoryBlock sliceBlock (const juce::MemoryBlock& block, int start);
juce::Array<juce::uint8> sliceBlockToArray (const juce::MemoryBlock& block, int start);

// Copies src over dst at position when it fits whole and returns the number of bytes copied;
// otherwise writes nothing and returns the size of dst (0 for an empty dst).
int writeBlockBytes (juce::MemoryBlock& dst, int position, const juce::MemoryBlock& src);

juce::MemoryBlock constructEmptyBlock();
void destroyBlock (juce::MemoryBlock& block);
int getBlockSize (const juce::MemoryBlock& block);

// True when the width bytes from offset lie inside a buffer of size bytes (no overflow for any int).
inline bool rangeInside (int offset, int width, size_t size) noexcept
{
    return offset >= 0 && width >= 0 && (size_t) offset + (size_t) width <= size;
}
