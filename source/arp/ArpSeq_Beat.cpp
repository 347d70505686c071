/*
 * Paints one column of the beat row: the inherited scaling gives the rising bar its height, while
 * the box below it gets its width from the division alone.
 */
#include "arp/ArpSeq_Beat.h"

namespace
{
constexpr juce::uint32 boxFill = 0xff00496c;
constexpr juce::uint32 boxOutline = 0xff0080c0;
} // namespace

const ArpSeqRow::Kind ArpSeq_Beat::rowKind{ 1, 64, 37, 2.0f, 12.0f, "1/", 40, 314, zonearp::StepRow::beat };

ArpSeq_Beat::ArpSeq_Beat (MidiCntrState& hub)
    : ArpSeqRow (hub, rowKind)
{
}

ArpSeq_Beat::~ArpSeq_Beat() = default;

juce::Rectangle<int> ArpSeq_Beat::barFor (int v, int h)
{
    return risingBar (rowKind, v, h, h - 40);
}

juce::Rectangle<int> ArpSeq_Beat::indicatorBox (int v, int h)
{
    // Integer halving makes 2 and 3 share the full column width, as does 1 through the floor of 1;
    // 64 leaves a 32nd.
    const int half = juce::jmax (1, v / 2);
    const int w = juce::jmax (1, columnWidth / half);
    return { (columnWidth - w) / 2, h - 35, w, 6 };
}

void ArpSeq_Beat::paintGraphic (juce::Graphics& g, int h, int v) const
{
    if (!collapsed)
        paintBox (g, barFor (v, h), barFill, barOutline);
    paintBox (g, indicatorBox (v, h), boxFill, boxOutline);
}
