#include "MIDI_Folder/MidiSendQueue.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

static_assert ((MidiSendQueue::audioRingSize & (MidiSendQueue::audioRingSize - 1)) == 0,
               "the ring's positions wrap by masking");

MidiSendQueue::MidiSendQueue()
{
    sem_init (&wakeSignal, 0, 0);
    thread = std::thread ([this] { run(); });
}

MidiSendQueue::~MidiSendQueue()
{
    setOutput (nullptr);
    {
        const std::lock_guard<std::mutex> sl (lock);
        quit = true;
    }
    wake();
    thread.join();
    sem_destroy (&wakeSignal);
}

juce::Array<int> MidiSendQueue::pieceSizes (int messageSize)
{
    juce::Array<int> sizes;
    if (messageSize <= 0)
        return sizes;
    if (messageSize <= sysexPieceSize)
    {
        sizes.add (messageSize);
        return sizes;
    }
    int offset = 0;
    while (offset + sysexPieceSize < messageSize)
    {
        sizes.add (sysexPieceSize);
        offset += sysexPieceSize;
    }
    sizes.add (messageSize - offset);
    return sizes;
}

void MidiSendQueue::wake() noexcept
{
    // sem_post neither blocks nor allocates; a post while the thread is awake only counts up.
    sem_post (&wakeSignal);
}

void MidiSendQueue::sleepUntilWoken (double waitMs)
{
    timespec deadline{};
    clock_gettime (CLOCK_MONOTONIC, &deadline);
    const auto micros = (juce::int64) (juce::jmax (0.0, waitMs) * 1000.0) + 1;
    deadline.tv_sec += (time_t) (micros / 1000000);
    deadline.tv_nsec += (long) ((micros % 1000000) * 1000);
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    sem_clockwait (&wakeSignal, CLOCK_MONOTONIC, &deadline);
    // One look at the schedule serves every post made so far.
    while (sem_trywait (&wakeSignal) == 0)
    {
    }
}

void MidiSendQueue::setOutput (std::shared_ptr<MidiOutputHandle> output)
{
    std::vector<Item> due;
    std::shared_ptr<MidiOutputHandle> previous;
    {
        const std::lock_guard<std::mutex> sl (lock);
        takeAudioItemsLocked();
        const auto now = juce::Time::getMillisecondCounterHiRes();
        for (auto& item : schedule)
            if (item.due <= now)
                due.push_back (std::move (item));
        schedule.clear();
        previous = std::move (target);
        target = std::move (output);
    }
    wake();

    // Whatever the thread is sending finishes first; then the rest that was due follows in order.
    const std::lock_guard<std::mutex> sending (sendLock);
    if (previous != nullptr)
        for (const auto& item : due)
            sendItem (*previous, item);
}

void MidiSendQueue::add (double dueMs, const juce::MidiMessage& message)
{
    Item item;
    item.due = dueMs;
    item.message = message;
    insert (std::move (item));
}

void MidiSendQueue::addLongSysex (double dueMs, const juce::MemoryBlock& message)
{
    Item item;
    item.due = dueMs;
    item.longSysex = message;
    item.isLong = true;
    insert (std::move (item));
}

bool MidiSendQueue::addFromAudioThread (double dueMs, const juce::uint8* data, int size) noexcept
{
    const auto write = audioWrite.load (std::memory_order_relaxed);
    const auto read = audioRead.load (std::memory_order_acquire);
    if (data == nullptr || size < 1 || size > 3 ||
        juce::MidiMessage::getMessageLengthFromFirstByte (data[0]) != size ||
        write - read >= (juce::uint32) audioRingSize)
    {
        audioDropped.fetch_add (1, std::memory_order_relaxed);
        return false;
    }
    auto& slot = audioRing[(size_t) (write & (juce::uint32) (audioRingSize - 1))];
    slot.due = dueMs;
    slot.size = (juce::uint8) size;
    for (int i = 0; i < size; ++i)
        slot.bytes[i] = data[i];
    audioWrite.store (write + 1, std::memory_order_release);
    return true; // the sending thread looks into the ring on its own
}

void MidiSendQueue::setAfterSendHook (std::function<void()> hook)
{
    const std::lock_guard<std::mutex> sl (lock);
    afterSendHook = std::move (hook);
}

bool MidiSendQueue::hasSentAll()
{
    const std::lock_guard<std::mutex> sl (lock);
    if (!schedule.empty() ||
        audioRead.load (std::memory_order_acquire) != audioWrite.load (std::memory_order_acquire))
        return false;
    // The sending thread takes the device lock before it lets go of the schedule, so an item taken
    // from the schedule is either still held here or already with the device.
    const std::unique_lock<std::mutex> sending (sendLock, std::try_to_lock);
    return sending.owns_lock();
}

void MidiSendQueue::takeAudioItemsLocked()
{
    const auto write = audioWrite.load (std::memory_order_acquire);
    auto read = audioRead.load (std::memory_order_relaxed);
    if (read != write)
        lastAudioItemMs = juce::Time::getMillisecondCounterHiRes();
    for (; read != write; ++read)
    {
        const auto& slot = audioRing[(size_t) (read & (juce::uint32) (audioRingSize - 1))];
        Item item;
        item.due = slot.due;
        item.message = juce::MidiMessage (slot.bytes, (int) slot.size);
        insertLocked (std::move (item));
    }
    audioRead.store (read, std::memory_order_release);
}

void MidiSendQueue::insertLocked (Item item)
{
    if (target == nullptr || quit)
        return;
    item.order = nextOrder++;
    const auto later = std::upper_bound (schedule.begin(), schedule.end(), item,
                                         [] (const Item& a, const Item& b)
                                         { return a.due < b.due || (a.due == b.due && a.order < b.order); });
    schedule.insert (later, std::move (item));
}

void MidiSendQueue::insert (Item item)
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        insertLocked (std::move (item));
    }
    wake();
}

void MidiSendQueue::sendItem (MidiOutputHandle& output, const Item& item)
{
    if (!item.isLong)
    {
        output.sendMessageNow (item.message);
        return;
    }
    const auto* data = static_cast<const juce::uint8*> (item.longSysex.getData());
    int offset = 0;
    for (auto size : pieceSizes ((int) item.longSysex.getSize()))
    {
        output.sendSysexPiece (data + offset, size);
        offset += size;
    }
}

void MidiSendQueue::run()
{
    for (;;)
    {
        double waitMs = 0;
        {
            std::unique_lock<std::mutex> sl (lock);
            if (quit)
                return;
            takeAudioItemsLocked();
            const auto now = juce::Time::getMillisecondCounterHiRes();
            waitMs = now - lastAudioItemMs < audioQuietMs ? audioPollMs : idlePollMs;
            if (!schedule.empty())
            {
                waitMs = juce::jmin (waitMs, schedule.front().due - now);
                if (waitMs <= 0)
                {
                    auto item = std::move (schedule.front());
                    schedule.pop_front();
                    auto output = target;
                    auto afterSend = afterSendHook;
                    {
                        // Take the device lock before letting go of the schedule, so a change of
                        // output waits for this item and then sends what is left in order.
                        const std::lock_guard<std::mutex> sending (sendLock);
                        sl.unlock();
                        if (output != nullptr)
                            sendItem (*output, item);
                        // This copy goes while the device lock is still held: once a change of output
                        // has the lock, the caller's is the last, and an output closed there is
                        // closed on the caller's thread when setOutput returns.
                        output.reset();
                    }
                    if (afterSend != nullptr)
                        afterSend();
                    continue;
                }
            }
        }
        sleepUntilWoken (waitMs);
    }
}
