#pragma once

#include "MIDI_Folder/MidiDeviceServices.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// The one sending thread of the port controller. Every outgoing message, from any thread, is put
// into one schedule ordered by its due time and, for equal times, by the order of the calls; the
// thread sends each when it is due. A long System Exclusive message is one entry of the schedule and
// goes out as consecutive raw pieces, so nothing sent before or after it is dropped or overtakes it.
// Adding never waits for the device.
class MidiSendQueue
{
public:
    static constexpr int sysexPieceSize = 256;

    MidiSendQueue();
    ~MidiSendQueue();

    // The output that due messages go to. Replacing or clearing it first sends what is already due
    // to the previous output and drops everything scheduled for later.
    void setOutput (std::shared_ptr<MidiOutputHandle> output);

    // dueMs on the scale of juce::Time::getMillisecondCounterHiRes().
    void add (double dueMs, const juce::MidiMessage& message);
    void addLongSysex (double dueMs, const juce::MemoryBlock& message);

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

    void insert (Item item);
    void run();
    static void sendItem (MidiOutputHandle& output, const Item& item);

    std::mutex lock;
    std::condition_variable wake;
    std::deque<Item> schedule;
    std::shared_ptr<MidiOutputHandle> target;
    juce::uint64 nextOrder = 0;
    bool quit = false;

    std::mutex sendLock; // held while an item is handed to a device
    std::thread thread;
};
