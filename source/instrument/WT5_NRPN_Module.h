#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Builders of 8-byte parameter packets: channel, a five-byte parameter address (class, layer or 0,
// three more bytes) and the 14-bit value + 8192 as high and low 7 bits. "Position" is a byte
// position in the raw object record. A builder that has no address for the position gives an empty
// block.
//
// Where the address bytes 3 to 5 follow from the record position rather than from a table, they
// are 0, position / 128, position % 128.
//
// Values are kept within -8192 to 8191 so that both value bytes stay 7-bit.
class WT5_NRPN_Module : public juce::Component
{
public:
    WT5_NRPN_Module() = default;
    ~WT5_NRPN_Module() override;

    static juce::MemoryBlock generic (int channel, int a1, int a2, int a3, int a4, int a5, int value);
    static juce::MemoryBlock class1 (int layer, int position, int value);
    static juce::MemoryBlock class2TableA (int channel, int layer, int position, int value);
    static juce::MemoryBlock class2TableB (int channel, int layer, int position, int value);
    static juce::MemoryBlock class4 (int a3, int a4, int a5, int value);
    static juce::MemoryBlock class5 (int channel, int layer, int position, int value);
    static juce::MemoryBlock class5Layer (int channel, int layer, int position, int value);
    static juce::MemoryBlock class6 (int a3, int a4, int a5, int value);
    static juce::MemoryBlock class14Page0 (int position, int value);
    static juce::MemoryBlock class14Page1 (int position, int value);
    static juce::MemoryBlock class15 (int a3, int a4, int a5, int value);
    static juce::MemoryBlock class15Page0 (int position, int value);
    static juce::MemoryBlock class15Page3 (int position, int value);

    // The (index, page) pair of a parameter number; 0, 0 for numbers without one.
    static juce::MemoryBlock twoByteCode (int number);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WT5_NRPN_Module)
};
