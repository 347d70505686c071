#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A plain 8-to-7 decoder: from a start position it decodes whole groups of 8 MIDI bytes only
// (a shorter rest is left aside) and does not look for a final 0xF7.
class SYXcoder : public juce::Component
{
public:
    SYXcoder();
    ~SYXcoder() override;

    juce::Array<juce::uint8> decodeToArray (const juce::MemoryBlock& block, int start) const;
    juce::MemoryBlock decodeToBlock (const juce::MemoryBlock& block, int start) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SYXcoder)
};
