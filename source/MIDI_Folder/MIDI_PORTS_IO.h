#pragma once

#include "MIDI_Folder/MidiDeviceServices.h"
#include "MIDI_Folder/MidiSendQueue.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>

// One device the system offers, with its input or output while open. Destroying the entry closes
// its output, then its input.
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& info)
        : deviceInfo (info)
    {
    }
    ~MidiDeviceListEntry() override
    {
        outDevice.reset();
        inDevice.reset();
    }

    juce::MidiDeviceInfo deviceInfo;
    std::unique_ptr<MidiInputHandle> inDevice;
    std::shared_ptr<MidiOutputHandle> outDevice;

    JUCE_DECLARE_NON_COPYABLE (MidiDeviceListEntry)
};

// The port controller: the lists of MIDI input and output devices, one open input and one open
// output, and the only way out for MIDI. Every send goes into one ordered schedule served by one
// sending thread (see MidiSendQueue), so any thread may send and none waits for the device. System
// Exclusive messages longer than 256 bytes leave as raw 256-byte pieces.
//
// The lists, indexes and flags are changed on the message thread only.
class MIDI_PORTS_Control
{
public:
    explicit MIDI_PORTS_Control (MidiDeviceServices& services = MidiDeviceServices::getCurrent());
    ~MIDI_PORTS_Control();

    void getInputDeviceNames (juce::StringArray& names);
    void getOutputDeviceNames (juce::StringArray& names);

    void updateDeviceList (bool isInput);
    bool hasDeviceListChanged (const juce::Array<juce::MidiDeviceInfo>& available, bool isInput) const;
    MidiDeviceListEntry::Ptr findDevice (const juce::MidiDeviceInfo& device, bool isInput) const;
    void closeDevice (bool isInput, int deviceIndex);
    void closeUnpluggedDevices (const juce::Array<juce::MidiDeviceInfo>& available, bool isInput);

    // Opens the device at deviceIndex of the input or output list (the hub's port choice). The
    // input's messages go to callback on the device's own thread. False when nothing was opened.
    bool openDevice (bool isInput, int deviceIndex, juce::MidiInputCallback* callback);

    void sendNow (const juce::MidiBuffer& buffer);
    void sendDelayed (const juce::MidiBuffer& buffer, int delayMs, double samplesPerSecond);
    // The same for the audio thread: takes no lock and allocates nothing (see
    // MidiSendQueue::addFromAudioThread); only messages of up to three bytes go out.
    void sendDelayedFromAudioThread (const juce::MidiBuffer& buffer, int delayMs,
                                     double samplesPerSecond) noexcept;
    int getNumAudioSendsDropped() const noexcept { return sender.getNumAudioDropped(); }
    // Whether every message sent so far has reached the output device (see MidiSendQueue::hasSentAll).
    bool hasSentAll() { return sender.hasSentAll(); }
    // Tests hold the sending thread here (see MidiSendQueue::setAfterSendHook).
    void setAfterSendHook (std::function<void()> hook) { sender.setAfterSendHook (std::move (hook)); }
    void sendMessageAt (const juce::MidiMessage& message, int samplePosition, int delayMs,
                        double samplesPerSecond);
    void sendFilteredMessage (const juce::MidiMessage& message);

    // A complete System Exclusive message, F0 first and F7 last. Every byte between them is sent as
    // its low seven bits; a block that is not framed so is not sent.
    void sendSysexBlock (const juce::MemoryBlock& message);
    // F0 07 46 08 <device id>, the payload (each byte's low seven bits), F7.
    void sendSysex (const juce::MemoryBlock& payload);
    void sendProgramSelect (int a, int b, int c);

    // Channel 1-16, or 0 for the first channel; any other channel sends nothing.
    void sendController (int channel, int controller, int value);
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);
    void sendPitchWheel (int channel, int value);
    void sendPolyAftertouch (int channel, int note, int value);
    void sendChannelPressure (int channel, int value);
    void sendProgramChange (int channel, int program);

    int getDeviceId() const noexcept { return deviceId; }
    bool isInputOpen() const noexcept { return inputOpen; }
    bool isOutputOpen() const noexcept { return outputOpen.load(); }
    const juce::ReferenceCountedArray<MidiDeviceListEntry>& getDeviceList (bool isInput) const noexcept
    {
        return isInput ? inputDevices : outputDevices;
    }
    const juce::StringArray& getNames (bool isInput) const noexcept
    {
        return isInput ? inputNames : outputNames;
    }
    void refreshNames (bool isInput);

    // The places in the device lists of the output and the input open now; -1 while none is
    // (closing the device clears its index).
    int currentOutputIndex = -1;
    int currentInputIndex = -1;
    int thirdDeviceIndex = -1;

private:
    juce::Array<juce::MidiDeviceInfo> available (bool isInput);
    bool channelMessageAllowed (int channel) const noexcept;
    void sendSingle (const juce::MidiMessage& message);

    MidiDeviceServices& services;
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputDevices;
    juce::ReferenceCountedArray<MidiDeviceListEntry> outputDevices;
    juce::StringArray inputNames;
    juce::StringArray outputNames;
    bool inputOpen = false;
    std::atomic<bool> outputOpen{ false };
    const juce::int32 deviceId = 0;

    MidiSendQueue sender;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
