#pragma once

#include <juce_core/juce_core.h>

// 7-in-8 packing of object data in System Exclusive messages: the data bytes form one bit stream,
// least significant bits first, cut into 7-bit pieces, one per MIDI data byte. Seven data bytes
// travel as eight MIDI bytes; a last group of r bytes travels as r + 1.

// Packed bytes of data, followed by 0xF7 when appendF7 is true.
juce::MemoryBlock packSysex7to8 (const juce::MemoryBlock& data, bool appendF7);

// The data bytes of a packed payload. A final 0xF7 is dropped first; a last group of r bytes gives
// r - 1 data bytes (a single byte left over gives nothing). Bit 7 of any other byte is ignored.
juce::MemoryBlock unpackSysex8to7 (const juce::MemoryBlock& packed);

// Number of packed bytes for n data bytes (without 0xF7), and of data bytes for n packed bytes.
int packedSize (int dataBytes);
int unpackedSize (int packedBytes);

// The bytes from start while fewer than maxLength are taken, the byte lies inside the block and its
// value is 20 to 127 (decimal); the first other byte ends the text.
juce::String readPrintableName (const juce::MemoryBlock& block, int start, int maxLength);
juce::MemoryBlock readPrintableNameBlock (const juce::MemoryBlock& block, int start, int maxLength);
