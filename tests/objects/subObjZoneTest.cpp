/*
 * Checks how a zone block of variable layout is walked, read and edited. A ZoneDescription is laid
 * out by buildZone, which also notes where the sections begin, and the tests compare those places
 * with what subObjZone finds after load. Entry lengths depend on a mode byte and on the long or
 * short layout, so each later position depends on the entries before it. The field tests write
 * through numbered parameters and then look at the raw bytes. The last test goes over the table of
 * rows that maps codes to offsets.
 */
#include "objects/subObjZone.h"

#include "support/SetupRecordBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

using testutil::buildZone;
using testutil::ZoneDescription;
using testutil::ZoneImage;

namespace
{
int byteAt (const juce::MemoryBlock& block, int position)
{
    return static_cast<const juce::uint8*> (block.getData())[position];
}

void poke (juce::MemoryBlock& block, int position, int value)
{
    static_cast<juce::uint8*> (block.getData())[position] = (juce::uint8) value;
}

// Mixes full and short entries: controller 1 of 28 is unassigned, and of the 46 switches just the
// first and the last are assigned. The last switch lies behind 44 short entries, so a step that is
// wrong by one byte per entry would put it 44 bytes off.
ZoneDescription manyEntries()
{
    ZoneDescription desc;
    desc.controllerModes.assign (28, 0);
    desc.controllerModes[1] = 0xFF;
    desc.switchModes.assign (46, 0xFF);
    desc.switchModes[0] = 0;
    desc.switchModes[45] = 0;
    return desc;
}

// Loads the image into a zone of its own and compares the positions the walk found with those the
// builder noted. A failed ASSERT leaves this function but not the calling test, so the caller goes
// on to its next case.
void expectWalkMatches (const ZoneImage& image, bool longLayout)
{
    subObjZone zone;
    zone.load (image.bytes, longLayout);
    ASSERT_TRUE (zone.isParsed());
    EXPECT_EQ (zone.getControllerSection(), 35);
    EXPECT_EQ (zone.getControllerCount(), (int) image.controllerEntries.size());
    EXPECT_EQ (zone.getSwitchCount(), (int) image.switchEntries.size());
    for (size_t k = 0; k < image.controllerEntries.size(); ++k)
        EXPECT_EQ (zone.getControllerEntryPosition ((int) k), image.controllerEntries[k])
            << "controller " << k;
    for (size_t k = 0; k < image.switchEntries.size(); ++k)
        EXPECT_EQ (zone.getSwitchEntryPosition ((int) k), image.switchEntries[k]) << "switch " << k;
    // The first switch entry comes eight bytes after the section's position, and the program part
    // follows the 45 bytes of the riff block.
    EXPECT_EQ (zone.getFirstSwitchEntry(), image.switchSection + 8);
    EXPECT_EQ (zone.getArpBase(), image.arpBase);
    EXPECT_EQ (zone.getRiffPosition(), image.riffPosition);
    EXPECT_EQ (zone.getProgramPartPosition(), image.riffPosition + 45);
}
} // namespace

TEST (subObjZoneTest, WalkFindsEverySectionWhereItWasLaidOut)
{
    struct Case
    {
        const char* name;
        ZoneDescription desc;
    };
    std::vector<Case> cases;
    cases.push_back ({ "default long", ZoneDescription{} });
    {
        ZoneDescription s;
        s.longLayout = false;
        cases.push_back ({ "short layout", s });
    }
    cases.push_back ({ "28 controllers, 46 switches", manyEntries() });
    {
        ZoneDescription s = manyEntries();
        s.controllerModes[3] = 1; // any mode but 0xFF is a full entry
        s.switchModes[7] = 0x7F;
        // 7 and -1 lie outside the types 0 to 4 and test the six-byte form that other types take.
        s.typedTypes = { { 3, 3, 2, 1, 0, 4, 7, -1 } };
        cases.push_back ({ "other modes and every typed kind", s });
    }
    {
        ZoneDescription s = manyEntries();
        s.stepSequence = true;
        // The four step arrays have different lengths, one of them empty and one of 200, so the
        // walk has to add up each count by itself.
        s.stepCounts = { { 5, 9, 0, 200 } };
        cases.push_back ({ "step sequence with uneven arrays", s });
    }
    {
        ZoneDescription s;
        s.chunkFlags = { { 1, 0, 0x80, 2 } };
        s.chunkLengths = { { 7, 300, 2, 50 } };
        cases.push_back ({ "classic with flagged and unflagged chunks", s });
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectWalkMatches (buildZone (c.desc), c.desc.longLayout);
    }
}

TEST (subObjZoneTest, EntryLengthsFollowTheModeByteAndLayout)
{
    ZoneDescription desc;
    desc.controllerModes = { 0xFF, 0, 1, 0xFF };
    desc.switchModes = { 0xFF, 0, 0x80, 0xFF };
    desc.typedTypes = { { 0, 1, 2, 3, 4, 7, 5, -3 } };
    for (bool longLayout : { true, false })
    {
        desc.longLayout = longLayout;
        const auto image = buildZone (desc);
        subObjZone zone;
        zone.load (image.bytes, longLayout);
        const auto ctl = [&] (int k) { return zone.getControllerEntryPosition (k); };
        const auto sw = [&] (int k) { return zone.getSwitchEntryPosition (k); };
        // An entry's bytes begin one past its position, so a controller's Mode at offset 3 is the
        // last byte of the 3-byte form, and a switch's Mode at offset 4 is the last of the 4-byte
        // form. The differences between neighbours give the lengths of the first three entries.
        EXPECT_EQ (ctl (1) - ctl (0), 3);
        EXPECT_EQ (ctl (2) - ctl (1), 53);
        EXPECT_EQ (ctl (3) - ctl (2), 53);
        EXPECT_EQ (sw (1) - sw (0), 4);
        EXPECT_EQ (sw (2) - sw (1), longLayout ? 157 : 153);
        EXPECT_EQ (sw (3) - sw (2), longLayout ? 157 : 153);
        // Typed entries of 10, 12, 21, 39, 9 and three of 6 bytes lie between the switches and
        // the four bytes before the arpeggiator block.
        EXPECT_EQ (zone.getArpBase(), image.typedSection + 10 + 12 + 21 + 39 + 9 + 6 + 6 + 6 + 5);
    }
}

TEST (subObjZoneTest, ArpeggiatorFormsPutTheRiffBlock)
{
    ZoneDescription step = manyEntries();
    step.stepSequence = true;
    step.stepCounts = { { 16, 16, 16, 16 } };
    subObjZone zone;
    zone.load (buildZone (step).bytes, true);
    // 133 is 64 more than the 69 of the classic form, as much as four arrays of 16 steps take.
    EXPECT_EQ (zone.getRiffPosition(), zone.getArpBase() + 133);
    EXPECT_EQ (zone.getArpStepCount(), 16);

    ZoneDescription classic = manyEntries();
    // No minimum size is asked for. The 27 full controllers of 53 bytes make 1431 bytes already,
    // so the block is long enough to be walked.
    classic.minimumSize = 0;
    zone.load (buildZone (classic).bytes, true);
    EXPECT_EQ (zone.getRiffPosition(), zone.getArpBase() + 69);
    EXPECT_EQ (zone.getArpStepCount(), 0);
}

TEST (subObjZoneTest, ShortBlockIsStoredButNotWalked)
{
    subObjZone zone;
    juce::MemoryBlock small (999, true);
    zone.load (small, true);
    EXPECT_FALSE (zone.isParsed());
    EXPECT_EQ (zone.getBlock().getSize(), 999u);
    EXPECT_EQ (zone.getArpBase(), 0);

    // Section fields of a zone never walked neither read nor write anything.
    zone.setTempoParam (100, 130);
    zone.setVolume (99);
    juce::MemoryBlock out;
    zone.copyBlockTo (out);
    EXPECT_EQ (out, small);
    // The target still holds 999 bytes from the copy and has to come back empty.
    zone.extractSubRecord (out);
    EXPECT_EQ (out.getSize(), 0u);

    // A later short block keeps the positions of the last walked one.
    const auto image = buildZone (ZoneDescription{});
    zone.load (image.bytes, true);
    zone.load (small, true);
    EXPECT_EQ (zone.getArpBase(), image.arpBase);
    EXPECT_EQ (zone.getBlock().getSize(), 999u);
}

TEST (subObjZoneTest, SubRecordRunsFromBeforeTheArpBaseToTheRiffHead)
{
    auto image = buildZone (manyEntries());
    poke (image.bytes, image.arpBase, 0x42);
    subObjZone zone;
    zone.load (image.bytes, true);
    juce::MemoryBlock sub;
    zone.extractSubRecord (sub);
    // The record starts four bytes before the arpeggiator base A and ends at R + 4, where R is the
    // riff position. In the classic form R is A + 69, so the record has 69 + 9 = 78 bytes, and the
    // byte at A gets index 4.
    ASSERT_EQ ((int) sub.getSize(), image.riffPosition - image.arpBase + 9);
    EXPECT_EQ (byteAt (sub, 4), 0x42);
}

TEST (subObjZoneTest, FinalListIsReorderedOnceAndOnlyWithThreeEntries)
{
    ZoneDescription desc;
    // Entries of four bytes. The 1 in second place marks the first two; the value in third place,
    // 10 to 40, tells them apart after the move.
    desc.finalList = { { { 0, 1, 10, 0 } }, { { 0, 1, 20, 0 } }, { { 0, 0, 30, 0 } }, { { 0, 0, 40, 0 } } };
    auto image = buildZone (desc);
    subObjZone zone;
    zone.load (image.bytes, true);
    EXPECT_TRUE (zone.wasListReordered());
    const auto l = image.finalList;
    // A marked first entry moves to third place: 10, 20, 30, 40 becomes 20, 30, 10, 40. The fourth
    // stays.
    EXPECT_EQ (byteAt (zone.getBlock(), l + 4), 20);
    EXPECT_EQ (byteAt (zone.getBlock(), l + 8), 30);
    EXPECT_EQ (byteAt (zone.getBlock(), l + 12), 10);
    EXPECT_EQ (byteAt (zone.getBlock(), l + 16), 40);

    // Moving a zone's block to another zone keeps it as it is.
    juce::MemoryBlock copy;
    zone.copyBlockTo (copy);
    subObjZone other;
    // The third argument switches the reordering off; without it this block would be rotated
    // again, as the next load shows.
    other.load (copy, true, false);
    EXPECT_EQ (other.getBlock(), copy);

    // A received block is a new state: its marked first entry brings the next rotation.
    other.load (copy, true);
    // This time 20 was first and marked, so the order becomes 30, 10, 20, 40.
    EXPECT_EQ (byteAt (other.getBlock(), l + 4), 30);

    // Two entries are never rotated.
    desc.finalList.resize (2);
    image = buildZone (desc);
    zone.load (image.bytes, true);
    EXPECT_FALSE (zone.wasListReordered());
    EXPECT_EQ (zone.getBlock(), image.bytes);
}

TEST (subObjZoneTest, HugeEntryCountsFinishAtOnce)
{
    auto image = buildZone (ZoneDescription{});
    // Controller count at 40..43, switch count at S + 5.
    for (int p : { 40, image.switchSection + 5 })
    {
        auto damaged = image.bytes;
        // These four bytes make the count 0x7FFFFFFF, the largest positive 32-bit value. A walk
        // that took it at its word would step through over two thousand million entries.
        poke (damaged, p, 0x7F);
        poke (damaged, p + 1, 0xFF);
        poke (damaged, p + 2, 0xFF);
        poke (damaged, p + 3, 0xFF);
        const auto t0 = std::chrono::steady_clock::now();
        subObjZone zone;
        zone.load (damaged, true);
        // Index 2000000005 means controller 200000000, field 5. That is below the claimed count
        // yet far outside the block, so the count alone cannot decide whether an entry exists.
        EXPECT_EQ (zone.getControllerParam (2000000000 + 5), 0);
        zone.setControllerParam (2000000000 + 5, 9);
        EXPECT_EQ (zone.getSwitchParam (2100000000), 0);
        zone.setSwitchParam (2100000007, 9);
        zone.setVolume (3);
        zone.setTempo (99);
        EXPECT_LT (std::chrono::steady_clock::now() - t0, std::chrono::seconds (1));
    }
}

TEST (subObjZoneTest, CommandCodesReachTheirFields)
{
    auto image = buildZone (manyEntries());
    poke (image.bytes, 4, 0xFF);
    const int c2 = image.controllerEntries[2];
    poke (image.bytes, c2 + 23, 77); // controller 2 "Exit Value"
    const int s45 = image.switchEntries[45];
    poke (image.bytes, s45 + 46, 61); // switch 45 "Key 1"
    subObjZone zone;
    zone.load (image.bytes, true);

    EXPECT_EQ (zone.getParamByCommand (43, 100), 0);
    zone.load (
        [&]
        {
            auto b = image.bytes;
            poke (b, 4, 2);
            return b;
        }(),
        true);
    EXPECT_EQ (zone.getParamByCommand (43, 100), 2);
    // Index 25 is controller 2, field 5, and commands 37 and 7 lead to the same place. Switches
    // count in hundreds: 4510 is switch 45, field 10, under both 39 and 111.
    EXPECT_EQ (zone.getParamByCommand (37, 25), 77);
    EXPECT_EQ (zone.getParamByCommand (7, 25), 77);
    EXPECT_EQ (zone.getParamByCommand (39, 4510), 61);
    EXPECT_EQ (zone.getParamByCommand (111, 4510), 61);
    EXPECT_EQ (zone.getParamByCommand (470, 10), 0);
    EXPECT_EQ (zone.getParamByCommand (470, 17), 12000);
    EXPECT_EQ (zone.getParamByCommand (12, 25), 0);

    // Unknown fields, entries beyond the count and negative indexes read 0 and write nothing.
    const auto before = zone.getBlock();
    // 280 is controller 28, one past the last, and 4600 is switch 46, also one past. 28 is a real
    // controller, number 2, asked for a field 8 that does not exist.
    for (auto [command, index] : std::vector<std::pair<int, int>>{ { 43, 6 },
                                                                   { 37, 21 },
                                                                   { 37, 28 },
                                                                   { 37, 280 },
                                                                   { 37, -5 },
                                                                   { 39, 1 },
                                                                   { 39, 20 },
                                                                   { 39, 4600 },
                                                                   { 39, -100 },
                                                                   { 35, 277 },
                                                                   { 35, 292 },
                                                                   { 35, 300 },
                                                                   { 470, 1 },
                                                                   { 9, 0 } })
    {
        zone.setParamByCommand (command, index, 0x55);
        // Reads under 470 are not compared here, but its write must still leave the block alone.
        // Index 292 under 35 is derived from the tempo word, 12000 / 100 = 120, and a write does
        // not change it.
        if (command != 470)
        {
            EXPECT_EQ (zone.getParamByCommand (command, index), command == 35 && index == 292 ? 120 : 0);
        }
    }
    EXPECT_EQ (zone.getBlock(), before);
}

TEST (subObjZoneTest, ZonePageFieldsHaveTheirOffsetsAndWidths)
{
    const auto image = buildZone (ZoneDescription{});
    const int p = image.programPart;
    struct Field
    {
        int code, offset, width;
        bool isSigned;
    };
    const Field fields[] = { { 2, 2, 1, true },    { 3, 3, 1, false },      { 4, 5, 1, true },
                             { 5, 6, 1, true },    { 11, 11, 2, true },     { 12, 13, 1, false },
                             { 13, 14, 1, true },  { 14, 15, 1, true },     { 17, 18, 1, false },
                             { 18, 19, 1, false }, { 19, 20, 1, true },     { 21, 21, 2, true },
                             { 22, 23, 1, true },  { 26, p + 11, 1, true }, { 28, p + 15, 1, true },
                             { 31, 27, 2, true },  { 33, 29, 2, true },     { 34, 31, 1, false },
                             { 35, 32, 1, false }, { 36, 33, 1, false },    { 37, 34, 1, false },
                             { 38, 35, 1, false }, { 93, p, 2, true },      { 95, p + 2, 1, true } };
    for (const auto& f : fields)
    {
        SCOPED_TRACE (f.code);
        subObjZone zone;
        zone.load (image.bytes, true);
        // -2 tells widths and signs apart: one byte holds 0xFE, read as -2 or 254, and two bytes
        // hold 0xFF 0xFE.
        zone.setZoneParam (f.code, -2);
        EXPECT_EQ (zone.getZoneParam (f.code), f.isSigned ? -2 : 254);
        EXPECT_EQ (byteAt (zone.getBlock(), f.offset), f.width == 2 ? 0xFF : 0xFE);
        if (f.width == 2)
        {
            EXPECT_EQ (byteAt (zone.getBlock(), f.offset + 1), 0xFE);
        }
        // Nothing else changed.
        auto expected = image.bytes;
        // The field's own bytes are copied from the result into the original image, so a
        // difference that remains is a byte written outside the field.
        for (int k = 0; k < f.width; ++k)
            poke (expected, f.offset + k, byteAt (zone.getBlock(), f.offset + k));
        EXPECT_EQ (zone.getBlock(), expected);
    }

    // Read-only fields.
    auto b = image.bytes;
    poke (b, 8, 0xFE);
    poke (b, 9, 0x05);
    poke (b, 17, 0xA1);
    subObjZone zone;
    zone.load (b, true);
    EXPECT_EQ (zone.getZoneParam (97), 254);
    EXPECT_EQ (zone.getZoneParam (98), 5);
    // 0xA1 is 161 without a sign and 161 - 256 = -95 with one; code 97 above reads 0xFE as 254,
    // without a sign.
    EXPECT_EQ (zone.getZoneParam (99), -95);
    zone.setZoneParam (97, 1);
    zone.setZoneParam (99, 1);
    EXPECT_EQ (zone.getBlock(), b);
}

TEST (subObjZoneTest, TransposeStoresBothBytes)
{
    subObjZone zone;
    zone.load (buildZone (ZoneDescription{}).bytes, true);
    // If byte 21 stayed 0 and just the low byte were written, the pair would read 255 instead of
    // -1.
    zone.setParamByCommand (43, 21, -1);
    EXPECT_EQ (byteAt (zone.getBlock(), 21), 0xFF);
    EXPECT_EQ (byteAt (zone.getBlock(), 22), 0xFF);
    EXPECT_EQ (zone.getTranspose(), -1);
}

TEST (subObjZoneTest, ControllerFieldsByIndex)
{
    const auto image = buildZone (manyEntries());
    const int e = image.controllerEntries[4];
    const std::pair<int, int> fields[] = { { 0, 4 },  { 2, 14 }, { 3, 16 }, { 4, 21 },
                                           { 5, 23 }, { 6, 18 }, { 7, 3 } };
    for (auto [field, offset] : fields)
    {
        SCOPED_TRACE (field);
        subObjZone zone;
        zone.load (image.bytes, true);
        // Index 40 + field is controller 4. Field 7 is the Mode, and -3 does not shorten the entry
        // as -1 would, so the entry keeps its place and length.
        zone.setControllerParam (40 + field, -3);
        EXPECT_EQ (zone.getControllerParam (40 + field), -3);
        const bool wide = field == 0 || field == 2 || field == 3;
        EXPECT_EQ (byteAt (zone.getBlock(), e + offset + (wide ? 1 : 0)), 0xFD);
    }
}

TEST (subObjZoneTest, SwitchFieldsFollowTheLayout)
{
    struct Field
    {
        int field, longOffset, shortOffset;
        bool wideLong;
    };
    // Fields 2 and 3 have one byte in the short layout and two in the long one, and what follows
    // them moves: field 3 by one byte, the fields behind it by four. Codes 8 and 19 name the same
    // byte. Field 7 is absent because it writes several bytes and has its own test.
    const Field fields[] = { { 0, 5, 5, true },     { 2, 25, 25, true },   { 3, 27, 26, true },
                             { 4, 33, 29, false },  { 5, 35, 31, false },  { 6, 3, 3, false },
                             { 8, 54, 50, false },  { 9, 55, 51, false },  { 10, 46, 42, false },
                             { 17, 53, 49, false }, { 18, 45, 41, false }, { 19, 54, 50, false } };
    for (bool longLayout : { true, false })
    {
        ZoneDescription desc;
        desc.longLayout = longLayout;
        const auto image = buildZone (desc);
        const int e = image.switchEntries[2];
        for (const auto& f : fields)
        {
            SCOPED_TRACE (juce::String (f.field) + (longLayout ? " long" : " short"));
            subObjZone zone;
            zone.load (image.bytes, longLayout);
            zone.setSwitchParam (200 + f.field, -3);
            EXPECT_EQ (zone.getSwitchParam (200 + f.field), -3);
            const int offset = longLayout ? f.longOffset : f.shortOffset;
            const bool wide = f.field == 0 || (longLayout && f.wideLong);
            if (wide)
            {
                EXPECT_EQ (byteAt (zone.getBlock(), e + offset), 0xFF);
            }
            EXPECT_EQ (byteAt (zone.getBlock(), e + offset + (wide ? 1 : 0)), 0xFD);
        }
    }
}

TEST (subObjZoneTest, SwitchModeFieldWritesModeKeyAndDo)
{
    const auto image = buildZone (manyEntries());
    subObjZone zone;
    zone.load (image.bytes, true);
    const int e = image.switchEntries[45];
    // Field 7 writes the Mode and also puts the value in fields 8 and 9, at offsets 54 and 55.
    // Going from Mode 0 to 1 keeps the full form, so the entry stays where it is.
    zone.setSwitchParam (4507, 1);
    EXPECT_EQ (byteAt (zone.getBlock(), e + 4), 1);
    EXPECT_EQ (byteAt (zone.getBlock(), e + 54), 1);
    EXPECT_EQ (byteAt (zone.getBlock(), e + 55), 1);
    EXPECT_EQ (zone.getSwitchEntryPosition (45), e);
    EXPECT_EQ (zone.getSwitchParam (4507), 1);
    EXPECT_EQ (zone.getSwitchParam (4508), 1);
    EXPECT_EQ (zone.getSwitchParam (4509), 1);
}

// The instrument sends an unassigned entry (Mode -1) in its short form and finds every later entry
// and section by stepping over it, so a Mode turned off or on here must leave the block the
// instrument would send: the same bytes as a zone laid out with that Mode from the start.
TEST (subObjZoneTest, ModeTurnedOffOrOnLeavesTheBlockOfAZoneLaidOutSo)
{
    struct Case
    {
        const char* name;
        bool isSwitch;
        int entry;
    };
    // Entries before, between and after unassigned ones; the first and the last of each list.
    const Case cases[] = {
        { "switch 0", true, 0 },
        { "switch 1 (off)", true, 1 },
        { "switch 3", true, 3 },
        { "switch 4 (off)", true, 4 },
        { "last switch", true, 7 },
        { "controller 0", false, 0 },
        { "controller 1 (off)", false, 1 },
        { "last controller", false, 27 },
    };
    for (bool longLayout : { true, false })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + (longLayout ? " long" : " short"));
            // 28 controllers keep the block above 1000 bytes whatever the modes, so no chunk is
            // lengthened to fill it and the two layouts can be compared byte for byte.
            ZoneDescription desc;
            desc.longLayout = longLayout;
            desc.controllerModes.assign (28, 0);
            desc.controllerModes[1] = 0xFF;
            desc.switchModes = { 0, 0xFF, 0, 0, 0xFF, 0, 0xFF, 0 };
            // A reference into desc, so changing the mode further down also changes what buildZone
            // lays out.
            auto& modes = c.isSwitch ? desc.switchModes : desc.controllerModes;
            const int before = modes[(size_t) c.entry];
            // An unassigned entry is turned on with 0, a full one off with -1. Turned off, a
            // switch loses 157 - 4 = 153 bytes in the long layout and 153 - 4 = 149 in the short
            // one; a controller loses 53 - 3 = 50 in either.
            const int after = before == 0xFF ? 0 : -1;

            subObjZone zone;
            zone.load (buildZone (desc).bytes, longLayout);
            if (c.isSwitch)
                zone.setSwitchParam (c.entry * 100 + zoneswitch::mode, after);
            else
                zone.setControllerParam (c.entry * 10 + zonecontroller::mode, after);

            modes[(size_t) c.entry] = after & 0xFF;
            const auto expected = buildZone (desc);
            // The size comes first: a wrong length ends the test here, before positions that would
            // be shifted are compared.
            ASSERT_EQ (zone.getBlock().getSize(), expected.bytes.getSize());
            EXPECT_TRUE (zone.getBlock() == expected.bytes);
            // This walks the expected image in a fresh zone. The checks after it look at the
            // edited zone, whose positions must have been found anew once the bytes behind the
            // entry moved.
            expectWalkMatches (expected, longLayout);
            // Walked again: every entry reads its own Mode, the program part its own values.
            EXPECT_EQ (zone.getArpBase(), expected.arpBase);
            EXPECT_EQ (zone.getProgramPartPosition(), expected.programPart);
            for (size_t s = 0; s < desc.switchModes.size(); ++s)
                EXPECT_EQ (zone.getSwMode ((int) s), (juce::int8) desc.switchModes[s]) << "switch " << s;
            for (size_t k = 0; k < desc.controllerModes.size(); ++k)
                EXPECT_EQ (zone.getCtlMode ((int) k), (juce::int8) desc.controllerModes[k])
                    << "controller " << k;
        }
}

TEST (subObjZoneTest, AnUnassignedEntryHasNoFieldsAfterItsMode)
{
    ZoneDescription desc;
    desc.switchModes = { 0, 0xFF, 0 };
    desc.controllerModes = { 0xFF, 0 };
    subObjZone zone;
    zone.load (buildZone (desc).bytes, true);
    const auto block = zone.getBlock();
    // The bytes after an unassigned entry's Mode belong to the next entry: they read 0 and are not
    // written.
    zone.setSwitchParam (100 + zoneswitch::destination, 7);
    zone.setSwitchParam (100 + zoneswitch::key, 7);
    zone.setControllerParam (zonecontroller::destination, 7);
    EXPECT_TRUE (zone.getBlock() == block);
    // Switch 2 takes the value in its own bytes, and switch 1 just before it still reads 0.
    zone.setSwitchParam (200 + zoneswitch::destination, 9);
    EXPECT_EQ (zone.getSwitchParam (100 + zoneswitch::destination), 0);
    EXPECT_EQ (zone.getSwitchParam (200 + zoneswitch::destination), 9);
    EXPECT_EQ (zone.getSwitchParam (100 + zoneswitch::mode), -1);
    // 4 and 3 are the lengths of the short forms; an index equal to the count gives 0.
    EXPECT_EQ (zone.getEntryLength (zonefield::Base::switchEntry, 1), 4);
    EXPECT_EQ (zone.getEntryLength (zonefield::Base::controllerEntry, 0), 3);
    EXPECT_EQ (zone.getEntryLength (zonefield::Base::switchEntry, 3), 0) << "no such entry";
}

TEST (subObjZoneTest, TempoWordDecodesAndIsStored)
{
    struct Case
    {
        int word, tempo, clock, fraction;
    };
    // Tempo is word / 100 but not less than 19, the clock is 1 for the words below 2000, and the
    // fraction is word % 100. So 1999 gives 19, 1 and 99, while 1500 would give a tempo of 15 and
    // is raised to 19.
    for (const auto& c : { Case{ 12000, 120, 0, 0 }, Case{ 1500, 19, 1, 0 }, Case{ 1999, 19, 1, 99 },
                           Case{ 2000, 20, 0, 0 }, Case{ 13025, 130, 0, 25 } })
    {
        ZoneDescription desc;
        desc.tempoWord = c.word;
        subObjZone zone;
        zone.load (buildZone (desc).bytes, true);
        EXPECT_EQ (zone.getTempoParam (100), c.tempo) << c.word;
        EXPECT_EQ (zone.getTempoParam (101), c.clock) << c.word;
        EXPECT_EQ (zone.getTempoParam (102), c.fraction) << c.word;
        EXPECT_EQ (zone.getTempoParam (103), 0);
        EXPECT_EQ (zone.getArpParam (17), c.word);
        EXPECT_EQ (zone.getArpParam (18), c.fraction);
    }

    ZoneDescription desc;
    desc.tempoWord = 12050;
    subObjZone zone;
    zone.load (buildZone (desc).bytes, true);
    const int a = zone.getArpBase();
    // A new tempo keeps the fraction: 130 * 100 + 50 = 13050, stored high byte first.
    zone.setTempoParam (100, 130);
    EXPECT_EQ (zone.getArpTempoWord(), 13050);
    EXPECT_EQ (byteAt (zone.getBlock(), a + 16), 13050 >> 8);
    EXPECT_EQ (byteAt (zone.getBlock(), a + 17), 13050 & 0xff);
    zone.setTempoParam (102, 25);
    EXPECT_EQ (zone.getArpTempoWord(), 13025);
    // Clock 1 stores the word 0, which loses the tempo; going back to clock 0 sets 12000, not the
    // earlier 13025.
    zone.setTempoParam (101, 1);
    EXPECT_EQ (zone.getArpTempoWord(), 0);
    EXPECT_EQ (zone.getClockSource(), 1);
    zone.setTempoParam (101, 0);
    EXPECT_EQ (zone.getArpTempoWord(), 12000);
    zone.setTempoParam (104, 7);
    EXPECT_EQ (zone.getArpTempoWord(), 12000);
}

TEST (subObjZoneTest, ArpeggiatorAndStepFields)
{
    ZoneDescription desc = manyEntries();
    desc.stepSequence = true;
    desc.stepCounts = { { 4, 4, 4, 4 } };
    auto image = buildZone (desc);
    const int a = image.arpBase;
    poke (image.bytes, a + 21, 0xF0); // Amount, signed
    poke (image.bytes, a + 45, 0xF0); // Shift Pattern, unsigned
    subObjZone zone;
    zone.load (image.bytes, true);
    // The same byte value 0xF0 reads 240 - 256 = -16 with a sign and 240 without.
    EXPECT_EQ (zone.getArpParam (12), -16);
    EXPECT_EQ (zone.getArpParam (15), 240);
    EXPECT_EQ (zone.getArpParam (9), 1);
    EXPECT_EQ (zone.getArpParam (10), 0);
    EXPECT_EQ (zone.getArpParam (22), 0);

    ASSERT_EQ (zone.getArpStepCount(), 4);
    for (int k = 0; k < 4; ++k)
    {
        zone.setArpStepNote (k, 60 + k);
        zone.setArpStepVelocity (k, -k);
        zone.setArpStepDuration (k, 10 + k);
        zone.setArpStepBeat (k, 20 + k);
    }
    // The terms 4, 8 and 12 in the positions below are one, two and three arrays of 4 steps that
    // come before.
    EXPECT_EQ (byteAt (zone.getBlock(), a + 52 + 3), 63);
    EXPECT_EQ (byteAt (zone.getBlock(), a + 4 + 58 + 1), 0xFF);
    EXPECT_EQ (byteAt (zone.getBlock(), a + 8 + 64 + 2), 12);
    EXPECT_EQ (byteAt (zone.getBlock(), a + 12 + 74 + 3), 23);
    EXPECT_EQ (zone.getArpStepVelocity (1), -1);
    // Steps run from 0 to 3. The note of step 4 reads 0, whereas the duration of step -1 reads 4.
    EXPECT_EQ (zone.getArpStepNote (4), 0);
    EXPECT_EQ (zone.getArpStepDuration (-1), 4);

    const auto before = zone.getBlock();
    zone.setArpStepNote (4, 1);
    zone.setArpStepBeat (-1, 1);
    EXPECT_EQ (zone.getBlock(), before);

    // Outside step-sequence mode there are no steps and the count is not written.
    zone.setArpMode (0);
    EXPECT_EQ (zone.getArpStepCount(), 0);
    zone.setArpStepCount (9);
    EXPECT_EQ (byteAt (zone.getBlock(), a + 51), 4);
}

TEST (subObjZoneTest, RiffFields)
{
    subObjZone zone;
    const auto image = buildZone (ZoneDescription{});
    zone.load (image.bytes, true);
    const int r = image.riffPosition;
    // A four-byte field from R + 3 to R + 6; the first and last bytes show that the sign fills it.
    zone.setRiffParam (260, -1);
    EXPECT_EQ (zone.getRiffParam (260), -1);
    EXPECT_EQ (byteAt (zone.getBlock(), r + 3), 0xFF);
    EXPECT_EQ (byteAt (zone.getBlock(), r + 6), 0xFF);
    zone.setRiffParam (272, 5);
    EXPECT_EQ (zone.getRiffParam (274), 5);
    // -300 is 0xFED4 in two bytes, so the high byte at R + 36 is 0xFE.
    zone.setRiffParam (291, -300);
    EXPECT_EQ (zone.getRiffParam (291), -300);
    EXPECT_EQ (byteAt (zone.getBlock(), r + 36), 0xFE);

    // 292 shows the word of 276 as a whole tempo, 9000 / 100 = 90. A word of 10 is too small for
    // that and gives 120.
    zone.setRiffParam (276, 10);
    EXPECT_EQ (zone.getRiffParam (292), 120);
    zone.setRiffParam (276, 9000);
    EXPECT_EQ (zone.getRiffParam (292), 90);
    zone.setRiffParam (292, 50);
    EXPECT_EQ (zone.getRiffParam (276), 9000);
    // The riff tempo itself stores nothing, whatever the value: it is edited through the word.
    const auto beforeTempo = zone.getBlock();
    for (int v : { 0, 19, 50, 300, -1, 0x7FFF })
        zone.setRiffTempo (v);
    EXPECT_EQ (zone.getBlock(), beforeTempo);
    EXPECT_EQ (zone.getRiffTempo(), 90);
    for (int code : { 250, 255, 277, 282, 286 })
        EXPECT_EQ (zone.getRiffParam (code), 0);
}

TEST (subObjZoneTest, ZoneNumberIsByteThree)
{
    subObjZone zone;
    zone.load (buildZone (ZoneDescription{}).bytes, true);
    // 0x10F keeps its low byte, 0x0F. 200 comes back as 200, so the byte is read without a sign.
    zone.setZoneNumber (0x10F);
    EXPECT_EQ (zone.getZoneNumber(), 15);
    zone.setZoneNumber (200);
    EXPECT_EQ (zone.getZoneNumber(), 200);
    EXPECT_EQ (zone.getParamByCommand (43, 3), 200);
}

// The field rows themselves: a row that names a code twice, reaches past its entry or section, or
// has its range upside down would silently hand one field's bytes to another.
TEST (subObjZoneTest, FieldRowsAreUniqueAndStayInsideTheirPart)
{
    using zonefield::Base;
    using zonefield::Group;
    using zonefield::Width;
    const auto bytesOf = [] (Width w) {
        return w == Width::u16 || w == Width::s16 ? 2 : w == Width::s32 ? 4 : 1;
    };
    // The last offset a field may use, counted from its base: the fixed part ends at byte 35, an
    // entry at e + its length, the arpeggiator block of the classic form at A + 68 and the riff
    // block at R + 44 (P = R + 45).
    struct Part
    {
        Base base;
        int lastLong, lastShort;
    };
    const Part parts[] = { { Base::block, 35, 35 },         { Base::controllerEntry, 53, 53 },
                           { Base::switchEntry, 157, 153 }, { Base::arpeggiator, 68, 68 },
                           { Base::riff, 44, 44 },          { Base::programPart, 15, 15 } };
    for (auto group : { Group::page, Group::controller, Group::switchEntry, Group::arpeggiator, Group::riff })
    {
        // A new set for each group, since a code such as 12 may appear in more than one group.
        std::set<int> codes;
        ASSERT_GT (zonefield::rows (group).count, 0);
        // Taken by reference because find must return this very row of the table; the address of a
        // copy would not match.
        for (const auto& f : zonefield::rows (group))
        {
            SCOPED_TRACE (juce::String (f.code) + " " + f.label);
            EXPECT_TRUE (codes.insert (f.code).second) << "code given twice";
            EXPECT_EQ (zonefield::find (group, f.code), &f);
            EXPECT_LE (f.minimum, f.maximum);
            const auto part = std::find_if (std::begin (parts), std::end (parts),
                                            [&f] (const Part& p) { return p.base == f.base; });
            // The result is used as a pointer below, so a base that has no limits listed has to
            // end the test here.
            ASSERT_NE (part, std::end (parts));
            const bool inEntry = f.base == Base::controllerEntry || f.base == Base::switchEntry;
            EXPECT_GE (f.offset, inEntry ? 1 : 0)
                << "the byte at an entry's position belongs to the one before";
            // The last byte of a field counts: two bytes at offset 11 reach 11 + 2 - 1 = 12.
            EXPECT_LE (f.offset + bytesOf (f.width) - 1, part->lastLong);
            if (f.shortOffset != zonefield::sameAsLong)
            {
                EXPECT_GE (f.shortOffset, 1);
                EXPECT_LE (f.shortOffset + bytesOf (f.shortWidth) - 1, part->lastShort);
            }
            else
            {
                EXPECT_LE (f.offset + bytesOf (f.width) - 1, part->lastShort);
            }
        }
    }
    EXPECT_EQ (zonefield::find (Group::page, 6), nullptr);
    EXPECT_EQ (zonefield::groupOfCommand (470), Group::arpeggiator);
    EXPECT_EQ (zonefield::groupOfCommand (4), Group::none);
}
