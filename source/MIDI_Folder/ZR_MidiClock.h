#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

// Turns the host's transport into MIDI real-time messages placed inside the host's audio block:
// timing clock (F8) at 24 per quarter note, continue (FB), stop (FC) and song position pointer (F2),
// so that the instrument follows the host's tempo and position. The start message FA is never used:
// after a start or a relocation a song position goes out, and continue follows when the position
// reaches the next sixteenth-note boundary.
class ZR_MidiClock
{
public:
    ZR_MidiClock();
    ~ZR_MidiClock();

    // Appends this block's messages to the buffer, each at a sample position 0 to numSamples - 1.
    // A missing buffer, a block without samples, a sample rate or tempo of 0 or less (or one that
    // leaves no whole sample between two clocks) adds nothing and leaves the generator as it was.
    void process (const juce::AudioPlayHead::PositionInfo& position, juce::MidiBuffer* buffer, int numSamples,
                  double sampleRate);

    // Adds the song position pointer for the position (quarter notes) at the sample.
    void addSongPosition (double position, int sample, juce::MidiBuffer& buffer) const;

    // True when now lies further than the music moves in one millisecond from last.
    bool hasJumped (double last, double now, double sampleRate, double quartersPerSample) const;

    // The next sixteenth-note boundary at or after the position (quarter notes).
    static double nextSixteenth (double position);

    // x rounded to the nearest integer, halves up.
    static juce::int64 roundHalfUp (double x);

    // The song position (sixteenth notes) sent for a position in quarter notes: ceil(position x 4),
    // kept within the pointer's 14 bits.
    static int songPositionValue (double position);

    bool enabled = true;          // timing clocks are emitted
    bool wasPlaying = false;      // the transport ran in the previous block
    double lastPosition = -999.0; // quarter notes, last sample handled
    double jumpTolerance = 0.001; // seconds of musical time
    double nextPosition = 0.0;    // sixteenth boundary where running clocks continue
    bool relocateMessages = true; // song position on relocation, stop before a loop end
    juce::uint8 pendingFlags = 0; // 2: continue due at nextPosition; 1: loop-end stop sent
    juce::int32 offsetSamples = 0;

private:
    std::unique_ptr<juce::MidiMessage> clockMessage;
    std::unique_ptr<juce::MidiMessage> continueMessage;
    std::unique_ptr<juce::MidiMessage> stopMessage;
    std::unique_ptr<juce::MidiMessage> songPositionMessage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZR_MidiClock)
};
