/*
 * Plays the hub's exchange with a connected instrument, from the identity request to the takeover
 * of its programs. The hub sends the request and reports off-line; a reply sets the device name
 * and the recognised flag, reports on-line, and makes the hub send a controller command and a
 * master request. The master answer goes through the root link, after which channel programs that
 * differ are written to the zones and announced as parameter events. Incoming bytes are delivered
 * first and handled later, so tests that expect silence wait for delivery and drain the input
 * before they look.
 */
#include "PortTestSupport.h"
#include "objects/ObjMasterClass.h"
#include "objects/SysexPacking.h"

namespace
{
using Instrument = testutil::SimulatedInstrument;

// Stands in for the instrument root: keeps the master answers and records what reaches it.
struct RootStandIn
{
    // The links capture this object, so it must stay in place and exist for as long as the hub
    // calls them.
    explicit RootStandIn (MidiCntrState& hub)
    {
        hub.rootLinks.handleInstrumentSysex = [this] (const juce::MemoryBlock& m)
        {
            const auto v = testutil::toVector (m);
            toRoot.push_back (v);
            // Class 4, block kind 3, byte 11 = 1 (one lower here: the message comes without F0).
            if (v.size() >= 12 && v[4] == 4 && v[8] == 3 && v[10] == 1)
                master.setBlock4 (unpackSysex8to7 (juce::MemoryBlock (v.data() + 11, v.size() - 11)), false);
        };
        hub.rootLinks.storeTransferReply = [this] (const juce::MemoryBlock& m)
        { toTransfer.push_back (testutil::toVector (m)); };
        // Hands out the same object that setBlock4 fills, so what the hub reads here is the block
        // the root link has just stored.
        hub.rootLinks.getMaster = [this] { return &master; };
    }

    ObjMasterClass master;
    std::vector<Bytes> toRoot, toTransfer;
};

const Bytes identityRequest{ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
// Class 4 and block kind 3 stand at bytes 5 and 9, counted with the F0. Byte 11 is 0 in the
// request and 1 in the answer, which is how RootStandIn tells an answer apart.
const Bytes masterRequest{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7 };
// Seven controller messages on channel 16, which is 15 in the status byte: 110 to 114 carry the
// five command values, and 118 and 119 close it.
const Bytes commandOnChannel16{ 0xBF, 110,  1,   0xBF, 111,  0,   0xBF, 112,  1,   0xBF, 113,
                                0,    0xBF, 114, 20,   0xBF, 118, 63,   0xBF, 119, 127 };

// Joins separate messages into one run of bytes, so the seven controller messages can be compared
// with a single constant.
Bytes flatten (const std::vector<Bytes>& messages)
{
    Bytes all;
    for (auto& m : messages)
        all.insert (all.end(), m.begin(), m.end());
    return all;
}

TEST (DeviceTable, EveryReplyNamesWhatAnswered)
{
    struct Case
    {
        int b6, b7, b8, b9;
        const char* name;
        bool target;
    };
    const char* unknown = "Connected - Device Unknown";
    // In the rows with b6 0x00 and b7 0x40 the name turns on b9; in those with b6 from 0x41 to
    // 0x46 it turns on b8. A known family with an unlisted member gives the unknown text, whereas
    // an unlisted family such as 0x10 leaves the name that was passed in.
    const Case cases[] = {
        { 0x46, 0x00, 8, 0, "TAMBERON QJ 7", true },
        { 0x00, 0x40, 0, 10, "TAMBERON WT5LT", false },
        { 0x00, 0x40, 0, 11, "TAMBERON QJ3", false },
        { 0x00, 0x40, 0, 15, "TAMBERON WT5X", false },
        { 0x00, 0x40, 0, 16, "TAMBERON QJ4", false },
        { 0x00, 0x40, 0, 19, "TAMBERON ORWEN", false },
        { 0x00, 0x40, 0, 64, "TAMBERON WT5", false },
        { 0x00, 0x40, 0, 12, unknown, false },
        { 0x41, 0x00, 1, 0, "TAMBERON VANTA", false },
        { 0x41, 0x00, 3, 0, "WT6 SE", false },
        { 0x41, 0x00, 2, 0, unknown, false },
        { 0x42, 0x00, 1, 0, "TAMBERON VANTA SE", false },
        { 0x42, 0x00, 3, 0, unknown, false },
        { 0x44, 0x00, 3, 0, "TAMBERON QJ5", false },
        { 0x44, 0x00, 1, 0, unknown, false },
        { 0x46, 0x00, 1, 0, "TAMBERON WT6", false },
        { 0x46, 0x00, 2, 0, "TAMBERON R6150", false },
        { 0x46, 0x00, 3, 0, "TAMBERON WT6 SE", false },
        { 0x46, 0x00, 7, 0, "TAMBERON R6090/61", false },
        { 0x46, 0x00, 9, 0, unknown, false },
        { 0x46, 0x40, 8, 64, "TAMBERON QJ 7", true },   // a later row wins
        { 0x41, 0x40, 1, 12, "TAMBERON VANTA", false }, // the same
        { 0x46, 0x00, 8, 1, "TAMBERON QJ 7", true },    // the high member byte is not read
        { 0x10, 0x00, 8, 0, "previous name", false },   // no row: the name stays
        { 0x00, 0x00, 0, 0, "previous name", false },
    };
    for (const auto& c : cases)
    {
        const auto reply = Instrument::identityReply (c.b6, c.b7, c.b8, c.b9);
        // Starts as the opposite of what is expected, so the check passes only if the function
        // writes the flag, even in the rows where the name stays.
        bool target = !c.target;
        EXPECT_EQ (
            MidiCntrState::nameForIdentityReply (reply.data(), (int) reply.size(), "previous name", target),
            c.name)
            << c.b6 << " " << c.b7 << " " << c.b8 << " " << c.b9;
        EXPECT_EQ (target, c.target) << c.name;
    }

    // Bytes past the end of a short reply read as 0.
    const Bytes shortReply{ 0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x07, 0x46, 0xF7 };
    bool target = true;
    // Byte 6 is 0x46, a known family, but the reply ends at byte 7. Byte 8 counts as 0, which is
    // no listed member, so the name is the unknown text and the flag, set to true beforehand, has
    // to be cleared.
    EXPECT_EQ (MidiCntrState::nameForIdentityReply (shortReply.data(), (int) shortReply.size(), "x", target),
               "Connected - Device Unknown");
    EXPECT_FALSE (target);
}

// Taking events empties the hub's queues, so what eventsUntil took is found in the two arrays and
// no longer in the hub. They keep growing over a test, and indexes into them count from its start.
class Identification : public HubWithInstrument
{
protected:
    // Takes the hub's events as they come until pred holds for what was taken so far.
    bool eventsUntil (const std::function<bool()>& pred)
    {
        return until (
            [&]
            {
                shortEvents.addArray (hub->takeShortEvents());
                paramEvents.addArray (hub->takeParameterEvents());
                return pred();
            });
    }

    // Everything the instrument got after its log held `from` messages, up to a marker the test sends.
    std::vector<Bytes> receivedUpToMarker (size_t from)
    {
        // Messages reach the instrument in the order they were sent, so once the marker is in the
        // log everything sent before it is there too. This also proves that something was not
        // sent, without waiting for a timeout.
        hub->getPortControl()->sendController (1, 7, 99);
        const Bytes marker{ 0xB0, 7, 99 };
        EXPECT_TRUE (instrument->waitForReceived ([&marker] (const Bytes& m) { return m == marker; }));
        auto log = instrument->getLog();
        log.pop_back();
        // Limiting the start to the log's size gives an empty list when nothing came after that
        // point.
        return { log.begin() + (std::ptrdiff_t) juce::jmin (from, log.size()), log.end() };
    }

    juce::Array<ShortEventWord> shortEvents;
    juce::Array<ParameterEventWord> paramEvents;
};

TEST_F (Identification, TheInstrumentIsFoundAndItsProgramsAreTakenOver)
{
    RootStandIn root (*hub);
    // Channels count from 0 here and match the zone numbers. 300 does not fit in one byte, so both
    // bytes of the program number have to be carried over.
    instrument->setChannelProgram (5, 300);
    instrument->setChannelProgram (9, 42);

    hub->sendIdentityRequest();
    // Three events are due: one level and two programs. The programs come last, so waiting for all
    // three also waits for the master answer to be handled.
    ASSERT_TRUE (eventsUntil ([this] { return paramEvents.size() >= 3; }));
    EXPECT_TRUE (hub->deviceRecognised);
    EXPECT_EQ (hub->deviceName, "TAMBERON QJ 7");

    ASSERT_EQ (shortEvents.size(), 2);
    EXPECT_EQ ((juce::uint32) shortEvents[0], 0x04000000u) << "off-line on the request";
    EXPECT_EQ ((juce::uint32) shortEvents[1], 0x03000000u) << "on-line on the reply";

    // Channel 16's level as the reply sent it (stored too), then only the zones whose program
    // differs, one event each.
    ASSERT_EQ (paramEvents.size(), 3);
    EXPECT_EQ (getParameterEventPosition (paramEvents[0]), 250);
    EXPECT_EQ (getParameterEventValue (paramEvents[0]), -1);
    EXPECT_EQ (hub->getParameterValue (250), -1);
    // Zone 5 has its program at 5 * 16 + 11 = 91 and zone 9 at 9 * 16 + 11 = 155. The other zones
    // already hold the instrument's program and cause no event.
    EXPECT_EQ (getParameterEventPosition (paramEvents[1]), 91);
    EXPECT_EQ (getParameterEventValue (paramEvents[1]), 300);
    EXPECT_EQ (getParameterEventPosition (paramEvents[2]), 155);
    EXPECT_EQ (getParameterEventValue (paramEvents[2]), 42);
    EXPECT_EQ (hub->getZoneProgram (5), 300);
    EXPECT_EQ (hub->getZoneProgram (9), 42);
    EXPECT_EQ (hub->getZoneProgram (0), 1);

    // On the wire: the request, the command on channel 16, the master request; nothing is sent back
    // for the programs taken over.
    const auto received = receivedUpToMarker (0);
    // One identity request, seven controller messages and one master request make nine; a program
    // change sent back to the instrument would raise the count.
    ASSERT_EQ (received.size(), 9u);
    EXPECT_EQ (received.front(), identityRequest);
    EXPECT_EQ (flatten ({ received.begin() + 1, received.begin() + 8 }), commandOnChannel16);
    EXPECT_EQ (received.back(), masterRequest);
    const std::vector<Instrument::ControllerCommand> commands{ { 15, { { 1, 0, 1, 0, 20 } }, -1 } };
    EXPECT_EQ (instrument->getControllerCommands(), commands);

    // A second answer with the same programs changes nothing.
    hub->takeParameterEvents();
    instrument->send (Instrument::masterAnswer (3, instrument->getMasterBlock (3)));
    ASSERT_TRUE (instrument->getFromInstrument().waitUntilDelivered());
    hub->drainMidiInput();
    EXPECT_TRUE (hub->takeParameterEvents().isEmpty());
    // Both answers still reach the root; it is the comparison with the stored zone programs that
    // keeps the second from causing events.
    EXPECT_EQ (root.toRoot.size(), 2u);
}

TEST_F (Identification, EveryReplyOfAnyDeviceStillSendsTheCommandAndTheMasterRequest)
{
    instrument->setIdentity (0x00, 0x40, 0x00, 64);
    hub->sendIdentityRequest();
    ASSERT_TRUE (eventsUntil ([this] { return shortEvents.size() >= 2; }));
    EXPECT_EQ ((juce::uint32) shortEvents[1], 0x03000000u);
    EXPECT_FALSE (hub->deviceRecognised);
    EXPECT_EQ (hub->deviceName, "TAMBERON WT5");
    // The master request goes out after the controller command, so once it has arrived the command
    // is complete and can be counted.
    ASSERT_TRUE (instrument->waitForReceived ([] (const Bytes& m) { return m == masterRequest; }));
    EXPECT_EQ (instrument->getControllerCommands().size(), 1u);
}

TEST_F (Identification, NoReplyLeavesTheInstrumentUnrecognised)
{
    // Each round has a different reason for the missing reply: first the instrument is running but
    // does not answer identity requests, then it would answer but is silent altogether.
    for (const bool silentAltogether : { false, true })
    {
        // Without this the wait below would be satisfied by the request logged in the round
        // before.
        instrument->clearLog();
        instrument->setAnswersIdentity (silentAltogether);
        instrument->setSilent (silentAltogether);
        hub->deviceName = "earlier";
        hub->sendIdentityRequest();
        ASSERT_TRUE (instrument->waitForReceived ([] (const Bytes& m) { return m == identityRequest; }));
        ASSERT_TRUE (instrument->getFromInstrument().waitUntilDelivered());
        hub->drainMidiInput();
        EXPECT_FALSE (hub->deviceRecognised);
        EXPECT_EQ (hub->deviceName, "earlier");
        const auto events = hub->takeShortEvents();
        ASSERT_EQ (events.size(), 1);
        EXPECT_EQ ((juce::uint32) events[0], 0x04000000u);
    }
}

TEST_F (Identification, TheOwnRequestEchoedBackIsNotAReply)
{
    // A MIDI loop: what the system sends comes straight back to its input.
    auto& loopIn = devices.addInput ("Loop");
    auto& loopOut = devices.addOutput ("Loop");
    loopOut.setListener ([&loopIn] (const Bytes& m) { loopIn.deliver (m); });
    hub->selectInputPort (3);
    hub->selectOutputPort (3);
    ASSERT_EQ (openName (*hub, true), "Loop");
    ASSERT_EQ (openName (*hub, false), "Loop");

    hub->deviceName = "earlier";
    hub->sendIdentityRequest();
    ASSERT_TRUE (loopOut.waitForMessages (1));
    ASSERT_TRUE (loopIn.waitUntilDelivered());
    // Exactly one message, the echo, was waiting. It differs from a reply in byte 4, which is 1 in
    // a request and 2 in a reply, so it must be handled without changing name, flag or on-line
    // state.
    EXPECT_EQ (hub->drainMidiInput(), 1);

    EXPECT_FALSE (hub->deviceRecognised);
    EXPECT_EQ (hub->deviceName, "earlier");
    const auto events = hub->takeShortEvents();
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ ((juce::uint32) events[0], 0x04000000u) << "no on-line notice";

    // Sent after the echo was handled, so anything the hub had sent in response would stand
    // between the request and this message in the output's list.
    hub->getPortControl()->sendController (1, 7, 99);
    ASSERT_TRUE (loopOut.waitForMessages (2));
    EXPECT_EQ (loopOut.getMessages(), (std::vector<Bytes>{ identityRequest, { 0xB0, 7, 99 } }))
        << "neither the command nor the master request went out";
    // The listener refers to the loop input, so it is taken off before the test ends.
    loopOut.setListener (nullptr);
}

TEST_F (Identification, AShortOrOddMasterBlockIsHarmless)
{
    RootStandIn root (*hub);
    // 36 bytes: programs for channels 0-4 only.
    Bytes block (36, 0);
    const int programs[] = { 7, 0, 9, 9000, 1 }; // 0 and 9000 are no programs; 1 is unchanged
    for (int c = 0; c < 5; ++c)
    {
        // Each channel has 8 bytes, with the program in bytes 2 and 3, high byte first: 9000 is
        // stored as 0x23, 0x28. Channel 4 ends at byte 8 * 4 + 3 = 35, the last of the 36.
        block[(size_t) (8 * c + 2)] = (juce::uint8) (programs[c] >> 8);
        block[(size_t) (8 * c + 3)] = (juce::uint8) (programs[c] & 0xFF);
    }
    instrument->send (Instrument::masterAnswer (3, block));
    instrument->send (Instrument::masterAnswer (3, {}));
    // Three bytes stop just before the low byte of channel 0's program, so not even one program is
    // complete and no event may follow.
    instrument->send (Instrument::masterAnswer (3, { 0x00, 0x00, 0x00 }));
    ASSERT_TRUE (instrument->getFromInstrument().waitUntilDelivered());
    hub->drainMidiInput();

    const auto events = hub->takeParameterEvents();
    // Only channels 0 and 2 pass: 7 goes to position 11, and 9 to 2 * 16 + 11 = 43. Zones 1 and 3
    // keep their 1 because 0 and 9000 are refused.
    ASSERT_EQ (events.size(), 2);
    EXPECT_EQ (getParameterEventPosition (events[0]), 11);
    EXPECT_EQ (getParameterEventValue (events[0]), 7);
    EXPECT_EQ (getParameterEventPosition (events[1]), 43);
    EXPECT_EQ (getParameterEventValue (events[1]), 9);
    EXPECT_EQ (hub->getZoneProgram (1), 1);
    EXPECT_EQ (hub->getZoneProgram (3), 1);
    EXPECT_EQ (root.toRoot.size(), 3u);
}

TEST_F (Identification, MakerMessagesGoToTheRootOrTheTransfer)
{
    RootStandIn root (*hub);
    Bytes block (128, 0);
    // The low byte of channel 0's program, so the answer asks for program 50 in zone 0; the other
    // channels hold 0, which is not taken over.
    block[3] = 50;
    const auto answer = Instrument::masterAnswer (3, block);

    // While a transfer runs every maker message goes to it, and no program sync happens.
    hub->receiveMode = true;
    // Called directly rather than through a port, so the result can be checked at once without
    // delivery or draining.
    hub->dispatchSysex (answer.data(), (int) answer.size());
    ASSERT_EQ (root.toTransfer.size(), 1u);
    EXPECT_EQ (root.toTransfer[0], Bytes (answer.begin() + 1, answer.end())) << "without its F0";
    EXPECT_TRUE (root.toRoot.empty());
    EXPECT_TRUE (hub->takeParameterEvents().isEmpty());

    hub->receiveMode = false;
    // Shorter than 11 bytes: the root gets it, the sync does not run.
    const Bytes shortOne{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03 };
    hub->dispatchSysex (shortOne.data(), (int) shortOne.size());
    EXPECT_EQ (root.toRoot.size(), 1u);
    // Another model's message and anything else: ignored.
    const Bytes otherModel{ 0xF0, 0x07, 0x46, 0x09, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0xF7 };
    hub->dispatchSysex (otherModel.data(), (int) otherModel.size());
    const Bytes other{ 0xF0, 0x43, 0x10, 0xF7 };
    hub->dispatchSysex (other.data(), (int) other.size());
    EXPECT_EQ (root.toRoot.size(), 1u);
    EXPECT_TRUE (hub->takeParameterEvents().isEmpty());
    EXPECT_TRUE (hub->takeShortEvents().isEmpty());

    // The same bytes as during the transfer now produce the event at position 11, which shows that
    // receiveMode alone had kept the programs from being taken over.
    hub->dispatchSysex (answer.data(), (int) answer.size());
    const auto events = hub->takeParameterEvents();
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ (getParameterEventPosition (events[0]), 11);
    EXPECT_EQ (getParameterEventValue (events[0]), 50);
}
} // namespace
