/*
 * Paints one column of the note row as a fixed-size marker whose height in the column alone tells
 * the value; a collapsed row paints nothing.
 */
#include "arp/ArpSeq_Note.h"

const ArpSeqRow::Kind ArpSeq_Note::rowKind{ -127, 127, 34, 4.0f, 14.0f, "", 20, 294, zonearp::StepRow::note };

ArpSeq_Note::ArpSeq_Note (MidiCntrState& hub)
    : ArpSeqRow (hub, rowKind)
{
}

ArpSeq_Note::~ArpSeq_Note() = default;

int ArpSeq_Note::markerTop (int v, int h)
{
    return scaledTop (rowKind, v, h - 32);
}

void ArpSeq_Note::paintGraphic (juce::Graphics& g, int h, int v) const
{
    if (collapsed)
        return;
    paintBox (g, { 5, markerTop (v, h) + 1, 46, 10 }, markFill, markOutline);
}
