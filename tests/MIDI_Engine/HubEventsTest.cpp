/*
 * Exercises the hub, MidiCntrState, as the place where other code leaves events and reads
 * settings. Short and parameter events go in through the queue calls, are packed into 32-bit and
 * 64-bit words, call the registered listeners and wait until a take call empties the queue. Other
 * tests store values in the hub's parameter table, whose positions run from 0 to 2313, and read
 * them back through the zone, name and text accessors. Each test builds its own hub, so no values
 * or listeners carry over from one to the next.
 */
#include "HubTestSupport.h"

#include <thread>

namespace
{
using HubEvents = DataFolderTest;

// Listeners that share one log append their letters to it, so the finished string is the order of
// the calls. The log is held by reference and must outlive the listener.
struct OrderListener : public stateListener
{
    OrderListener (std::vector<char>& l, char n)
        : log (l)
        , name (n)
    {
    }
    void callback() override { log.push_back (name); }
    std::vector<char>& log;
    char name;
};

TEST_F (HubEvents, ShortEventWordsArePackedAsSpecified)
{
    struct Case
    {
        int status, channel, d1, d2;
        juce::uint32 expected;
    };
    // The status fills the top byte, the channel the next, then one byte for each data value:
    // 0x90, 2, 60 and 100 give 90 02 3C 64. Words come out in the order they were queued, so the
    // row number also indexes the result.
    const Case cases[] = {
        { 0x90, 2, 60, 100, 0x90023C64u },  { 0x80, 15, 127, 0, 0x800F7F00u },
        { 0xE0, 0, 0, 8192, 0xE0002000u }, // pitch wheel centre fills bits 15-0
        { 0xE0, 3, 0, 16383, 0xE0033FFFu }, { 3, 0, 0, 0, 0x03000000u },
        { 4, 0, 0, 0, 0x04000000u },        { 11, 0, 0, 0, 0x0B000000u },
    };
    MidiCntrState hub;
    for (const auto& c : cases)
        hub.queueShortEvent (c.status, c.channel, c.d1, c.d2);
    const auto words = hub.takeShortEvents();
    ASSERT_EQ (words.size(), (int) std::size (cases));
    for (int i = 0; i < words.size(); ++i)
        EXPECT_EQ ((juce::uint32) words[i], cases[i].expected) << i;
    EXPECT_EQ (getShortEventWheelValue (words[2]), 8192);
}

// From the top, the word holds the first argument, the position and the value in 16-bit fields,
// with bits 16 to 31 left at 0. Position 250 is 0x00FA and -96 is 0xFFA0; the sign must not spread
// into the upper bits, and the reader has to restore it.
TEST_F (HubEvents, ParameterEventWordsCarryNegativeValuesInSixteenBits)
{
    MidiCntrState hub;
    hub.queueParameterEvent (1, 250, -96);
    hub.queueParameterEvent (1, 2313, 127);
    hub.queueParameterEvent (1, 2314, 5); // outside the table: refused
    hub.queueParameterEvent (1, -1, 5);
    const auto words = hub.takeParameterEvents();
    ASSERT_EQ (words.size(), 2);
    EXPECT_EQ ((juce::uint64) words[0], 0x0001'00FA'0000'FFA0ull);
    EXPECT_EQ (getParameterEventPosition (words[0]), 250);
    EXPECT_EQ (getParameterEventValue (words[0]), -96);
    EXPECT_EQ ((juce::uint64) words[1], 0x0001'0909'0000'007Full);
}

// 127 is the last number accepted and 128 the first refused, for controllers and programs alike.
// The channel goes into the word as given, and a program change leaves the low byte 0: channel 2,
// program 127 gives C0 02 7F 00.
TEST_F (HubEvents, HostControllerAndProgramEventsOnlyForMidiNumbers)
{
    MidiCntrState hub;
    hub.queueControllerEvent (1, 7, 100);
    hub.queueControllerEvent (1, 128, 100);
    hub.queueProgramChangeEvent (2, 127);
    hub.queueProgramChangeEvent (2, 128);
    const auto words = hub.takeShortEvents();
    ASSERT_EQ (words.size(), 2);
    EXPECT_EQ ((juce::uint32) words[0], 0xB0010764u);
    EXPECT_EQ ((juce::uint32) words[1], 0xC0027F00u);
}

TEST_F (HubEvents, ListenersAreCalledLastFirstOncePerEvent)
{
    MidiCntrState hub;
    std::vector<char> log;
    OrderListener a (log, 'A'), b (log, 'B');
    hub.addStateListener (&a);
    hub.addStateListener (&b);
    hub.addStateListener (&a); // second registration is ignored
    hub.queueShortEvent (0x90, 0, 60, 1);
    hub.queueParameterEvent (1, 11, 3);
    // Two events with two listeners give two pairs. B was added last and comes first in each; A's
    // second registration neither adds a call nor moves A to the front.
    EXPECT_EQ (std::string (log.begin(), log.end()), "BABA");

    hub.removeStateListener (&b);
    hub.postShortEvent (0x04000000);
    EXPECT_EQ (std::string (log.begin(), log.end()), "BABAA");
    // The listener is a local declared after the hub, so it is destroyed first; removing it here
    // leaves the hub no pointer to it.
    hub.removeStateListener (&a);
}

TEST_F (HubEvents, TakingEmptiesBothQueuesTogether)
{
    MidiCntrState hub;
    hub.queueShortEvent (0x90, 0, 60, 1);
    hub.queueParameterEvent (1, 11, 3);
    // The 99 in each array shows that taking replaces what the caller passes in: the size
    // afterwards is 1, not 2, and a second take with nothing queued leaves the arrays empty.
    juce::Array<ShortEventWord> shorts{ 99 };
    juce::Array<ParameterEventWord> params{ 99 };
    hub.takeEvents (shorts, params);
    EXPECT_EQ (shorts.size(), 1);
    EXPECT_EQ (params.size(), 1);
    hub.takeEvents (shorts, params);
    EXPECT_TRUE (shorts.isEmpty());
    EXPECT_TRUE (params.isEmpty());
}

TEST_F (HubEvents, EventsPostedWhileTakingAreNeitherLostNorDuplicated)
{
    MidiCntrState hub;
    constexpr int total = 20000;
    std::thread poster (
        [&hub]
        {
            for (int i = 0; i < total; ++i)
                hub.queueParameterEvent (1, i % 2314, i & 0x7FFF);
        });

    juce::Array<ParameterEventWord> all;
    while (all.size() < total)
    {
        all.addArray (hub.takeParameterEvents());
        std::this_thread::yield();
    }
    poster.join();
    // With the poster joined nothing more can arrive, so this last take collects any surplus; a
    // word delivered twice would push the size above the total.
    all.addArray (hub.takeParameterEvents());

    ASSERT_EQ (all.size(), total);
    for (int i = 0; i < total; ++i)
        ASSERT_EQ (getParameterEventValue (all[i]), i & 0x7FFF) << i;
}

// Nobody takes the words: each full queue drops its oldest quarter and counts every word it drops.
TEST_F (HubEvents, FullQueuesDropTheOldestWordsAndCountThem)
{
    MidiCntrState hub;
    hub.takeShortEvents();
    hub.takeParameterEvents();
    // More than twice the queue's limit, so both queues must overflow whatever the limit is.
    constexpr int posted = MidiCntrState::maxQueuedEvents * 2 + 7;
    for (int i = 0; i < posted; ++i)
    {
        hub.queueShortEvent (ShortEventCode::controller, 0, 7, i & 0x7F);
        hub.queueParameterEvent (1, 5, i & 0x7FFF);
    }
    const auto shorts = hub.takeShortEvents();
    const auto params = hub.takeParameterEvents();
    EXPECT_EQ (shorts.size() + hub.getNumDroppedShortEvents(), posted);
    EXPECT_EQ (params.size() + hub.getNumDroppedParameterEvents(), posted);
    EXPECT_GT (hub.getNumDroppedParameterEvents(), 0);
    // What is left are the newest words, in order.
    const int firstKept = hub.getNumDroppedParameterEvents();
    // Values count up from 0, so the number of dropped words is also the index of the oldest one
    // kept: had 5 been dropped, words 0 to 4 would be gone and the first left would carry 5.
    EXPECT_EQ (getParameterEventValue (params.getFirst()), (juce::int16) (firstKept & 0x7FFF));
    EXPECT_EQ (getParameterEventValue (params.getLast()), (juce::int16) ((posted - 1) & 0x7FFF));
}

// A callback counts as late only if it sees the flag, and the flag is set after
// removeStateListener has returned. A call that overlaps the removal is allowed; one that starts
// after the return is not.
TEST_F (HubEvents, ListenerRemovedFromAnotherThreadIsNeverCalledAfterwards)
{
    MidiCntrState hub;
    std::atomic<bool> removed{ false };
    std::atomic<int> lateCalls{ 0 };
    struct Watch : public stateListener
    {
        Watch (std::atomic<bool>& r, std::atomic<int>& l)
            : isRemoved (r)
            , late (l)
        {
        }
        void callback() override
        {
            if (isRemoved.load())
                ++late;
        }
        std::atomic<bool>& isRemoved;
        std::atomic<int>& late;
    };
    Watch watch (removed, lateCalls);
    hub.addStateListener (&watch);

    std::atomic<bool> stop{ false };
    std::thread poster (
        [&]
        {
            while (!stop.load())
                hub.queueShortEvent (0x90, 0, 1, 1);
        });
    std::this_thread::sleep_for (std::chrono::milliseconds (5));
    hub.removeStateListener (&watch);
    removed = true;
    // The poster keeps queueing during this pause, which gives a late call the chance to show up.
    std::this_thread::sleep_for (std::chrono::milliseconds (5));
    stop = true;
    poster.join();
    EXPECT_EQ (lateCalls.load(), 0);
}

//==============================================================================
TEST_F (HubEvents, ZoneAccessorsNeverGiveLessThanOne)
{
    MidiCntrState hub;
    EXPECT_EQ (hub.getZoneProgram (3), 1); // position 59 holds 0
    // Each zone owns 16 positions and its program sits at offset 11, so zone 3 uses 3 * 16 + 11 =
    // 59. The three FX chain slots below are at offsets 0, 3 and 6.
    hub.storeParameterValue (3 * 16 + 11, 200);
    EXPECT_EQ (hub.getZoneProgram (3), 200);
    hub.storeParameterValue (3 * 16 + 0, -4);
    hub.storeParameterValue (3 * 16 + 3, 17);
    hub.storeParameterValue (3 * 16 + 6, 0);
    EXPECT_EQ (hub.getZoneFxChainSlot1 (3), 1);
    EXPECT_EQ (hub.getZoneFxChainSlot2 (3), 17);
    EXPECT_EQ (hub.getZoneFxChainSlot3 (3), 1);
    hub.storeParameterValue (2304, 0);
    EXPECT_EQ (hub.getCurrentMulti(), 1);
    // Zones run from 0 to 15. Numbers outside that range give 1 as well, so a caller gets a usable
    // object number without checking first.
    for (int zone : { -1, 16, 1000 })
    {
        EXPECT_EQ (hub.getZoneProgram (zone), 1);
        EXPECT_EQ (hub.getZoneFxChainSlot3 (zone), 1);
    }
}

// 2314 is the first position past the end. Stores report false, reads give 0 or an empty string,
// and queueing leaves no word behind.
TEST_F (HubEvents, PositionsOutsideTheTableAreRefusedByTheHub)
{
    MidiCntrState hub;
    EXPECT_FALSE (hub.storeParameterValue (2314, 7));
    EXPECT_FALSE (hub.storeParameterValue (-1, 7));
    EXPECT_EQ (hub.getParameterValue (2314), 0);
    EXPECT_EQ (hub.getParameterName (2314), juce::String());
    EXPECT_EQ (hub.getParameterShortName (-5), juce::String());
    EXPECT_EQ (hub.getParameterValueText (5000, 1), juce::String());
    EXPECT_EQ (hub.showParameterValueMenu (5000), 0);
    hub.queueParameterEvent (1, 2314, 1);
    EXPECT_TRUE (hub.takeParameterEvents().isEmpty());
}

TEST_F (HubEvents, ParameterNamesByGroup)
{
    MidiCntrState hub;
    // The stub answers "Pan" for id 209 alone and "Index" with the number for others, so a wrong
    // conversion from position 249 would show in the name.
    hub.rootLinks.mixerParameterName = [] (int id)
    { return id == 209 ? juce::String ("Pan") : "Index " + juce::String (id); };
    hub.rootLinks.playModeParameterName = [] (int id)
    { return id == 400 ? juce::String ("Playing Mode") : juce::String(); };

    struct Case
    {
        int position;
        const char* name;
        const char* shortName;
    };
    // The controller rows fit 256 + 128 * (channel - 1) + controller: 256 + 0 + 7 = 263 and 256 +
    // 1920 + 127 = 2303. The short name leaves out the channel suffix.
    const Case cases[] = {
        { 249, "Pan Ch.16", "Pan" },
        { 263, "MIDI 7 Ch.1", "MIDI 7" },
        { 2303, "MIDI 127 Ch.16", "MIDI 127" },
        { 2305, "Playing Mode", "Playing Mode" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (hub.getParameterName (c.position), c.name);
        EXPECT_EQ (hub.getParameterShortName (c.position), c.shortName);
    }

    // A name set in the table replaces "MIDI 7" in both forms, while the channel suffix is still
    // added to the long one.
    hub.getParameterTable().setControllerName (263, "Cutoff");
    EXPECT_EQ (hub.getParameterName (263), "Cutoff Ch.1");
    EXPECT_EQ (hub.getParameterShortName (263), "Cutoff");
}

TEST_F (HubEvents, SmallAccessors)
{
    MidiCntrState hub;
    EXPECT_EQ (MidiCntrState::getAppBarHeight(), 64);
    EXPECT_EQ (hub.getCurrentChannel(), 0);
    hub.setCurrentChannel (15);
    EXPECT_EQ (hub.getCurrentChannel(), 15);
    hub.setCurrentChannel (16);
    EXPECT_EQ (hub.getCurrentChannel(), 15);

    // A single character with a code from 20 to 159 keeps its code; other codes, an empty string
    // and longer strings give 32, a space.
    EXPECT_EQ (MidiCntrState::charToNameByte ("A"), 65);
    EXPECT_EQ (MidiCntrState::charToNameByte (juce::String::charToString (19)), 32);
    EXPECT_EQ (MidiCntrState::charToNameByte (juce::String::charToString (20)), 20);
    EXPECT_EQ (MidiCntrState::charToNameByte (juce::String::charToString (159)), 159);
    EXPECT_EQ (MidiCntrState::charToNameByte (juce::String::charToString (160)), 32);
    EXPECT_EQ (MidiCntrState::charToNameByte ("AB"), 32);
    EXPECT_EQ (MidiCntrState::charToNameByte (""), 32);

    hub.arrangementName = "Live";
    EXPECT_EQ (hub.getPaddedArrangementName(), "Live                    ");
    const auto record = hub.getArrangementNameAndValues();
    // The record is the name padded to 24 characters followed by the 2314 table values, so
    // position p is found at 24 + p.
    ASSERT_EQ (record.size(), 24 + 2314);
    EXPECT_EQ (record[0], 'L');
    EXPECT_EQ (record[23], ' ');
    EXPECT_EQ (record[24 + 2304], 1);
}

TEST_F (HubEvents, KeyStatesAlwaysHold128Entries)
{
    MidiCntrState hub;
    // The key state changes inside this call, before any drain. It is kept by key and not by
    // channel: the note-off on channel 16 clears what channel 1 set.
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, 127, (juce::uint8) 90));
    EXPECT_EQ (hub.getKeyState (127), 1);
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOff (16, 127));
    EXPECT_EQ (hub.getKeyState (127), 0);
    EXPECT_EQ (hub.getKeyState (128), 0);
    EXPECT_EQ (hub.getKeyState (-1), 0);
    hub.handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, 5, (juce::uint8) 90));
    hub.clearKeyStatesOnPrepare();
    EXPECT_EQ (hub.getKeyState (5), 0);
    hub.drainMidiInput();
}
} // namespace
