#pragma once

#include "arp/ArpSeqRow.h"

// The duration row of the step sequencer: each step's duration (0..100), drawn as a bar rising from
// the value box and, also while collapsed, as an ellipse in the indicator band above the box.
class ArpSeq_Dur : public ArpSeqRow
{
public:
    static const Kind rowKind;

    explicit ArpSeq_Dur (MidiCntrState& hub);
    ~ArpSeq_Dur() override;

    // The bar for value v in a column of height h (drawn while expanded).
    static juce::Rectangle<int> barFor (int v, int h);
    // The width of the indicator ellipse, 2..50 pixels.
    static float ellipseWidth (int v);

protected:
    void paintGraphic (juce::Graphics& g, int h, int v) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpSeq_Dur)
};
