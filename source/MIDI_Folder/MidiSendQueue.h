#pragma once

#include "MIDI_Folder/MidiDeviceServices.h"

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <semaphore.h>

// The one sending thread of the port controller. Every outgoing message, from any thread, is put
// into one schedule ordered by its due time and, for equal times, by the order in which the thread
// took it; the thread sends each when it is due. A long System Exclusive message is one entry of the
// schedule and goes out as consecutive raw pieces, so nothing sent before or after it is dropped or
// overtakes it. Adding never waits for the device.
//
// The audio thread must not wait at all, not even for the schedule's lock, and wakes nobody (a
// wake-up is a system call whose cost the audio thread cannot bound): it hands its short messages
// to a lock-free ring of fixed size, and the sending thread looks into the ring every millisecond
// while the audio thread sends (and every idlePollMs otherwise), moving what it finds into the
// schedule. The other producers wake the thread through a semaphore.
class MidiSendQueue
{
public:
    static constexpr int sysexPieceSize = 256;
    // Messages the audio thread can have in flight; far more than one block's MIDI clock.
    static constexpr int audioRingSize = 4096;
    // How often the sending thread looks into the audio thread's ring: while it has brought messages
    // within the last audioQuietMs, and otherwise.
    static constexpr double audioPollMs = 1.0;
    static constexpr double idlePollMs = 10.0;
    static constexpr double audioQuietMs = 1000.0;

    MidiSendQueue();
    ~MidiSendQueue();

    // The output that due messages go to. Replacing or clearing it first sends what is already due
    // to the previous output and drops everything scheduled for later.
    void setOutput (std::shared_ptr<MidiOutputHandle> output);

    // dueMs on the scale of juce::Time::getMillisecondCounterHiRes().
    void add (double dueMs, const juce::MidiMessage& message);
    void addLongSysex (double dueMs, const juce::MemoryBlock& message);

    // For the audio thread: a short message (1 to 3 bytes, as long as its status byte asks), due at
    // dueMs. Takes no lock and allocates nothing; when the ring is full, or the message is longer or
    // malformed, it is dropped and counted. Only one
    // thread at a time may add this way (the processor's clock, under the processor's MIDI lock).
    bool addFromAudioThread (double dueMs, const juce::uint8* data, int size) noexcept;
    int getNumAudioDropped() const noexcept { return audioDropped.load (std::memory_order_relaxed); }

    // Whether everything added so far has reached the output: nothing waits in the schedule or in the
    // audio thread's ring, and no item is being handed to the device at this moment.
    bool hasSentAll();

    // A seam for tests: called on the sending thread after each item has gone to the device and the
    // thread has let go of the output and the device lock, before it looks at the schedule again.
    void setAfterSendHook (std::function<void()> hook);

    // The sizes of the raw pieces a message of this size is sent in.
    static juce::Array<int> pieceSizes (int messageSize);

private:
    struct Item
    {
        double due = 0;
        juce::uint64 order = 0;
        juce::MidiMessage message;
        juce::MemoryBlock longSysex;
        bool isLong = false;
    };

    struct AudioItem
    {
        double due = 0;
        juce::uint8 bytes[3] = {};
        juce::uint8 size = 0;
    };

    void insert (Item item);
    void insertLocked (Item item);
    void takeAudioItemsLocked();
    void run();
    void wake() noexcept;
    void sleepUntilWoken (double waitMs);
    static void sendItem (MidiOutputHandle& output, const Item& item);

    std::mutex lock; // the schedule, the target, the hook and the ring's reading side
    std::deque<Item> schedule;
    std::shared_ptr<MidiOutputHandle> target;
    std::function<void()> afterSendHook;
    juce::uint64 nextOrder = 0;
    bool quit = false;

    // Written by the audio thread only (audioWrite) and read under the lock only (audioRead).
    std::array<AudioItem, audioRingSize> audioRing;
    std::atomic<juce::uint32> audioWrite{ 0 };
    std::atomic<juce::uint32> audioRead{ 0 };
    std::atomic<int> audioDropped{ 0 };
    double lastAudioItemMs = -audioQuietMs; // under the lock

    sem_t wakeSignal;
    std::mutex sendLock; // held while an item is handed to a device
    std::thread thread;
};
