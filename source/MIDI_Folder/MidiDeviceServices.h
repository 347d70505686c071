#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// One open MIDI input. Its callback runs on a thread of the device's own once started.
class MidiInputHandle
{
public:
    virtual ~MidiInputHandle() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// One open MIDI output. Both operations send at once on the calling thread; the port controller
// calls them from its one sending thread only.
class MidiOutputHandle
{
public:
    virtual ~MidiOutputHandle() = default;

    // A complete message (channel message or a whole System Exclusive message).
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;

    // One raw piece of a long System Exclusive message: only the first piece begins with F0, only
    // the last ends with F7. Pieces arrive in order, one message at a time.
    virtual void sendSysexPiece (const juce::uint8* data, int size) = 0;
};

// The MIDI device services the port controller works with: the lists of devices, opening an
// input with a callback and opening an output.
class MidiDeviceServices
{
public:
    virtual ~MidiDeviceServices() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getOutputs() = 0;

    // nullptr when the device cannot be opened.
    virtual std::unique_ptr<MidiInputHandle> openInput (const juce::String& identifier,
                                                        juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputHandle> openOutput (const juce::String& identifier) = 0;

    // The services the system uses: the platform's devices, unless other services were set.
    static MidiDeviceServices& getCurrent();

    // Replaces the platform's devices for every port controller created afterwards (tests);
    // nullptr restores them. The services must outlive those controllers.
    static void setOverride (MidiDeviceServices* services);
};
