#include "MIDI_Folder/JuceMidiDevices.h"

#include <vector>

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
        if (data == nullptr || size <= 0)
            return;
        if (data[0] == 0xF0)
            pending.clear();
        else if (pending.empty())
            return; // a continuation without its start
        pending.insert (pending.end(), data, data + size);
        if (pending.back() == 0xF7 && pending.size() >= 2)
        {
            output->sendMessageNow (juce::MidiMessage (pending.data(), (int) pending.size()));
            pending.clear();
        }
    }

private:
    std::unique_ptr<juce::MidiOutput> output;
    std::vector<juce::uint8> pending;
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
