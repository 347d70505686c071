#pragma once

#include "MIDI_Folder/MidiDeviceServices.h"
#include "support/TestHelpers.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testutil
{
using Bytes = std::vector<juce::uint8>;

// A virtual MIDI input device: what is delivered to it reaches the callback of whoever opened it,
// on the device's own thread, like a real input.
class VirtualInputDevice
{
public:
    explicit VirtualInputDevice (const juce::MidiDeviceInfo& info);
    ~VirtualInputDevice();

    const juce::MidiDeviceInfo info;

    // Queues a complete message for the callback. Never waits.
    void deliver (const juce::MidiMessage& message);
    void deliver (const Bytes& message);

    // Waits until everything queued so far was handed to the callback (or dropped while closed).
    bool waitUntilDelivered (int timeoutMs = eventWaitMs);

    bool isOpen() const;
    int getNumOpens() const;

    // Used by the open handle.
    void attach (juce::MidiInputCallback* callback);
    void setRunning (bool running);
    void detach();

private:
    void run();

    mutable std::mutex lock;
    std::condition_variable wake, idle;
    std::deque<Bytes> pending;
    bool busy = false, quit = false, running = false;
    juce::MidiInputCallback* target = nullptr;
    int opens = 0;
    std::mutex callbackLock; // held while the callback runs
    std::thread thread;
};

// A virtual MIDI output device: it records every send as it arrives (whole messages and the raw
// pieces of long System Exclusive messages), reassembles the messages, and passes each complete
// message to its listener on the sending thread.
//
// Each open handle counts: the device is open while any handle is, so a handle that is let go late
// (by another thread) never closes one opened after it. A send that reaches the device while no
// handle is open is not logged but counted, for the tests to see.
class VirtualOutputDevice
{
public:
    explicit VirtualOutputDevice (const juce::MidiDeviceInfo& info);

    const juce::MidiDeviceInfo info;

    // Each send as it reached the device: a whole message or one raw piece.
    std::vector<Bytes> getSends() const;
    // Every complete message, in order; a message shows here once the listener has had it.
    std::vector<Bytes> getMessages() const;
    // Only the System Exclusive messages.
    std::vector<Bytes> getSysexMessages() const;
    void clearLog();

    bool waitForMessages (size_t count, int timeoutMs = eventWaitMs) const;
    bool waitFor (const std::function<bool (const std::vector<Bytes>& messages)>& pred,
                  int timeoutMs = eventWaitMs) const;

    bool isOpen() const;
    int getNumOpens() const;
    // Handles open now, and sends that arrived while none was.
    int getNumOpenHandles() const;
    int getNumSendsWhileClosed() const;

    // Called for every complete message on the sending thread; it must not wait.
    void setListener (std::function<void (const Bytes&)> listener);

    // Used by the open handle.
    void received (const juce::uint8* data, int size, bool isPiece);
    void handleOpened();
    void handleClosed();

private:
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<Bytes> sends, messages;
    Bytes partial;
    std::function<void (const Bytes&)> onMessage;
    int openHandles = 0;
    int opens = 0;
    int sendsWhileClosed = 0;
};

// Named virtual devices that tests add and remove at run time, behind the port controller's device
// services. Set as the system's services for the life of the object.
class VirtualMidiDevices : public MidiDeviceServices
{
public:
    VirtualMidiDevices();
    ~VirtualMidiDevices() override;

    VirtualInputDevice& addInput (const juce::String& name, const juce::String& identifier = {});
    VirtualOutputDevice& addOutput (const juce::String& name, const juce::String& identifier = {});
    void removeInput (const juce::String& identifier);
    void removeOutput (const juce::String& identifier);

    std::shared_ptr<VirtualInputDevice> findInput (const juce::String& identifier) const;
    std::shared_ptr<VirtualOutputDevice> findOutput (const juce::String& identifier) const;

    // A device whose open fails.
    void setOpenFails (const juce::String& identifier, bool fails);

    juce::Array<juce::MidiDeviceInfo> getInputs() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<MidiInputHandle> openInput (const juce::String& identifier,
                                                juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputHandle> openOutput (const juce::String& identifier) override;

private:
    mutable std::mutex lock;
    std::vector<std::shared_ptr<VirtualInputDevice>> inputs;
    std::vector<std::shared_ptr<VirtualOutputDevice>> outputs;
    juce::StringArray failing;
};
} // namespace testutil
