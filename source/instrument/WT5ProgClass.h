#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// Reads a program dump of the sibling model WT5: the packed data from byte 20 on, a few header
// values, the organ flag and a table of 200 parameters. Never shown.
class WT5ProgClass : public juce::Component
{
public:
    WT5ProgClass();
    ~WT5ProgClass() override;

    void parseHeader (const juce::MemoryBlock& dump);
    void parse (const juce::MemoryBlock& dump);

    juce::MemoryBlock lastDump;
    juce::Array<juce::uint8> decoded;
    std::array<juce::int32, 200> parameters{};
    juce::uint8 organFlag = 0;
    juce::uint8 secondFlag = 0;
    juce::int32 headerValue5 = 0;
    juce::int32 headerValue35 = 0;
    juce::int32 headerValue6 = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WT5ProgClass)
};
