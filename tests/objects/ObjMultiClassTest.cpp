/*
 * Builds setup records with testutil::buildSetup, loads them into an ObjMultiClass and compares
 * its zone blocks, common part, commands and queued change codes with the bytes and positions the
 * builder reports. A record is one common part of 462 bytes followed by zone blocks, and the same
 * value can be seen through the record, a zone object or a numbered command, so tests write by one
 * route and read by another. Refused input is checked by comparing bytes before and after the
 * call. Each test makes its own object, so their order does not matter.
 */
#include "objects/ObjMultiClass.h"

#include "objects/BlockAccess.h"
#include "support/SetupRecordBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using testutil::buildSetup;
using testutil::defaultZones;
using testutil::SetupImage;
using testutil::ZoneDescription;

namespace
{
// Goes through uint8 so that bytes above 127 come back as 128 to 255 instead of negative. The
// position is not checked and must lie inside the block.
int byteAt (const juce::MemoryBlock& block, int position)
{
    return static_cast<const juce::uint8*> (block.getData())[position];
}

void poke (juce::MemoryBlock& block, int position, int value)
{
    // The cast keeps the low eight bits of the value. The block must already be large enough,
    // since nothing grows it here.
    static_cast<juce::uint8*> (block.getData())[position] = (juce::uint8) value;
}

// Zones that differ from each other, so a moved zone can be recognised by its block.
std::vector<ZoneDescription> distinctZones (int n)
{
    auto zones = defaultZones (n);
    for (int k = 0; k < n; ++k)
    {
        // The number of controller modes runs 1, 2, 3, 4 and then starts again, so zones 0 and 4
        // both have one. The tempo word tells those apart: 6000 against 6400.
        zones[(size_t) k].controllerModes.assign ((size_t) (k % 4) + 1, 0);
        zones[(size_t) k].tempoWord = 6000 + 100 * k;
    }
    return zones;
}

juce::MemoryBlock zoneBlock (const ObjMultiClass& multi, int zone)
{
    juce::MemoryBlock out;
    multi.getZoneBlock (zone, out);
    return out;
}

// Takes the block by value, so the builder's original stays as it was. Byte 3 is the one byte
// expected to change when a zone moves or is copied: it takes the new zone index.
juce::MemoryBlock withChannel (juce::MemoryBlock block, int channel)
{
    poke (block, 3, channel);
    return block;
}

// JUCE delivers change messages asynchronously and may merge several into one, so a test has to
// pump the message loop and can only expect at least one call.
struct CountingListener : juce::ChangeListener
{
    int calls = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
};
} // namespace

TEST (ObjMultiClassTest, LoadSplitsTheRecordIntoCommonPartAndZones)
{
    const auto setup = buildSetup ("Loaded", distinctZones (5));
    ObjMultiClass multi;
    multi.loadRecord (setup.record);
    EXPECT_EQ (multi.getZoneCount(), 5);
    // The name keeps its full width of 20 characters: 6 letters and 14 spaces.
    EXPECT_EQ (multi.getCommon().getName(), "Loaded" + juce::String::repeatedString (" ", 14));
    EXPECT_EQ (multi.getName(), multi.getCommon().getName());
    EXPECT_EQ (multi.getCommon().getCommonPart(), copyBlockRange (setup.record, 0, 462));
    EXPECT_EQ (multi.indexZones(), 5);
    for (int zone = 0; zone < 5; ++zone)
    {
        SCOPED_TRACE (zone);
        EXPECT_EQ (multi.getZoneBlockStart (zone), setup.zoneStarts[(size_t) zone]);
        EXPECT_EQ (multi.getZoneBlockLength (zone), setup.zoneLengths[(size_t) zone]);
        EXPECT_EQ (zoneBlock (multi, zone), setup.zones[(size_t) zone].bytes);
        EXPECT_TRUE (multi.getZone (zone)->isParsed());
    }
    juce::MemoryBlock common;
    multi.extractCommonBlock (common);
    EXPECT_EQ (common, copyBlockRange (setup.record, 0, 462));
    // Zone objects can be asked for by index 0 to 15; the indexes on either side give a null
    // pointer.
    EXPECT_EQ (multi.getZone (16), nullptr);
    EXPECT_EQ (multi.getZone (-1), nullptr);
}

TEST (ObjMultiClassTest, ShortAndEmptyRecords)
{
    ObjMultiClass multi;
    const auto setup = buildSetup ("First", distinctZones (4));
    multi.loadRecord (setup.record);
    multi.indexZones();
    const auto starts = multi.zoneStarts;

    // A record under 1000 bytes is not walked: no zones, tables as they were.
    juce::MemoryBlock small (999, true);
    // Byte 67 is the zone count. A count of 3 names zones 0, 1 and 2, which leaves zone 3 outside
    // and lets the test see that its earlier block survives.
    poke (small, 67, 3);
    multi.loadRecord (small);
    EXPECT_EQ (multi.indexZones(), 0);
    EXPECT_EQ (multi.zoneStarts, starts);
    // The zones it names take what the old ranges find in it (nothing); zone 3 keeps its block.
    EXPECT_EQ (zoneBlock (multi, 0).getSize(), 0u);
    EXPECT_EQ (zoneBlock (multi, 3), setup.zones[3].bytes);

    // A record shorter than the common part gives a common part of the bytes it has.
    multi.loadRecord (juce::MemoryBlock (100, true));
    // The common part is cut to the smaller of 462 and the record size, here 100. The zone count
    // is then 0 because byte 67 lies within those zero bytes.
    EXPECT_EQ (multi.getCommon().getCommonPart().getSize(), 100u);
    EXPECT_EQ (multi.getZoneCount(), 0);

    // An empty record loads no zone: zone objects keep their blocks.
    multi.loadRecord ({});
    EXPECT_EQ (multi.getZoneCount(), 0);
    EXPECT_EQ (zoneBlock (multi, 3), setup.zones[3].bytes);
}

// Deleting shifts the later blocks down one slot each and writes the new index into their channel
// byte. With five zones and zone 1 deleted, old zones 2, 3 and 4 become 1, 2 and 3, and zone 0 is
// untouched.
TEST (ObjMultiClassTest, DeleteZoneMovesTheLaterZonesDown)
{
    const auto setup = buildSetup ("Five", distinctZones (5));
    ObjMultiClass multi;
    multi.loadRecord (setup.record);

    // Refused for zones not in the setup.
    for (int zone : { 5, 15, 16, -1 })
    {
        // Index 5 is the first one past the five zones, 15 is a valid slot that the setup does not
        // use, and 16 and -1 are no slots at all. The count must not drop for any of them.
        multi.deleteZone (zone);
        EXPECT_EQ (multi.getZoneCount(), 5);
    }

    multi.deleteZone (1);
    EXPECT_EQ (multi.getZoneCount(), 4);
    EXPECT_EQ (zoneBlock (multi, 0), setup.zones[0].bytes);
    EXPECT_EQ (zoneBlock (multi, 1), withChannel (setup.zones[2].bytes, 1));
    EXPECT_EQ (zoneBlock (multi, 2), withChannel (setup.zones[3].bytes, 2));
    EXPECT_EQ (zoneBlock (multi, 3), withChannel (setup.zones[4].bytes, 3));
    // The moved zones are walked: their fields read from the right places.
    EXPECT_EQ (multi.getParamByCommand (470, 1, 17), 6200);
    // Slot 4 is now past the count but still holds its old block, channel byte included. Code that
    // walks the zones must therefore go by the count and not by whether a slot has data.
    EXPECT_EQ (zoneBlock (multi, 4), setup.zones[4].bytes);

    // Four zones is the least a setup keeps.
    multi.deleteZone (0);
    EXPECT_EQ (multi.getZoneCount(), 4);
    EXPECT_EQ (zoneBlock (multi, 0), setup.zones[0].bytes);
}

TEST (ObjMultiClassTest, AddZoneCopyAppendsUpToSixteenZones)
{
    const auto setup = buildSetup ("Fifteen", distinctZones (15));
    ObjMultiClass multi;
    multi.loadRecord (setup.record);
    // The zone to copy must be in the setup: 15 is the first index past the fifteen zones, so it
    // is refused although the slot exists.
    for (int zone : { 15, 20, -1 })
    {
        multi.addZoneCopy (zone);
        EXPECT_EQ (multi.getZoneCount(), 15);
    }

    // The copy goes into the first free slot, 15, and differs from its source only in the channel
    // byte. Its tempo word, 6000 + 100 * 2 = 6200, shows that the new zone can be read by command
    // at once.
    multi.addZoneCopy (2);
    EXPECT_EQ (multi.getZoneCount(), 16);
    EXPECT_EQ (zoneBlock (multi, 15), withChannel (setup.zones[2].bytes, 15));
    EXPECT_EQ (multi.getParamByCommand (470, 15, 17), 6200);

    // All sixteen slots are taken, so the request changes nothing: slot 15 still holds the copy of
    // zone 2, not one of zone 0.
    multi.addZoneCopy (0);
    EXPECT_EQ (multi.getZoneCount(), 16);
    EXPECT_EQ (zoneBlock (multi, 15), withChannel (setup.zones[2].bytes, 15));
}

TEST (ObjMultiClassTest, CommonCommandsRoundTrip)
{
    ObjMultiClass multi;
    multi.loadRecord (buildSetup ("Commands", distinctZones (4)).record);
    // One command address and the common parameter number that must read the same value, so that
    // the command table is checked against getCommonParam.
    struct Case
    {
        int command, zone, index, param;
    };
    // The parameter is formed in different ways. Command 19 adds the index to 3100, so index 3
    // gives 3103; command 50 adds the zone to 4600, so zone 7 gives 4607 whatever the index;
    // command 15 takes the index as the parameter itself; command 27 leads to 3167 with both at 0.
    const Case cases[] = { { 19, 0, 3, 3103 },    { 17, 0, 3, 3303 },    { 23, 2, 15, 3415 },
                           { 25, 9, 0, 3200 },    { 50, 7, 99, 4607 },   { 15, 0, 3305, 3305 },
                           { 21, 0, 4601, 4601 }, { 46, 0, 3174, 3174 }, { 27, 0, 0, 3167 },
                           { 272, 0, 0, 3162 },   { 271, 0, 0, 3174 },   { 29, 0, 0, 3171 },
                           { 31, 0, 0, 3169 },    { 312, 0, 0, 3164 },   { 311, 0, 0, 3175 },
                           { 33, 0, 0, 3173 } };
    int value = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        // Every case writes a new value, 2 to 17. Commands 46 and 271 share parameter 3174, so
        // with one constant value the second could pass on what the first had left there.
        ++value;
        multi.setParamByCommand (c.command, c.zone, c.index, value);
        EXPECT_EQ (multi.getParamByCommand (c.command, c.zone, c.index), value);
        EXPECT_EQ (multi.getCommon().getCommonParam (c.param), value);
    }
    // Written with zone 0 and read with zone 5: this command addresses the setup as a whole and
    // ignores the zone.
    multi.setParamByCommand (3, 0, 54, 17);
    EXPECT_EQ (multi.getParamByCommand (3, 5, 54), 17);

    // Channels outside 0..15 and zones outside 0..15 address nothing.
    const auto before = multi.getCommon().getCommonPart();
    for (auto [command, zone, index] : { std::tuple<int, int, int>{ 19, 0, 62 },
                                         { 17, 0, 16 },
                                         { 19, 0, -1 },
                                         { 50, 16, 0 },
                                         { 50, -1, 0 },
                                         { 13, 0, 3 },
                                         { 999, 0, 0 } })
    {
        multi.setParamByCommand (command, zone, index, 1);
        // Command 13 can be read, giving a channel's FX allocation, so a result of 0 is not
        // required of it. Only its write must have no effect, which the comparison after the loop
        // covers.
        if (command != 13)
        {
            EXPECT_EQ (multi.getParamByCommand (command, zone, index), 0) << command << " " << index;
        }
    }
    EXPECT_EQ (multi.getCommon().getCommonPart(), before);
}

TEST (ObjMultiClassTest, FxAllocationIsWrittenAsFlagAndStepAndLeftAloneWhereItReadsAlready)
{
    // Common part bytes of channel 6's allocation, which reads 0 while the flag is 0, else flag + step.
    constexpr int channel = 5, flagByte = 70 + channel, stepByte = 86 + channel;
    // Each row gives the two bytes before, the value to set, and the two bytes after. Value 2 on a
    // cleared channel gives flag 1 and step 1, which reads 1 + 1 = 2. Where the bytes already read
    // as the wanted value, such as flag 2 with step 0, they must keep their form.
    const struct
    {
        const char* what;
        int channel, flagBefore, stepBefore, value, flagAfter, stepAfter;
    } cases[] = {
        { "N to (Y): the flag alone", channel, 0, 0, 1, 1, 0 },
        { "N to Y: the flag with one step", channel, 0, 0, 2, 1, 1 },
        { "(Y) to Y", channel, 1, 0, 2, 1, 1 },
        { "Y to (Y)", channel, 1, 1, 1, 1, 0 },
        { "Y to N: the flag cleared, the step left", channel, 1, 1, 0, 0, 1 },
        { "a Y of flag 2 read as Y already", channel, 2, 0, 2, 2, 0 },
        { "an N with a step read as N already", channel, 0, 1, 0, 0, 1 },
        { "no channel 17", 16, 0, 0, 2, 0, 0 },
    };
    // One object serves all rows; loading a fresh record in each round clears what the row before
    // had set.
    ObjMultiClass buffer;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto record = buildSetup ("Pages", defaultZones (16)).record;
        record[flagByte] = (char) c.flagBefore;
        record[stepByte] = (char) c.stepBefore;
        buffer.loadRecord (record);
        // The expectation is the whole common part with two bytes replaced, so a write to any
        // other byte fails too. This matters for channel 16: its flag would fall on byte 70 + 16 =
        // 86, which is the step byte of channel 0.
        auto expected = buffer.getCommon().getCommonPart();
        expected[flagByte] = (char) c.flagAfter;
        expected[stepByte] = (char) c.stepAfter;

        buffer.getCommon().setAllocation (c.channel, c.value);
        EXPECT_TRUE (buffer.getCommon().getCommonPart() == expected);
        if (c.channel == channel)
            EXPECT_EQ (buffer.getParamByCommand (13, 0, channel), c.value);
    }
}

TEST (ObjMultiClassTest, ZoneCommandsReachTheAddressedZone)
{
    ObjMultiClass multi;
    multi.loadRecord (buildSetup ("Zones", distinctZones (6)).record);

    // The tempo is read from zone 0 whatever the zone, and written to the given zone.
    EXPECT_EQ (multi.getParamByCommand (4, 5, 100), 60);
    // Zone 5 stores 140 for itself while the command goes on reading 60 from zone 0, whose tempo
    // word is 6000. Only the later write to zone 0 changes what the command reads.
    multi.setParamByCommand (4, 5, 100, 140);
    EXPECT_EQ (multi.getZone (5)->getTempo(), 140);
    EXPECT_EQ (multi.getParamByCommand (4, 5, 100), 60);
    multi.setParamByCommand (4, 0, 100, 90);
    EXPECT_EQ (multi.getParamByCommand (4, 5, 100), 90);

    // Some values have one command for writing and another for reading: 37 pairs with 441 here,
    // and 41 with 39 below. Index 5 is the exit value of controller 0, and the negative number
    // shows that the sign survives.
    multi.setParamByCommand (37, 3, 5, -7);
    EXPECT_EQ (multi.getParamByCommand (441, 3, 5), -7);
    EXPECT_EQ (multi.getZone (3)->getCtlExit (0), -7);
    // The neighbouring zone still reads 0, so the write went to the addressed zone alone.
    EXPECT_EQ (multi.getParamByCommand (37, 2, 5), 0);
    multi.setParamByCommand (41, 1, 210, 64);
    EXPECT_EQ (multi.getParamByCommand (39, 1, 210), 64);
    multi.setParamByCommand (43, 4, 21, -12);
    EXPECT_EQ (multi.getParamByCommand (43, 4, 21), -12);
    multi.setParamByCommand (35, 2, 265, 60);
    EXPECT_EQ (multi.getParamByCommand (35, 2, 265), 60);

    // Arpeggiator fields are read-only through commands; zones outside 0..15 are refused.
    juce::MemoryBlock before;
    multi.getZoneBlock (2, before);
    // The same command reads the tempo word in other tests, but a write through it must leave the
    // zone's block byte for byte as it was.
    multi.setParamByCommand (470, 2, 1, 9);
    EXPECT_EQ (zoneBlock (multi, 2), before);
    for (int zone : { 16, -1, 1000 })
    {
        multi.setParamByCommand (43, zone, 21, 3);
        multi.setParamByCommand (4, zone, 100, 3);
        EXPECT_EQ (multi.getParamByCommand (43, zone, 21), 0);
        EXPECT_EQ (multi.getParamByCommand (470, zone, 17), 0);
    }
}

TEST (ObjMultiClassTest, FinalListsAreReorderedOnceAtLoad)
{
    auto zones = distinctZones (3);
    zones[0].finalList = { { { 0, 1, 10, 0 } }, { { 0, 1, 11, 0 } } };
    // Zone 2 has three entries, the last with a 0 as its second byte, and is the one that gets
    // reordered. Zone 0 has two entries, both with a 1 there, and keeps its order.
    zones[2].finalList = { { { 0, 1, 20, 0 } }, { { 0, 1, 21, 0 } }, { { 0, 0, 22, 0 } } };
    const auto setup = buildSetup ("Lists", zones);
    ObjMultiClass multi;
    multi.loadRecord (setup.record);

    EXPECT_FALSE (multi.zoneReorderFlags[0]);
    EXPECT_FALSE (multi.zoneReorderFlags[1]);
    EXPECT_TRUE (multi.zoneReorderFlags[2]);

    // Indexing again must not reorder again. The first entry moves to the end, so 20, 21, 22
    // becomes 21, 22, 20; a second move would give 22, 20, 21 and fail in a later round.
    for (int round = 0; round < 3; ++round)
    {
        multi.indexZones();
        // The third byte of each entry identifies it. These bytes lie at 4, 8 and 12 from the list
        // start, as a two-byte head precedes entries of four bytes.
        const int l = setup.zoneStarts[2] + setup.zones[2].finalList;
        EXPECT_EQ (byteAt (multi.record, l + 4), 21);
        EXPECT_EQ (byteAt (multi.record, l + 8), 22);
        EXPECT_EQ (byteAt (multi.record, l + 12), 20);
        // The zone object has its own block, where the list offset counts from the zone start
        // instead of the record start. Both places must show the new order.
        const int zl = setup.zones[2].finalList;
        EXPECT_EQ (byteAt (zoneBlock (multi, 2), zl + 4), 21);
        EXPECT_EQ (byteAt (zoneBlock (multi, 2), zl + 12), 20);
    }
    // Zones 0 and 1 are untouched.
    EXPECT_EQ (copyBlockRange (multi.record, 0, setup.zoneStarts[2]),
               copyBlockRange (setup.record, 0, setup.zoneStarts[2]));
    EXPECT_EQ (zoneBlock (multi, 0), setup.zones[0].bytes);
}

TEST (ObjMultiClassTest, DamagedCountsNeitherCrashNorHang)
{
    auto setup = buildSetup ("Damaged", distinctZones (3));
    // A count of 40 exceeds the sixteen slots and is expected to be cut to 16.
    poke (setup.record, 67, 40);
    // Four bytes at offset 40 of zone 0 become 7F FF FF FF, which is 2147483647 read high byte
    // first. Walking that many entries, or adding their size to an int offset, must not happen.
    const int countAt = setup.zoneStarts[0] + 40;
    poke (setup.record, countAt, 0x7F);
    for (int k = 1; k < 4; ++k)
        poke (setup.record, countAt + k, 0xFF);

    const auto t0 = std::chrono::steady_clock::now();
    ObjMultiClass multi;
    multi.loadRecord (setup.record);
    EXPECT_EQ (multi.getZoneCount(), 16);
    EXPECT_EQ (multi.indexZones(), 16);
    for (int zone = 0; zone < 16; ++zone)
    {
        // The results do not matter, only that the calls return. The indexes are large enough to
        // overflow a 32-bit int once multiplied by an entry size: 999999995 * 4 is already above
        // 2147483647.
        multi.getParamByCommand (37, zone, 999999995);
        multi.setParamByCommand (39, zone, 2000000007, 1);
    }
    // The time covers loading, indexing and all commands, so a loop driven by the damaged count
    // would show up here.
    EXPECT_LT (std::chrono::steady_clock::now() - t0, std::chrono::seconds (1));
}

TEST (ObjMultiClassTest, ReceivedPartsQueueTheirCodes)
{
    ObjMultiClass multi;
    CountingListener listener;
    multi.addChangeListener (&listener);
    multi.loadRecord (buildSetup ("Received", distinctZones (4)).record);
    const auto block = buildSetup ("Other", distinctZones (2)).zones[1].bytes;

    multi.setZoneData (block, 5, true); // count + 1 is accepted
    EXPECT_EQ (zoneBlock (multi, 5), block);
    for (int zone : { 6, 16, -1 })
        multi.setZoneData (block, zone, true);
    // With four zones the highest slot that accepts a block is 5, so 6 is refused even though it
    // is below 16.
    EXPECT_NE (zoneBlock (multi, 6), block);
    // With the last argument false the block is stored but no code is queued, which is why 2 is
    // absent from the list below.
    multi.setZoneData (block, 2, false);
    EXPECT_EQ (zoneBlock (multi, 2), block);

    auto header = juce::MemoryBlock (45, true);
    // Byte 44 of the header carries the zone count, so setting the header raises the count from 4
    // to 6.
    poke (header, 44, 6);
    multi.setCommonHeader (testutil::text ("New name"), header, true);
    EXPECT_EQ (multi.getZoneCount(), 6);
    multi.setCommonBlock (juce::MemoryBlock (394, true), true);
    multi.setReceivedPart51 (testutil::bytes ({ 1, 2 }), true);
    EXPECT_EQ (multi.part51, testutil::bytes ({ 1, 2 }));
    multi.storeControllerTable (juce::MemoryBlock (400, true), 3, true);
    multi.storeControllerTable (juce::MemoryBlock (400, true), 16, true);

    // Codes stand in call order: the zone index 5, then 16 for the header, 17 for the common
    // block, 200 for part 51, and 100 + 3 for controller table 3. Refused calls, including table
    // 16, and the initial load add none.
    EXPECT_EQ (multi.changeCodes, juce::Array<int> ({ 5, 16, 17, 200, 103 }));
    EXPECT_TRUE (testutil::pumpUntil ([&] { return listener.calls >= 1; }));
    // The listener is declared after the object and so is destroyed first; it has to be removed
    // before that, or the object would keep a dangling pointer.
    multi.removeChangeListener (&listener);
}

TEST (ObjMultiClassTest, SwitchVelocityPartFillsRowsAndTheSinglePadByte)
{
    // 19 head bytes, then 46 entries led by their length byte, then the single-pad byte 8 further on.
    const auto part = [] (const std::vector<int>& lengths, int pad)
    {
        std::vector<juce::uint8> bytes (19, 0);
        for (size_t k = 0; k < lengths.size(); ++k)
        {
            const auto start = bytes.size();
            // An entry of length 0 still takes up one byte, the length byte itself.
            bytes.resize (start + (size_t) juce::jmax (1, lengths[k]), 0);
            bytes[start] = (juce::uint8) lengths[k];
            // Data starts at byte 5 of an entry and holds k + b, so each row has its own values:
            // entry 7 carries 12, 13 and so on.
            for (int b = 5; b < lengths[k]; ++b)
                bytes[start + (size_t) b] = (juce::uint8) (k + (size_t) b);
        }
        bytes.resize (bytes.size() + 8, 0);
        bytes.push_back ((juce::uint8) pad);
        bytes.push_back (0x77); // the last byte is not used
        return testutil::bytes (bytes);
    };

    ObjMultiClass multi;
    EXPECT_EQ (multi.velocityTable.getSize(), 0u);
    // A length of 13 is exactly 5 leading bytes plus the 8 that fill a row. The 46 entries take
    // 598 bytes, which puts the pad byte at 19 + 598 + 8 = 625.
    std::vector<int> lengths (46, 13);
    multi.storeControllerTable (part (lengths, 9), 2, false);
    EXPECT_EQ (multi.velocityTable.getSize(), 500u);
    EXPECT_EQ (multi.singlePadBytes.getSize(), 16u);
    // The second argument selects the slot of the pad byte, here 2, while the velocity rows are
    // shared by all slots and overwritten by each call.
    EXPECT_EQ (byteAt (multi.singlePadBytes, 2), 9);
    for (int row : { 0, 7, 45 })
        for (int b = 0; b < 8; ++b)
            EXPECT_EQ (byteAt (multi.velocityTable, 8 * row + b), row + 5 + b) << row;

    // Entries are found by adding up their lengths, so uneven ones must not shift the rows after
    // them. Length 12 has only 7 data bytes and leaves its row zero, clearing the earlier values;
    // length 20 fills its row with the first 8 data bytes.
    lengths[7] = 12;
    lengths[8] = 20;
    multi.storeControllerTable (part (lengths, 4), 15, false);
    for (int b = 0; b < 8; ++b)
    {
        EXPECT_EQ (byteAt (multi.velocityTable, 56 + b), 0);
        EXPECT_EQ (byteAt (multi.velocityTable, 64 + b), 8 + 5 + b);
    }
    EXPECT_EQ (byteAt (multi.singlePadBytes, 15), 4);
    EXPECT_TRUE (multi.changeCodes.isEmpty());

    // A part cut short: reads beyond it give 0, and its last byte is never used.
    auto shortPart = part (lengths, 4);
    // 19 + 3 * 13 + 1 = 59 bytes: three whole entries and the length byte of the fourth. As the
    // last byte is not used, entry 3 has no length and its row, filled by the calls before, must
    // go back to 0.
    shortPart.setSize (19 + 3 * 13 + 1);
    poke (shortPart, (int) shortPart.getSize() - 1, 13);
    multi.storeControllerTable (shortPart, 0, false);
    EXPECT_EQ (byteAt (multi.velocityTable, 3 * 8), 0);
    EXPECT_EQ (byteAt (multi.singlePadBytes, 0), 0);
}

TEST (ObjMultiClassTest, CommonByte53AndLayout)
{
    auto setup = buildSetup ("Byte", distinctZones (4));
    // 0xC8 must read as 200; a signed read would give -56.
    poke (setup.record, 53, 0xC8);
    ObjMultiClass multi;
    multi.loadRecord (setup.record);
    EXPECT_EQ (multi.getCommonByte53(), 200);
    multi.setCommonByte53 (7);
    EXPECT_EQ (multi.getCommonByte53(), 7);
    EXPECT_TRUE (ObjMultiClass::isLongLayout());
    // The short layout keeps its zone count at byte 49 and has a common part of 369 bytes, against
    // 67 and 462 in the long one used by the other tests.
    EXPECT_EQ (ObjMultiClass::zoneCountOffset (false), 49);
    EXPECT_EQ (ObjMultiClass::commonLength (false), 369);
}

// Answers come in the order of their requests; the answer to a request sent before an edit of its
// part holds the value from before the edit and is not stored: the part is queued as outdated, so the
// editor asks again.
TEST (ObjMultiClassTest, AnAnswerIsOutdatedByAnEditOfItsPartAfterItsRequest)
{
    constexpr int zoneTwo = 2, volume = 26;
    // A code for an outdated part is this base plus the part's own code, which is the zone index
    // or changeCommonBlock.
    constexpr int outdated = ObjMultiClass::changeOutdatedBase;
    struct Case
    {
        const char* name;
        std::function<void (ObjMultiClass&)> between; // after the requests, before the answers
        std::vector<bool> stored;                     // answers of zone 2, then the common block
    };
    // An edit outdates only the requests of the part it touches. The tempo command with zone 2
    // counts as an edit of that zone and not of the common block, while loading a setup outdates
    // both.
    const Case cases[] = {
        { "no edit", [] (ObjMultiClass&) {}, { true, true } },
        { "a zone edit", [] (ObjMultiClass& m) { m.keepEdit (43, zoneTwo, volume, 115); }, { false, true } },
        { "an edit of another zone",
          [] (ObjMultiClass& m) { m.keepEdit (43, 1, volume, 115); },
          { true, true } },
        { "the setup's tempo of zone 2",
          [] (ObjMultiClass& m) { m.keepEdit (4, zoneTwo, 100, 90); },
          { false, true } },
        { "a common value", [] (ObjMultiClass& m) { m.keepEdit (17, 0, 3, 40); }, { true, false } },
        { "another setup loaded", [] (ObjMultiClass& m) { m.loadRecord (m.record); }, { false, false } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ObjMultiClass multi;
        multi.noteRequest (zoneTwo);
        multi.noteRequest (ObjMultiClass::changeCommonBlock);
        c.between (multi);
        // Zone 2 now has two open requests, one from before the edit and one from after it. They
        // have to be tracked separately, since only the first may be outdated.
        multi.noteRequest (zoneTwo); // sent after the edit
        // Empties the queue, so that codes queued by the edit itself do not mix with those the
        // answers add.
        multi.takeChangeCodes();
        // Answers are matched to the oldest open request of their part, so this one belongs to the
        // request sent before the edit.
        EXPECT_EQ (multi.takeAnswer (zoneTwo), c.stored[0]);
        EXPECT_EQ (multi.takeAnswer (ObjMultiClass::changeCommonBlock), c.stored[1]);
        EXPECT_TRUE (multi.takeAnswer (zoneTwo)) << "the answer to the request after the edit";
        // With no request left open, an answer is accepted and stored.
        EXPECT_TRUE (multi.takeAnswer (zoneTwo)) << "an answer nobody waits for";
        // Outdated codes are expected in the order in which the answers were taken: zone 2 first,
        // then the common block.
        juce::Array<int> expected;
        if (!c.stored[0])
            expected.add (outdated + zoneTwo);
        if (!c.stored[1])
            expected.add (outdated + ObjMultiClass::changeCommonBlock);
        EXPECT_EQ (multi.takeChangeCodes(), expected);
    }
}
