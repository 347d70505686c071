/*
 * Compares each block's musical position with the one the last block ended on and derives the
 * messages from the difference. A stopped block reports stop and position on a change and leaves a
 * continue pending. A playing block first handles a jump or a fresh start, then walks its samples
 * to release that continue, to stop ahead of a loop end and to place clocks. The last position,
 * the next boundary and the flags carry over, so blocks must come in the order they are played.
 */
#include "MIDI_Folder/ZR_MidiClock.h"

#include <cmath>

namespace
{
constexpr juce::uint8 continueDue = 2;
constexpr juce::uint8 loopStopSent = 1;

// Sample numbers beyond this are not counted: the clock grid would lose its precision long before.
constexpr double largestSampleNumber = 4.0e15;
} // namespace

ZR_MidiClock::ZR_MidiClock()
    : clockMessage (std::make_unique<juce::MidiMessage> (0xF8))
    , continueMessage (std::make_unique<juce::MidiMessage> (0xFB))
    , stopMessage (std::make_unique<juce::MidiMessage> (0xFC))
    , songPositionMessage (std::make_unique<juce::MidiMessage> (0xF2, 0, 0))
{
}

ZR_MidiClock::~ZR_MidiClock() = default;

double ZR_MidiClock::nextSixteenth (double position)
{
    return std::ceil (position * 4.0) / 4.0;
}

juce::int64 ZR_MidiClock::roundHalfUp (double x)
{
    // For -2.5 the floor is -3 and the rest 0.5, so the result is -2, where std::round would give
    // -3.
    const double f = std::floor (x);
    return (juce::int64) (x - f >= 0.5 ? std::ceil (x) : f);
}

int ZR_MidiClock::songPositionValue (double position)
{
    const double v = std::ceil (position * 4.0);
    if (!(v > 0.0))
        return 0;
    return v >= 16383.0 ? 16383 : (int) v;
}

bool ZR_MidiClock::hasJumped (double last, double now, double sampleRate, double quartersPerSample) const
{
    // At 120 BPM this is 0.002 quarter notes; the one-sample step between adjoining blocks, about
    // 0.00004 at 48 kHz, stays well inside it.
    const double t = jumpTolerance * sampleRate * quartersPerSample;
    return now < last - t || now > last + t;
}

void ZR_MidiClock::addSongPosition (double position, int sample, juce::MidiBuffer& buffer) const
{
    const int value = songPositionValue (position);
    const auto* raw = songPositionMessage->getRawData();
    // The low seven bits go first: 200 is sent as 72, then 1.
    const juce::uint8 bytes[3] = { raw[0], (juce::uint8) (value & 0x7F),
                                   (juce::uint8) ((value >> 7) & 0x7F) };
    buffer.addEvent (bytes, 3, sample);
}

void ZR_MidiClock::process (const juce::AudioPlayHead::PositionInfo& position, juce::MidiBuffer* buffer,
                            int numSamples, double sampleRate)
{
    if (buffer == nullptr || numSamples <= 0)
        return;

    const double tempo = position.getBpm().orFallback (0.0);
    const double ppq = position.getPpqPosition().orFallback (0.0);
    if (!std::isfinite (tempo) || !std::isfinite (sampleRate) || !std::isfinite (ppq) || tempo <= 0.0 ||
        sampleRate <= 0.0)
        return;

    // Samples between two clocks, halves to even.
    const double samplesPerClock = std::nearbyint (60.0 * sampleRate / (tempo * 24.0));
    // An interval rounded to 0 would make the modulo in the sample loop divide by zero.
    if (!(samplesPerClock >= 1.0) || samplesPerClock > largestSampleNumber)
        return;

    const double q = tempo / 60.0 / sampleRate;
    const double c = ppq + (double) offsetSamples * q;
    const double startSample = c * (60.0 / tempo) * sampleRate;
    if (!std::isfinite (startSample) || std::abs (startSample) > largestSampleNumber)
        return;

    if (!position.getIsPlaying() && !position.getIsRecording())
    {
        if (wasPlaying || hasJumped (lastPosition, c, sampleRate, q))
        {
            buffer->addEvent (*stopMessage, 0);
            addSongPosition (c, 0, *buffer);
        }
        lastPosition = c;
        pendingFlags = continueDue;
        wasPlaying = false;
        return;
    }

    if (wasPlaying && hasJumped (lastPosition, c, sampleRate, q))
    {
        nextPosition = nextSixteenth (c);
        // With no flag set, neither is a continue pending nor a loop end handled, so the stop has
        // to go out here; otherwise the new position is enough.
        if (pendingFlags == 0)
        {
            buffer->addEvent (*stopMessage, 0);
            addSongPosition (c, 0, *buffer);
            pendingFlags = continueDue;
        }
        else if (relocateMessages)
        {
            addSongPosition (c, 0, *buffer);
            pendingFlags = continueDue;
        }
        else
        {
            pendingFlags = 0;
        }
    }

    if (!wasPlaying)
    {
        nextPosition = nextSixteenth (c);
        // A start from where the stopped branch left lastPosition needs no second pointer.
        if (hasJumped (lastPosition, c, sampleRate, q))
            addSongPosition (nextPosition, 0, *buffer);
    }

    const auto clockInterval = (juce::int64) samplesPerClock;
    const juce::int64 blockStart = roundHalfUp (startSample);
    const auto loop = position.getLoopPoints().orFallback (juce::AudioPlayHead::LoopPoints{});
    const bool looping =
        position.getIsLooping() && (loop.ppqStart < loop.ppqEnd || loop.ppqStart > loop.ppqEnd);

    for (int i = 0; i < numSamples; ++i)
    {
        lastPosition = c + (double) i * q;

        // The loop never moves nextPosition, so this holds from the boundary on: after a start at
        // 5.1 the pointer says 21 and continue waits for 5.25.
        if (lastPosition >= nextPosition)
        {
            if ((pendingFlags & continueDue) != 0)
            {
                buffer->addEvent (*continueMessage, i);
                pendingFlags = (juce::uint8) (pendingFlags & ~continueDue);
            }
            if (looping && (pendingFlags & loopStopSent) == 0)
            {
                const double toLoopEnd = std::abs (loop.ppqEnd - lastPosition) * (60.0 / tempo) * sampleRate;
                // At 120 BPM and 48 kHz a clock lasts 1000 samples, so this holds from 1000
                // samples before the loop end; the flag lets it act once.
                if (std::isfinite (toLoopEnd) && samplesPerClock >= (double) roundHalfUp (toLoopEnd))
                {
                    if (relocateMessages)
                        buffer->addEvent (*stopMessage, i);
                    pendingFlags = (juce::uint8) (pendingFlags | loopStopSent);
                }
            }
        }

        // Counting from position 0 keeps the grid independent of block size. A continue at the
        // same sample was added earlier and so stays ahead of the clock.
        if (enabled && (blockStart + i) % clockInterval == 0)
            buffer->addEvent (*clockMessage, i);
    }

    wasPlaying = true;
}
