/*
 * Paints one column of the velocity row as a bar whose direction from the middle line shows the
 * sign; a collapsed row paints nothing.
 */
#include "arp/ArpSeq_Vel.h"

const ArpSeqRow::Kind ArpSeq_Vel::rowKind{
    -128, 127, 35, 2.0f, 12.0f, "", 20, 294, zonearp::StepRow::velocity
};

ArpSeq_Vel::ArpSeq_Vel (MidiCntrState& hub)
    : ArpSeqRow (hub, rowKind)
{
}

ArpSeq_Vel::~ArpSeq_Vel() = default;

int ArpSeq_Vel::middleLine (int h)
{
    return trunc ((float) (h - valueBoxHeight) / 2.0f);
}

juce::Rectangle<int> ArpSeq_Vel::barFor (int v, int h)
{
    const int y = scaledTop (rowKind, v, h - valueBoxHeight);
    const int m = middleLine (h);
    // A negative value lies below the middle, so m is its top edge; otherwise y is the top and m
    // the bottom.
    return v < 0 ? juce::Rectangle<int> (5, m, 44, y - m) : juce::Rectangle<int> (5, y, 44, m - y);
}

void ArpSeq_Vel::paintGraphic (juce::Graphics& g, int h, int v) const
{
    if (collapsed)
        return;
    paintBox (g, barFor (v, h), markFill, markOutline);
    const int m = middleLine (h);
    g.drawLine (3.0f, (float) m, 50.0f, (float) m);
}
