#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

// A bounded queue of whole MIDI messages from one producer thread to one consumer thread. push()
// never blocks and never allocates: when the message does not fit it is dropped and counted.
class MidiHandoverQueue
{
public:
    explicit MidiHandoverQueue (size_t capacityBytes = 1 << 18);

    // Producer side.
    bool push (const juce::uint8* data, size_t size) noexcept;

    // Consumer side: the oldest message into out (replacing its content); false when empty.
    bool pop (std::vector<juce::uint8>& out);
    // Consumer side: the same, but only while the message began before the position `end`
    // (a value of getWritePosition() taken earlier); false when none is left before it.
    bool popBefore (juce::uint64 end, std::vector<juce::uint8>& out);
    // Where the producer writes next; what lies before it was queued by the time of the call.
    juce::uint64 getWritePosition() const noexcept { return writePosition.load (std::memory_order_acquire); }
    bool isEmpty() const noexcept;

    int getNumDropped() const noexcept { return dropped.load (std::memory_order_relaxed); }
    size_t getCapacity() const noexcept { return ring.size(); }

private:
    void copyIn (juce::uint64 position, const juce::uint8* data, size_t size) noexcept;
    void copyOut (juce::uint64 position, juce::uint8* data, size_t size) const noexcept;

    std::vector<juce::uint8> ring;
    size_t mask;
    std::atomic<juce::uint64> writePosition{ 0 };
    std::atomic<juce::uint64> readPosition{ 0 };
    std::atomic<int> dropped{ 0 };
};

// The part of MIDI input that runs on the input thread (a port's callback, or the plug-in host's
// block processing): key states are updated at once, System Exclusive messages are put together in
// a bounded buffer (real-time bytes are skipped, an overlong message is dropped and counted), and
// every complete message is pushed into the queue; then the wake-up function runs, which only
// schedules the message thread. Everything else happens when the message thread drains the queue.
class MidiInputHandover
{
public:
    using KeyStates = std::array<std::atomic<juce::uint8>, 128>;

    static constexpr int maxSysexSize = 65536;

    MidiInputHandover (KeyStates& keyStates, std::function<void()> wakeUp, size_t queueBytes = 1 << 18);

    // Input thread.
    void handleIncoming (const juce::MidiMessage& message);
    void handleIncomingBytes (const juce::uint8* data, int size);
    void handlePartialSysex();

    // Message thread: calls handler (bytes, size), in arrival order, for the messages that were
    // queued when the call began, and returns how many there were. Messages that arrive meanwhile
    // wait for the next turn: when any are left, the wake-up function runs again, so a flood from
    // the input never holds the message thread longer than one queue's worth of messages.
    int drain (const std::function<void (const juce::uint8*, int)>& handler);
    bool hasPending() const noexcept { return !queue.isEmpty(); }

    int getNumOverlongDropped() const noexcept { return overlongDropped.load (std::memory_order_relaxed); }
    int getNumUnfinishedDropped() const noexcept
    {
        return unfinishedDropped.load (std::memory_order_relaxed);
    }
    int getNumQueueDropped() const noexcept { return queue.getNumDropped(); }
    size_t getQueueCapacity() const noexcept { return queue.getCapacity(); }

private:
    void updateKeyStates (const juce::uint8* data, int size) noexcept;
    void appendSysexBytes (const juce::uint8* data, int size);
    void pushMessage (const juce::uint8* data, size_t size);

    KeyStates& keys;
    std::function<void()> wakeUpMessageThread;
    MidiHandoverQueue queue;

    // Touched only on the input thread.
    std::vector<juce::uint8> sysexBuffer;
    bool discarding = false;

    // Touched only on the message thread.
    std::vector<juce::uint8> drainBuffer;

    std::atomic<int> overlongDropped{ 0 };
    std::atomic<int> unfinishedDropped{ 0 };

    JUCE_DECLARE_NON_COPYABLE (MidiInputHandover)
};
