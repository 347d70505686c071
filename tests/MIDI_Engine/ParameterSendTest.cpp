/*
 * Checks which MIDI messages the hub sends for parameter positions, raw commands, zone commands,
 * played notes and timed sends. Tests hand a call to sentBy and compare what reached the
 * instrument with lists built from cc, command and join. The edit buffers under root() take part
 * in two ways: sendParameter reads a shared byte from the record and leaves it alone, while
 * applyCommandLocally writes the record first and returns the value to send. Positions, edit
 * buffers and sendCommand count channels from 0, but cc, command and the play calls count them
 * from 1.
 */
#include "WireTestSupport.h"

#include "objects/BlockAccess.h"

namespace
{
using Messages = std::vector<Bytes>;

// Strings the parts together in order, so that a position sending one controller and then a
// command sequence can be written as a single expected list. The order counts, because the lists
// are compared element by element.
Messages join (std::initializer_list<Messages> parts)
{
    Messages all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}
} // namespace

using ParameterSend = HubOnWire;

// A position below 256 is zone * 16 + field: 41 is zone 2, field 9, and leaves on channel 3. From
// 256 it is 256 + channel * 128 + controller, so 300 is controller 44 of channel 0. The general
// settings start at 2304. An empty expected list means the call must put nothing on the wire.
TEST_F (ParameterSend, EachPositionGoesOutByItsKind)
{
    struct Case
    {
        int position, value;
        Messages expected;
        const char* what;
    };
    // Pan goes out as controller 10 with value + 63, held at 0 from below: -10 gives 53, while
    // -100 would give -37 and so gives 0. The command behind it still carries the value as it
    // came. Program and multi numbers are split into two 7-bit bytes, high one first: 8191 is 0x3F
    // 0x7F (63 * 128 + 127) and 300 is 0x02 0x2C (2 * 128 + 44).
    const Case cases[] = {
        { 41, -10, join ({ { cc (3, 10, 53) }, command (3, { 1, 0, 1, 0, 22 }, -10) }),
          "pan first, then its command" },
        { 41, -100, join ({ { cc (3, 10, 0) }, command (3, { 1, 0, 1, 0, 22 }, -100) }),
          "pan below -63 is 0" },
        { 42, 5, command (3, { 1, 0, 1, 0, 20 }, 5), "level" },
        { 33, 1, command (3, { 1, 0, 5, 0, 0 }, 1), "insert output switch" },
        { 36, 90, command (3, { 1, 0, 5, 0, 2 }, 90), "AUX 1 level" },
        { 39, 100, command (3, { 1, 0, 5, 0, 3 }, 100), "AUX 2 level" },
        { 32, 300, command (3, { 1, 0, 5, 0, 1 }, 300), "insert FX chain" },
        { 35, 40, command (3, { 1, 0, 5, 1, 1 }, 40), "AUX 1 FX chain" },
        { 38, 7, command (3, { 1, 0, 5, 2, 1 }, 7), "AUX 2 FX chain" },
        { 250, -1, command (16, { 1, 0, 1, 0, 20 }, -1), "zone 15 on channel 16" },
        { 34, 1, {}, "channel parameter 2 is never sent" },
        { 37, 1, {}, "channel parameter 5 is never sent" },
        { 40, 1, {}, "channel parameter 8 is never sent" },
        { 44, 1, {}, "solo stays local" },
        { 46, 1, {}, "the program's bank number stays local" },
        { 2306, 5, {}, "AUX 1 override stays local" },
        { 2305, 2, command (1, { 12, 0, 0, 0, 11 }, 2), "play mode 2" },
        { 2305, 1, command (1, { 12, 0, 0, 0, 11 }, 1), "play mode 1" },
        { 2305, 3, {}, "no play mode 3" },
        { 300, 90, { cc (1, 44, 90) }, "controller 44 of channel 0" },
        { 256 + 15 * 128 + 7, 100, { cc (16, 7, 100) }, "controller 7 of channel 15" },
        { 43, 12, { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, 0x02, 0x00, 0x0C, 0xF7 } }, "program select" },
        { 11, 8191, { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, 0x00, 0x3F, 0x7F, 0xF7 } }, "program 8191" },
        { 2304, 5, { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00, 0x05, 0xF7 } }, "current multi" },
        { 2304,
          300,
          { { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x02, 0x2C, 0xF7 } },
          "current multi above 127" },
        { -1, 5, {}, "no position" },
        { 2314, 5, {}, "past the table" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sentBy ([&] { hub->sendParameter (c.position, c.value); }), c.expected) << c.what;
}

// The instrument keeps what a program address receives as the whole byte: a channel value that
// shares its byte with others goes as the byte of the channel's edit buffer with the value in its
// bits, as the program editor sends it. Whole bytes and words go as the value.
TEST_F (ParameterSend, AValueThatSharesItsByteGoesAsTheWholeByteOfTheChannelsProgram)
{
    // Edit buffer 2 belongs to positions 32 to 47, the zone of the cases below. It has to be
    // loaded before the sends, since the neighbouring bits are taken from it.
    auto& edit = *root().getProgramEdit (2);
    edit.loadRecord (testutil::ProgramRecordBuilder ("Shared", 2)
                         .byte (108, 0x06)      // the aux types beside the insert output (bit 0)
                         .byte (111, 0x80 | 18) // AUX 1: POST, 18
                         .byte (112, 0x80 | 40) // AUX 2: POST, 40
                         .build());
    struct Case
    {
        int position, value;
        Messages expected;
        const char* what;
    };
    // A new value replaces only its own bits: switching the output on turns 0x06 into 0x07, and an
    // AUX 1 level of 90 goes as 0x80 | 90 = 218. Level 0 still sends 0x80, because the POST bit
    // stays.
    const Case cases[] = {
        { 33, 1, command (3, { 1, 0, 5, 0, 0 }, 0x07), "insert output on, the aux types with it" },
        { 33, 0, command (3, { 1, 0, 5, 0, 0 }, 0x06), "insert output off, the aux types with it" },
        { 36, 90, command (3, { 1, 0, 5, 0, 2 }, 0x80 | 90), "AUX 1 level with its POST bit" },
        { 39, 0, command (3, { 1, 0, 5, 0, 3 }, 0x80), "AUX 2 level 0 with its POST bit" },
        { 42, -10, command (3, { 1, 0, 1, 0, 20 }, -10), "level: a byte of its own" },
        { 41, -10, join ({ { cc (3, 10, 53) }, command (3, { 1, 0, 1, 0, 22 }, -10) }),
          "pan: a byte of its own" },
        { 32, 300, command (3, { 1, 0, 5, 0, 1 }, 300), "insert FX chain: a word" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sentBy ([&] { hub->sendParameter (c.position, c.value); }), c.expected) << c.what;
    // The byte is put together for the wire only, so the 90 sent above must leave the stored 18 in
    // place. The mask makes the comparison hold whether the byte is read as signed or unsigned.
    EXPECT_EQ (readBlockByte (edit.record, 111) & 0xFF, 0x80 | 18) << "sending changes no byte";
}

TEST_F (ParameterSend, CommandValuesTravelAsValuePlus8192InTwoHalves)
{
    // 100 + 8192 = 8292 = 64 * 128 + 100, so controllers 118 and 119 carry 64 and 100, behind the
    // five address numbers on 110 to 114. The fourth argument is the channel, here 2.
    EXPECT_EQ (sentBy ([&] { hub->sendCommand (0, 1, 0, 2, 0, 5, 0, 2, 100); }),
               (Messages{ cc (3, 110, 1), cc (3, 111, 0), cc (3, 112, 5), cc (3, 113, 0), cc (3, 114, 2),
                          cc (3, 118, 64), cc (3, 119, 100) }));
    // The channel comes first, then the five address numbers; the value is not part of it.
    EXPECT_EQ (hub->lastCommand, (std::array<int, 6>{ 2, 1, 0, 5, 0, 2 }));

    struct Case
    {
        int value, high, low;
    };
    // Values beyond the two halves' range are held to it: 8192 (a chain field's maximum) leaves as
    // 16383, not as 0.
    for (const auto& c : { Case{ -1, 63, 127 }, Case{ 0, 64, 0 }, Case{ 8191, 127, 127 }, Case{ -8192, 0, 0 },
                           Case{ 8192, 127, 127 }, Case{ -8193, 0, 0 }, Case{ 16000, 127, 127 } })
    {
        const auto sent = sentBy ([&] { hub->sendCommand (0, 1, 0, 0, 0, 1, 0, 20, c.value); });
        // The checks below index the sixth and seventh message, so any other length has to end the
        // test here.
        ASSERT_EQ (sent.size(), 7u);
        EXPECT_EQ (sent[5], cc (1, 118, c.high)) << c.value;
        EXPECT_EQ (sent[6], cc (1, 119, c.low)) << c.value;
    }

    // Channels outside 0..15 send nothing.
    EXPECT_TRUE (sentBy ([&] { hub->sendCommand (0, 1, 0, 16, 0, 5, 0, 2, 100); }).empty());
    EXPECT_TRUE (sentBy ([&] { hub->sendCommand (0, 1, 0, -1, 0, 5, 0, 2, 100); }).empty());
}

TEST_F (ParameterSend, ZoneCommandsCarryThreeBytesAsTwoHalves)
{
    // Each of the three bytes travels as 64 plus its top bit, followed by its low 7 bits: 200
    // becomes 65 and 72, 255 becomes 65 and 127, 128 becomes 65 and 0. That is the same split as
    // value + 8192 in a command.
    EXPECT_EQ (sentBy ([&] { hub->sendZoneCommand (0, 4, 0, 9, 3, 0, 0); }),
               (Messages{ cc (1, 115, 4), cc (1, 111, 0), cc (1, 112, 9), cc (1, 113, 64), cc (1, 114, 3),
                          cc (1, 116, 64), cc (1, 117, 0), cc (1, 118, 64), cc (1, 119, 0) }));
    EXPECT_EQ (sentBy ([&] { hub->sendZoneCommand (5, 4, 0, 10, 200, 255, 128); }),
               (Messages{ cc (6, 115, 4), cc (6, 111, 0), cc (6, 112, 10), cc (6, 113, 65), cc (6, 114, 72),
                          cc (6, 116, 65), cc (6, 117, 127), cc (6, 118, 65), cc (6, 119, 0) }));
    EXPECT_TRUE (sentBy ([&] { hub->sendZoneCommand (16, 4, 0, 9, 3, 0, 0); }).empty());
}

TEST_F (ParameterSend, CommandsChangeTheEditBufferFirstWhereTheyMust)
{
    auto& edit = *root().getProgramEdit (4);
    // Run before each case, because a case may change the record. The single bytes are set after
    // loadRecord, which would otherwise replace them. 0xE4 is the POST bit with level 100, and
    // 0x10 is level 16 without it.
    const auto resetBytes = [&edit]
    {
        edit.loadRecord (testutil::ProgramRecordBuilder ("Local", 2).build());
        edit.setRecordByte (61, 0x9C);
        edit.setRecordByte (108, 0x02);
        edit.setRecordByte (111, 0xE4);
        edit.setRecordByte (112, 0x10);
    };
    const auto recordByte = [&edit] (int offset) { return readBlockByte (edit.record, offset) & 0xFF; };

    // The field sent is what applyCommandLocally must return, and byteAfter is what the record
    // must then hold at offset. Cases that touch no byte look at 61, which has to stay 0x9C.
    struct Case
    {
        int kind;
        std::array<int, 5> address;
        int value, sent, offset, byteAfter;
        const char* what;
    };
    // For the insert output byte and byte 61 the kind picks bit kind - 1: kind 3 sets 0x04, so
    // 0x02 becomes 0x06 and the whole byte is sent. A value of 0 changes nothing there and sends
    // 0. In the AUX bytes kind 1 replaces the low 7 bits (0xE4 with 20 becomes 0x94), and kind 2
    // sets or clears 0x80, so there a 0 does change the byte.
    const Case cases[] = {
        { 6, { 1, 0, 1, 0, 19 }, 5, -5, 61, 0x9C, "kind 6 turns the value round" },
        { 5, { 1, 0, 1, 0, 19 }, 5, 5, 61, 0x9C, "any other kind sends it as it is" },
        { 1, { 1, 0, 5, 0, 0 }, 1, 0x03, 108, 0x03, "insert output" },
        { 3, { 1, 0, 5, 0, 0 }, 1, 0x06, 108, 0x06, "AUX 2 type" },
        { 3, { 1, 0, 5, 0, 0 }, 0, 0, 108, 0x02, "a bit command with 0 changes nothing" },
        { 1, { 1, 0, 1, 0, 2 }, 1, 0x9D, 61, 0x9D, "monophonic on" },
        { 1, { 1, 0, 1, 0, 2 }, 0, 0, 61, 0x9C, "monophonic with 0" },
        { 5, { 1, 0, 1, 0, 2 }, 1, 0x9C, 61, 0x9C, "legato play already set" },
        { 2, { 1, 0, 1, 0, 2 }, 1, 0x9E, 61, 0x9E, "portamento" },
        { 1, { 1, 7, 5, 0, 2 }, 20, 0x94, 111, 0x94, "AUX 1 send level, any second byte" },
        { 2, { 1, 0, 5, 0, 2 }, 0, 0x64, 111, 0x64, "AUX 1 pre/post off" },
        { 1, { 1, 3, 5, 0, 3 }, 100, 0x64, 112, 0x64, "AUX 2 send level" },
        { 2, { 1, 0, 5, 0, 3 }, 1, 0x90, 112, 0x90, "AUX 2 pre/post on" },
        { 1, { 5, 0, 5, 0, 24 }, 7, 0, 61, 0x9C, "tempo with a value sends 0" },
        { 1, { 5, 0, 5, 0, 24 }, 0, 120, 61, 0x9C, "tempo 0 with the master tempo unset" },
        { 1, { 2, 0, 0, 0, 0 }, 33, 33, 61, 0x9C, "any other address" },
    };
    for (const auto& c : cases)
    {
        resetBytes();
        const auto& a = c.address;
        EXPECT_EQ (hub->applyCommandLocally (c.kind, 4, a[0], a[1], a[2], a[3], a[4], c.value), c.sent)
            << c.what;
        EXPECT_EQ (recordByte (c.offset), c.byteAfter) << c.what;
    }

    // The master tempo, when the instrument reported one.
    juce::MemoryBlock block3 (30, true);
    // The word at offset 23 counts hundredths: 9550 stands for 95.5, of which the command sends
    // the whole part.
    writeBlockWord16BE (block3, 23, 9550);
    root().master->setBlock3 (block3, false);
    EXPECT_EQ (hub->applyCommandLocally (1, 4, 5, 0, 5, 0, 24, 0), 95);

    // On the wire: the whole byte 61 after the change, on the buffer's channel.
    resetBytes();
    // The 99 sits in the third argument, which does not show up on the wire.
    EXPECT_EQ (sentBy ([&] { hub->sendCommand (1, 1, 99, 4, 0, 1, 0, 2, 1); }),
               command (5, { 1, 0, 1, 0, 2 }, 0x9D));
    EXPECT_EQ (recordByte (61), 0x9D);
    EXPECT_EQ (sentBy ([&] { hub->sendCommand (1, 1, 99, 4, 0, 1, 0, 2, 0); }),
               command (5, { 1, 0, 1, 0, 2 }, 0));
    EXPECT_EQ (recordByte (61), 0x9D);

    // Without an edit buffer for the channel nothing is changed and nothing is sent.
    EXPECT_EQ (hub->applyCommandLocally (1, 16, 1, 0, 1, 0, 2, 1), 1);
}

TEST_F (ParameterSend, PlayedNotesAndControllers)
{
    // The first flag decides whether the note or controller goes to the wire; the second makes no
    // difference to it in these calls. Notes outside 0..127 are dropped even with the flag set.
    EXPECT_EQ (sentBy ([&] { hub->playNoteOn (1, 60, 100, true, true); }), (Messages{ { 0x90, 60, 100 } }));
    EXPECT_EQ (sentBy ([&] { hub->playNoteOff (2, 60, true, false); }), (Messages{ { 0x81, 60, 0 } }));
    EXPECT_EQ (sentBy ([&] { hub->playController (16, 1, 64, true, false); }), (Messages{ cc (16, 1, 64) }));
    EXPECT_TRUE (sentBy ([&] { hub->playNoteOn (1, 128, 100, true, true); }).empty());
    EXPECT_TRUE (sentBy ([&] { hub->playNoteOff (1, -1, true, true); }).empty());
    EXPECT_TRUE (sentBy ([&] { hub->playNoteOn (1, 60, 100, false, true); }).empty()) << "local only";
}

TEST_F (ParameterSend, TimedSendsLeaveAfterTheTimingDelay)
{
    // The starting point is taken by hand rather than through sentBy, because the test waits for
    // both buffers itself before it reads the log.
    const auto from = settledLogSize();
    hub->sendParameterTimed (41, -10);
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::controllerEvent (2, 7, 11), 0);
    // The same buffer goes out once with clockSend on and once with it off, and both copies must
    // arrive.
    hub->clockSend = true;
    hub->sendBufferTimed (buffer);
    hub->clockSend = false;
    hub->sendBufferTimed (buffer);
    ASSERT_TRUE (instrument->waitForReceived ([] (const Bytes& m) { return m == cc (2, 7, 11); }, 2));

    // The parameter's messages keep their order; the buffers may leave before or after them.
    Messages parameter;
    int buffers = 0;
    for (const auto& m : sentSince (from))
    {
        if (m == cc (2, 7, 11))
            ++buffers;
        else
            parameter.push_back (m);
    }
    EXPECT_EQ (buffers, 2);
    EXPECT_EQ (parameter, join ({ { cc (3, 10, 53) }, command (3, { 1, 0, 1, 0, 22 }, -10) }));
    EXPECT_TRUE (sentBy ([&] { hub->sendParameterTimed (37, 1); }).empty());
}
