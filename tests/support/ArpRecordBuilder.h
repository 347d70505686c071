#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace testutil
{
// Builds arpeggiator records in the instrument's layout: the fixed part (bytes 0..51) and, for a
// step sequence, the four step blocks, each after a 6-byte header whose last byte is the step
// count (the beat block's header follows 4 further bytes). block() puts the 4 lead-in bytes in
// front, as the instrument sends it; bankObject() puts a 20-byte name in front, as the preset bank
// holds it.
class ArpRecordBuilder
{
public:
    ArpRecordBuilder();

    ArpRecordBuilder& byte (int offset, int value);
    ArpRecordBuilder& tempoWord (int word); // bytes 16-17, big-endian
    ArpRecordBuilder& classic();            // mode byte 0
    // Mode 1 with these steps; the count byte is the list's length unless count is given.
    ArpRecordBuilder& steps (const std::vector<int>& notes, const std::vector<int>& velocities,
                             const std::vector<int>& durations, const std::vector<int>& beats,
                             int count = -1);
    // Cuts the built record to this many bytes.
    ArpRecordBuilder& truncate (int size);

    juce::MemoryBlock record() const;
    juce::MemoryBlock block() const;
    juce::MemoryBlock bankObject (const juce::String& name) const;

private:
    std::vector<juce::uint8> fixed;
    std::vector<std::vector<int>> rows;
    int stepCount = -1;
    int cut = -1;
};
} // namespace testutil
