#pragma once

#include "arp/ArpSeqRow.h"

// The note row of the step sequencer: each step's note offset in semitones (-127..127), drawn as a
// marker that lies at the top for 127 and just above the value box for -127.
class ArpSeq_Note : public ArpSeqRow
{
public:
    static const Kind rowKind;

    explicit ArpSeq_Note (MidiCntrState& hub);
    ~ArpSeq_Note() override;

    // The top of the marker for value v in a column of height h.
    static int markerTop (int v, int h);

protected:
    void paintGraphic (juce::Graphics& g, int h, int v) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpSeq_Note)
};
