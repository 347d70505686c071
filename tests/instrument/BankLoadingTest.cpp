/*
 * Takes the object banks through their life on disk: a cache file or the factory bank is read into
 * a WT5Class, objects are stored in it, and getBankData gives the bytes for the next save. A
 * typical test writes a file into the fixture's data folder, then makes a new root or hub and
 * compares its records with those that went in. The file has to be there before loadBank or the
 * hub reads it. BankFraming::buildBank and BankBuilder make the framed bytes, so the expected
 * sizes and cut positions follow from the lengths of the markers.
 */
#include "InstrumentTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/BankFraming.h"
#include "support/BankBuilder.h"

#include <map>
#include <optional>
#include <string>

namespace
{
struct TypeCase
{
    int type;
    const char* file;
    // The highest object number the bank can hold. Slot 0 counts too, so a loaded bank reports
    // maxId + 1 slots.
    int maxId;
};

// The banks that take their factory content when no cache file exists. The first loading test
// checks them one by one, and the hub test counts their slots again after a start.
const TypeCase loadedAtStart[] = {
    { 138, "QJ7_Program Data.dat", 8191 },   { 155, "QJ7_Multi Data.dat", 8191 },
    { 156, "QJ7_FX Chain Data.dat", 8192 },  { 160, "QJ7_Multi Info Data.dat", 8192 },
    { 133, "QJ7_KeyMap_Data.dat", 8192 },    { 103, "QJ7_Pat_Int_Data.dat", 127 },
    { 163, "QJ7_Pat_Shift_Data.dat", 8191 }, { 164, "QJ7_Pat_Vel_Data.dat", 8191 },
    { 168, "QJ7_Arp_Data.dat", 8191 },
};

// A small but whole bank: two records of 300 bytes and an empty frame 3 behind them. It loads as
// complete although its frames stop far below 8191, and the tests use it to see that nothing from
// the factory bank is mixed in.
juce::MemoryBlock twoPrograms()
{
    return testutil::BankBuilder (138)
        .frame (1, testutil::BankBuilder::record ("Grand", 300, 1))
        .frame (2, testutil::BankBuilder::record ("Strings", 300, 2))
        .emptyFrames (3, 3)
        .build();
}
} // namespace

using BankLoading = RootDataFolderTest;

// A record's place in its frame, as the bank is laid out: the frame's start marker (and inner tag)
// before it, the inner tag's close and the end marker after it; the next frame follows at once.
TEST (BankFramingLayout, TheBytesAroundARecordAreNamedOnBothSides)
{
    const struct
    {
        int type;
        int beforeRecord, afterRecord;
        const char* frameEnd; // the last bytes of frame 1
    } cases[] = {
        { 138, 24, 24, "<Prog_Dat*<Prog*Dat*0001" }, // programs: inner tags
        { 112, 14, 14, "<Song*Dat*0001" },           // songs: none
    };
    const auto record = testutil::BankBuilder::record ("Named", 60, 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        const auto& tags = *BankFraming::findTags (c.type);
        EXPECT_EQ (BankFraming::recordStartInFrame (tags), c.beforeRecord);
        EXPECT_EQ (BankFraming::frameTailAfterRecord (tags), c.afterRecord);

        juce::Array<int> starts;
        const auto bank = BankFraming::buildBank (
            c.type, 1, 2, [&record] (int n) { return n == 1 ? record : juce::MemoryBlock(); }, starts, 0);
        // starts[n] is the offset of the first byte of record n, not of its frame. The end of
        // record 1 is therefore its start plus its size, and the tail after it leads to the end of
        // the frame.
        const auto recordEnd = (size_t) starts[1] + record.getSize();
        const auto frameEnd = recordEnd + (size_t) BankFraming::frameTailAfterRecord (tags);
        EXPECT_EQ (juce::String (static_cast<const char*> (bank.getData()) + recordEnd, frameEnd - recordEnd),
                   c.frameEnd);
        // Frame 2 holds no record, yet it has a start offset, which lies behind its own opening
        // marker and tag.
        EXPECT_EQ ((size_t) starts[2], frameEnd + (size_t) BankFraming::recordStartInFrame (tags))
            << "frame 2 begins where frame 1 ends";
    }
}

TEST_F (BankLoading, WithoutCacheFilesEveryBankHoldsItsFactoryBank)
{
    WT5Class root;
    for (const auto& c : loadedAtStart)
    {
        SCOPED_TRACE (c.type);
        root.loadBank (c.type);
        const auto* core = root.getBankCore (c.type);
        ASSERT_NE (core, nullptr);
        const auto factory = WT5Class::getFactoryBankData (c.type);
        // A factory bank that ends at its highest number grows by one empty frame when loaded.
        // That frame is two markers of 14 bytes, 28 in all; for type 156 two inner tags of 10
        // bytes add 20, which makes 48.
        if (c.maxId < 8192)
            EXPECT_EQ (core->allData, factory);
        else // the factory bank ends at the highest number: one empty frame closes it
            EXPECT_EQ (core->allData.getSize(), factory.getSize() + 28 + (c.type == 156 ? 20 : 0));
        EXPECT_EQ (core->getCount(), c.maxId + 1) << "slots 0 to the highest number";
        EXPECT_EQ (WT5Class::getBankFile (c.type), dataFile (c.file));
        // The end of a record is found with the help of the frame after it, so the slot behind the
        // highest number needs an offset as well.
        EXPECT_GT (core->getRawOffset (c.maxId + 1), 0) << "the highest number has its end";
    }

    // Every number up to the highest can take a received object.
    auto& keyMaps = root.keyMapBank.bank;
    // 8192 is the highest key map number, so this store depends on the empty frame that loading
    // put behind it. The name comes back padded, hence trimEnd here and in the other name checks.
    EXPECT_TRUE (keyMaps.replaceObject (8192, testutil::BankBuilder::record ("Last", 40)));
    EXPECT_EQ (keyMaps.getName (8192).trimEnd(), "Last");
}

TEST_F (BankLoading, CacheFileDecidesAndFallsBackOnlyWhenItHoldsNothing)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock file;
        bool expectFactory;
    };
    // The second file holds something close to a start marker, but "00x1" is not a four-digit
    // number, so it does not count as a frame. One valid frame is enough to keep the factory bank
    // out, as the third file shows.
    const Case cases[] = {
        { "empty file", {}, true },
        { "file without one valid frame", testutil::text ("not a bank at all, Prog*Dat*>00x1"), true },
        { "two programs", twoPrograms(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeDataFile ("QJ7_Program Data.dat", c.file);
        WT5Class root;
        root.loadBank (138);
        const auto& bank = root.programBank->bank;
        if (c.expectFactory)
        {
            EXPECT_EQ (bank.allData, WT5Class::getFactoryBankData (138));
            continue;
        }
        // Frame 3 is in the file as well, but it is empty and so is not listed.
        EXPECT_EQ (bank.getIndexList (4, 0), juce::Array<int> ({ 1, 2 }))
            << "nothing of the factory bank added";
        EXPECT_EQ (bank.getObject (1), testutil::BankBuilder::record ("Grand", 300, 1));
        EXPECT_EQ (root.programBank->getProgramName (2, 0).trimEnd(), "Strings");

        // Numbers the file has no frame for still take a received program.
        const auto received = testutil::BankBuilder::record ("Received", 300, 5);
        // The file stops at frame 3, so these stores work only if loading has added the frames
        // behind it, up to the highest number.
        EXPECT_TRUE (root.programBank->bank.replaceObject (5, received));
        EXPECT_TRUE (root.programBank->bank.replaceObject (8191, received));
        EXPECT_EQ (root.programBank->bank.getObject (5), received);
        EXPECT_EQ (root.programBank->getProgramName (1, 0).trimEnd(), "Grand");
    }
}

TEST_F (BankLoading, LastRecordOfAFileWithoutAClosingFrameIsKept)
{
    // No frame 3 follows, so the end of record 2 has to come from its own end marker and not from
    // the start of a next frame.
    const auto file = testutil::BankBuilder (160)
                          .frame (1, testutil::text ("First information text"))
                          .frame (2, testutil::text ("Second information text"))
                          .build();
    writeDataFile ("QJ7_Multi Info Data.dat", file);
    WT5Class root;
    root.loadBank (160);
    EXPECT_EQ (root.multiInfoBank.bank.getRawObject (2), testutil::text ("Second information text"));
    EXPECT_EQ (root.multiInfoBank.bank.getRawObject (1), testutil::text ("First information text"));
    EXPECT_EQ (root.multiInfoBank.bank.getIndexList (4, 0).size(), 2);
}

TEST_F (BankLoading, LoadingAgainReplacesTheBankAndUnknownTypesDoNothing)
{
    WT5Class root;
    // The first load finds no file and fills the bank from the factory. The second must drop all
    // of that: the index list below holds just the two programs of the file.
    root.loadBank (138);
    writeDataFile ("QJ7_Program Data.dat", twoPrograms());
    root.loadBank (138);

    const auto loaded = root.programBank->bank.allData;
    EXPECT_EQ (root.programBank->bank.getIndexList (4, 0), juce::Array<int> ({ 1, 2 }));
    // The program bank is compared afterwards, so a type without a loadable bank must not end up
    // loading or clearing programs instead.
    root.loadBank (151);
    root.loadBank (999);
    root.loadBank (158);
    EXPECT_EQ (root.programBank->bank.allData, loaded);
}

TEST_F (BankLoading, ReceiveOnlyBanksKeepWhatIsReceived)
{
    // Songs, algorithms and samples are never loaded at start: each has an empty frame for every
    // number it can hold, so an object received for any of them is stored.
    WT5Class root;
    const struct
    {
        ObjBankCore* core;
        int type;
        int maxId;
    } banks[] = { { &root.songBank.bank, 112, 8191 },
                  { &root.algBank.bank, 149, 2560 },
                  { &root.sampleBank.bank, 158, 8191 } };

    for (const auto& b : banks)
    {
        SCOPED_TRACE (b.type);
        // While nothing has been stored, getBankData gives no bytes even though the bank in memory
        // is already framed. From the first store on it gives the whole bank, as the end of the
        // loop checks.
        EXPECT_TRUE (root.getBankData (b.type).isEmpty()) << "an empty bank leaves no cache file";
        EXPECT_EQ (b.core->getName (1), "");
        // The lowest number, one in the middle and the highest; for algorithms these are 1, 1280
        // and 2560. Each store makes the bank longer, and the object is read back at once to see
        // that its offset is right.
        for (int number : { 1, b.maxId / 2, b.maxId })
        {
            const auto record = testutil::BankBuilder::record ("Received " + juce::String (number), 40);
            EXPECT_TRUE (b.core->replaceObject (number, record)) << number;
            EXPECT_EQ (b.core->getObject (number), record);
        }
        // The range ends exactly at maxId: for algorithms, 2561 is refused.
        EXPECT_FALSE (b.core->replaceObject (b.maxId + 1, testutil::BankBuilder::record ("x", 40)));
        EXPECT_EQ (root.getBankData (b.type), b.core->allData);
    }
}

TEST_F (BankLoading, TheHubStartsWithEveryBankLoaded)
{
    // The files are written before the hub exists, because this test calls no load itself and
    // relies on what the hub reads at its start.
    writeDataFile ("QJ7_Program Data.dat", twoPrograms());
    writeDataFile ("QJ7_Multi Data.dat", {});
    writeDataFile ("QJ7_Arp_Data.dat", testutil::BankBuilder (168)
                                           .frame (1, testutil::BankBuilder::record ("Up Down", 60))
                                           .emptyFrames (2, 2)
                                           .build());

    MidiCntrState hub;
    auto& root = hub.getRoot();
    EXPECT_EQ (root.programBank->getProgramName (1, 0).trimEnd(), "Grand");
    EXPECT_EQ (root.setupBank->bank.allData, WT5Class::getFactoryBankData (155)) << "empty cache file";
    EXPECT_EQ (root.arpBank.bank.getName (1).trimEnd(), "Up Down");
    // Even the banks read from files of two or three frames have a slot for every number they may
    // hold.
    for (const auto& c : loadedAtStart)
        EXPECT_EQ (root.getBankCore (c.type)->getCount(), c.maxId + 1) << c.type;
    EXPECT_TRUE (root.songBank.bank.getRawOffset (8191) > 0);

    // The hub's value texts and cache writing go through its own root.
    EXPECT_EQ (hub.rootLinks.getValueText (2100, 2).trimEnd(), "2 Strings");
    EXPECT_EQ (hub.rootLinks.getBankData (138), root.programBank->bank.allData);
}

TEST_F (BankLoading, MissingFramesAreAddedAroundTheRecordsFound)
{
    // Frames 1, 3, 5 ... 19 only and no closing frame, as a damaged cache file may hold them. The
    // record of 7 holds the text of its own end marker.
    testutil::BankBuilder file (138);
    std::map<int, juce::MemoryBlock> records;
    // Each record has a different length, 61 bytes for number 1 up to 79 for number 19 (number 7
    // gets 18 more). A wrong offset thus shows as a wrong size or wrong bytes.
    for (int n = 1; n <= 19; n += 2)
    {
        auto record = testutil::BankBuilder::record ("Odd " + juce::String (n), 60 + n, n);
        // The end marker has 14 characters and "more" has 4, which gives the 18 bytes. Text goes
        // on after the marker, so a reader that stops at the first match would cut this record
        // short.
        if (n == 7)
            record.append ((file.endMarker (7) + "more").toRawUTF8(), 18);
        records[n] = record;
        file.frame (n, record);
    }
    writeDataFile ("QJ7_Program Data.dat", file.build());

    WT5Class root;
    root.loadBank (138);
    auto& bank = root.programBank->bank;
    const auto recordOf = [&records] (int n)
    { return records.count (n) > 0 ? records[n] : juce::MemoryBlock(); };
    // 21 goes two past the last record in the file, so the loop covers the gaps between the
    // records as well as the frames added behind them.
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ (bank.getRawObject (n), recordOf (n)) << n;
    // The range runs to 8192, one above the highest program number, because a written bank ends
    // with an empty closing frame.
    EXPECT_EQ (root.getBankData (138), BankFraming::buildBank (138, 1, 8192, recordOf))
        << "every number framed, in the form a written bank has";

    records[2] = testutil::BankBuilder::record ("Between", 90);
    // A store between two existing records moves everything behind it. The loop then checks that
    // the records from 3 on are still found at their new places and that record 1 has stayed.
    ASSERT_TRUE (bank.replaceObject (2, records[2]));
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ (bank.getRawObject (n), recordOf (n)) << n;
}

TEST_F (BankLoading, CacheFilesWrittenBeforeLoadToTheSameRecords)
{
    struct Case
    {
        int type;
        const char* file;
        bool closingFrame; // the exit save writes it; the factory tables and early files end without
    };
    const Case cases[] = {
        { 138, "QJ7_Program Data.dat", true },     { 138, "QJ7_Program Data.dat", false },
        { 156, "QJ7_FX Chain Data.dat", true },    { 156, "QJ7_FX Chain Data.dat", false },
        { 160, "QJ7_Multi Info Data.dat", false }, { 112, "QJ7_Song_Data.dat", true },
        { 149, "QJ7_Alg Data.dat", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + (c.closingFrame ? " closed" : " open"));
        const int maxId = WT5Class::getMaxId (c.type);
        std::map<int, juce::MemoryBlock> records;
        // Two neighbours at the start, one after a long gap and the last two numbers. The very
        // last is the critical one: in a file without the closing frame, nothing follows it.
        for (int n : { 1, 2, 100, maxId - 1, maxId })
            records[n] = testutil::BankBuilder::record ("Kept " + juce::String (n), 30 + n % 50, n);
        const auto recordOf = [&records] (int n)
        { return records.count (n) > 0 ? records[n] : juce::MemoryBlock(); };
        // The closed form runs to maxId + 1 and the open one stops at maxId; apart from that last
        // empty frame both hold the same records.
        const auto written = BankFraming::buildBank (c.type, 1, maxId + 1, recordOf);
        writeDataFile (c.file,
                       c.closingFrame ? written : BankFraming::buildBank (c.type, 1, maxId, recordOf));

        WT5Class root;
        root.loadBank (c.type);
        const auto* bank = root.getBankCore (c.type);
        // The loop includes the closing frame, which must read as empty. ASSERT_EQ ends the test
        // at the first difference, where EXPECT_EQ could report thousands of them.
        for (int n = 1; n <= maxId + 1; ++n)
            ASSERT_EQ (bank->getRawObject (n), recordOf (n)) << n;
        EXPECT_EQ (root.getBankData (c.type), written) << "the exit save writes the closed form";
    }
}

TEST_F (BankLoading, SongAndAlgorithmCachesAreLoadedAndUnreadOnesKept)
{
    const auto song = testutil::BankBuilder::record ("Encore", 80, 4);
    writeDataFile ("QJ7_Song_Data.dat",
                   BankFraming::buildBank (112, 1, 8192,
                                           [&song] (int n) { return n == 9 ? song : juce::MemoryBlock(); }));
    const auto unread = testutil::text ("Alg**Bank> no frame this program can read");
    writeDataFile ("QJ7_Alg Data.dat", unread);

    MidiCntrState hub;
    auto& root = hub.getRoot();
    EXPECT_EQ (root.songBank.bank.getObject (9), song);
    EXPECT_EQ (root.algBank.bank.getName (1), "");
    // As long as the algorithm bank has received nothing, getBankData hands back the bytes of the
    // file it could not read. A save at exit then does not replace them with an empty bank.
    EXPECT_EQ (root.getBankData (149), unread) << "written back as it was";

    const auto algorithm = testutil::BankBuilder::record ("Received", 40, 1);
    ASSERT_TRUE (root.algBank.bank.replaceObject (3, algorithm));
    // A stored object ends that: from here on the bank itself is what gets saved, and the unread
    // bytes are no longer given.
    EXPECT_EQ (root.getBankData (149), root.algBank.bank.allData) << "once something is received";
}

TEST_F (BankLoading, RecordsHoldingMarkerTextsSurviveTheExitSaveAndTheNextStart)
{
    const int types[] = { 138, 155, 156, 160, 133, 103, 163, 164, 112, 149 };
    // The names reach up to the marker of number 7, so eight records cover each number named and
    // one neighbour behind them.
    constexpr int checked = 8;
    // Declared outside the block below, so the records outlive the first hub. That hub is gone
    // before the second one starts, which therefore has nothing but the cache files to read from.
    std::map<int, std::vector<juce::MemoryBlock>> before;
    {
        MidiCntrState hub;
        auto& root = hub.getRoot();
        for (auto type : types)
        {
            SCOPED_TRACE (type);
            testutil::BankBuilder tags (type);
            // Names such as "Prog*Dat*>0003": the next number, a later one, an earlier one, its own.
            const std::pair<int, juce::String> named[] = {
                { 2, tags.startMarker (3) },
                { 3, tags.startMarker (7) },
                { 4, tags.startMarker (2) },
                { 5, tags.startMarker (5) },
            };
            auto* core = root.getBankCore (type);
            for (const auto& [number, name] : named)
                ASSERT_TRUE (core->replaceObject (number, testutil::BankBuilder::record (name, 40, number)));
        }

        // A multi info received from the instrument whose text holds the next number's marker.
        auto info = testutil::bytes ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 17 });
        // The text has 22 characters: the marker's 14 and " is next" with 8. It is stored as
        // number 6 and names number 7, the frame that really comes next, which is the easiest
        // place to mistake text for a frame start.
        info.append ("MLTi*Dat*>0007 is next", 22);
        root.handleInstrumentSysex (withoutF0 (makeAnswer (11, 6, 32, 51, 0, 1, info)));
        ASSERT_TRUE (root.multiInfoBank.getInfoText (6, false).startsWith ("MLTi*Dat*>0007 is next"));

        // The copies are taken after the last store, the received multi info included. Number 0 is
        // copied too, so that a position in the vector equals the object number; the comparisons
        // start at 1.
        for (auto type : types)
            for (int n = 0; n <= checked; ++n)
                before[type].push_back (root.getBankCore (type)->getRawObject (n));
        ASSERT_TRUE (hub.saveObjectCaches());
    }

    MidiCntrState next;
    for (auto type : types)
    {
        SCOPED_TRACE (type);
        auto* core = next.getRoot().getBankCore (type);
        for (int n = 1; n <= checked; ++n)
            EXPECT_EQ (core->getRawObject (n), before[type][(size_t) n]) << n;

        // The next store leaves every other record as it was.
        ASSERT_TRUE (core->replaceObject (4, testutil::BankBuilder::record ("Stored", 50)));
        for (int n = 1; n <= checked; ++n)
        {
            if (n == 4)
                continue;
            EXPECT_EQ (core->getRawObject (n), before[type][(size_t) n]) << n;
        }
    }
}

// What a load tells of the cache file: only a file (or a folder) in which not one frame is found
// could not be read; a missing file is the first start, and a file cut short still gives the
// frames it holds.
TEST_F (BankLoading, TheLoadTellsACacheThatCouldNotBeReadFromAMissingOrShortOne)
{
    const auto whole = twoPrograms();
    // A program frame with 300 bytes of record takes 24 + 300 + 24 = 348 bytes and the empty third
    // one 48. Half of the file therefore holds frame 1 whole and breaks off inside frame 2.
    const auto half = juce::MemoryBlock (whole.getData(), whole.getSize() / 2);
    struct Case
    {
        const char* what;
        int type;
        const char* file;
        std::optional<juce::MemoryBlock> content; // none: no file; a folder where folder is set
        bool folder;
        WT5Class::CacheRead expected;
    };
    const Case cases[] = {
        { "no file", 138, "QJ7_Program Data.dat", std::nullopt, false, WT5Class::CacheRead::missing },
        { "no bytes", 138, "QJ7_Program Data.dat", juce::MemoryBlock(), false,
          WT5Class::CacheRead::unreadable },
        { "one byte", 155, "QJ7_Multi Data.dat", testutil::bytes ({ 0x3C }), false,
          WT5Class::CacheRead::unreadable },
        { "noise", 156, "QJ7_FX Chain Data.dat", testutil::text ("#&%noise without a frame%&#"), false,
          WT5Class::CacheRead::unreadable },
        { "a folder in its place", 138, "QJ7_Program Data.dat", std::nullopt, true,
          WT5Class::CacheRead::unreadable },
        { "cut to half", 138, "QJ7_Program Data.dat", half, false, WT5Class::CacheRead::cutShort },
        { "whole", 138, "QJ7_Program Data.dat", whole, false, WT5Class::CacheRead::read },
        { "songs, noise", 112, "QJ7_Song_Data.dat", testutil::text ("no song frame here"), false,
          WT5Class::CacheRead::unreadable },
        { "songs, no file", 112, "QJ7_Song_Data.dat", std::nullopt, false, WT5Class::CacheRead::missing },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = dataFile (c.file);
        // The cases share file names, and one of them puts a folder there, so whatever lies at the
        // place is removed before the next state is set up.
        file.deleteRecursively();
        if (c.folder)
            ASSERT_TRUE (file.createDirectory().wasOk());
        else if (c.content.has_value() && c.content->isEmpty())
            ASSERT_TRUE (file.create().wasOk());
        else if (c.content.has_value())
            writeDataFile (c.file, *c.content);
        WT5Class root;
        EXPECT_EQ (root.loadBank (c.type), c.expected);
        // An optional without a value is not equal to any block, so this check runs for the
        // "whole" case alone.
        if (c.content == whole)
            EXPECT_EQ (root.programBank->getProgramName (2, 0).trimEnd(), "Strings")
                << "what the file holds is in the bank";
        file.deleteRecursively();
    }
}

// Bytes a cache file holds after its bank's end are no part of the bank: the bank read is the one the
// file without them gives, and the load says they were there (the hub then keeps the file aside).
TEST_F (BankLoading, BytesAfterTheBankAreToldAndLeftOutOfTheBank)
{
    // The bank as a save writes it, with a frame for each number and the closing one, but with a
    // record in frame 2 alone.
    const auto closed = [] (int type)
    {
        return BankFraming::buildBank (type, 1, WT5Class::getMaxId (type) + 1,
                                       [] (int n) {
                                           return n == 2 ? testutil::BankBuilder::record ("Second", 60, 2)
                                                         : juce::MemoryBlock();
                                       });
    };
    const auto cut = [] (const juce::MemoryBlock& bank, size_t bytes)
    { return juce::MemoryBlock (bank.getData(), bank.getSize() - bytes); };
    // One MiB of bytes from a fixed seed, so each run tests the same noise.
    juce::MemoryBlock noise ((size_t) 1 << 20);
    juce::Random (3).fillBitsRandomly (noise.getData(), noise.getSize());

    struct Case
    {
        const char* what;
        int type;
        juce::MemoryBlock bank;  // the file without the bytes after its end
        juce::MemoryBlock after; // the bytes after it
        // With the closing tag gone, the end of the bank has to be found from its last frame, and
        // the noise begins directly behind that.
        bool withoutBankEnd;     // the bank's closing tag is cut off before them
        WT5Class::CacheRead expected;
    };
    const Case cases[] = {
        { "programs, noise after", 138, closed (138), noise, false, WT5Class::CacheRead::readWithBytesAfter },
        { "programs, noise in place of the end", 138, closed (138), noise, true,
          WT5Class::CacheRead::readWithBytesAfter },
        { "three program frames, noise after", 138, twoPrograms(), noise, false,
          WT5Class::CacheRead::readWithBytesAfter },
        { "songs, noise after", 112, closed (112), noise, false, WT5Class::CacheRead::readWithBytesAfter },
        { "intonation tables, one byte after", 103, closed (103), testutil::bytes ({ 0 }), false,
          WT5Class::CacheRead::readWithBytesAfter },
        // Frames of numbers above the bank's range belong to it, as the factory's intonation tables have.
        { "intonation tables with frames above the range, noise after", 103,
          WT5Class::getFactoryBankData (103), noise, false, WT5Class::CacheRead::readWithBytesAfter },
        { "intonation tables with frames above the range",
          103,
          WT5Class::getFactoryBankData (103),
          {},
          false,
          WT5Class::CacheRead::read },
        { "programs, nothing after", 138, closed (138), {}, false, WT5Class::CacheRead::read },
        { "programs, cut in the bank's end",
          138,
          cut (closed (138), 4),
          {},
          false,
          WT5Class::CacheRead::read },
        { "FX chains, without the bank's end",
          156,
          cut (closed (156), 10),
          {},
          false,
          WT5Class::CacheRead::read },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = WT5Class::getBankFile (c.type);
        writeDataFile (file.getFileName(), c.bank);
        // The reference is loaded from the file before the extra bytes go in. It must itself load
        // as read, or the comparison below would prove nothing.
        WT5Class clean;
        ASSERT_EQ (clean.loadBank (c.type), WT5Class::CacheRead::read);

        // The 10 bytes cut off are the closing tag, "<" and the nine characters of the bank's tag,
        // so the noise takes its place exactly.
        auto content = c.withoutBankEnd ? cut (c.bank, 10) : c.bank;
        content.append (c.after.getData(), c.after.getSize());
        writeDataFile (file.getFileName(), content);
        WT5Class root;
        EXPECT_EQ (root.loadBank (c.type), c.expected);
        // Comparing the bytes to be saved shows that the extra ones are not carried into the next
        // cache file.
        EXPECT_EQ (root.getBankData (c.type), clean.getBankData (c.type)) << "the bank alone";
        EXPECT_EQ (root.getBankCore (c.type)->getRawObject (2), clean.getBankCore (c.type)->getRawObject (2));
        file.deleteFile();
    }
}

// A file that ends inside a frame, or right after one with no bank end, was cut short: the load says
// so and names the first object missing, whichever part of the frame the cut fell in. The bank holds
// the records before it, the cut record is empty, and every number still has a frame. A cut in the
// bank's end or in the frame after the highest number loses nothing.
TEST_F (BankLoading, ACacheCutShortIsToldWithTheFirstObjectMissing)
{
    const auto third = testutil::BankBuilder::record ("Third", 80, 3);
    const auto bankOf = [&third] (int type, juce::Array<int>& starts)
    {
        return BankFraming::buildBank (
            type, 1, WT5Class::getMaxId (type) + 1,
            [&third] (int n) {
                return n == 2   ? testutil::BankBuilder::record ("Second", 60, 2)
                       : n == 3 ? third
                                : juce::MemoryBlock();
            },
            starts, 0);
    };
    struct Case
    {
        const char* what;
        int type;
        int frame;     // the frame the cut is placed in
        // Counted for programs: the start marker fills bytes 0 to 13, the inner tag 14 to 23, and
        // the 80-byte record of frame 3 starts at 24. Its closing inner tag follows at 104 and its
        // end marker at 114.
        int fromStart; // the cut, in bytes from that frame's start marker (negative: from the bank's end)
        WT5Class::CacheRead expected;
        int firstMissing;
    };
    // Frame 8192 appears in two cases with opposite results. Key maps go up to 8192, so a cut
    // there loses an object; programs stop at 8191, so the same frame is just the closing one and
    // the file counts as read.
    const Case cases[] = {
        { "in the start marker", 138, 3, 5, WT5Class::CacheRead::cutShort, 3 },
        { "in the inner tag", 138, 3, 18, WT5Class::CacheRead::cutShort, 3 },
        { "in the record", 138, 3, 24 + 40, WT5Class::CacheRead::cutShort, 3 },
        { "in the closing inner tag", 138, 3, 24 + 80 + 4, WT5Class::CacheRead::cutShort, 3 },
        { "in the end marker", 138, 3, 24 + 80 + 10 + 6, WT5Class::CacheRead::cutShort, 3 },
        { "right after a whole frame", 138, 4, 0, WT5Class::CacheRead::cutShort, 4 },
        { "songs, in the record", 112, 3, 14 + 40, WT5Class::CacheRead::cutShort, 3 },
        { "key maps, in the start marker of the highest number", 133, 8192, 3, WT5Class::CacheRead::cutShort,
          8192 },
        { "in the frame after the highest number", 138, 8192, 30, WT5Class::CacheRead::read, 0 },
        { "in the bank's end", 138, 0, -4, WT5Class::CacheRead::read, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Array<int> starts;
        const auto bank = bankOf (c.type, starts);
        const auto& tags = *BankFraming::findTags (c.type);
        // starts holds record offsets, so the bytes in front of the record are taken off to reach
        // the frame's start marker. With fromStart 24 + 40 the cut then falls 40 bytes into the
        // record of frame 3. A negative value counts back from the end of the bank and leaves
        // frame unused.
        const auto cut = c.fromStart < 0
                             ? (int) bank.getSize() + c.fromStart
                             : starts[c.frame] - BankFraming::recordStartInFrame (tags) + c.fromStart;
        const auto file = WT5Class::getBankFile (c.type);
        writeDataFile (file.getFileName(), juce::MemoryBlock (bank.getData(), (size_t) cut));

        WT5Class root;
        EXPECT_EQ (root.loadBank (c.type), c.expected);
        // 0 stands for nothing missing; object numbers start at 1, so it cannot be mistaken for
        // one.
        EXPECT_EQ (root.getFirstCutOff (c.type), c.firstMissing);
        const auto& core = *root.getBankCore (c.type);
        EXPECT_EQ (core.getRawObject (2), testutil::BankBuilder::record ("Second", 60, 2)) << "read";
        // A record that was cut is dropped whole: 40 bytes of "Third" must not appear as a shorter
        // object. Where the cut lies further on, the record has its full 80 bytes.
        EXPECT_EQ (core.getRawObject (3).getSize(), c.firstMissing == 3 ? 0u : third.getSize());
        if (c.firstMissing > 0)
        {
            const auto data = root.getBankData (c.type);
            ASSERT_GT (data.getSize(), 10u);
            // The file had lost its closing tag, so finding it in the last 10 bytes shows that the
            // load has completed the bank and a save would write a whole one.
            EXPECT_EQ (std::string (static_cast<const char*> (data.getData()) + data.getSize() - 10, 10),
                       std::string ("<") + tags.bankTag)
                << "the bank alone, closed";
        }
        // This store comes last because it changes the bank that the checks above compare. It
        // reaches the highest number although the file may have ended in frame 3.
        EXPECT_TRUE (root.getBankCore (c.type)->replaceObject (WT5Class::getMaxId (c.type), third))
            << "every number has a frame";
        file.deleteFile();
    }
}
