#pragma once

// The fixture of the performance-panel tests: the processor over the simulated instrument, and what
// a call sends as the instrument hears it.

#include "app/ProcessorOverInstrument.h"

#include <functional>
#include <vector>

using testutil::Bytes;

class PanelsOnWire : public ProcessorOverInstrument
{
protected:
    void SetUp() override
    {
        ProcessorOverInstrument::SetUp();
        // What the processor sent while it started (the identity request) is not the test's.
        sentBy ([] {});
    }

    // What one call sends (see wire::sentBy).
    std::vector<Bytes> sentBy (const std::function<void()>& call)
    {
        return wire::sentBy (hub(), *instrument, call);
    }

    // Channel messages as the instrument receives them: channel 1-16.
    static Bytes noteOn (int channel, int note, int velocity)
    {
        return { (juce::uint8) (0x90 + channel - 1), (juce::uint8) note, (juce::uint8) velocity };
    }
    static Bytes noteOff (int channel, int note)
    {
        return { (juce::uint8) (0x80 + channel - 1), (juce::uint8) note, 0 };
    }
    static Bytes controller (int channel, int number, int value)
    {
        return { (juce::uint8) (0xB0 + channel - 1), (juce::uint8) number, (juce::uint8) value };
    }
};
