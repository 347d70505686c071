#include "MIDI_Folder/MidiSendQueue.h"

#include <algorithm>
#include <chrono>
#include <vector>

MidiSendQueue::MidiSendQueue()
    : thread ([this] { run(); })
{
}

MidiSendQueue::~MidiSendQueue()
{
    setOutput (nullptr);
    {
        const std::lock_guard<std::mutex> sl (lock);
        quit = true;
    }
    wake.notify_all();
    thread.join();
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

void MidiSendQueue::setOutput (std::shared_ptr<MidiOutputHandle> output)
{
    std::vector<Item> due;
    std::shared_ptr<MidiOutputHandle> previous;
    {
        const std::lock_guard<std::mutex> sl (lock);
        const auto now = juce::Time::getMillisecondCounterHiRes();
        for (auto& item : schedule)
            if (item.due <= now)
                due.push_back (std::move (item));
        schedule.clear();
        previous = std::move (target);
        target = std::move (output);
    }
    wake.notify_all();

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

void MidiSendQueue::insert (Item item)
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (target == nullptr || quit)
            return;
        item.order = nextOrder++;
        const auto later =
            std::upper_bound (schedule.begin(), schedule.end(), item,
                              [] (const Item& a, const Item& b)
                              { return a.due < b.due || (a.due == b.due && a.order < b.order); });
        schedule.insert (later, std::move (item));
    }
    wake.notify_all();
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
    std::unique_lock<std::mutex> sl (lock);
    for (;;)
    {
        if (quit)
            return;
        if (schedule.empty())
        {
            wake.wait (sl);
            continue;
        }
        const auto now = juce::Time::getMillisecondCounterHiRes();
        const auto waitMs = schedule.front().due - now;
        if (waitMs > 0)
        {
            wake.wait_for (sl, std::chrono::microseconds ((juce::int64) (waitMs * 1000.0) + 1));
            continue;
        }
        auto item = std::move (schedule.front());
        schedule.pop_front();
        auto output = target;

        // Take the device lock before letting go of the schedule, so a change of output waits for
        // this item and then sends what is left in order.
        std::unique_lock<std::mutex> sending (sendLock);
        sl.unlock();
        if (output != nullptr)
            sendItem (*output, item);
        sending.unlock();
        sl.lock();
    }
}
