/*
 * Runs the MIDI port controller against simulated devices and checks the exact bytes that reach
 * the output, their order, and which device is open. Sending is asynchronous: a send call hands
 * the message over and another thread passes it to the device, so a test must wait on the device
 * before it reads the log. The shared fixture opens output "B" and offers a marker message that,
 * once received, shows that what was due before it has arrived. Device indices refer to the
 * controller's own list, which changes only when the controller is told to refresh or prune it.
 * The last tests cover the message spool, the joining of long messages and the platform's devices
 * without the fixture.
 */
#include "MIDI_Folder/JuceMidiDevices.h"
#include "MIDI_Folder/MIDI_PORTS_IO.h"
#include "MIDI_Folder/Spool_Mem.h"
#include "support/TestHelpers.h"
#include "support/VirtualMidiDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace
{
using testutil::Bytes;

// Body bytes run upward modulo 128, so F0 and F7 are the only bytes with the high bit set. The
// seed shifts the body to tell messages of one size apart: size 6 with seed 6 gives F0 07 08 09 0A
// F7. The size must be at least 2, one byte for each end of the frame.
Bytes sysexOfSize (int size, int seed = 0)
{
    Bytes m ((size_t) size, 0);
    m.front() = 0xF0;
    m.back() = 0xF7;
    for (int i = 1; i < size - 1; ++i)
        m[(size_t) i] = (juce::uint8) ((i + seed) % 128);
    return m;
}

juce::MemoryBlock block (const Bytes& b)
{
    return { b.data(), b.size() };
}

// Takes channels 1-16, so channel 2 gives status 0x91. The velocity is fixed at 100, and tests
// that compare against this must send 100 too.
Bytes noteOn (int channel, int note)
{
    return { (juce::uint8) (0x90 + channel - 1), (juce::uint8) note, 100 };
}

// Velocity 0 under a real note-off status, as the controller's own note-off sends it; a note-on
// with velocity 0 would not compare equal.
Bytes noteOff (int channel, int note)
{
    return { (juce::uint8) (0x80 + channel - 1), (juce::uint8) note, 0 };
}

// Keeps the raw bytes of incoming messages. The callback may run on another thread than the test,
// so both sides take the lock, and get() hands out a copy that later arrivals cannot change.
struct Collector : public juce::MidiInputCallback
{
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m) override
    {
        const std::lock_guard<std::mutex> sl (lock);
        received.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }
    std::vector<Bytes> get()
    {
        const std::lock_guard<std::mutex> sl (lock);
        return received;
    }
    std::mutex lock;
    std::vector<Bytes> received;
};

// A controller over three virtual output devices and two inputs, with output "B" open.
class PortControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        devices.addOutput ("A", "out-a");
        devices.addOutput ("B", "out-b");
        devices.addOutput ("C", "out-c");
        devices.addInput ("In 1", "in-1");
        devices.addInput ("In 2", "in-2");
        // The lists must be filled before a device is opened, because openDevice takes an index
        // into them. The flag is false for outputs and true for inputs.
        ports.updateDeviceList (false);
        ports.updateDeviceList (true);
        // Index 1 is "B". If the open fails, the fatal assertion keeps the test body from running.
        ASSERT_TRUE (ports.openDevice (false, 1, nullptr));
        out = devices.findOutput ("out-b");
    }

    // Everything sent before the marker has reached the device once the marker has.
    std::vector<Bytes> messagesUpToMarker()
    {
        // The marker is due at once, so it follows earlier messages that were also due at once,
        // but it can overtake delayed ones. A test must not send this same message itself, or the
        // wait could end too early.
        ports.sendController (1, 7, 99);
        const Bytes marker{ 0xB0, 7, 99 };
        EXPECT_TRUE (out->waitFor ([&marker] (const std::vector<Bytes>& m)
                                   { return !m.empty() && m.back() == marker; }));
        auto m = out->getMessages();
        // The marker is dropped from the copy only; it stays in the device's log until clearLog.
        m.pop_back();
        return m;
    }

    // Declared before the controller, which is built on it: members are constructed in this order
    // and destroyed in reverse, so the devices outlive the controller.
    testutil::VirtualMidiDevices devices;
    MIDI_PORTS_Control ports{ devices };
    // Shared ownership lets a test still ask the device about its state after it has been removed
    // from the system.
    std::shared_ptr<testutil::VirtualOutputDevice> out;
};

// Compares two views of the device's log: getSends shows the pieces as handed over, getMessages
// shows the whole messages they form. For 1000 bytes that is three pieces of 256 and one of 232,
// but a single message.
TEST_F (PortControl, LongSystemExclusiveGoesOutInPiecesOf256Bytes)
{
    struct Case
    {
        int size;
        // For 257 bytes the second piece is the closing F7 alone.
        std::vector<size_t> pieces;
    };
    const Case cases[] = { { 6, { 6 } },
                           { 256, { 256 } },
                           { 257, { 256, 1 } },
                           { 512, { 256, 256 } },
                           { 1000, { 256, 256, 256, 232 } } };
    for (const auto& c : cases)
    {
        out->clearLog();
        // Using the size as the seed gives each case its own bytes as well as its own length.
        const auto message = sysexOfSize (c.size, c.size);
        ports.sendSysexBlock (block (message));
        ASSERT_TRUE (out->waitForMessages (1)) << c.size;

        const auto sends = out->getSends();
        std::vector<size_t> sizes;
        for (auto& s : sends)
            sizes.push_back (s.size());
        EXPECT_EQ (sizes, c.pieces) << c.size;
        EXPECT_EQ (sends.front().front(), 0xF0) << "only the first piece starts the message";
        for (size_t i = 1; i < sends.size(); ++i)
            EXPECT_NE (sends[i].front(), 0xF0);
        // Written as i + 1 < size rather than i < size - 1, which would wrap round to a huge
        // unsigned number for an empty list.
        for (size_t i = 0; i + 1 < sends.size(); ++i)
            EXPECT_NE (sends[i].back(), 0xF7) << "only the last piece ends it";
        EXPECT_EQ (out->getMessages(), std::vector<Bytes>{ message }) << c.size;
    }
}

TEST_F (PortControl, NothingIsLostOrReorderedAroundALongMessage)
{
    // 31 bytes fit in one piece while 1000 need four, so both paths are mixed with notes here.
    const auto shortSysex = sysexOfSize (31, 3);
    const auto longSysex = sysexOfSize (1000, 7);

    juce::MidiBuffer later;
    later.addEvent (juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0), 0);
    ports.sendDelayed (later, 40, 44100.0); // due after the long message has been handed over

    ports.sendNoteOn (1, 60, 100);
    ports.sendSysexBlock (block (shortSysex));
    ports.sendSysexBlock (block (longSysex));
    ports.sendNoteOn (2, 61, 100);
    ports.sendSysexBlock (block (longSysex));
    ports.sendNoteOff (2, 61);

    // Six messages due at once plus the delayed note-off.
    ASSERT_TRUE (out->waitForMessages (7));
    auto messages = out->getMessages();
    // The note-off that was scheduled for later is kept (it goes out when due).
    const auto delayed = std::find (messages.begin(), messages.end(), noteOff (1, 60));
    ASSERT_NE (delayed, messages.end());
    // Where the delayed note-off lands depends on timing, so it is taken out before the order of
    // the other six is compared.
    messages.erase (delayed);
    const std::vector<Bytes> expected{ noteOn (1, 60), shortSysex, longSysex,
                                       noteOn (2, 61), longSysex,  noteOff (2, 61) };
    EXPECT_EQ (messages, expected);
}

// Each thread has its own channel and counts upward in the controller value, so a lost, doubled or
// reordered message shows as a gap in that channel's count. The order between threads is left
// open.
TEST_F (PortControl, SendsFromSeveralThreadsKeepEachThreadsOrder)
{
    constexpr int perThread = 40;
    auto worker = [this] (int channel)
    {
        for (int i = 0; i < perThread; ++i)
        {
            // True for i = 0, 10, 20 and 30: four long messages per thread, each sent just before
            // a controller.
            if (i % 10 == 0)
                ports.sendSysexBlock (block (sysexOfSize (600, channel)));
            ports.sendController (channel, 20, i);
        }
    };
    std::thread t1 (worker, 1), t2 (worker, 2), t3 (worker, 3);
    t1.join();
    t2.join();
    t3.join();

    // 3 * (40 + 4) = 132 whole messages, however many pieces the long ones were sent in.
    ASSERT_TRUE (out->waitForMessages (3 * (perThread + 4)));
    const auto messages = out->getMessages();
    for (int channel = 1; channel <= 3; ++channel)
    {
        int next = 0;
        int longOnes = 0;
        for (auto& m : messages)
        {
            if (m.size() == 3 && m[0] == 0xB0 + channel - 1)
            {
                EXPECT_EQ (m[2], next++) << "channel " << channel;
            }
            // Compares the whole message, so a piece of another thread's message mixed into it
            // would make the count fall short of 4.
            if (m.size() == 600 && m == sysexOfSize (600, channel))
                ++longOnes;
        }
        EXPECT_EQ (next, perThread);
        EXPECT_EQ (longOnes, 4);
    }
}

// Channel 0 is taken as channel 1, while 17 and -1 are refused by each of the six senders. The
// cases also pin how values out of range are treated.
TEST_F (PortControl, ChannelMessagesAcceptChannels0To16Only)
{
    struct Case
    {
        int channel;
        int statusNibble; // -1: nothing is sent
    };
    const Case cases[] = { { 0, 0 }, { 1, 0 }, { 16, 15 }, { 17, -1 }, { -1, -1 } };
    for (const auto& c : cases)
    {
        // Also removes the previous case's marker, which would otherwise satisfy the next wait
        // before anything new had arrived.
        out->clearLog();
        ports.sendController (c.channel, 74, 200);
        ports.sendNoteOn (c.channel, 60, 300);
        ports.sendNoteOff (c.channel, 60);
        ports.sendPitchWheel (c.channel, 0x2000);
        ports.sendPolyAftertouch (c.channel, 60, 5);
        ports.sendChannelPressure (c.channel, 6);
        const auto got = messagesUpToMarker();
        if (c.statusNibble < 0)
        {
            EXPECT_TRUE (got.empty()) << c.channel;
            continue;
        }
        const auto n = (juce::uint8) c.statusNibble;
        // The controller value is masked, 200 & 0x7F = 72, but the velocity is limited: 300
        // becomes 127, where a mask would give 44. Pitch 0x2000 is split into 7-bit halves, low
        // first: 0x00, then 0x40.
        const std::vector<Bytes> expected{
            { (juce::uint8) (0xB0 | n), 74, 200 & 0x7F }, { (juce::uint8) (0x90 | n), 60, 127 },
            { (juce::uint8) (0x80 | n), 60, 0 },          { (juce::uint8) (0xE0 | n), 0x00, 0x40 },
            { (juce::uint8) (0xA0 | n), 60, 5 },          { (juce::uint8) (0xD0 | n), 6 }
        };
        EXPECT_EQ (got, expected) << c.channel;
    }
}

TEST_F (PortControl, EveryByteBetweenF0AndF7StaysBelow0x80)
{
    // Data bytes inside the frame are masked rather than refused: 0x85 becomes 0x05 and 0xFF
    // becomes 0x7F.
    ports.sendSysexBlock (block ({ 0xF0, 0x07, 0x85, 0xFF, 0xF7 }));
    // The three arguments are masked to 7 bits as well: -1 gives 0x7F, 200 gives 0x48 and 300
    // gives 0x2C.
    ports.sendProgramSelect (-1, 200, 300);
    // Takes the payload without a frame; the controller puts the header and the closing F7 around
    // it.
    ports.sendSysex (block ({ 0x40, 0x93 }));
    // Not a framed message: nothing goes out.
    ports.sendSysexBlock (block ({ 0x07, 0x46, 0xF7 }));
    // Here the closing F7 is missing, above it was the opening F0; an empty block is refused in
    // the same way.
    ports.sendSysexBlock (block ({ 0xF0, 0x07, 0x46 }));
    ports.sendSysexBlock (block ({}));

    const auto got = messagesUpToMarker();
    const std::vector<Bytes> expected{ { 0xF0, 0x07, 0x05, 0x7F, 0xF7 },
                                       { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, 0x7F, 0x48, 0x2C, 0xF7 },
                                       { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x40, 0x13, 0xF7 } };
    EXPECT_EQ (got, expected);
}

// Messages sent while the output is closed are discarded, not kept for later: after reopening, the
// marker is the first thing to arrive.
TEST_F (PortControl, AClosedOutputSendsNothing)
{
    ports.closeDevice (false, ports.currentOutputIndex);
    EXPECT_FALSE (ports.isOutputOpen());
    EXPECT_FALSE (out->isOpen());
    EXPECT_EQ (ports.currentOutputIndex, -1) << "a closed output is no longer the current one";

    ports.sendNoteOn (1, 60, 100);
    ports.sendSysexBlock (block (sysexOfSize (600)));
    ports.sendProgramSelect (1, 2, 3);
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 1), 0);
    ports.sendNow (buffer);
    ports.sendDelayed (buffer, 1, 1000.0);

    ASSERT_TRUE (ports.openDevice (false, 1, nullptr));
    EXPECT_TRUE (messagesUpToMarker().empty());
    // One open from SetUp and one from this test.
    EXPECT_EQ (out->getNumOpens(), 2);
}

TEST_F (PortControl, OpeningAnotherOutputClosesTheFirst)
{
    ASSERT_TRUE (ports.openDevice (false, 2, nullptr));
    EXPECT_FALSE (out->isOpen());
    EXPECT_TRUE (devices.findOutput ("out-c")->isOpen());
    EXPECT_EQ (ports.currentOutputIndex, 2);

    // The current output is closed even though the new one cannot be opened; the controller does
    // not go back to "C" but is left with no output.
    devices.setOpenFails ("out-a", true);
    EXPECT_FALSE (ports.openDevice (false, 0, nullptr));
    EXPECT_FALSE (ports.isOutputOpen());
    EXPECT_EQ (ports.currentOutputIndex, -1);
    EXPECT_FALSE (ports.openDevice (false, 3, nullptr)) << "past the end of the list";
}

// The connection scan closes an output and opens it again at once, while the sending thread may
// not yet have let go of the message it sent before. The old output is closed when closeDevice
// returns, on the caller's thread, so it cannot close the new one later, and the next message
// reaches the output opened again.
TEST_F (PortControl, AnOutputReopenedWhileTheSenderIsHeldGetsWhatIsSentNext)
{
    // Making the promise ready lets the sending thread go on. If an assertion ends the test early,
    // destroying the promise makes the future ready too, so the thread is not left waiting.
    std::promise<void> release;
    const auto released = release.get_future().share();
    // Counter and future are captured by value because the hook runs on the sending thread and
    // must not depend on this test's locals.
    const auto sends = std::make_shared<std::atomic<int>> (0);
    ports.setAfterSendHook (
        [sends, released]
        {
            // Only the first send is held, and never longer than a test waits for an event.
            if (sends->fetch_add (1) == 0)
                released.wait_for (std::chrono::milliseconds (testutil::eventWaitMs));
        });
    const Bytes before{ 0xB0, 7, 1 }, after{ 0xB0, 7, 2 };
    ports.sendController (1, 7, 1);
    // Without this wait the output could be closed before the first message had been sent, and the
    // case would not be tested.
    ASSERT_TRUE (testutil::pumpUntil ([sends] { return sends->load() > 0; })) << "the sending thread is held";

    ports.closeDevice (false, ports.currentOutputIndex);
    EXPECT_FALSE (out->isOpen()) << "closed when closeDevice returns, not when the sending thread lets go";
    ASSERT_TRUE (ports.openDevice (false, 1, nullptr));
    EXPECT_EQ (out->getNumOpenHandles(), 1);
    ports.sendController (1, 7, 2);
    // Released only after the second message has been handed over, so the sender is still busy
    // with the old output during close, reopen and send.
    release.set_value();

    EXPECT_TRUE (
        out->waitFor ([&after] (const std::vector<Bytes>& m) { return !m.empty() && m.back() == after; }));
    EXPECT_EQ (out->getMessages(), (std::vector<Bytes>{ before, after }));
    EXPECT_TRUE (out->isOpen());
    // A second handle here would mean the old opening was still alive and could close the device
    // later.
    EXPECT_EQ (out->getNumOpenHandles(), 1);
    EXPECT_EQ (out->getNumSendsWhileClosed(), 0);
    ports.setAfterSendHook ({});
}

TEST_F (PortControl, HotPlugKeepsTheRemainingDevicesOpen)
{
    Collector collector;
    // Opens "In 2", index 1 in the input list, which moves to 0 once "In 1" is gone.
    ASSERT_TRUE (ports.openDevice (true, 1, &collector));

    devices.removeOutput ("out-a");
    devices.removeInput ("in-1");
    devices.addOutput ("D", "out-d");
    ports.updateDeviceList (false);
    ports.updateDeviceList (true);

    // "A" has gone and "D" has come, leaving B, C and D, so "B" moves from index 1 to 0.
    EXPECT_EQ (ports.getDeviceList (false).size(), 3);
    EXPECT_EQ (ports.getDeviceList (false)[0]->deviceInfo.name, "B");
    EXPECT_TRUE (ports.isOutputOpen());
    EXPECT_EQ (ports.currentOutputIndex, 0) << "the open device is found at its new place";
    EXPECT_TRUE (out->isOpen());
    EXPECT_EQ (out->getNumOpens(), 1) << "not reopened";
    EXPECT_TRUE (messagesUpToMarker().empty());

    EXPECT_TRUE (ports.isInputOpen());
    EXPECT_EQ (ports.currentInputIndex, 0);
    auto in2 = devices.findInput ("in-2");
    in2->deliver (Bytes{ 0x90, 64, 1 });
    // Delivery may happen on another thread, so the collector is read only after it is done.
    ASSERT_TRUE (in2->waitUntilDelivered());
    EXPECT_EQ (collector.get(), std::vector<Bytes>{ (Bytes{ 0x90, 64, 1 }) });

    // The open device itself goes away: it is closed and no longer current.
    devices.removeOutput ("out-b");
    ports.updateDeviceList (false);
    EXPECT_FALSE (ports.isOutputOpen());
    EXPECT_EQ (ports.currentOutputIndex, -1);
    EXPECT_FALSE (out->isOpen());
    // The collector is a local while the controller belongs to the fixture and lives longer, so
    // the input has to be closed before the collector goes.
    ports.closeDevice (true, ports.currentInputIndex);
}

TEST_F (PortControl, ListsAndNamesFollowTheSystem)
{
    juce::StringArray names;
    ports.getOutputDeviceNames (names);
    EXPECT_EQ (names, juce::StringArray ({ "A", "B", "C" }));
    EXPECT_FALSE (ports.hasDeviceListChanged (devices.getOutputs(), false));
    devices.addOutput ("B", "out-b2"); // same name, another device
    // Compares the system's devices with the controller's list without updating it, which is why
    // the new "B" is still not found below. The identifier counts, not just the name.
    EXPECT_TRUE (ports.hasDeviceListChanged (devices.getOutputs(), false));
    EXPECT_EQ (ports.findDevice (juce::MidiDeviceInfo ("B", "out-b2"), false), nullptr);
    EXPECT_NE (ports.findDevice (juce::MidiDeviceInfo ("B", "out-b"), false), nullptr);

    // The argument lists the devices still present: "A" and "C" are dropped, and "B" stays open
    // and moves to index 0.
    ports.closeUnpluggedDevices ({ juce::MidiDeviceInfo ("B", "out-b") }, false);
    EXPECT_EQ (ports.getDeviceList (false).size(), 1);
    EXPECT_EQ (ports.currentOutputIndex, 0);
    EXPECT_TRUE (ports.isOutputOpen());
}

// Controllers 98 and 99 (parameter number) and 6 and 38 (data entry) are held back, while 5
// passes. Program 128 is refused rather than masked, which would have turned it into program 0.
TEST_F (PortControl, FilteredAndProgramChangeSenders)
{
    ports.sendFilteredMessage (juce::MidiMessage::controllerEvent (1, 99, 1));
    ports.sendFilteredMessage (juce::MidiMessage::controllerEvent (1, 98, 1));
    ports.sendFilteredMessage (juce::MidiMessage::controllerEvent (1, 6, 1));
    ports.sendFilteredMessage (juce::MidiMessage::controllerEvent (1, 38, 1));
    ports.sendFilteredMessage (juce::MidiMessage::controllerEvent (1, 5, 1));
    ports.sendProgramChange (1, 128);
    ports.sendProgramChange (1, 127);
    const std::vector<Bytes> expected{ { 0xB0, 5, 1 }, { 0xC0, 127 } };
    EXPECT_EQ (messagesUpToMarker(), expected);
}

TEST_F (PortControl, BuffersGoOutAtTheirSamplePositions)
{
    juce::MidiBuffer buffer;
    // Added out of order on purpose: the buffer sorts its events by position, so note 71 comes
    // first.
    buffer.addEvent (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 1), 30); // 30 ms at 1000 per second
    buffer.addEvent (juce::MidiMessage::noteOn (1, 71, (juce::uint8) 1), 0);
    ports.sendNow (buffer);

    juce::MidiBuffer delayed;
    delayed.addEvent (juce::MidiMessage::noteOn (2, 72, (juce::uint8) 1), 441); // 10 ms at 44100
    delayed.addEvent (juce::MidiMessage::noteOn (2, 73, (juce::uint8) 1), 0);
    // Due times are the delay plus the position: note 73 after 5 ms, note 72 after 5 + 10 = 15 ms.
    ports.sendDelayed (delayed, 5, 44100.0);

    ASSERT_TRUE (out->waitForMessages (4));
    const auto messages = out->getMessages();
    auto at = [&messages] (int note) {
        return std::find_if (messages.begin(), messages.end(),
                             [note] (const Bytes& m) { return m[1] == note; });
    };
    EXPECT_LT (at (71), at (70)) << "position 0 before position 30 of the same buffer";
    EXPECT_LT (at (73), at (72));
    EXPECT_LT (at (71), at (73)) << "the delayed buffer starts later";
    EXPECT_EQ (messages.size(), 4u);
}

// The audio thread's path: no lock, short messages only, each at its place after the delay.
TEST_F (PortControl, AudioThreadSendsKeepTheirPlacesAndDropWhatTheyCannotCarry)
{
    // Events at the same position keep the order they were added in, so stop comes before song
    // position, both before the clock at 441 and the note at 882.
    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::midiClock(), 441); // 10 ms at 44100
    block.addEvent (juce::MidiMessage::midiStop(), 0);
    block.addEvent (juce::MidiMessage::songPositionPointer (5), 0);
    block.addEvent (juce::MidiMessage::createSysExMessage ("\x01\x02", 2), 100); // not a short message
    block.addEvent (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 80), 882);

    // The delay is long enough that the controller sent after the block is still due first on a
    // machine so loaded that this thread waits a while between the two calls.
    constexpr int delayMs = 1000;
    // Taken before the send, so the elapsed time covers the full delay plus the note's 882 / 44100
    // s = 20 ms.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    std::thread audio ([this, &block] { ports.sendDelayedFromAudioThread (block, delayMs, 44100.0); });
    audio.join();
    ports.sendController (1, 7, 5); // due at once: it overtakes the delayed block

    ASSERT_TRUE (out->waitForMessages (5));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    const std::vector<Bytes> expected{ { 0xB0, 7, 5 }, { 0xFC }, { 0xF2, 5, 0 }, { 0xF8 }, { 0x92, 64, 80 } };
    EXPECT_EQ (out->getMessages(), expected);
    EXPECT_GE (elapsed, delayMs + 20.0) << "the delay, then 20 ms of samples";
    // The system exclusive message is the one dropped; it is counted and the rest of the block
    // still goes out.
    EXPECT_EQ (ports.getNumAudioSendsDropped(), 1);
}

// The window tests wait until everything sent has reached the instrument: a message still in the
// schedule, or in the device's hands at this moment, is not sent yet.
TEST_F (PortControl, TellsWhetherEverythingSentHasReachedTheDevice)
{
    EXPECT_TRUE (ports.hasSentAll()) << "nothing was sent";

    std::promise<void> release;
    const auto released = release.get_future().share();
    std::atomic<bool> inDevice{ false };
    // Blocks inside the device's receipt of the message, which holds the test at the moment
    // between taken from the schedule and sent.
    out->setListener (
        [&inDevice, released] (const Bytes&)
        {
            inDevice = true;
            released.wait();
        });
    ports.sendController (1, 7, 1);
    ASSERT_TRUE (testutil::pumpUntil ([&inDevice] { return inDevice.load(); }));
    EXPECT_FALSE (ports.hasSentAll()) << "the device has not taken it yet";
    release.set_value();
    ASSERT_TRUE (testutil::pumpUntil ([this] { return ports.hasSentAll(); }));
    // The listener refers to a local of this test, so it is removed before that local goes.
    out->setListener ({});

    juce::MidiBuffer later;
    later.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 0);
    ports.sendDelayed (later, 60000, 44100.0);
    EXPECT_FALSE (ports.hasSentAll()) << "due in a minute";
}

// An append with the first flag set clears the spool before adding, so one message is left at
// index 0. An index outside the range gives an empty block instead of failing.
TEST (SpoolMem, KeepsMessagesOneAfterAnother)
{
    Spool_Mem spool;
    spool.append (testutil::bytes ({ 1, 2, 3 }), false, false);
    spool.append (testutil::bytes ({ 4 }), false, false);
    EXPECT_EQ (testutil::toVector (spool.getMessage (1)), (Bytes{ 4 }));
    EXPECT_EQ (spool.getMessage (2).getSize(), 0u) << "an index equal to the count";
    EXPECT_EQ (spool.getMessage (-1).getSize(), 0u);
    spool.append (testutil::bytes ({ 9 }), true, false);
    EXPECT_EQ (spool.getNumMessages(), 1);
    EXPECT_EQ (testutil::toVector (spool.getMessage (0)), (Bytes{ 9 }));
}

// The platform's output sends a long message whole, joined from the pieces the controller sends.
TEST (SysexPieceJoinerTest, JoinsThePiecesOfOneMessage)
{
    SysexPieceJoiner joiner;
    const auto message = sysexOfSize (1000, 1);
    int offset = 0, completed = 0;
    // Uses the sender's own split, 256, 256, 256 and 232, so joiner and sender are tested against
    // each other. Only the last piece makes add return true.
    for (auto size : MidiSendQueue::pieceSizes (1000))
    {
        completed += joiner.add (message.data() + offset, size) ? 1 : 0;
        offset += size;
    }
    EXPECT_EQ (completed, 1);
    EXPECT_EQ (joiner.getMessage(), message);

    // Ends in F7 but must not count as complete, since no F0 came before it.
    const Bytes stray{ 0x01, 0x02, 0xF7 };
    EXPECT_FALSE (joiner.add (stray.data(), 3)) << "a continuation without a beginning";
    const auto head = sysexOfSize (600, 2);
    EXPECT_FALSE (joiner.add (head.data(), 256));
    const auto other = sysexOfSize (300, 3);
    EXPECT_FALSE (joiner.add (other.data(), 256)) << "a new beginning drops the unfinished message";
    // 256 + 44 = 300 bytes complete the second message; nothing of the abandoned one is left in
    // it.
    EXPECT_TRUE (joiner.add (other.data() + 256, 44));
    EXPECT_EQ (joiner.getMessage(), other);
}

// The platform's devices on a machine without them: empty lists and failed opens, nothing else.
TEST (JuceMidiDevicesTest, NoDevicesMeansEmptyListsAndFailedOpens)
{
    // This is the Linux sequencer device; where it exists, real ports could be listed and the
    // empty-list checks would not hold.
    if (juce::File ("/dev/snd/seq").exists())
        GTEST_SKIP() << "this machine has MIDI devices";
    JuceMidiDevices platform;
    EXPECT_TRUE (platform.getInputs().isEmpty());
    EXPECT_TRUE (platform.getOutputs().isEmpty());
    Collector collector;
    EXPECT_EQ (platform.openInput ("no-such-device", &collector), nullptr);
    EXPECT_EQ (platform.openOutput ("no-such-device"), nullptr);

    MIDI_PORTS_Control ports (platform);
    ports.updateDeviceList (false);
    // The refreshed list is empty, so even index 0 is past its end.
    EXPECT_FALSE (ports.openDevice (false, 0, nullptr));
    ports.sendNoteOn (1, 60, 100); // nothing open: nothing happens
    EXPECT_FALSE (ports.isOutputOpen());
}
} // namespace
