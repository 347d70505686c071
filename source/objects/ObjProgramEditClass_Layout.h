#pragma once

// Where the parts of a program record lie, for the files of ObjProgramEditClass (not for others:
// they read the record through the class).

#include "objects/BlockAccess.h"

#include <juce_core/juce_core.h>

namespace progrecord
{
constexpr int layerStart = 249;
constexpr int layerSize = 318;
constexpr int maxLayers = 32;
constexpr int commonStart = 25;
constexpr int commonSize = 133;
constexpr int organStart = 157;
constexpr int organSize = 92;
constexpr int maxNameLength = 128;
constexpr int layerCountByte = 60;

// A big-endian 16-bit word of the record read signed (0 outside it).
inline int signedWord (const juce::MemoryBlock& block, int offset)
{
    return (int) (juce::int16) readBlockWord16BE (block, offset);
}
} // namespace progrecord
