/*
 * Wraps the framework's MIDI ports in the handles the port controller works with. JuceMidiDevices
 * lists and opens the ports and hands back an owning JuceInput or JuceOutput, or nullptr when a
 * port could not be opened. Whole messages go straight to the port, while raw System Exclusive
 * pieces pass through the output's own joiner first.
 */
#include "MIDI_Folder/JuceMidiDevices.h"

bool SysexPieceJoiner::add (const juce::uint8* data, int size)
{
    // A finished message stays readable until this call and is cleared here, even when the new
    // piece is then refused. The pieces F0 01 and 02 F7 return false, then true, with F0 01 02 F7
    // in pending.
    if (complete)
    {
        pending.clear();
        complete = false;
    }
    if (data == nullptr || size <= 0)
        return false;
    // A new F0 drops whatever unfinished message was pending.
    if (data[0] == 0xF0)
        pending.clear();
    else if (pending.empty())
        return false; // a continuation without its beginning
    pending.insert (pending.end(), data, data + size);
    complete = pending.size() >= 2 && pending.back() == 0xF7;
    return complete;
}

namespace
{
class JuceInput : public MidiInputHandle
{
public:
    explicit JuceInput (std::unique_ptr<juce::MidiInput> in)
        : input (std::move (in))
    {
    }
    ~JuceInput() override { input->stop(); }
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    std::unique_ptr<juce::MidiInput> input;
};

class JuceOutput : public MidiOutputHandle
{
public:
    explicit JuceOutput (std::unique_ptr<juce::MidiOutput> out)
        : output (std::move (out))
    {
    }

    void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

    void sendSysexPiece (const juce::uint8* data, int size) override
    {
        if (joiner.add (data, size))
            output->sendMessageNow (
                juce::MidiMessage (joiner.getMessage().data(), (int) joiner.getMessage().size()));
    }

private:
    std::unique_ptr<juce::MidiOutput> output;
    SysexPieceJoiner joiner;
};
} // namespace

juce::Array<juce::MidiDeviceInfo> JuceMidiDevices::getInputs()
{
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> JuceMidiDevices::getOutputs()
{
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiInputHandle> JuceMidiDevices::openInput (const juce::String& identifier,
                                                             juce::MidiInputCallback* callback)
{
    if (identifier.isEmpty() || callback == nullptr)
        return nullptr;
    // The port opens silent: nothing reaches the callback until start() is called on the handle.
    auto in = juce::MidiInput::openDevice (identifier, callback);
    if (in == nullptr)
        return nullptr;
    return std::make_unique<JuceInput> (std::move (in));
}

std::unique_ptr<MidiOutputHandle> JuceMidiDevices::openOutput (const juce::String& identifier)
{
    if (identifier.isEmpty())
        return nullptr;
    auto out = juce::MidiOutput::openDevice (identifier);
    if (out == nullptr)
        return nullptr;
    return std::make_unique<JuceOutput> (std::move (out));
}
