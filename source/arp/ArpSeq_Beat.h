#pragma once

#include "arp/ArpSeqRow.h"

// The beat row of the step sequencer: each step's beat division n (a 1/n note, 1..64), drawn as a bar
// and, also while collapsed, as a box in the indicator band that narrows as the division rises.
class ArpSeq_Beat : public ArpSeqRow
{
public:
    static const Kind rowKind;

    explicit ArpSeq_Beat (MidiCntrState& hub);
    ~ArpSeq_Beat() override;

    // The bar for value v in a column of height h (drawn while expanded).
    static juce::Rectangle<int> barFor (int v, int h);
    // The indicator box for value v in a column of height h.
    static juce::Rectangle<int> indicatorBox (int v, int h);

protected:
    void paintGraphic (juce::Graphics& g, int h, int v) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpSeq_Beat)
};
