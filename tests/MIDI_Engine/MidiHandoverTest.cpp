/*
 * Follows MIDI input from the thread that delivers it to the message thread. Incoming bytes change
 * the key states at once, split system exclusives are put together, and whole messages are queued
 * with a wake-up; a later drain hands them to a handler. The first tests drive the hand-over
 * through HandoverRig, or its queue alone. The HubInput tests go through a MidiCntrState and look
 * at the events, programs and callbacks that come out. The flood tests add up handled and dropped
 * messages and expect the number that was fed.
 */
#include "HubTestSupport.h"

#include <thread>

namespace
{
using Bytes = std::vector<juce::uint8>;

// Feeds one input stream and collects what reaches the message thread.
struct HandoverRig
{
    // The hand-over works on this rig's own keys, so a test can read them right after feed(),
    // without a drain.
    HandoverRig()
        : handover (keys, [this] { ++wakeUps; })
    {
        // Before C++20 a default-constructed std::atomic has no defined value, so the keys are
        // cleared by hand.
        for (auto& k : keys)
            k.store (0);
    }

    // Runs on the calling thread, so whoever calls it plays the input thread.
    void feed (const Bytes& message) { handover.handleIncomingBytes (message.data(), (int) message.size()); }

    // Takes one turn only: messages that arrive while it runs stay queued for the next call.
    std::vector<Bytes> drain()
    {
        std::vector<Bytes> out;
        handover.drain ([&out] (const juce::uint8* d, int n) { out.emplace_back (d, d + n); });
        return out;
    }

    // The order of these members matters: they are built from top to bottom, and the hand-over is
    // given the keys and a callback that counts in wakeUps. It is also destroyed first.
    MidiInputHandover::KeyStates keys;
    // Atomic, because feed() may raise it on a second thread while the test's own thread drains.
    std::atomic<int> wakeUps{ 0 };
    MidiInputHandover handover;
};

TEST (MidiHandover, SystemExclusiveIsPutTogetherAsTheInputAsks)
{
    struct Case
    {
        const char* what;
        std::vector<Bytes> input;
        std::vector<Bytes> expected;
    };
    // Each inner list of input is one call of handleIncomingBytes(), so the braces show where a
    // message is split.
    const Case cases[] = {
        { "whole message",
          { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0xF7 } },
          { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0xF7 } } },
        { "split in two",
          { { 0xF0, 0x07, 0x46 }, { 0x08, 0x00, 0xF7 } },
          { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0xF7 } } },
        { "real-time bytes inside are skipped",
          { { 0xF0, 0x01, 0xF8, 0x02 }, { 0xFE }, { 0x03, 0xFA, 0xF7 } },
          { { 0xF0, 0x01, 0x02, 0x03, 0xF7 } } },
        { "stray bytes without a start are dropped", { { 0x01, 0x02, 0xF7 }, { 0xF8 } }, {} },
        { "a new start replaces an unfinished message",
          { { 0xF0, 0x01, 0x02 }, { 0xF0, 0x05, 0xF7 } },
          { { 0xF0, 0x05, 0xF7 } } },
        { "bytes after the end are dropped", { { 0xF0, 0x01, 0xF7, 0x33 } }, { { 0xF0, 0x01, 0xF7 } } },
        { "two messages in one chunk",
          { { 0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7 } },
          { { 0xF0, 0x01, 0xF7 }, { 0xF0, 0x02, 0xF7 } } },
        { "channel messages pass in order around a message being put together",
          { { 0xF0, 0x01 }, { 0x90, 60, 100 }, { 0x02, 0xF7 } },
          { { 0x90, 60, 100 }, { 0xF0, 0x01, 0x02, 0xF7 } } },
    };
    for (const auto& c : cases)
    {
        // A new rig for each case, so that an unfinished message cannot run into the next one.
        HandoverRig rig;
        for (const auto& m : c.input)
            rig.feed (m);
        EXPECT_EQ (rig.drain(), c.expected) << c.what;
    }
}

TEST (MidiHandover, UnfinishedMessageIsDroppedWhenThePortGivesUpOnIt)
{
    HandoverRig rig;
    rig.feed ({ 0xF0, 0x01, 0x02 });
    // After this the hand-over no longer waits for an end, so 03 F7 below counts as stray bytes
    // and is dropped.
    rig.handover.handlePartialSysex();
    rig.feed ({ 0x03, 0xF7 });
    EXPECT_TRUE (rig.drain().empty());
    EXPECT_EQ (rig.handover.getNumUnfinishedDropped(), 1);
}

TEST (MidiHandover, OverlongMessageIsDroppedAndCountedAndTheNextOneArrives)
{
    HandoverRig rig;
    Bytes chunk (4096, 0x11);
    rig.feed ({ 0xF0 });
    // The division rounds down, so one chunk more already passes the limit and the second goes at
    // least 4096 bytes beyond it.
    for (int i = 0; i < MidiInputHandover::maxSysexSize / 4096 + 2; ++i)
        rig.feed (chunk);
    rig.feed ({ 0x22, 0xF7 }); // the end of the overlong message
    rig.feed ({ 0xF0, 0x42, 0xF7 });
    const auto out = rig.drain();
    ASSERT_EQ (out.size(), 1u);
    EXPECT_EQ (out[0], (Bytes{ 0xF0, 0x42, 0xF7 }));
    // Counted once for the whole message, however many chunks came after the limit was passed.
    EXPECT_EQ (rig.handover.getNumOverlongDropped(), 1);

    // A message of exactly the largest size still passes.
    Bytes largest ((size_t) MidiInputHandover::maxSysexSize, 0x10);
    // The largest size includes the F0 and the F7, which is why they overwrite the ends and are
    // not added.
    largest.front() = 0xF0;
    largest.back() = 0xF7;
    rig.feed (largest);
    const auto second = rig.drain();
    ASSERT_EQ (second.size(), 1u);
    EXPECT_EQ (second[0].size(), largest.size());
}

TEST (MidiHandover, FullQueueDropsAndCountsWithoutBlocking)
{
    // The capacity is in bytes. Each message takes 4 bytes more than its own length, here 7, so 9
    // messages fill 63 of the 64 bytes and the tenth is refused.
    MidiHandoverQueue queue (64);
    const Bytes m{ 0x90, 60, 100 };
    int pushed = 0;
    // Stops at the first refused push, hence exactly one drop.
    while (queue.push (m.data(), m.size()))
        ++pushed;
    EXPECT_EQ (pushed, 64 / 7);
    EXPECT_EQ (queue.getNumDropped(), 1);
    Bytes out;
    int popped = 0;
    while (queue.pop (out))
        ++popped;
    EXPECT_EQ (popped, pushed);
    EXPECT_TRUE (queue.push (m.data(), m.size())) << "room again after draining";
}

TEST (MidiHandover, KeyStatesChangeOnTheInputThreadAndEveryMessageWakesTheMessageThread)
{
    HandoverRig rig;
    rig.feed ({ 0x92, 60, 100 });
    // Read before any drain: the key state does not wait for the message thread. It is kept by
    // note alone, so the release on another channel below clears it.
    EXPECT_EQ (rig.keys[60].load(), 1);
    rig.feed ({ 0x95, 60, 0 }); // note on with velocity 0 releases the key
    EXPECT_EQ (rig.keys[60].load(), 0);
    rig.feed ({ 0x90, 61, 1 });
    rig.feed ({ 0x90, 62, 1 });
    rig.feed ({ 0xBF, 123, 0 }); // all notes off, any channel
    EXPECT_EQ (rig.keys[61].load() + rig.keys[62].load(), 0);
    // One wake-up for each of the five messages, even though nothing was drained in between.
    EXPECT_EQ (rig.wakeUps.load(), 5);
    EXPECT_EQ (rig.drain().size(), 5u);
}

// A burst from a second thread, drained while it runs: nothing lost, nothing reordered. (The burst
// fits the queue even if the drain fell behind, so any loss would be the queue's fault.)
TEST (MidiHandover, BurstFromAnotherThreadArrivesWholeAndInOrder)
{
    HandoverRig rig;
    // Must stay at or below 16384, or the numbers would repeat and the order could not be checked.
    constexpr int messages = 16000; // numbered in 14 bits
    std::thread input (
        [&rig]
        {
            for (int i = 0; i < messages; ++i)
            {
                // Every tenth message is a system exclusive in two parts with a real-time byte in
                // the second. F8 is skipped, so F0 hi lo F7 arrives, with the number in the same
                // two places as in a controller message.
                if (i % 10 == 0)
                {
                    const auto hi = (juce::uint8) ((i >> 7) & 0x7F), lo = (juce::uint8) (i & 0x7F);
                    rig.feed ({ 0xF0, hi });
                    rig.feed ({ 0xF8, lo, 0xF7 });
                }
                else
                {
                    rig.feed ({ 0xB0, (juce::uint8) ((i >> 7) & 0x7F), (juce::uint8) (i & 0x7F) });
                }
            }
        });

    std::vector<Bytes> received;
    // With a lost message the loop would never end; the deadline turns that into a failed count.
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while ((int) received.size() < messages && juce::Time::getMillisecondCounter() < deadline)
    {
        for (auto& m : rig.drain())
            received.push_back (std::move (m));
        std::this_thread::yield();
    }
    // Joined before any check, so the thread is finished even if an ASSERT leaves the test early.
    input.join();

    EXPECT_EQ (rig.handover.getNumQueueDropped(), 0);
    ASSERT_EQ ((int) received.size(), messages);
    for (int i = 0; i < messages; ++i)
    {
        const auto& m = received[(size_t) i];
        // Message 300 was sent as 2 and 44, and (2 << 7) | 44 is 300 again.
        const int value = (m[1] << 7) | m[2];
        ASSERT_EQ (value, i) << "message " << i;
        ASSERT_EQ (m.size(), i % 10 == 0 ? 4u : 3u);
    }
}

// A drain takes the turn's share, what was queued when it began; what arrives meanwhile waits for
// the next turn, which the drain asks for itself.
TEST (MidiHandover, ADrainTakesWhatWasQueuedWhenItBeganAndAsksForTheNextTurn)
{
    HandoverRig rig;
    for (juce::uint8 i = 0; i < 3; ++i)
        rig.feed ({ 0xB0, 1, i });

    std::vector<Bytes> first;
    const int taken = rig.handover.drain (
        [&rig, &first] (const juce::uint8* d, int n)
        {
            first.emplace_back (d, d + n);
            // The list has just grown, so the values that arrive are 1, 2 and 3.
            rig.feed ({ 0xB0, 2, (juce::uint8) first.size() }); // arrives during the turn
            // Wipes out the wake-up of the feed above, so that the one counted afterwards can only
            // come from the drain itself.
            rig.wakeUps = 0;
        });
    EXPECT_EQ (taken, 3);
    ASSERT_EQ (first.size(), 3u);
    EXPECT_EQ (first[2], (Bytes{ 0xB0, 1, 2 }));
    EXPECT_EQ (rig.wakeUps.load(), 1) << "messages were left: the drain wakes the message thread again";
    EXPECT_TRUE (rig.handover.hasPending());

    const auto second = rig.drain();
    ASSERT_EQ (second.size(), 3u);
    EXPECT_EQ (second[0], (Bytes{ 0xB0, 2, 1 }));
    EXPECT_EQ (rig.wakeUps.load(), 1) << "an emptied queue asks for no further turn";
    EXPECT_FALSE (rig.handover.hasPending());
}

// An input that floods faster than the message thread handles: each drain returns after at most
// one queue's worth of messages, and every message is either handled or counted as dropped.
TEST (MidiHandover, AFloodFromAnotherThreadNeitherHoldsTheDrainNorLosesUncountedMessages)
{
    HandoverRig rig;
    // The most 3-byte messages that fit, at 4 bytes of overhead each.
    const int mostAQueueHolds = (int) rig.handover.getQueueCapacity() / (4 + 3);
    std::atomic<bool> stop{ false };
    std::atomic<int> fed{ 0 };
    std::thread input (
        [&]
        {
            // Ends the flood even if the test never gets as far as setting stop.
            const auto deadline = juce::Time::getMillisecondCounter() + 5000;
            while (!stop.load() && juce::Time::getMillisecondCounter() < deadline)
            {
                rig.feed ({ 0x90, 60, 1 });
                fed.fetch_add (1);
            }
        });
    // Makes sure that the first drain finds something; EXPECT_GT below relies on it.
    while (fed.load() < 1000)
        std::this_thread::yield();

    // A slow handler: without a share per turn, this drain would run as long as the flood.
    int handled = 0;
    const auto slowHandler = [&handled] (const juce::uint8*, int)
    {
        ++handled;
        // Spins for 2 microseconds, because a sleep that short would usually take far longer.
        const auto until =
            juce::Time::getHighResolutionTicks() + juce::Time::secondsToHighResolutionTicks (2.0e-6);
        while (juce::Time::getHighResolutionTicks() < until)
        {
        }
    };
    const int firstTurn = rig.handover.drain (slowHandler);
    EXPECT_GT (firstTurn, 0);
    EXPECT_LE (firstTurn, mostAQueueHolds);
    const int secondTurn = rig.handover.drain (slowHandler);
    EXPECT_LE (secondTurn, mostAQueueHolds);

    stop = true;
    // Only after the join is fed final and the queue no longer growing, so draining until 0 really
    // empties it.
    input.join();
    while (rig.handover.drain (slowHandler) > 0)
    {
    }
    EXPECT_EQ (handled + rig.handover.getNumQueueDropped(), fed.load());
}

//==============================================================================
using HubInput = DataFolderTest;

TEST_F (HubInput, ChannelMessagesBecomeEventsWhenTheMessageThreadDrains)
{
    // The test's thread plays both parts here: the handle calls stand for the input thread,
    // drainMidiInput() for the message thread.
    MidiCntrState hub;
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (3, 1, 64));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (3, 1, 64));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::pitchWheel (1, 8192));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (16, 7, 100));
    EXPECT_TRUE (hub.takeShortEvents().isEmpty()) << "nothing is handled on the input thread";

    EXPECT_EQ (hub.drainMidiInput(), 5);
    juce::Array<ShortEventWord> shorts;
    juce::Array<ParameterEventWord> params;
    hub.takeEvents (shorts, params);

    ASSERT_EQ (shorts.size(), 4);
    // The bytes of a word are status, channel from 0 and two data bytes. A note on with velocity 0
    // becomes a note off, hence 80 00 3C 00.
    EXPECT_EQ ((juce::uint32) shorts[0], 0x80003C00u);
    EXPECT_EQ ((juce::uint32) shorts[1], 0xB0020140u);
    EXPECT_EQ ((juce::uint32) shorts[2], 0xB0020140u);
    // Pitch bend keeps its 14-bit value whole in the low 16 bits: 8192 is 0x2000.
    EXPECT_EQ ((juce::uint32) shorts[3], 0xE0002000u);

    ASSERT_EQ (params.size(), 2) << "an unchanged controller value gives no parameter event";
    // Positions are 256 + channel * 128 + controller, with the channel from 0: 256 + 2 * 128 + 1 =
    // 513.
    EXPECT_EQ (getParameterEventPosition (params[0]), 513);
    EXPECT_EQ (getParameterEventValue (params[0]), 64);
    EXPECT_EQ (getParameterEventPosition (params[1]), 256 + 15 * 128 + 7);
    EXPECT_EQ (hub.getParameterValue (513), 64);
}

TEST_F (HubInput, ProgramChangesCombineTheBankAndIgnoreRepeats)
{
    MidiCntrState hub;
    // Empties the queue, so that only events from the input below are looked at.
    hub.takeParameterEvents();

    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, 32, 2));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::programChange (1, 5));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::programChange (1, 5));
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::programChange (16, 5));
    hub.drainMidiInput();

    // The programs reach the zones through the program path, one event each (the bank
    // controller has its own).
    std::vector<std::pair<int, int>> applied;
    for (auto word : hub.takeParameterEvents())
        if (getParameterEventPosition (word) < DATA_OPER::firstReceivedController)
            applied.emplace_back (getParameterEventPosition (word), getParameterEventValue (word));
    // Program 5 with bank 2 is 2 * 128 + 5 = 261. The position is zone * 16 + 11. Channel 16 got
    // no bank, so its program stays 5, and the repeated change on channel 1 adds nothing.
    const std::vector<std::pair<int, int>> expected{ { 11, 261 }, { 15 * 16 + 11, 5 } };
    EXPECT_EQ (applied, expected);
    EXPECT_EQ (hub.zoneAppliedProgram[0], 261);
    EXPECT_EQ (hub.zoneAppliedProgram[15], 5);
    EXPECT_EQ (hub.getZoneProgram (0), 261);
    EXPECT_EQ (hub.getChannelBankLsb (0), 2);
    EXPECT_EQ (hub.getChannelLastProgram (15), 5);
}

TEST_F (HubInput, CompleteSystemExclusiveReachesTheDispatcherOnce)
{
    MidiCntrState hub;
    std::vector<Bytes> dispatched;
    // Stands in for the dispatcher and keeps a copy of each message.
    hub.rootLinks.handleInstrumentSysex = [&dispatched] (const juce::MemoryBlock& m)
    { dispatched.push_back (testutil::toVector (m)); };

    const juce::uint8 first[] = { 0xF0, 0x07, 0x46, 0x08 };
    const juce::uint8 rest[] = { 0x00, 0x33, 0xF7 };
    // The device layer may deliver a message in parts; the second part has no status byte of its own.
    hub.getPortInput().handleIncomingBytes (first, 4);
    hub.getPortInput().handleIncomingBytes (rest, 3);
    hub.drainMidiInput();
    ASSERT_EQ (dispatched.size(), 1u);
    EXPECT_EQ (dispatched[0], (Bytes{ 0x07, 0x46, 0x08, 0x00, 0x33, 0xF7 })) << "handed on without its F0";
}

TEST_F (HubInput, AsyncDrainRunsOnTheMessageThread)
{
    MidiCntrState hub;
    CountingListener listener;
    hub.addStateListener (&listener);
    std::thread input (
        [&hub]
        { hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, 64, (juce::uint8) 70)); });
    // The thread is over before the message loop is pumped, so the call to the listener has to
    // come from the loop.
    input.join();
    EXPECT_TRUE (testutil::pumpUntil ([&listener] { return listener.calls == 1; }));
    EXPECT_EQ ((juce::uint32) hub.takeShortEvents()[0], 0x90004046u);
    // The listener is declared after the hub and is destroyed before it, so it has to be taken off
    // the list first.
    hub.removeStateListener (&listener);
}

// The host's audio thread only raises a flag; the message thread's poll drains it.
TEST_F (HubInput, HostMidiIsPickedUpByTheMessageThreadsPoll)
{
    MidiCntrState hub;
    std::vector<Bytes> handled;
    std::atomic<bool> onMessageThread{ true };
    hub.hostMessageHandler = [&] (const juce::uint8* d, int n)
    {
        handled.emplace_back (d, d + n);
        onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
    };
    std::thread audio ([&hub]
                       { hub.handleHostMidiMessage (juce::MidiMessage::noteOn (2, 62, (juce::uint8) 9)); });
    audio.join();
    // Already set by the audio thread, before any poll has run.
    EXPECT_EQ (hub.getKeyState (62), 1);
    ASSERT_TRUE (testutil::pumpUntil ([&handled] { return !handled.empty(); }));
    EXPECT_EQ (handled[0], (Bytes{ 0x91, 62, 9 }));
    EXPECT_TRUE (onMessageThread.load());
    // The handler refers to locals that are destroyed before the hub, so it is taken away while
    // they still exist.
    hub.hostMessageHandler = nullptr;
}

// A flood from a port is handled turn by turn, and every note is an event, or dropped by the
// hand-over or by the event queue and counted there.
TEST_F (HubInput, AFloodFromAPortIsHandledInTurnsAndEveryDropIsCounted)
{
    MidiCntrState hub;
    hub.takeShortEvents();
    // Twice what the event queue holds, and nobody takes events during the flood, so some notes
    // are bound to be dropped.
    constexpr int notes = MidiCntrState::maxQueuedEvents * 2;
    std::atomic<bool> done{ false };
    std::thread input (
        [&]
        {
            for (int i = 0; i < notes; ++i)
                hub.handleIncomingMidiMessage (nullptr,
                                               juce::MidiMessage::noteOn (1, i & 0x7F, (juce::uint8) 1));
            done = true;
        });

    // done is read before hasPending(): once it is true no further note can arrive, so an empty
    // queue then stays empty.
    ASSERT_TRUE (testutil::pumpUntil ([&] { return done.load() && !hub.getPortInput().hasPending(); }));
    input.join();

    const int taken = hub.takeShortEvents().size();
    // Each note ends in exactly one of these three numbers.
    EXPECT_EQ (taken + hub.getNumDroppedShortEvents() + hub.getPortInput().getNumQueueDropped(), notes);
}
} // namespace
