/*
 * Pins down the exact bytes IO_Class produces for range messages, addresses, value bytes and
 * record writes. The range calls share state in one object: startRange gives the message for the
 * first number, and openStep answers only while that range is active. The other helpers are
 * static, so their tests need no instance. Record tests fill the block with 0xAA first, so that a
 * byte written outside the expected place shows up.
 */
#include "instrument/IO_Class.h"
#include "instrument/WT5_Engine.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::bytes;
using testutil::toVector;

TEST (IO_Class, RangeOpensEachNumberAndEndsPastTheLast)
{
    IO_Class io;
    EXPECT_TRUE (io.openStep (138, 1).isEmpty()) << "no range runs yet";

    // Both numbers travel low seven bits first: 138 = 1 * 128 + 10 becomes 0A 01, and 1 becomes 01
    // 00.
    EXPECT_EQ (toVector (io.startRange (138, 1, 10, 0, 0)),
               toVector (bytes ({ 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x01, 0x00, 0xF7 })));
    EXPECT_EQ (io.getMode(), 786);
    EXPECT_EQ (toVector (io.openStep (138, 5)),
               toVector (bytes ({ 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x05, 0x00, 0xF7 })));
    EXPECT_EQ (toVector (io.openStep (155, 10)),
               toVector (bytes ({ 0x5A, 0x20, 0x00, 0x1B, 0x01, 0x0A, 0x00, 0xF7 })))
        << "the last number itself is still opened";

    io.startRange (138, 1, 10, 0, 0);
    // Asking for 11 when the last number is 10 ends the range, so even 5, answered earlier, then
    // gives an empty block.
    EXPECT_TRUE (io.openStep (138, 11).isEmpty());
    EXPECT_FALSE (io.isActive());
    EXPECT_TRUE (io.openStep (138, 5).isEmpty());
}

TEST (IO_Class, AddressesAndLowValueBytes)
{
    EXPECT_TRUE (IO_Class::emptyAddress().empty());
    EXPECT_EQ (IO_Class::fiveByteAddress (2, 0, 1, 3, 7), (std::vector<juce::uint8>{ 2, 0, 1, 3, 7 }));
    EXPECT_EQ (IO_Class::zeroAddress (12, 99), (std::vector<juce::uint8>{ 0, 0, 0, 0, 0 }));

    // The 8192 offset keeps values down to -8192 from going negative before the remainder: -1
    // gives 8191 % 128 = 127. Parameter 276 departs from this at 2500, but not at 1000.
    struct Case
    {
        int parameter, value, expected;
    } cases[] = { { 276, 2500, 25 },
                  { 276, 1000, (1000 + 8192) % 128 },
                  { 275, 2500, (2500 + 8192) % 128 },
                  { 1, 0, 0 },
                  { 1, -1, 127 },
                  { 1, -8192, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (IO_Class::lowValueByte (c.parameter, c.value), c.expected)
            << c.parameter << "/" << c.value;
    EXPECT_EQ (IO_Class::lowValueBytePlain (2500), (2500 + 8192) % 128);
}

TEST (IO_Class, WriteByPositionByRange)
{
    // The position decides the width and which byte it names. At 97 and 161 one byte is written;
    // at 200 the low byte goes to 200 and the sign byte to 199, hence the separate start index.
    struct Case
    {
        int position, value, from;
        std::vector<juce::uint8> expected;
    } cases[] = {
        { 40, 77, 40, { 0x00, 0x4D } },     { 40, -2, 40, { 0xFF, 0xFF } },
        { 100, 300, 100, { 0x00, 0x2C } },  { 162, 300, 162, { 0x01, 0x2C } },
        { 162, -1, 162, { 0x00, 0xFF } },   { 164, -300, 164, { 0xFF, 0xD4 } },
        { 200, -3, 199, { 0xFF, 0xFD } },   { 200, 3, 199, { 0x00, 0x03 } },
        { 97, 0x1234, 97, { 0x34, 0xAA } }, { 161, 5, 160, { 0xAA, 0x05, 0xAA } },
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock record (300);
        record.fillWith (0xAA);
        ASSERT_TRUE (IO_Class::writeByPosition (record, c.position, c.value)) << c.position;
        const auto v = toVector (record);
        EXPECT_EQ (
            std::vector<juce::uint8> (v.begin() + c.from, v.begin() + c.from + (long) c.expected.size()),
            c.expected)
            << "position " << c.position << " value " << c.value;
    }
}

TEST (IO_Class, WriteByPositionOutsideTheRecordWritesNothing)
{
    juce::MemoryBlock record (200);
    record.fillWith (0xAA);
    const auto before = toVector (record);
    for (int position : { -1, 200, 260, 1000 })
        EXPECT_FALSE (IO_Class::writeByPosition (record, position, 1)) << position;
    EXPECT_TRUE (IO_Class::writeByPosition (record, 189, -1)); // writes 188 and 189
    auto after = toVector (record);
    EXPECT_EQ (after[188], 0xFF);
    EXPECT_EQ (after[189], 0xFF);
    // Putting the fill back lets one comparison prove that the rejected positions changed nothing
    // either.
    after[188] = after[189] = 0xAA;
    EXPECT_EQ (after, before);

    juce::MemoryBlock shortRecord (163, true);
    EXPECT_FALSE (IO_Class::writeByPosition (shortRecord, 162, 300)) << "the second byte lies past the end";
    EXPECT_FALSE (IO_Class::writeByPosition (shortRecord, 189, 1));
    // 300 is 01 2C, so a write that stopped halfway would leave 01 at index 162.
    EXPECT_EQ (toVector (shortRecord), std::vector<juce::uint8> (163, 0));

    juce::MemoryBlock empty;
    EXPECT_FALSE (IO_Class::writeByPosition (empty, 0, 1));
    WT5_Engine engine; // an empty shell: it exists and goes without leaks
}
