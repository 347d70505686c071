#pragma once

#include "support/VirtualMidiDevices.h"

#include <array>

namespace testutil
{
// The instrument as the system sees it over MIDI, behind a pair of virtual devices: the system
// sends to the instrument's input (a virtual output device of the system's) and hears it on the
// instrument's output (a virtual input device). The instrument consumes and logs everything it
// gets and answers on the input device's thread, like a real device.
//
// Answers so far: the identity request (as the QJ7, as any other row of the device table, or not
// at all) and the master block requests (block kinds 0-3; kind 3 holds the 16 channels' programs).
// Later behaviour is added by overriding handleMakerMessage / handleChannelMessage or by setting
// a responder for maker messages of one class.
class SimulatedInstrument
{
public:
    // One seven-controller command as decoded from controllers 110-114, 118 and 119.
    struct ControllerCommand
    {
        int channel; // 0-15
        std::array<int, 5> address;
        int value;
        bool operator== (const ControllerCommand& o) const
        {
            return channel == o.channel && address == o.address && value == o.value;
        }
    };

    // Adds the devices: the system's input "<name> OUT" and output "<name> IN".
    SimulatedInstrument (VirtualMidiDevices& devices, const juce::String& name = "QJ7 Sim");
    virtual ~SimulatedInstrument();

    VirtualInputDevice& getFromInstrument() { return fromInstrument; }
    VirtualOutputDevice& getToInstrument() { return toInstrument; }
    juce::String getInputName() const { return fromInstrument.info.name; } // the system's input
    juce::String getOutputName() const { return toInstrument.info.name; }  // the system's output

    // Identity: family and member codes of the reply (bytes 6-9); answersIdentity false = no reply.
    void setIdentity (int familyLow, int familyHigh, int memberLow, int memberHigh);
    void setAnswersIdentity (bool answers);
    // Answers nothing at all while silent (still logs).
    void setSilent (bool silent);

    // Master blocks. Block kind 3 holds program of channel c big-endian at bytes 8c+2, 8c+3.
    void setChannelProgram (int channel, int program);
    void setMasterBlock (int kind, const Bytes& data);
    const Bytes& getMasterBlock (int kind) const { return masterBlocks[(size_t) (kind & 3)]; }

    // Replaces the answer to maker messages of one class (byte 5): the responder gets the message
    // and returns the answers to send (none for silence).
    using Responder = std::function<std::vector<Bytes> (const Bytes& message)>;
    void setResponder (int messageClass, Responder responder);

    // Everything received, in order (a message is logged once its answer is on its way), and the
    // decoded seven-controller commands.
    std::vector<Bytes> getLog() const;
    std::vector<Bytes> getReceivedSysex() const;
    std::vector<ControllerCommand> getControllerCommands() const;
    int countReceived (const std::function<bool (const Bytes&)>& pred) const;
    bool waitForReceived (const std::function<bool (const Bytes&)>& pred, int count = 1,
                          int timeoutMs = eventWaitMs) const;
    void clearLog();

    // Sends unsolicited traffic to the system.
    void send (const Bytes& message) { fromInstrument.deliver (message); }

    static Bytes identityReply (int familyLow, int familyHigh, int memberLow, int memberHigh);
    // F0 07 46 08 00 <class> 00 00 <selector> <kind> <part> 01 <block packed 7-in-8> F7: a block
    // the instrument sends back, as a program's (class 2, selector the channel) or a setup zone's
    // (class 11, kind 2, part the zone).
    static Bytes blockAnswer (int messageClass, int selector, int kind, int part,
                              const juce::MemoryBlock& block);
    // F0 07 46 08 00 04 00 00 00 kind 00 01 <block packed 7-in-8> F7.
    static Bytes masterAnswer (int kind, const Bytes& block);
    static bool isIdentityRequest (const Bytes& m);
    static bool isMasterRequest (const Bytes& m, int kind);

protected:
    virtual void handleMessage (const Bytes& message);
    virtual void handleMakerMessage (const Bytes& message);
    virtual void handleChannelMessage (const Bytes& message);
    void reply (const Bytes& message);

private:
    VirtualMidiDevices& devices;
    VirtualInputDevice& fromInstrument;
    VirtualOutputDevice& toInstrument;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<Bytes> log;
    std::vector<ControllerCommand> commands;
    std::array<std::array<int, 7>, 16> pendingCommand{}; // per channel: 110-114, 118, seen mask
    std::array<Bytes, 4> masterBlocks;
    std::map<int, Responder> responders;
    std::array<int, 4> identity{ { 0x46, 0x00, 0x08, 0x00 } };
    bool answersIdentity = true;
    bool silent = false;
};
} // namespace testutil
