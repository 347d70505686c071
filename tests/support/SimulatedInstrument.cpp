/*
 * Plays a MIDI instrument behind two virtual devices. handleMessage sorts what the system sends
 * into identity requests, maker messages and channel messages, has them answered or decoded, then
 * logs the message and wakes whoever waits in waitForReceived. Tests change settings and read the
 * log from their own thread, so this state is shared under one mutex. That mutex is not recursive:
 * the handlers copy what they need and release it before they deliver an answer or run a
 * responder.
 */
#include "support/SimulatedInstrument.h"

#include "instrument/MakerProtocol.h"
#include "objects/SysexPacking.h"

#include <chrono>

namespace testutil
{
namespace
{
constexpr int masterBlockSize = 128;
}

SimulatedInstrument::SimulatedInstrument (VirtualMidiDevices& d, const juce::String& name)
    : devices (d)
    , fromInstrument (d.addInput (name + " OUT"))
    , toInstrument (d.addOutput (name + " IN"))
{
    // Sized before the programs are set, because setChannelProgram skips a block too short for the
    // channel.
    for (auto& block : masterBlocks)
        block.assign (masterBlockSize, 0);
    for (int c = 0; c < 16; ++c)
        setChannelProgram (c, 1);
    // Comes last, so that the first message finds the blocks and programs in place.
    toInstrument.setListener ([this] (const Bytes& m) { handleMessage (m); });
}

SimulatedInstrument::~SimulatedInstrument()
{
    // The listener holds this object, so it goes before the devices do. The VirtualMidiDevices
    // must outlive the instrument, as the removal goes through it.
    toInstrument.setListener (nullptr);
    devices.removeInput (fromInstrument.info.identifier);
    devices.removeOutput (toInstrument.info.identifier);
}

void SimulatedInstrument::setIdentity (int familyLow, int familyHigh, int memberLow, int memberHigh)
{
    const std::lock_guard<std::mutex> sl (lock);
    identity = { { familyLow, familyHigh, memberLow, memberHigh } };
}

void SimulatedInstrument::setAnswersIdentity (bool answers)
{
    const std::lock_guard<std::mutex> sl (lock);
    answersIdentity = answers;
}

void SimulatedInstrument::setSilent (bool shouldBeSilent)
{
    const std::lock_guard<std::mutex> sl (lock);
    silent = shouldBeSilent;
}

void SimulatedInstrument::setChannelProgram (int channel, int program)
{
    const std::lock_guard<std::mutex> sl (lock);
    auto& block = masterBlocks[3];
    const auto offset = (size_t) (8 * channel + 2);
    // The size test matters once setMasterBlock has put a shorter block here. Channel 3 with
    // program 300 (0x012C) writes 01 and 2C at bytes 26 and 27.
    if (channel < 0 || channel > 15 || offset + 1 >= block.size())
        return;
    block[offset] = (juce::uint8) ((program >> 8) & 0xFF);
    block[offset + 1] = (juce::uint8) (program & 0xFF);
}

void SimulatedInstrument::setMasterBlock (int kind, const Bytes& data)
{
    const std::lock_guard<std::mutex> sl (lock);
    // The kind wraps instead of failing: 5 lands in block 1.
    masterBlocks[(size_t) (kind & 3)] = data;
}

void SimulatedInstrument::setResponder (int messageClass, Responder responder)
{
    const std::lock_guard<std::mutex> sl (lock);
    // A null responder brings the built-in answer back.
    if (responder == nullptr)
        responders.erase (messageClass);
    else
        responders[messageClass] = std::move (responder);
}

std::vector<Bytes> SimulatedInstrument::getLog() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return log;
}

std::vector<Bytes> SimulatedInstrument::getReceivedSysex() const
{
    std::vector<Bytes> result;
    for (auto& m : getLog())
        if (!m.empty() && m[0] == 0xF0)
            result.push_back (m);
    return result;
}

std::vector<SimulatedInstrument::ControllerCommand> SimulatedInstrument::getControllerCommands() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return commands;
}

int SimulatedInstrument::countReceived (const std::function<bool (const Bytes&)>& pred) const
{
    int n = 0;
    // Works on a copy of the log, so here pred runs without the lock.
    for (auto& m : getLog())
        n += pred (m) ? 1 : 0;
    return n;
}

bool SimulatedInstrument::waitForReceived (const std::function<bool (const Bytes&)>& pred, int count,
                                           int timeoutMs) const
{
    std::unique_lock<std::mutex> sl (lock);
    // The log is tested before any waiting, so messages that came earlier count too. pred runs
    // with the lock held and must not call a method that takes it. On timeout the result is that
    // of a last test.
    return changed.wait_for (sl, std::chrono::milliseconds (timeoutMs),
                             [&]
                             {
                                 int n = 0;
                                 for (auto& m : log)
                                     n += pred (m) ? 1 : 0;
                                 return n >= count;
                             });
}

void SimulatedInstrument::clearLog()
{
    const std::lock_guard<std::mutex> sl (lock);
    // Controllers of a command still being received stay in pendingCommand, so it can complete
    // after the clearing.
    log.clear();
    commands.clear();
}

Bytes SimulatedInstrument::identityReply (int familyLow, int familyHigh, int memberLow, int memberHigh)
{
    return { 0xF0,
             0x7E,
             0x7F,
             0x06,
             0x02,
             0x07,
             (juce::uint8) familyLow,
             (juce::uint8) familyHigh,
             (juce::uint8) memberLow,
             (juce::uint8) memberHigh,
             0x01,
             0x00,
             0x00,
             0x00,
             0xF7 };
}

Bytes SimulatedInstrument::blockAnswer (int messageClass, int selector, int kind, int part,
                                        const juce::MemoryBlock& block)
{
    Bytes m{ 0xF0,
             0x07,
             0x46,
             0x08,
             0x00,
             (juce::uint8) messageClass,
             0x00,
             0x00,
             (juce::uint8) selector,
             (juce::uint8) kind,
             (juce::uint8) part,
             (juce::uint8) maker::answerFlag };
    const auto packed = packSysex7to8 (block, true);
    const auto* p = static_cast<const juce::uint8*> (packed.getData());
    m.insert (m.end(), p, p + packed.getSize());
    return m;
}

Bytes SimulatedInstrument::masterAnswer (int kind, const Bytes& block)
{
    return blockAnswer (maker::messageClass::master, 0, kind, 0,
                        juce::MemoryBlock (block.data(), block.size()));
}

bool SimulatedInstrument::isIdentityRequest (const Bytes& m)
{
    return m == Bytes{ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
}

bool SimulatedInstrument::isMasterRequest (const Bytes& m, int kind)
{
    // Byte 4 is not compared, so a request matches whatever it holds there.
    return m.size() == 13 && m[0] == 0xF0 && m[1] == 0x07 && m[2] == 0x46 && m[3] == 0x08 && m[5] == 0x04 &&
           m[9] == kind;
}

void SimulatedInstrument::reply (const Bytes& message)
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        // Silence is applied here alone, so messages are still decoded and logged, and send still
        // gets through.
        if (silent)
            return;
    }
    fromInstrument.deliver (message);
}

void SimulatedInstrument::handleMessage (const Bytes& message)
{
    // Other sysex, and messages that fit no branch, get no answer but are logged all the same.
    if (isIdentityRequest (message))
    {
        bool answers = false;
        std::array<int, 4> id{};
        {
            const std::lock_guard<std::mutex> sl (lock);
            answers = answersIdentity;
            id = identity;
        }
        if (answers)
            reply (identityReply (id[0], id[1], id[2], id[3]));
    }
    else if (message.size() >= 6 && message[0] == 0xF0 && message[1] == 0x07 && message[2] == 0x46 &&
             message[3] == 0x08)
        handleMakerMessage (message);
    else if (!message.empty() && message[0] < 0xF0)
        handleChannelMessage (message);

    // Logged once answered: a test that sees the message in the log finds any answer already on its
    // way to the system.
    {
        const std::lock_guard<std::mutex> sl (lock);
        log.push_back (message);
    }
    changed.notify_all();
}

void SimulatedInstrument::handleMakerMessage (const Bytes& message)
{
    Responder responder;
    {
        const std::lock_guard<std::mutex> sl (lock);
        // Byte 5 exists because handleMessage passes on messages of at least 6 bytes; another
        // caller has to ensure the same.
        auto it = responders.find (message[5]);
        if (it != responders.end())
            responder = it->second;
    }
    if (responder != nullptr)
    {
        for (auto& answer : responder (message))
            reply (answer);
        // A responder replaces the built-in answer even when it returns nothing.
        return;
    }

    // The kind is used as an index into the four master blocks, hence the upper limit.
    if (message.size() == 13 && message[5] == 0x04 && message[9] <= 3)
    {
        Bytes block;
        {
            const std::lock_guard<std::mutex> sl (lock);
            block = masterBlocks[message[9]];
        }
        reply (masterAnswer (message[9], block));
    }
}

void SimulatedInstrument::handleChannelMessage (const Bytes& message)
{
    if (message.size() < 3 || (message[0] & 0xF0) != 0xB0)
        return;
    const int channel = message[0] & 0x0F;
    const int controller = message[1];
    const int value = message[2];

    const std::lock_guard<std::mutex> sl (lock);
    auto& pending = pendingCommand[(size_t) channel];
    if (controller >= 110 && controller <= 114)
    {
        // 110 opens a new command and clears the channel's slots, so any of 111-114 left out reads
        // as 0.
        if (controller == 110)
            pending = {};
        pending[(size_t) (controller - 110)] = value;
    }
    else if (controller == 118)
    {
        pending[5] = value;
        // Marks that 118 has come; without it a 119 is ignored.
        pending[6] = 1;
    }
    else if (controller == 119 && pending[6] == 1)
    {
        // 118 carries the upper seven bits and 119 the lower, offset by 8192: 64 and 5 give 64 *
        // 128 + 5 - 8192 = 5. The range is -8192 (0, 0) to 8191 (127, 127).
        commands.push_back ({ channel,
                              { { pending[0], pending[1], pending[2], pending[3], pending[4] } },
                              pending[5] * 128 + value - 8192 });
        // A repeated 119 therefore adds no second command.
        pending = {};
    }
}
} // namespace testutil
