/*
 * Stands in for the system's MIDI ports with devices held in memory. VirtualMidiDevices installs
 * itself as the override of MidiDeviceServices and opens ports as handles that share ownership of
 * their device. An input device has a thread of its own that takes queued messages and calls the
 * attached callback. An output device logs what its handles send, joins sysex pieces into whole
 * messages and calls its listener on the sending thread. Each device guards its state with its own
 * lock and wakes waiting tests through condition variables.
 */
#include "support/VirtualMidiDevices.h"

#include <chrono>

namespace testutil
{
//==============================================================================
VirtualInputDevice::VirtualInputDevice (const juce::MidiDeviceInfo& i)
    : info (i)
    , thread ([this] { run(); })
{
}

// The flag is set under the lock so that the thread cannot miss it between testing its condition
// and going to sleep. Messages still queued are dropped, as run looks at quit before the queue.
VirtualInputDevice::~VirtualInputDevice()
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        quit = true;
    }
    wake.notify_all();
    thread.join();
}

void VirtualInputDevice::deliver (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    deliver (Bytes (data, data + message.getRawDataSize()));
}

// Only queues the message, whether or not the input is open: run decides at the handover if anyone
// gets it. Call waitUntilDelivered before checking what the callback did.
void VirtualInputDevice::deliver (const Bytes& message)
{
    if (message.empty())
        return;
    {
        const std::lock_guard<std::mutex> sl (lock);
        pending.push_back (message);
    }
    wake.notify_all();
}

bool VirtualInputDevice::waitUntilDelivered (int timeoutMs)
{
    std::unique_lock<std::mutex> sl (lock);
    // An empty queue is not enough: run takes a message out before it calls the callback, and busy
    // covers the time until that call has returned.
    return idle.wait_for (sl, std::chrono::milliseconds (timeoutMs),
                          [this] { return pending.empty() && !busy; });
}

bool VirtualInputDevice::isOpen() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return target != nullptr;
}

int VirtualInputDevice::getNumOpens() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return opens;
}

// An attached input is still stopped, so messages handed over before setRunning (true) are
// dropped. There is one target: attaching again replaces it.
void VirtualInputDevice::attach (juce::MidiInputCallback* callback)
{
    const std::lock_guard<std::mutex> sl (lock);
    target = callback;
    running = false;
    ++opens;
}

void VirtualInputDevice::setRunning (bool shouldRun)
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        running = shouldRun;
    }
    wake.notify_all();
    if (!shouldRun)
    {
        // Taking the lock is the whole purpose: it is free only once a callback in progress has
        // returned. Stopping from inside the callback would therefore wait for itself.
        const std::lock_guard<std::mutex> waitForCallback (callbackLock);
    }
}

// The target is cleared before the wait, so no new call can start, and once this returns the
// callback object may be destroyed. Like stopping, it must not be called from the callback.
void VirtualInputDevice::detach()
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        target = nullptr;
        running = false;
    }
    wake.notify_all();
    // A callback that is running finishes before the caller goes on.
    const std::lock_guard<std::mutex> waitForCallback (callbackLock);
}

void VirtualInputDevice::run()
{
    std::unique_lock<std::mutex> sl (lock);
    for (;;)
    {
        wake.wait (sl, [this] { return quit || !pending.empty(); });
        if (quit)
            return;
        auto message = std::move (pending.front());
        pending.pop_front();
        // Read at the handover and not when the message was queued: one delivered while running
        // but reached after a stop is dropped.
        auto* callback = running ? target : nullptr;
        busy = true;
        // Taken while lock is still held. With a gap between the two, detach could clear the
        // target, find callbackLock free and return while this thread was still about to call the
        // old callback.
        std::unique_lock<std::mutex> calling (callbackLock);
        // Released during the call so that the callback can itself call deliver or isOpen.
        sl.unlock();
        // A closed or stopped input drops what arrives, like a real port.
        if (callback != nullptr)
            callback->handleIncomingMidiMessage (nullptr,
                                                 juce::MidiMessage (message.data(), (int) message.size()));
        calling.unlock();
        sl.lock();
        busy = false;
        if (pending.empty())
            idle.notify_all();
    }
}

//==============================================================================
VirtualOutputDevice::VirtualOutputDevice (const juce::MidiDeviceInfo& i)
    : info (i)
{
}

// One entry for each send call, so every sysex piece stands alone here, while getMessages gives
// the joined messages.
std::vector<Bytes> VirtualOutputDevice::getSends() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return sends;
}

std::vector<Bytes> VirtualOutputDevice::getMessages() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return messages;
}

// Takes no lock itself: getMessages locks the same non-recursive mutex and returns a copy to
// filter.
std::vector<Bytes> VirtualOutputDevice::getSysexMessages() const
{
    std::vector<Bytes> result;
    for (auto& m : getMessages())
        if (!m.empty() && m[0] == 0xF0)
            result.push_back (m);
    return result;
}

// Leaves the open counts and a half-received sysex as they are: if its last piece comes after the
// call, the whole message is still logged.
void VirtualOutputDevice::clearLog()
{
    const std::lock_guard<std::mutex> sl (lock);
    sends.clear();
    messages.clear();
}

// Counts everything logged since the last clearLog, not just new arrivals: with two messages
// logged, waiting for 2 returns at once.
bool VirtualOutputDevice::waitForMessages (size_t count, int timeoutMs) const
{
    return waitFor ([count] (const std::vector<Bytes>& m) { return m.size() >= count; }, timeoutMs);
}

bool VirtualOutputDevice::waitFor (const std::function<bool (const std::vector<Bytes>&)>& pred,
                                   int timeoutMs) const
{
    std::unique_lock<std::mutex> sl (lock);
    // pred runs with the lock held, so it must judge by the list it is given and not call
    // getMessages or another locking method of this device.
    return changed.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&] { return pred (messages); });
}

bool VirtualOutputDevice::isOpen() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return openHandles > 0;
}

int VirtualOutputDevice::getNumOpenHandles() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return openHandles;
}

int VirtualOutputDevice::getNumSendsWhileClosed() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return sendsWhileClosed;
}

int VirtualOutputDevice::getNumOpens() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return opens;
}

void VirtualOutputDevice::setListener (std::function<void (const Bytes&)> listener)
{
    const std::lock_guard<std::mutex> sl (lock);
    onMessage = std::move (listener);
}

void VirtualOutputDevice::handleOpened()
{
    const std::lock_guard<std::mutex> sl (lock);
    ++openHandles;
    ++opens;
}

void VirtualOutputDevice::handleClosed()
{
    const std::lock_guard<std::mutex> sl (lock);
    --openHandles;
}

// Works in three steps: log the send and collect finished messages under the lock, call the
// listener without it, then lock again to publish them. The pieces F0 07 and 46 F7 make two sends
// but one message. With no handle open, the send is only counted.
void VirtualOutputDevice::received (const juce::uint8* data, int size, bool isPiece)
{
    std::vector<Bytes> complete;
    std::function<void (const Bytes&)> listener;
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (size <= 0)
            return;
        if (openHandles == 0)
        {
            ++sendsWhileClosed;
            return;
        }
        sends.emplace_back (data, data + size);
        if (!isPiece)
            complete.emplace_back (data, data + size);
        else
        {
            // A new start byte discards a sysex that never got its F7, so its remains do not end
            // up in the next message.
            if (data[0] == 0xF0)
                partial.clear();
            partial.insert (partial.end(), data, data + size);
            if (partial.back() == 0xF7)
            {
                complete.push_back (partial);
                partial.clear();
            }
        }
        // Copied so that the listener can use this device without blocking on its lock. During its
        // call getSends already has the bytes, but getMessages does not yet have the message.
        listener = onMessage;
    }

    // The listener has run by the time a waiter sees the message.
    if (listener != nullptr)
        for (auto& m : complete)
            listener (m);
    {
        const std::lock_guard<std::mutex> sl (lock);
        for (auto& m : complete)
            messages.push_back (m);
    }
    changed.notify_all();
}

//==============================================================================
namespace
{
// Ties the attachment to the handle's lifetime. The shared pointer keeps the device alive after
// removeInput, and destruction waits for a callback in progress.
class InputHandle : public MidiInputHandle
{
public:
    InputHandle (std::shared_ptr<VirtualInputDevice> d, juce::MidiInputCallback* callback)
        : device (std::move (d))
    {
        device->attach (callback);
    }
    ~InputHandle() override { device->detach(); }
    void start() override { device->setRunning (true); }
    void stop() override { device->setRunning (false); }

private:
    std::shared_ptr<VirtualInputDevice> device;
};

class OutputHandle : public MidiOutputHandle
{
public:
    explicit OutputHandle (std::shared_ptr<VirtualOutputDevice> d)
        : device (std::move (d))
    {
        device->handleOpened();
    }
    ~OutputHandle() override { device->handleClosed(); }
    void sendMessageNow (const juce::MidiMessage& message) override
    {
        device->received (message.getRawData(), message.getRawDataSize(), false);
    }
    void sendSysexPiece (const juce::uint8* data, int size) override { device->received (data, size, true); }

private:
    std::shared_ptr<VirtualOutputDevice> device;
};

// Without an identifier one is made from the name: "Synth" gives "virtual:Synth". Two such devices
// of the same name share it, and lookups find the one added first.
juce::String identifierFor (const juce::String& name, const juce::String& identifier)
{
    return identifier.isNotEmpty() ? identifier : "virtual:" + name;
}
} // namespace

VirtualMidiDevices::VirtualMidiDevices()
{
    MidiDeviceServices::setOverride (this);
}

// Clears the override whoever set it, so only one instance should live at a time.
VirtualMidiDevices::~VirtualMidiDevices()
{
    MidiDeviceServices::setOverride (nullptr);
}

// The reference stays valid as the list grows, since the list holds shared pointers. After
// removeInput it is valid only while an open handle or another owner still holds the device.
VirtualInputDevice& VirtualMidiDevices::addInput (const juce::String& name, const juce::String& identifier)
{
    const std::lock_guard<std::mutex> sl (lock);
    inputs.push_back (
        std::make_shared<VirtualInputDevice> (juce::MidiDeviceInfo (name, identifierFor (name, identifier))));
    return *inputs.back();
}

VirtualOutputDevice& VirtualMidiDevices::addOutput (const juce::String& name, const juce::String& identifier)
{
    const std::lock_guard<std::mutex> sl (lock);
    outputs.push_back (std::make_shared<VirtualOutputDevice> (
        juce::MidiDeviceInfo (name, identifierFor (name, identifier))));
    return *outputs.back();
}

void VirtualMidiDevices::removeInput (const juce::String& identifier)
{
    const std::lock_guard<std::mutex> sl (lock);
    for (auto it = inputs.begin(); it != inputs.end(); ++it)
        if ((*it)->info.identifier == identifier)
        {
            inputs.erase (it);
            return;
        }
}

void VirtualMidiDevices::removeOutput (const juce::String& identifier)
{
    const std::lock_guard<std::mutex> sl (lock);
    for (auto it = outputs.begin(); it != outputs.end(); ++it)
        if ((*it)->info.identifier == identifier)
        {
            outputs.erase (it);
            return;
        }
}

std::shared_ptr<VirtualInputDevice> VirtualMidiDevices::findInput (const juce::String& identifier) const
{
    const std::lock_guard<std::mutex> sl (lock);
    for (auto& d : inputs)
        if (d->info.identifier == identifier)
            return d;
    return nullptr;
}

std::shared_ptr<VirtualOutputDevice> VirtualMidiDevices::findOutput (const juce::String& identifier) const
{
    const std::lock_guard<std::mutex> sl (lock);
    for (auto& d : outputs)
        if (d->info.identifier == identifier)
            return d;
    return nullptr;
}

// The old entry is removed first, so repeated calls leave no duplicates and one call with false
// lifts the failure. Only later opens are affected, not handles already open.
void VirtualMidiDevices::setOpenFails (const juce::String& identifier, bool fails)
{
    const std::lock_guard<std::mutex> sl (lock);
    failing.removeString (identifier);
    if (fails)
        failing.add (identifier);
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiDevices::getInputs()
{
    const std::lock_guard<std::mutex> sl (lock);
    juce::Array<juce::MidiDeviceInfo> list;
    for (auto& d : inputs)
        list.add (d->info);
    return list;
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiDevices::getOutputs()
{
    const std::lock_guard<std::mutex> sl (lock);
    juce::Array<juce::MidiDeviceInfo> list;
    for (auto& d : outputs)
        list.add (d->info);
    return list;
}

std::unique_ptr<MidiInputHandle> VirtualMidiDevices::openInput (const juce::String& identifier,
                                                                juce::MidiInputCallback* callback)
{
    // Looked up before the lock below, because findInput takes the same non-recursive mutex.
    auto device = findInput (identifier);
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (device == nullptr || callback == nullptr || failing.contains (identifier))
            return nullptr;
    }
    return std::make_unique<InputHandle> (device, callback);
}

// A refused open returns null before a handle exists, so it does not count in getNumOpens: the
// count rises in the handle's constructor.
std::unique_ptr<MidiOutputHandle> VirtualMidiDevices::openOutput (const juce::String& identifier)
{
    auto device = findOutput (identifier);
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (device == nullptr || failing.contains (identifier))
            return nullptr;
    }
    return std::make_unique<OutputHandle> (device);
}
} // namespace testutil
