/*
 * Tests a bank of setup records whose zones have no fixed size, so that a zone's start is found by
 * adding up the lengths of those before it. The records come from a builder that also reports
 * where it put each zone, and the bank's own walk is compared with that. indexZones fills one pair
 * of start and length tables, which is not kept per setup. Indexing can also reorder a list inside
 * the stored record, which is why several tests compare raw bytes before and after.
 */
#include "objects/ObjSetupBankClass.h"

#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "support/BankBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>

using testutil::BankBuilder;
using testutil::buildSetup;
using testutil::defaultZones;
using testutil::SetupImage;
using testutil::ZoneDescription;

namespace
{
// Reads unsigned, so a stored 200 is 200 and not -56. There is no bounds check: the position must
// lie inside the block.
int byteAt (const juce::MemoryBlock& block, int position)
{
    return static_cast<const juce::uint8*> (block.getData())[position];
}

// Keeps the low 8 bits of the value and, like byteAt, relies on the caller for a valid position.
void poke (juce::MemoryBlock& block, int position, int value)
{
    static_cast<juce::uint8*> (block.getData())[position] = (juce::uint8) value;
}

// Loads the given records as setups 1..n, followed by an empty frame.
void loadBank (ObjSetupBankClass& setups, const std::vector<juce::MemoryBlock>& records)
{
    BankBuilder builder (ObjSetupBankClass::typeCode);
    int number = 1;
    for (const auto& r : records)
        builder.frame (number++, r);
    // The number is now one past the last record; it is also the upper end of the range passed to
    // load.
    builder.frame (number, {});
    setups.bank.load (ObjSetupBankClass::typeCode, builder.build(), 1, number, true);
}

// Zones 1 to 4 each vary another part of the zone, so a length worked out wrongly for one of them
// would shift the starts of those after it.
std::vector<ZoneDescription> mixedZones()
{
    auto zones = defaultZones (5);
    zones[1].controllerModes = { 0xFF, 0xFF, 0, 0, 0, 0xFF };
    zones[2].stepSequence = true;
    zones[2].switchModes.assign (10, 0);
    zones[3].typedTypes = { { 3, 3, 3, 3, 2, 2, 1, 9 } };
    zones[4].chunkFlags = { { 1, 1, 0, 0 } };
    zones[4].chunkLengths = { { 40, 3, 0, 0 } };
    return zones;
}
} // namespace

TEST (ObjSetupBankClassTest, ZonesChainEachStartingWhereThePreviousEnds)
{
    const auto longSetup = buildSetup ("Piano - Ballad", mixedZones());
    const auto shortSetup = buildSetup ("Short", defaultZones (3, false), false);
    ObjSetupBankClass setups;
    loadBank (setups, { longSetup.record, shortSetup.record });

    // Zones begin at 462 in the long layout and at 369 in the short one. Both setups sit in one
    // bank, so the layout has to be chosen for each setup.
    for (auto [index, image, isLong] : { std::tuple<int, const SetupImage*, bool>{ 1, &longSetup, true },
                                         std::tuple<int, const SetupImage*, bool>{ 2, &shortSetup, false } })
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (setups.isLongLayout (index), isLong);
        const auto count = (int) image->zoneStarts.size();
        EXPECT_EQ (setups.getZoneCount (index), count);
        EXPECT_EQ (setups.indexZones (index), count);
        int expectedStart = isLong ? 462 : 369;
        for (int zone = 0; zone < count; ++zone)
        {
            EXPECT_EQ (setups.getZoneStart (index, zone), expectedStart);
            EXPECT_EQ (setups.getZoneLength (index, zone), image->zoneLengths[(size_t) zone]);
            juce::MemoryBlock block;
            setups.extractZoneBlock (index, zone, block);
            EXPECT_EQ (block, image->zones[(size_t) zone].bytes);
            EXPECT_EQ (byteAt (block, 0), 3);
            EXPECT_EQ (byteAt (block, 1), 27);
            EXPECT_EQ (byteAt (block, 3), zone + 1);
            // Carries on with the bank's own length, so the next start is checked against the sum
            // of the lengths before it.
            expectedStart += setups.getZoneLength (index, zone);
        }
        // Only the trailing bytes follow the last zone.
        EXPECT_EQ (setups.bank.getSize (index) - expectedStart, 64);
    }
}

// The header is 27 bytes from 23 in both layouts. The common block is bytes 68 to 461 in the long
// layout and 50 to 368 in the short one, so it ends where zone 0 begins.
TEST (ObjSetupBankClassTest, HeaderAndCommonBlocksFollowTheLayout)
{
    auto longSetup = buildSetup ("Long", defaultZones (2));
    auto shortSetup = buildSetup ("Short", defaultZones (1, false), false);
    // The fill follows the position, and the short record is shifted by one against the long one,
    // so a block from a slightly wrong offset, or from the other record at the same offset, cannot
    // match. Bytes 20 to 24 keep what the builder wrote.
    for (int k = 0; k < 462; ++k)
        if (k < 20 || k > 24)
        {
            poke (longSetup.record, k, k & 0x7f);
            if (k < 369)
                poke (shortSetup.record, k, (k + 1) & 0x7f);
        }
    // The fill has overwritten the zone counts with 67 and 50, so they are set again to the number
    // of zones built.
    poke (longSetup.record, 67, 2);
    poke (shortSetup.record, 49, 1);
    ObjSetupBankClass setups;
    loadBank (setups, { longSetup.record, shortSetup.record, {} });

    juce::MemoryBlock out;
    setups.extractHeaderBlock (1, out);
    EXPECT_EQ (out, copyBlockRange (longSetup.record, 23, 27));
    setups.extractCommonBlock (1, out);
    EXPECT_EQ (out, copyBlockRange (longSetup.record, 68, 394));
    setups.extractHeaderBlock (2, out);
    EXPECT_EQ (out, copyBlockRange (shortSetup.record, 23, 27));
    setups.extractCommonBlock (2, out);
    EXPECT_EQ (out, copyBlockRange (shortSetup.record, 50, 319));
    EXPECT_EQ (setups.getZoneStart (2, 0), 369);
    EXPECT_EQ (setups.getZoneCount (2), 1);

    EXPECT_EQ (setups.getSetupByte53 (1), 53);
    setups.setSetupByte53 (1, 200);
    EXPECT_EQ (setups.getSetupByte53 (1), 200);
    // The same byte through the signed getter: 200 - 256 = -56.
    EXPECT_EQ (setups.getSetupByte (1, 53), -56);

    // An empty slot and a number without a frame give empty blocks and no zones.
    for (int index : { 3, 4, 9000, 0, -5 })
    {
        // The block still holds data from an earlier call, so a size of 0 shows that it was
        // emptied.
        setups.extractHeaderBlock (index, out);
        EXPECT_EQ (out.getSize(), 0u);
        setups.extractCommonBlock (index, out);
        EXPECT_EQ (out.getSize(), 0u);
        setups.extractZoneBlock (index, 0, out);
        EXPECT_EQ (out.getSize(), 0u);
        EXPECT_EQ (setups.getSetupName (index), "");
        EXPECT_EQ (setups.getSetupByte (index, 24), 0);
    }
    EXPECT_EQ (setups.getOffset (0), -1) << "setup 0 is absent, not present at offset 0";
    EXPECT_EQ (setups.getOffset (-5), -1);
    EXPECT_EQ (setups.getOffset (4), -1);
    EXPECT_GT (setups.getOffset (1), 0);
}

TEST (ObjSetupBankClassTest, AbsentSetupLeavesTheZoneTablesAlone)
{
    const auto setup = buildSetup ("Two", defaultZones (2));
    ObjSetupBankClass setups;
    loadBank (setups, { setup.record });
    EXPECT_EQ (setups.indexZones (1), 2);
    const auto starts = setups.zoneStarts;
    // The tables keep the entries of setup 1, so a caller can learn that a setup is absent just
    // from the returned 0.
    EXPECT_EQ (setups.indexZones (3), 0);
    EXPECT_EQ (setups.indexZones (-1), 0);
    EXPECT_EQ (setups.zoneStarts, starts);
    EXPECT_EQ (setups.zoneStarts.size(), 16);
}

// The 20 name bytes are read in two ways. getSetupName leaves out the zero and the byte 200 and
// goes on, which gives 3 + 15 = 18 characters; getSetupNameText stops at the zero.
TEST (ObjSetupBankClassTest, Names)
{
    auto plain = buildSetup ("Piano - Ballad", defaultZones (1));
    auto odd = buildSetup ("AB", defaultZones (1));
    poke (odd.record, 2, 0);
    poke (odd.record, 3, 200);
    poke (odd.record, 4, 'C');
    ObjSetupBankClass setups;
    loadBank (setups, { plain.record, odd.record });
    EXPECT_EQ (setups.getSetupName (1), "Piano - Ballad      ");
    EXPECT_EQ (setups.getSetupName (2), "ABC" + juce::String::repeatedString (" ", 15));
    EXPECT_EQ (setups.getSetupNameText (1), "Piano - Ballad      ");
    EXPECT_EQ (setups.getSetupNameText (2), "AB");

    // A short name is padded with blanks to 20, so nothing of the longer old name is left.
    setups.setSetupName (1, testutil::text ("Piano"));
    EXPECT_EQ (setups.getSetupName (1), "Piano" + juce::String::repeatedString (" ", 15));
    auto withZero = testutil::text ("Organ - Full Drawbar");
    // Position 8 is the F. Writing turns the zero into a blank, so the name keeps its length,
    // whereas reading would have dropped it.
    poke (withZero, 8, 0);
    setups.setSetupName (1, withZero);
    EXPECT_EQ (setups.getSetupName (1), "Organ -  ull Drawbar");
    setups.setSetupName (1, testutil::text ("A name that is far too long"));
    EXPECT_EQ (setups.getSetupName (1), "A name that is far t");
    // The name that was too long has not run into the bytes behind the first 20.
    EXPECT_EQ (setups.getZoneCount (1), 1);
}

TEST (ObjSetupBankClassTest, ReceivedWholeSetupIsAnnouncedOnlyWhenAsked)
{
    ObjSetupBankClass setups;
    struct Listener : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    } listener;
    setups.addChangeListener (&listener);

    // Without the flag the bytes are stored, but the change code and the index keep their value 0,
    // so the 7 is not recorded.
    setups.setCurrentObject (testutil::bytes ({ 1, 2, 3 }), 7, false);
    EXPECT_EQ (setups.currentObject, testutil::bytes ({ 1, 2, 3 }));
    EXPECT_EQ (setups.currentChangeCode, 0);
    EXPECT_EQ (setups.currentIndex, 0);
    // Pending messages have to run first, or a late callback would go unnoticed by the check for 0
    // calls.
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (listener.calls, 0);

    setups.setCurrentObject (testutil::bytes ({ 4 }), 12, true);
    EXPECT_EQ (setups.currentChangeCode, 200);
    EXPECT_EQ (setups.currentIndex, 12);
    EXPECT_TRUE (testutil::pumpUntil ([&] { return listener.calls == 1; }));
    // The listener is destroyed before the bank, so it has to be unregistered here.
    setups.removeChangeListener (&listener);
}

// Putting a list in order moves its marked first entry to the end: 20, 21, 22 becomes 21, 22, 20.
// The new first entry 21 is marked too, so a second pass would give 22, 20, 21; the bank must
// therefore do this once for a stored state.
TEST (ObjSetupBankClassTest, FinalListReorderHappensOncePerStoredState)
{
    auto zones = defaultZones (3);
    // Zone 0: two marked entries; rotating 12 bytes would reach into zone 1.
    zones[0].finalList = { { { 0, 1, 10, 0 } }, { { 0, 1, 11, 0 } } };
    // Zone 1: three entries, the first two marked, so each rotation would bring another marked one.
    zones[1].finalList = { { { 0, 1, 20, 0 } }, { { 0, 1, 21, 0 } }, { { 0, 0, 22, 0 } } };
    const auto setup = buildSetup ("Lists", zones);
    ObjSetupBankClass setups;
    loadBank (setups, { setup.record });

    // Where zone 1's list lies in the record. The ids checked below are 4 bytes apart, one per
    // entry.
    const int l1 = setup.zoneStarts[1] + setup.zones[1].finalList;
    const auto recordNow = [&] { return setups.bank.getObject (1); };

    for (int round = 0; round < 3; ++round)
    {
        for (int zone = 0; zone < 3; ++zone)
        {
            juce::MemoryBlock block;
            setups.extractZoneBlock (1, zone, block);
        }
        const auto r = recordNow();
        EXPECT_EQ (byteAt (r, l1 + 4), 21) << round;
        EXPECT_EQ (byteAt (r, l1 + 8), 22) << round;
        EXPECT_EQ (byteAt (r, l1 + 12), 20) << round;
        // Zone 0 and zone 2 are untouched.
        EXPECT_EQ (copyBlockRange (r, 0, l1), copyBlockRange (setup.record, 0, l1));
        EXPECT_EQ (copyBlockRange (r, setup.zoneStarts[2], 5000),
                   copyBlockRange (setup.record, setup.zoneStarts[2], 5000));
    }

    // Storing the setup again is a new state: it is put in order once more.
    loadBank (setups, { setup.record });
    // The first call rotates the newly stored list, and the second has to leave it as it is.
    setups.indexZones (1);
    setups.indexZones (1);
    EXPECT_EQ (byteAt (recordNow(), l1 + 4), 21);
}

TEST (ObjSetupBankClassTest, DamagedRecordsStayInsideTheirOwnRecord)
{
    // Setup 1 claims 3 zones but holds one, whose two-entry list is marked and ends the record.
    auto zones = defaultZones (1);
    zones[0].finalList = { { { 0, 1, 10, 0 } }, { { 0, 1, 11, 0 } } };
    auto damaged = buildSetup ("Damaged", zones, true, 0);
    // No bytes follow the list, so zones 1 and 2 have no data. Moving 12 bytes in this list of two
    // 4-byte entries would run into the next setup's record.
    poke (damaged.record, 67, 3);
    const auto neighbourA = buildSetup ("A", defaultZones (4));
    auto otherZones = defaultZones (2);
    otherZones[1].controllerModes.assign (20, 0);
    const auto neighbourB = buildSetup ("B", otherZones);

    ObjSetupBankClass setups;
    loadBank (setups, { damaged.record, neighbourA.record });
    const auto before = setups.bank.allData;
    // The claimed count is returned, although two of the three zones are not in the record.
    EXPECT_EQ (setups.indexZones (1), 3);
    const auto starts = setups.zoneStarts;
    const auto lengths = setups.zoneLengths;
    EXPECT_EQ (setups.bank.allData, before);

    // Now with another neighbour: if starts or lengths were computed from bytes past the end of
    // setup 1, they would change with it.
    loadBank (setups, { damaged.record, neighbourB.record });
    setups.indexZones (1);
    EXPECT_EQ (setups.zoneStarts, starts);
    EXPECT_EQ (setups.zoneLengths, lengths);
    juce::MemoryBlock block;
    setups.extractZoneBlock (1, 2, block);
    EXPECT_EQ (block.getSize(), 0u);
}

TEST (ObjSetupBankClassTest, ZoneCountAndEntryCountsAreBounded)
{
    auto setup = buildSetup ("Big", defaultZones (2));
    poke (setup.record, 67, 100);
    // Zone 1's controller count becomes 0x7FFFFFFF.
    const int countAt = setup.zoneStarts[1] + 40;
    poke (setup.record, countAt, 0x7F);
    for (int k = 1; k < 4; ++k)
        poke (setup.record, countAt + k, 0xFF);
    ObjSetupBankClass setups;
    loadBank (setups, { setup.record });

    // Stepping through 0x7FFFFFFF entries for each call would take far longer than a second, so
    // the limit shows that the walk is bounded.
    const auto t0 = std::chrono::steady_clock::now();
    // The claimed 100 is cut to 16, the size of the zone tables.
    EXPECT_EQ (setups.getZoneCount (1), 16);
    EXPECT_EQ (setups.indexZones (1), 16);
    juce::MemoryBlock block;
    // Goes on to 19, to ask for zones beyond the table entries as well.
    for (int zone = 0; zone < 20; ++zone)
        setups.extractZoneBlock (1, zone, block);
    EXPECT_LT (std::chrono::steady_clock::now() - t0, std::chrono::seconds (1));
    EXPECT_EQ (setups.zoneStarts.size(), 16);
    // The start of zone 1 depends on zone 0 alone, so the bad count inside zone 1 does not move
    // it.
    EXPECT_EQ (setups.getZoneStart (1, 1), setup.zoneStarts[1]);

    // A zone count byte above 127 reads as negative: no zones.
    poke (setup.record, 67, 200);
    loadBank (setups, { setup.record });
    EXPECT_EQ (setups.getZoneCount (1), 0);
    EXPECT_EQ (setups.indexZones (1), 0);
}

TEST (ObjSetupBankClassTest, LoadIntoMultiCopiesTheWholeRecord)
{
    const auto setup = buildSetup ("Into multi", mixedZones());
    ObjSetupBankClass setups;
    loadBank (setups, { setup.record, {} });
    ObjMultiClass multi;
    setups.loadIntoMulti (1, &multi);
    EXPECT_EQ (multi.record, setup.record);
    EXPECT_EQ (multi.getZoneCount(), 5);
    juce::MemoryBlock block;
    // The place of the last zone depends on the four lengths before it, so a match shows that the
    // multi finds zones as the bank does.
    multi.getZoneBlock (4, block);
    EXPECT_EQ (block, setup.zones[4].bytes);

    // Setup 2 is empty, and loading it has to clear the copy of setup 1 from the multi.
    setups.loadIntoMulti (2, &multi);
    EXPECT_EQ (multi.record.getSize(), 0u);
    EXPECT_EQ (multi.getZoneCount(), 0);
    // A null target is accepted; the call just has to return.
    setups.loadIntoMulti (1, nullptr);
}
