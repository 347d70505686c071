#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One zone of a sibling-model WT5 setup: its raw 1000-byte block and the bytes decoded from it.
class WT5ZoneClass : public juce::Component
{
public:
    WT5ZoneClass();
    ~WT5ZoneClass() override;

    juce::Array<juce::uint8> decoded;
    juce::MemoryBlock raw;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WT5ZoneClass)
};
