#pragma once

// Helpers for the files of ObjProgramEditClass (not for others: they read the record through the
// class). The record's parts and values lie where ProgramRecordLayout.h says.

#include "objects/BlockAccess.h"
#include "objects/ProgramRecordLayout.h"

#include <juce_core/juce_core.h>

namespace progrecord
{
constexpr int maxNameLength = 128;

// A big-endian 16-bit word of the record read signed (0 outside it).
inline int signedWord (const juce::MemoryBlock& block, int offset)
{
    return (int) (juce::int16) readBlockWord16BE (block, offset);
}
} // namespace progrecord
