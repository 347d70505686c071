/*
 * Paints one column of the duration row, where bar height and ellipse width both grow with the
 * value; collapsing the row drops the bar and keeps the ellipse.
 */
#include "arp/ArpSeq_Dur.h"

const ArpSeqRow::Kind ArpSeq_Dur::rowKind{ 0, 100, 36, 2.0f, 12.0f, "", 40, 314, zonearp::StepRow::duration };

ArpSeq_Dur::ArpSeq_Dur (MidiCntrState& hub)
    : ArpSeqRow (hub, rowKind)
{
}

ArpSeq_Dur::~ArpSeq_Dur() = default;

juce::Rectangle<int> ArpSeq_Dur::barFor (int v, int h)
{
    return risingBar (rowKind, v, h, h - 41);
}

float ArpSeq_Dur::ellipseWidth (int v)
{
    // Loses 0.52 pixels per step below 100: 50 gives 28 and 0 gives 2, while 93 and up exceed 50
    // and are clamped.
    const float w = 54.0f - (52.0f / (float) rowKind.maxValue) * (float) (rowKind.maxValue - v);
    return juce::jlimit (2.0f, 50.0f, w);
}

void ArpSeq_Dur::paintGraphic (juce::Graphics& g, int h, int v) const
{
    if (!collapsed)
        paintBox (g, barFor (v, h), barFill, barOutline);
    const juce::Rectangle<float> ellipse (2.0f, (float) (h - 37), ellipseWidth (v), 9.0f);
    g.setColour (juce::Colour (markFill));
    g.fillEllipse (ellipse);
    g.setColour (juce::Colour (markOutline));
    g.drawEllipse (ellipse, 1.0f);
}
