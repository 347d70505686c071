/*
 * Feeds handmade dumps to the program and setup parsers and checks the fields they fill. Decoded
 * bytes are set at chosen positions, packed 7-in-8 behind a 20-byte head and parsed, so an index
 * into the test's vector is the index the parser reads. Cut and empty dumps go the same way: bytes
 * that did not arrive count as 0.
 */
#include "instrument/WT5ProgClass.h"
#include "instrument/WT5SetupClass.h"
#include "objects/SysexPacking.h"

#include <gtest/gtest.h>

namespace
{
// A dump as the sibling model sends it: a 20-byte head (name or frame), the decoded bytes packed
// 7-in-8, F7.
juce::MemoryBlock dumpOf (const std::vector<juce::uint8>& decoded, const juce::String& head = {})
{
    // Zero-filled, so a short name is followed by zeros; jmin keeps a longer one from running past
    // the head.
    juce::MemoryBlock dump (20, true);
    dump.copyFrom (head.toRawUTF8(), 0, juce::jmin ((size_t) 20, head.getNumBytesAsUTF8()));
    // Both temporaries live until append returns, so the data pointer is still valid while it
    // copies.
    dump.append (packSysex7to8 ({ decoded.data(), decoded.size() }, true).getData(),
                 packSysex7to8 ({ decoded.data(), decoded.size() }, true).getSize());
    return dump;
}
} // namespace

TEST (WT5ProgClass, ParsesHeaderFlagsAndParameters)
{
    std::vector<juce::uint8> d (210, 0);
    d[5] = 11, d[6] = 12, d[35] = 13, d[132] = 'x';
    // High byte first: 1 * 256 + 2 = 258.
    d[7] = 1, d[8] = 2;         // p[8] = 258
    // Set bits read as 1 in p[100], p[102] and p[104] but as 0 in p[103] and p[105], which are
    // inverted.
    d[36] = 0b00011111;         // the five bits
    d[37] = 0xFE, d[55] = 0x05; // signed -2 and 5
    d[52] = 3;                  // modulo 2
    d[83] = 0b101;              // bits 0, 1, 2
    // 0x85 splits into 5 for p[86] and 1 for p[186]; 0x03 gives 3 for p[87] and 0 for p[187].
    d[86] = 0x85, d[87] = 0x03; // low 7 bits and bit 7
    d[108] = 0x12, d[109] = 0x34;
    d[79] = 99;

    WT5ProgClass prog;
    prog.parse (dumpOf (d));
    EXPECT_EQ (prog.headerValue5, 11);
    EXPECT_EQ (prog.headerValue6, 12);
    EXPECT_EQ (prog.headerValue35, 13);
    EXPECT_EQ (prog.organFlag, 1);
    const auto& p = prog.parameters;
    EXPECT_EQ (p[8], 258);
    EXPECT_EQ (p[100], 1);
    EXPECT_EQ (p[102], 1);
    EXPECT_EQ (p[104], 1);
    EXPECT_EQ (p[103], 0);
    EXPECT_EQ (p[105], 0);
    EXPECT_EQ (prog.secondFlag, 1);
    EXPECT_EQ (p[37], -2);
    EXPECT_EQ (p[55], 5);
    EXPECT_EQ (p[52], 1);
    EXPECT_EQ (p[83], 1);
    EXPECT_EQ (p[176], 0);
    EXPECT_EQ (p[177], 1);
    EXPECT_EQ (p[86], 5);
    EXPECT_EQ (p[186], 1);
    EXPECT_EQ (p[87], 3);
    EXPECT_EQ (p[187], 0);
    EXPECT_EQ (p[108], 0x1234);
    EXPECT_EQ (p[79], 99);

    d[36] = 0;
    d[132] = 'y';
    // The same object is parsed again, so flags left from the first dump must be overwritten.
    prog.parse (dumpOf (d));
    EXPECT_EQ (prog.organFlag, 0);
    EXPECT_EQ (prog.secondFlag, 0);
    EXPECT_EQ (prog.parameters[103], 1) << "a clear bit reads as 1 after the inversion";
}

TEST (WT5ProgClass, TruncatedDumpsReadMissingBytesAsZero)
{
    std::vector<juce::uint8> d (210, 0);
    d[5] = 7, d[132] = 'x';
    const auto whole = dumpOf (d);

    // Cut inside the group that holds decoded byte 132 (group 18: packed bytes 144-151 from byte 20).
    WT5ProgClass prog;
    // 150 packed bytes hold 18 whole groups of 8 and 6 bytes over. The partial group is dropped,
    // leaving decoded bytes 0 to 125: byte 5 survives and the 'x' at 132 is lost.
    prog.parse (juce::MemoryBlock (whole.getData(), 20 + 150));
    EXPECT_EQ (prog.decoded.size(), 18 * 7);
    EXPECT_EQ (prog.headerValue5, 7);
    EXPECT_EQ (prog.organFlag, 0);

    // No dump, part of the head, the head alone, and 7 packed bytes, one short of a group.
    for (size_t size : { (size_t) 0, (size_t) 5, (size_t) 20, (size_t) 27 })
    {
        WT5ProgClass p;
        p.parse (juce::MemoryBlock (whole.getData(), size));
        EXPECT_TRUE (p.decoded.isEmpty()) << size;
        EXPECT_EQ (p.headerValue5, 0);
        EXPECT_EQ (p.parameters[103], 1);
    }
}

TEST (WT5SetupClass, ParsesNameHeaderAndZones)
{
    std::vector<juce::uint8> d (70, 0);
    d[26] = 42;
    WT5SetupClass setup;
    setup.parse (dumpOf (d, "Stage Split"));
    EXPECT_EQ (setup.name, "Stage Split");
    EXPECT_EQ (setup.headerValue, 42);

    // Zone data: decoded bytes 493 and 494 give the zone value.
    std::vector<juce::uint8> zoneData (497, 0);
    zoneData[493] = 0x01, zoneData[494] = 0x02;
    // Zone data has neither the 20-byte head nor the closing F7.
    const auto packed = packSysex7to8 ({ zoneData.data(), zoneData.size() }, false);
    auto* zone = setup.getZone (3);
    // copyFrom clips to the block's present size, so raw must already be large enough to hold the
    // packed zone.
    zone->raw.copyFrom (packed.getData(), 0, packed.getSize());
    setup.parseZone (3);
    EXPECT_EQ (setup.getZoneValue (3), 0x0102);
    EXPECT_EQ (setup.getZoneValue (4), 0);

    // Indices outside the zones are ignored when parsing and read as 0.
    setup.parseZone (16);
    setup.parseZone (-1);
    EXPECT_EQ (setup.getZoneValue (16), 0);
    EXPECT_EQ (setup.getZoneValue (-1), 0);

    // 30 bytes leave 10 after the head, one whole group, so only decoded bytes 0 to 6 remain and
    // byte 26 is missing.
    setup.lastDump.setSize (30); // the kept dump cut short: decoded again, the header reads 0
    setup.reparse();
    EXPECT_EQ (setup.headerValue, 0);

    setup.parse ({});
    EXPECT_TRUE (setup.name.isEmpty());
    EXPECT_EQ (setup.headerValue, 0);
}
