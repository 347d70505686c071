#pragma once

// The fixture of the program editor's tests: a hub on the simulated instrument with channel edit
// buffers a test fills, the instrument's answers to the editor's requests as the hub receives
// them, and the requests and commands as the instrument hears them.

#include "MIDI_Engine/WireTestSupport.h"
#include "instrument/MakerProtocol.h"

#include "objects/ObjProgramEditClass.h"
#include "objects/SysexPacking.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SimulatedInstrument.h"

using testutil::Bytes;
using testutil::ProgramRecordBuilder;

namespace progedit
{
constexpr int commonStart = 25, commonSize = 133, layerSize = 318;

// A class 2 answer for a channel's edit buffer: F0 07 46 08 00 02 00 00 ch kind sub 01, the data
// packed 7-in-8, F7.
inline Bytes programPartAnswer (int channel, int kind, int sub, const juce::MemoryBlock& data)
{
    return testutil::SimulatedInstrument::blockAnswer (maker::messageClass::program, channel, kind, sub,
                                                       data);
}

// The program's common block as the instrument sends it (185 bytes): the head, the 20 name bytes
// as they stand, the 133 common bytes packed.
inline Bytes commonBlockAnswer (int channel, const juce::MemoryBlock& record)
{
    Bytes m{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, (juce::uint8) channel, 0x00, 0x00, 0x01 };
    for (int k = 0; k < 20; ++k)
        m.push_back ((juce::uint8) (record[(size_t) k] & 0x7F));
    const auto packed = packSysex7to8 (juce::MemoryBlock (record.begin() + commonStart, commonSize), true);
    m.insert (m.end(), packed.begin(), packed.end());
    return m;
}

// Layer k's 318 bytes of a record.
inline juce::MemoryBlock layerOf (const juce::MemoryBlock& record, int k)
{
    return juce::MemoryBlock (record.begin() + 249 + layerSize * k, layerSize);
}

// The answer to a pad request (kind 11): a pad block that shows the pads.
inline Bytes padBlockAnswer (int channel)
{
    juce::MemoryBlock pads (300, true);
    pads[19] = 2;
    return programPartAnswer (channel, 11, 0, pads);
}

inline bool isProgramRequest (const Bytes& m)
{
    return m.size() == 13 && m[0] == 0xF0 && m[1] == 0x07 && m[5] == 0x02;
}
inline bool isSysex (const Bytes& m)
{
    return !m.empty() && m[0] == 0xF0;
}
} // namespace progedit

class ProgramEditOnWire : public HubOnWire
{
protected:
    ObjProgramEditClass& buffer (int channel) { return *root().getProgramEdit (channel); }

    // Puts a record into a channel's edit buffer, as choosing a program does.
    void loadChannel (int channel, const juce::MemoryBlock& record) { buffer (channel).loadRecord (record); }

    // The answer as the hub hands it on after its input: stored into the edit buffer, whose change
    // message is then delivered.
    void receive (const Bytes& message)
    {
        hub->dispatchSysex (message.data(), (int) message.size());
        deliverChanges();
    }

    // Delivers every waiting change message of the edit buffers and of the broadcasters given.
    void deliverChanges (std::initializer_list<juce::ChangeBroadcaster*> more = {})
    {
        for (int round = 0; round < 3; ++round)
        {
            for (int k = 0; k < 16; ++k)
                buffer (k).dispatchPendingMessages();
            for (auto* b : more)
                b->dispatchPendingMessages();
        }
    }

    // The seven controllers of a command as the instrument hears them, with the value held to what
    // two seven-bit halves carry.
    static std::vector<Bytes> heldCommand (int channel, std::array<int, 5> a, int value)
    {
        return command (channel, a, juce::jlimit (-8192, 8191, value));
    }
};
