#pragma once

#include <juce_core/juce_core.h>

// The 8-to-7 decoding of the sibling model's dumps: from a start offset each complete group of 8
// bytes gives 7 bytes (least significant bits first); bytes after the last complete group are not
// used. Reading past the decoded bytes gives 0.
namespace wt5dump
{
juce::Array<juce::uint8> decodeGroups (const juce::MemoryBlock& block, int start);
int byteAt (const juce::Array<juce::uint8>& decoded, int index);
} // namespace wt5dump
