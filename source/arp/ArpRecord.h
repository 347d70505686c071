#pragma once

#include "arp/ArpControls.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The arpeggiator record as the instrument sends it for a program or a setup zone: a block whose
// first four bytes lead in, then the record (record byte n is block byte n + 4). Every byte beyond
// the block's end reads as 0. The editor only reads it.
//
// Step-sequencer records carry four step blocks after byte 51 (the step count N): notes from 52,
// velocities from 58 + N, durations from 64 + 2N and beats from 74 + 3N, one byte per step.
namespace arprecord
{
constexpr int leadIn = 4;
constexpr int tempoHigh = 16, tempoLow = 17;
constexpr int modeByte = 41;
constexpr int stepCountByte = 51;
constexpr int firstNoteByte = 52;
// The smallest record that holds the step count.
constexpr int minimumStepRecord = 52;

// The record's values for the page's controls, before the controls clamp them, and the step lists.
struct Decoded
{
    // Per control index: the value the record gives it, or nothing (Sync To, Number Steps and Arp
    // Preset keep theirs; Number Steps is set only by a step-sequencer load).
    std::array<std::optional<int>, arpcontrols::count> values;
    // The mode after clamping to -1..1: bit 7 set is Off, 0 Classic, anything else Step Sequencer.
    int mode = arpcontrols::modeClassic;
    // A step-sequencer record long enough to hold its step count.
    bool hasSteps = false;
    // The step count N as the record gives it (0-255), and N values per row.
    int stepCount = 0;
    juce::Array<int> notes, velocities, durations, beats;
};

// Record byte n of the block (unsigned, 0 beyond its end).
int recordByte (const juce::MemoryBlock& block, int n);
// The same byte read as a signed byte.
int signedRecordByte (const juce::MemoryBlock& block, int n);
// How many record bytes the block holds.
int recordSize (const juce::MemoryBlock& block);

Decoded decode (const juce::MemoryBlock& block);

// Tempo and Fraction from the 16-bit tempo word (tempo x 100): a tempo below 20 shows as "System"
// (19) with its hundredths kept.
int tempoFromWord (int word);
int fractionFromWord (int word);

// The request for the arpeggiator of the context, as the 12-byte body the hub frames: context 1 the
// program edit buffer of channel index (class 2, block kind 6), context 13 zone index of the setup
// edit buffer (class 11, block kind 2). False, and nothing built, for any other context.
bool buildRequest (int context, int index, juce::MemoryBlock& out);
} // namespace arprecord
