#pragma once

#include "PortTestSupport.h"

#include "instrument/WT5Class.h"
#include "support/ProgramRecordBuilder.h"

#include <map>

// A hub on the simulated instrument, with what the hub sent since a point of the instrument's log
// (see wire::sentBy) and the banks a test fills.
class HubOnWire : public HubWithInstrument
{
protected:
    WT5Class& root() { return hub->getRoot(); }

    // The starting point of a "sent since": the size of the instrument's log once everything the hub
    // has sent so far is in it.
    size_t settledLogSize() { return wire::settledLogSize (*hub, *instrument); }

    // Every message the instrument got after its log held `from` messages, once everything the hub
    // has sent so far is there.
    std::vector<Bytes> sentSince (size_t from) { return wire::sentSince (*hub, *instrument, from); }

    // What one call sends.
    std::vector<Bytes> sentBy (const std::function<void()>& call)
    {
        return wire::sentBy (*hub, *instrument, call);
    }

    void loadPrograms (const std::map<int, juce::MemoryBlock>& records)
    {
        const int last = records.empty() ? 1 : records.rbegin()->first + 1;
        root().programBank->bank.load (138, testutil::bankData (138, records, last), 1, last, true);
    }

    void loadFxChains (const std::map<int, juce::MemoryBlock>& records)
    {
        const int last = records.empty() ? 1 : records.rbegin()->first + 1;
        root().fxChainBank->bank.load (156, testutil::bankData (156, records, last), 1, last, true);
    }

    // A controller message as the instrument receives it: channel 1-16.
    static Bytes cc (int channel, int controller, int value)
    {
        return { (juce::uint8) (0xB0 + channel - 1), (juce::uint8) controller, (juce::uint8) value };
    }

    // The seven controllers of a command on MIDI channel channel (1-16).
    static std::vector<Bytes> command (int channel, std::array<int, 5> a, int value)
    {
        const int v = value + 8192;
        return { cc (channel, 110, a[0]),   cc (channel, 111, a[1]), cc (channel, 112, a[2]),
                 cc (channel, 113, a[3]),   cc (channel, 114, a[4]), cc (channel, 118, (v / 128) & 0x7F),
                 cc (channel, 119, v % 128) };
    }
};
