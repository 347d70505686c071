/*
 * Checks byte by byte what the hub puts on its output for system exclusives, channel selects,
 * object names and controller commands. Each test calls the hub and then sent(), which sends a
 * marker and returns the messages that arrived before it, so a call that sends nothing can be told
 * from a slow one. Expected messages are built with withHeader() or spelled out. Calling sent()
 * also empties the sink's log, so what one step sent does not show up in the next.
 */
#include "PortTestSupport.h"

namespace
{
// A hub whose output is a virtual device that records what it gets.
class MakerSysex : public HubPortsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the sink has to exist before the hub selects port 1.
        HubPortsTest::SetUp();
        sink = &devices.addOutput ("Sink");
        hub = std::make_unique<MidiCntrState>();
        hub->selectOutputPort (1);
        ASSERT_TRUE (hub->getPortControl()->isOutputOpen());
    }
    void TearDown() override
    {
        // The hub goes before the base class tears down, since its output is still open on one of
        // the devices.
        hub.reset();
        HubPortsTest::TearDown();
    }

    // What reached the output since the last call, up to a marker sent now.
    std::vector<Bytes> sent()
    {
        // Output keeps its order, so once the marker is last in the log, all that was sent before
        // it has arrived too.
        hub->getPortControl()->sendController (1, 7, 99);
        const Bytes marker{ 0xB0, 7, 99 };
        // EXPECT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE (sink->waitFor ([&marker] (const std::vector<Bytes>& m)
                                    { return !m.empty() && m.back() == marker; }));
        auto m = sink->getMessages();
        sink->clearLog();
        m.pop_back();
        return m;
    }

    testutil::VirtualOutputDevice* sink = nullptr;
    std::unique_ptr<MidiCntrState> hub;
};

// Puts the five header bytes in front; the closing F7 is up to the caller. withHeader ({ 0x33,
// 0xF7 }) gives F0 07 46 08 00 33 F7.
Bytes withHeader (std::initializer_list<int> rest)
{
    Bytes b{ 0xF0, 0x07, 0x46, 0x08, 0x00 };
    for (auto v : rest)
        b.push_back ((juce::uint8) v);
    return b;
}

TEST_F (MakerSysex, RequestBodiesGetTheMakerFrame)
{
    // Five header bytes take the place of the four placeholders, so this body of 12 bytes is 13 on
    // the wire.
    hub->sendMakerSysex (testutil::bytes ({ 0, 0, 0, 0, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7 }));
    // The placeholders may hold anything; they are replaced.
    hub->sendMakerSysex (testutil::bytes ({ 9, 9, 9, 9, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 }));
    // Too short to hold the placeholders and an F7, or not ending with F7: nothing.
    hub->sendMakerSysex (testutil::bytes ({ 0, 0, 0, 0xF7 }));
    hub->sendMakerSysex (testutil::bytes ({ 0, 0, 0, 0, 0x04, 0x00 }));
    hub->sendMakerByte (0x05);
    hub->sendMakerCommand33();

    const std::vector<Bytes> expected{ withHeader ({ 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7 }),
                                       withHeader ({ 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7 }),
                                       withHeader ({ 0x05, 0xF7 }), withHeader ({ 0x33, 0xF7 }) };
    // Comparing the whole list also shows that the two refused bodies left nothing between the
    // good messages.
    EXPECT_EQ (sent(), expected);
    EXPECT_EQ (testutil::toVector (hub->buildMakerSysex (testutil::bytes ({ 1, 2, 3, 4, 0x11, 0xF7 }))),
               withHeader ({ 0x11, 0xF7 }));
    EXPECT_EQ (testutil::toVector (hub->buildSysexHeader()), withHeader ({}));
}

TEST_F (MakerSysex, ALongObjectMessageLeavesInPiecesEndToEnd)
{
    // 4 zeroed placeholders + 994 data bytes + F7 = 999 bytes.
    juce::MemoryBlock body (4, true);
    for (int i = 0; i < 994; ++i)
    {
        const auto b = (juce::uint8) (i % 128);
        body.append (&b, 1);
    }
    const juce::uint8 end = 0xF7;
    body.append (&end, 1);
    hub->sendMakerSysex (body); // one placeholder byte more on the wire: 1000 bytes

    // The sends are looked at before sent() adds its marker to the output and clears the log.
    ASSERT_TRUE (sink->waitForMessages (1));
    std::vector<size_t> pieces;
    for (auto& s : sink->getSends())
        pieces.push_back (s.size());
    // 3 * 256 + 232 = 1000. The sink still reports the four sends as one message below.
    EXPECT_EQ (pieces, (std::vector<size_t>{ 256, 256, 256, 232 }));
    const auto messages = sent();
    ASSERT_EQ (messages.size(), 1u);
    // Skips 5 header bytes on one side and 4 placeholders on the other, which leaves 995 bytes on
    // each.
    EXPECT_EQ (Bytes (messages[0].begin() + 5, messages[0].end()),
               Bytes (static_cast<const juce::uint8*> (body.getData()) + 4,
                      static_cast<const juce::uint8*> (body.getData()) + body.getSize()));
}

TEST_F (MakerSysex, ChannelSelect)
{
    hub->playMode = 2;
    hub->sendChannelSelect (3);
    EXPECT_TRUE (sent().empty()) << "only in program mode";
    // Play mode 1 is the program mode. Channels count from 0, so 16 is out of range and sends
    // nothing.
    hub->playMode = 1;
    hub->sendChannelSelect (3);
    hub->sendChannelSelect (16);
    EXPECT_EQ (sent(), std::vector<Bytes>{ withHeader ({ 0x40, 0x03, 0xF7 }) });

    // The keyboard path does not depend on the play mode, and it also makes 3 the current channel.
    hub->playMode = 2;
    hub->selectChannelFromKeyboard (3);
    EXPECT_EQ (sent(), std::vector<Bytes>{ withHeader ({ 0x40, 0x03, 0xF7 }) }) << "in any play mode";
    EXPECT_EQ (hub->getCurrentChannel(), 3);
}

TEST_F (MakerSysex, ObjectNames)
{
    struct Case
    {
        juce::String name;
        const char* bytes; // the 16 name bytes
    };
    // Short names are padded with blanks, long ones are cut at 16 characters.
    const Case cases[] = {
        { "Piano", "Piano           " },
        { "A very long program name", "A very long prog" },
        { juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")), "Caf             " }, // 233: blank
        { juce::String::charToString ((juce::juce_wchar) 0x85) + "x",
          " x              " }, // 133: blank on the wire
        { juce::String::charToString ((juce::juce_wchar) 0x13) + "y", " y              " }, // below 20: blank
        { "", "                " },
    };
    for (const auto& c : cases)
    {
        hub->sendObjectName (2, 300, 0x20, 0, 0, c.name);
        // 300 goes out in two 7-bit halves, high half first: 300 = 2 * 128 + 44, so 02 2C. These
        // 12 bytes, 16 of name and 3 at the end make 31.
        Bytes expected{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x02, 0x2C, 0x20, 0x00, 0x00, 0x11 };
        for (int i = 0; i < 16; ++i)
            expected.push_back ((juce::uint8) c.bytes[i]);
        expected.insert (expected.end(), { 0x00, 0x00, 0xF7 });
        const auto got = sent();
        ASSERT_EQ (got.size(), 1u) << c.name;
        EXPECT_EQ (got[0], expected) << c.name;
        EXPECT_EQ (got[0].size(), 31u);
    }
    hub->sendObjectName (2, 0, 0, 0, 0, "Nothing");
    EXPECT_TRUE (sent().empty()) << "object 0 is not named";
}

TEST_F (MakerSysex, OpenObjectRequests)
{
    std::vector<std::pair<int, int>> started;
    hub->rootLinks.startSingleTransfer = [&started] (int type, int object)
    { started.emplace_back (type, object); };
    hub->requestOpenObject (2, 300);
    hub->requestOpenObject (11, 5);
    hub->requestOpenObject (5, 3);
    hub->requestOpenObject (2, 0);
    hub->requestOpenObject (11, -4);
    // Here the low half comes first: 300 is 2C 02 and 5 is 05 00. The fourth byte after the header
    // is the transfer type without its top bit: 138 - 128 = 0x0A, 155 - 128 = 0x1B. Type 5 and
    // objects below 1 neither send nor start a transfer.
    const std::vector<Bytes> expected{ withHeader ({ 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x2C, 0x02, 0xF7 }),
                                       withHeader ({ 0x5A, 0x20, 0x00, 0x1B, 0x01, 0x05, 0x00, 0xF7 }) };
    EXPECT_EQ (sent(), expected);
    EXPECT_EQ (started, (std::vector<std::pair<int, int>>{ { 138, 300 }, { 155, 5 } }));
}

TEST_F (MakerSysex, SevenControllerCommands)
{
    struct Case
    {
        int channel, value;
        Bytes values; // controllers 110-114, 118, 119
    };
    // The last two values are value + 8192 in 7-bit halves, high half first: 100 gives 8292 = 64 *
    // 128 + 100, and -1 gives 8191 = 63 * 128 + 127.
    const Case cases[] = { { 2, 100, { 1, 0, 5, 0, 2, 64, 100 } },
                           { 2, -1, { 1, 0, 5, 0, 2, 63, 127 } },
                           { 15, 0, { 1, 0, 5, 0, 2, 64, 0 } },
                           { 0, 8191, { 1, 0, 5, 0, 2, 127, 127 } },
                           { 0, -8192, { 1, 0, 5, 0, 2, 0, 0 } } };
    const int controllers[] = { 110, 111, 112, 113, 114, 118, 119 };
    for (const auto& c : cases)
    {
        hub->sendControllerCommand (c.channel, 1, 0, 5, 0, 2, c.value);
        std::vector<Bytes> expected;
        for (size_t i = 0; i < 7; ++i)
            expected.push_back (
                { (juce::uint8) (0xB0 + c.channel), (juce::uint8) controllers[i], c.values[i] });
        EXPECT_EQ (sent(), expected) << c.channel << " " << c.value;
        // The channel and the five numbers are remembered, the value is not.
        EXPECT_EQ (hub->lastCommand, (std::array<int, 6>{ c.channel, 1, 0, 5, 0, 2 }));
    }
}

// Whatever the callers pass, no byte between F0 and F7 reaches the wire with its top bit set.
TEST_F (MakerSysex, EverySystemExclusiveHasOnlyDataBytesBelow0x80)
{
    const auto oddName = juce::String::charToString ((juce::juce_wchar) 0x9F) + "\xff" + "z";
    // 20000 does not fit in 14 bits, 200, 255 and 128 do not fit in 7, and -1 is negative.
    hub->sendObjectName (200, 20000, 255, -1, 128, oddName);
    hub->requestOpenObject (2, 20000);
    hub->getPortControl()->sendProgramSelect (15, -1, 300);
    hub->getPortControl()->sendSysex (testutil::bytes ({ 0x11, -5, 0x80 }));
    // An F0 let through inside the body would start a new message at the receiver.
    hub->sendMakerSysex (testutil::bytes ({ 0, 0, 0, 0, 0xFF, 0x90, 0xF0, 0xF7 }));
    hub->sendMakerByte (0xF0);
    hub->sendIdentityRequest();

    const auto messages = sent();
    // One message for each call above.
    EXPECT_EQ (messages.size(), 7u);
    for (const auto& m : messages)
    {
        ASSERT_GE (m.size(), 2u);
        EXPECT_EQ (m.front(), 0xF0);
        EXPECT_EQ (m.back(), 0xF7);
        for (size_t i = 1; i + 1 < m.size(); ++i)
            EXPECT_LT (m[i], 0x80) << "byte " << i << " of a message of " << m.size();
    }
}
} // namespace
