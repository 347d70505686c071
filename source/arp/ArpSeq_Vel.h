#pragma once

#include "arp/ArpSeqRow.h"

// The velocity row of the step sequencer: each step's velocity (-128..127), drawn as a bar from the
// column's middle line.
class ArpSeq_Vel : public ArpSeqRow
{
public:
    static const Kind rowKind;

    explicit ArpSeq_Vel (MidiCntrState& hub);
    ~ArpSeq_Vel() override;

    // The bar for value v in a column of height h, and the middle line's y.
    static juce::Rectangle<int> barFor (int v, int h);
    static int middleLine (int h);

protected:
    void paintGraphic (juce::Graphics& g, int h, int v) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpSeq_Vel)
};
