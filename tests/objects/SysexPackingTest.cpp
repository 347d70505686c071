/*
 * Checks the packing of 8-bit data into 7-bit SysEx bytes and back, the reading of printable names
 * out of a block, and a decoder that starts at a given byte. Known vectors have their bytes
 * written out, and random data goes through packing and unpacking in turn. The two unpackers
 * differ in how they treat the tail: unpackSysex8to7 drops a final F7 and uses a partial group,
 * while SYXcoder takes whole groups of eight.
 */
#include "objects/SysexPacking.h"
#include "objects/SYXcoder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <random>

using testutil::bytes;
using testutil::toVector;
using Bytes = std::vector<juce::uint8>;

// Seven data bytes become eight, low bits first, and the bits that do not fit are carried into the
// next byte. 0x62 doubled is 0xc4, whose low seven bits are 0x44; the bit cut off joins the low
// bits of 0x63 * 4 to make 0x0d.
TEST (SysexPacking, KnownVectors)
{
    struct Case
    {
        Bytes data;
        bool appendF7;
        Bytes packed;
    };
    const Case cases[] = {
        { { 0x61, 0x62, 0x63 }, true, { 0x61, 0x44, 0x0d, 0x03, 0xf7 } },
        { { 0x80 }, false, { 0x00, 0x01 } },
        { Bytes (7, 0xff), false, Bytes (8, 0x7f) },
        { { 1, 2, 3, 4, 5, 6, 7, 8 }, false, { 0x01, 0x04, 0x0c, 0x20, 0x50, 0x40, 0x41, 0x03, 0x08, 0x00 } },
        { {}, false, {} },
        { {}, true, { 0xf7 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (toVector (packSysex7to8 (bytes (c.data), c.appendF7)), c.packed);
        EXPECT_EQ (toVector (unpackSysex8to7 (bytes (c.packed))), c.data);
    }
}

TEST (SysexPacking, UnpackedLengths)
{
    // n packed bytes give n * 7 / 8 rounded down: 9 * 7 / 8 is 7, and 10 * 7 / 8 is 8.
    EXPECT_EQ (unpackSysex8to7 (juce::MemoryBlock (9, true)).getSize(), 7u)
        << "a single byte left over gives nothing";
    EXPECT_EQ (unpackSysex8to7 (juce::MemoryBlock (10, true)).getSize(), 8u);
    EXPECT_TRUE (unpackSysex8to7 (bytes ({ 0xf7 })).isEmpty());
    EXPECT_TRUE (unpackSysex8to7 ({}).isEmpty());
    EXPECT_EQ (unpackSysex8to7 (bytes ({ 0x61, 0x44, 0x0d, 0x03 })).getSize(), 3u) << "no final F7";
    // Bit 7 of data bytes is ignored.
    EXPECT_EQ (toVector (unpackSysex8to7 (bytes ({ 0x80 | 0x61, 0x44, 0x0d, 0x03 }))),
               (Bytes{ 0x61, 0x62, 0x63 }));
}

TEST (SysexPacking, RoundTripOfEveryLengthUpTo64)
{
    std::mt19937 rng (99);
    for (int length = 0; length <= 64; ++length)
    {
        for (int trial = 0; trial < 8; ++trial)
        {
            Bytes data ((size_t) length);
            for (auto& b : data)
                b = (juce::uint8) rng();
            const bool f7 = trial % 2 == 0;
            const auto packed = packSysex7to8 (bytes (data), f7);
            const auto packedBytes = toVector (packed);
            ASSERT_EQ ((int) packedBytes.size(), packedSize (length) + (f7 ? 1 : 0));
            // The loop stops before a final F7; the bytes ahead of it must have bit 7 clear, as
            // MIDI demands of SysEx data.
            for (size_t k = 0; k + (f7 ? 1 : 0) < packedBytes.size(); ++k)
                ASSERT_LT (packedBytes[k], 0x80) << "length " << length;
            ASSERT_EQ (toVector (unpackSysex8to7 (packed)), data) << "length " << length;
        }
    }
}

TEST (SysexPacking, PrintableNames)
{
    const auto block = bytes ({ 'x', 'A', 'b', 20, 127, 19, 'z' });
    // The name runs from 'A' up to the 127; the 19 ends it, so 'z' is not reached.
    EXPECT_EQ (readPrintableName (block, 1, 100),
               juce::String ("Ab") + juce::String::charToString (20) + "\x7f");
    EXPECT_EQ (readPrintableNameBlock (block, 1, 100).getSize(), 4u) << "stops below 20";
    EXPECT_EQ (readPrintableNameBlock (block, 1, 2).getSize(), 2u);
    EXPECT_EQ (readPrintableNameBlock (block, 6, 100).getSize(), 1u) << "stops at the end";
    EXPECT_EQ (readPrintableNameBlock (bytes ({ 'a', 0x80 }), 0, 10).getSize(), 1u) << "stops above 127";
    EXPECT_TRUE (readPrintableNameBlock (block, 7, 10).isEmpty());
    EXPECT_TRUE (readPrintableNameBlock (block, -1, 10).isEmpty());
}

TEST (SysexPacking, SYXcoderDecodesWholeGroupsFromAStart)
{
    Bytes data (14);
    // Values from 0xf0 to 0xfd have bit 7 set, so a decoder that lost the carried bits would fail.
    for (size_t k = 0; k < data.size(); ++k)
        data[k] = (juce::uint8) (0xf0 + k);
    auto message = toVector (packSysex7to8 (bytes (data), false));
    message.insert (message.begin(), { 0xf0, 0x07 });
    message.insert (message.end(), { 0x11, 0xf7 }); // 20 bytes: 2 head, 16 packed, 2 left aside

    SYXcoder coder;
    EXPECT_EQ (toVector (coder.decodeToBlock (bytes (message), 2)), data);
    const auto array = coder.decodeToArray (bytes (message), 2);
    EXPECT_EQ (Bytes (array.begin(), array.end()), data);
    // From byte 13 seven bytes remain, one short of a group.
    EXPECT_TRUE (coder.decodeToBlock (bytes (message), 13).isEmpty());
    EXPECT_TRUE (coder.decodeToBlock (bytes (message), -1).isEmpty());

    // A whole group whose last byte is 0xF7 is still data here.
    EXPECT_EQ (coder.decodeToBlock (bytes ({ 1, 2, 3, 4, 5, 6, 7, 0xf7 }), 0).getSize(), 7u);
}
