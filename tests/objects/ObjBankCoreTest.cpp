/*
 * Tests the bank that holds numbered records between text markers in one run of bytes, with a
 * table of where each record starts. Loading searches the markers and fills the table; sizes come
 * from the distance to the next number's record, so a record whose next frame is missing has no
 * known end and counts as absent. Field reads and writes check these sizes first. Storing a record
 * changes the bytes and shifts the later offsets, and many editing tests load the edited bytes
 * again to prove that table and bytes still agree. Banks are built with BankBuilder, which writes
 * the same markers.
 */
#include "objects/ObjBankCore.h"
#include "objects/BlockAccess.h"
#include "support/BankBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <vector>

using testutil::BankBuilder;
using testutil::bytes;
using testutil::toVector;

namespace
{
// The bank type of programs, whose markers read "Prog*Dat*>" and four digits. The type passed to
// BankBuilder and to load must be the same, or the markers searched are not those written.
constexpr int programs = 138;

// A size of 0 or less gives an empty block, which BankBuilder takes as an empty slot.
juce::MemoryBlock filled (int size, int value)
{
    juce::MemoryBlock b;
    if (size > 0)
    {
        b.setSize ((size_t) size);
        b.fillWith ((juce::uint8) value);
    }
    return b;
}

// Record lengths that vary and include empty slots and name-only records.
int recordLengthFor (int number)
{
    // Multiples of 11 are empty, other multiples of 13 hold only the 20 name bytes, and the rest
    // have 24 to 120 bytes. 143 is a multiple of both and is empty, since the first test wins; 98
    // gives 24 + 1 = 25.
    return number % 11 == 0 ? 0 : (number % 13 == 0 ? 20 : 24 + number % 97);
}

// The part of a record that identifies it: name "OBJ<n>" and bytes derived from n.
juce::MemoryBlock recordFor (int number)
{
    auto rec = BankBuilder::record ("OBJ" + juce::String (number), recordLengthFor (number), number & 0x7f);
    return rec;
}

// Goes one past the last object, so that the entry of the closing frame is compared too.
std::vector<int> sizesOf (const ObjBankCore& core, int last)
{
    std::vector<int> sizes;
    for (int i = 0; i <= last + 1; ++i)
        sizes.push_back (core.getSize (i));
    return sizes;
}
} // namespace

TEST (ObjBankCoreLoad, FindsEveryObjectOfAFullBankWithItsExactSize)
{
    BankBuilder builder (programs);
    for (int n = 1; n <= 8192; ++n)
        builder.frame (n, recordFor (n));

    ObjBankCore core;
    // Frame 8192 lies above the last number asked for, so it is searched but not counted. The
    // offset table has last + 2 entries: number 0, the numbers 1 to 8191 and the closing frame.
    // getCount is one less, last + 1.
    EXPECT_EQ (core.load (programs, builder.build(), 1, 8191, true), 8191);
    EXPECT_EQ (core.objectOffsets.size(), 8193);
    EXPECT_EQ (core.getCount(), 8192);

    for (int n = 1; n <= 8191; ++n)
    {
        ASSERT_EQ (core.getSize (n), recordLengthFor (n)) << "object " << n;
        // A record exists only when it is longer than its 20 name bytes. An empty or name-only
        // slot has a frame and a size but does not count as an object.
        EXPECT_EQ (core.exists (n), recordLengthFor (n) > 20) << "object " << n;
        if (core.exists (n))
        {
            ASSERT_EQ (core.getRawObject (n), recordFor (n)) << "object " << n;
        }
    }
    EXPECT_FALSE (core.exists (8192)) << "the last frame only marks where object 8191 ends";
    EXPECT_EQ (core.getSize (8192), 0);
    EXPECT_EQ (core.getOffset (0), -1);
    EXPECT_EQ (core.getOffset (-3), -1);
    EXPECT_EQ (core.getOffset (9000), -1);
}

TEST (ObjBankCoreLoad, SizeIsTheRecordLengthBetweenFrames)
{
    // A 6030-byte program record whose frame starts at bank position 10: its data starts at 34 and the
    // next frame's data at 6112.
    BankBuilder builder (programs);
    builder.frame (1, filled (6030, 1)).frame (2, filled (30, 2)).frame (3, {});
    ObjBankCore core;
    core.load (programs, builder.build(), 1, 2, true);
    // Record 1 ends at 34 + 6030 = 6064, and the next data starts at 6112: 48 bytes of frame text
    // lie between two records. The size is therefore the distance of the two offsets less 48.
    EXPECT_EQ (core.getRawOffset (1), 34);
    EXPECT_EQ (core.getRawOffset (2), 6112);
    EXPECT_EQ (core.getSize (1), 6030);
    EXPECT_EQ (core.getOffset (1), 34);
    EXPECT_EQ (core.getSize (2), 30);
}

TEST (ObjBankCoreLoad, EmptyNameOnlyMissingAndOutOfOrderFrames)
{
    const auto rec30 = filled (30, 'x');
    // Each case builds a bank through its function and names the objects that must exist
    // afterwards. Sizes are given only for the numbers of interest; a size of 0 also stands for an
    // object whose end cannot be known.
    struct Case
    {
        const char* name;
        int type;
        std::function<void (BankBuilder&)> frames;
        int last;
        std::vector<int> present; // objects that exist
        std::map<int, int> sizes; // selected sizes
    };
    // In the sparse case object 2 has data but no frame 3 to end it, and object 6 has no frame 7,
    // so only 1 and 5 remain. Out of order, frame 2 lies before frame 1 and is not met by a search
    // going forward: object 1 loses its end and object 2 its start.
    const Case cases[] = {
        { "empty slot",
          programs,
          [] (BankBuilder& b) { b.frame (1, {}).frame (2, {}); },
          1,
          {},
          { { 1, 0 } } },
        { "name only",
          programs,
          [] (BankBuilder& b) { b.frame (1, filled (20, 'n')).frame (2, {}); },
          1,
          {},
          { { 1, 20 } } },
        { "21 bytes exist",
          168,
          [] (BankBuilder& b) { b.frame (1, filled (21, 'n')).frame (2, {}); },
          1,
          { 1 },
          { { 1, 21 } } },
        { "sparse 1 2 5 6",
          149,
          [&] (BankBuilder& b) { b.frame (1, rec30).frame (2, rec30).frame (5, rec30).frame (6, rec30); },
          8,
          { 1, 5 },
          { { 2, 0 }, { 3, 0 }, { 4, 0 }, { 6, 0 } } },
        { "out of order",
          programs,
          [&] (BankBuilder& b) { b.frame (2, rec30).frame (1, rec30).frame (3, rec30); },
          2,
          {},
          { { 1, 0 }, { 2, 0 } } },
        { "missing in the middle",
          programs,
          [&] (BankBuilder& b) { b.frame (1, rec30).frame (2, rec30).frame (4, rec30).frame (5, rec30); },
          4,
          { 1, 4 },
          { { 2, 0 }, { 3, 0 } } },
        { "missing at the end",
          programs,
          [&] (BankBuilder& b) { b.frame (1, rec30).frame (2, rec30); },
          3,
          { 1 },
          { { 2, 0 }, { 3, 0 } } },
        { "damaged marker digits",
          programs,
          [&] (BankBuilder& b) {
              // The marker of number 2 has a letter among its digits, so frame 2 is not found.
              // Object 1 goes with it, because its end was that frame, while object 3 is found
              // behind the damage.
              b.frame (1, rec30)
                  .raw (testutil::text ("Prog*Dat*>00x2"))
                  .raw (rec30)
                  .frame (3, rec30)
                  .frame (4, {});
          },
          3,
          { 3 },
          { { 1, 0 }, { 2, 0 } } },
        { "damaged marker stem",
          programs,
          [&] (BankBuilder& b) {
              // Here the digits are right and the text before them is not; the whole 14 characters
              // must match, not just the number.
              b.frame (1, rec30)
                  .raw (testutil::text ("Prog#Dat*>0002"))
                  .raw (rec30)
                  .frame (3, rec30)
                  .frame (4, {});
          },
          3,
          { 3 },
          {} },
        { "marker cut off by the end",
          programs,
          [&] (BankBuilder& b) { b.frame (1, rec30).raw (testutil::text ("Prog*Dat*>000")); },
          1,
          {},
          {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BankBuilder builder (c.type);
        c.frames (builder);
        ObjBankCore core;
        core.load (c.type, builder.build(), 1, c.last, true);
        std::vector<int> present;
        // Starts below 0 and ends beyond the closing frame, so numbers outside the table are asked
        // for as well and must read as absent.
        for (int i = -1; i <= c.last + 2; ++i)
            if (core.exists (i))
                present.push_back (i);
        EXPECT_EQ (present, c.present);
        for (const auto& [index, size] : c.sizes)
            EXPECT_EQ (core.getSize (index), size) << "object " << index;
        for (int i = 0; i <= c.last + 2; ++i)
        {
            // getOffset hides the position of anything that does not exist, even where the raw
            // offset is known, as for a name-only slot.
            if (!core.exists (i))
            {
                EXPECT_EQ (core.getOffset (i), -1) << "object " << i;
            }
        }
    }
}

TEST (ObjBankCoreLoad, ReportsHowManyFramesItFound)
{
    ObjBankCore core;
    // A load that finds nothing still sizes the offset table for the numbers asked for, so later
    // questions about any of them have an entry to read.
    EXPECT_EQ (core.load (programs, {}, 1, 8191, true), 0) << "zero bytes";
    EXPECT_EQ (core.objectOffsets.size(), 8193);
    EXPECT_TRUE (core.getIndexList (4, 0).isEmpty());

    juce::MemoryBlock noise (100000);
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 rng (7);
    for (size_t i = 0; i < noise.getSize(); ++i)
        static_cast<juce::uint8*> (noise.getData())[i] = (juce::uint8) rng();
    EXPECT_EQ (core.load (programs, noise, 1, 8191, true), 0) << "no valid frame";

    BankBuilder sparse (149);
    sparse.frame (3, filled (30, 1)).frame (9, filled (30, 1)).frame (10, {});
    // The closing frame 10 is counted this time, because 10 is within the range up to 2560: the
    // result is the number of frames found, not of objects that exist.
    EXPECT_EQ (core.load (149, sparse.build(), 1, 2560, true), 3);
}

TEST (ObjBankCoreLoad, TypesWithoutLayoutLeaveAnEmptyBank)
{
    BankBuilder builder (programs);
    builder.frame (1, filled (30, 1)).frame (2, {});
    for (int type : { 151, 174, 0, -1 })
    {
        ObjBankCore core;
        // The first load leaves a real bank behind. The second, with a type that has no layout,
        // must clear it and return 0, not leave object 1 readable. The count is still 40 + 1 from
        // the range asked for.
        core.load (programs, builder.build(), 1, 1, true);
        EXPECT_EQ (core.load (type, builder.build(), 1, 40, true), 0);
        EXPECT_EQ (core.getCount(), 41);
        EXPECT_EQ (core.allData.getSize(), 0u);
        EXPECT_FALSE (core.exists (1));
        EXPECT_TRUE (core.getIndexList (4, 0).isEmpty());
    }
}

TEST (ObjBankCoreLoad, AppendingSearchesOnlyTheNewBlock)
{
    BankBuilder first (168);
    first.frame (1, filled (30, 1)).frame (2, filled (30, 2)).frame (3, {});
    BankBuilder second (168);
    second.frame (3, filled (40, 3)).frame (4, {});

    ObjBankCore core;
    core.load (168, first.build(), 1, 3, true);
    // The last argument false keeps the bytes already there and appends the new block; the search
    // starts with number 3. Its frame in the first block only ended object 2, and its offset now
    // points into the appended block, 24 bytes after the old end.
    core.load (168, second.build(), 3, 0, false);
    EXPECT_EQ (core.getSize (1), 30);
    EXPECT_EQ (core.getRawOffset (3), (int) first.build().getSize() + 10 + 14);
    EXPECT_EQ (core.getSize (3), 40);
}

TEST (ObjBankCoreLoad, MarkerSearchOperationsMatchTheLoader)
{
    BankBuilder builder (133);
    builder.frame (1, filled (30, 1)).frame (2, filled (30, 2));
    ObjBankCore core;
    core.load (133, builder.build(), 1, 1, true);
    // The pattern is set by hand to the 14 characters of number 2's marker. A record starts right
    // after its marker, so the match lies 14 bytes before the raw offset.
    core.markerPattern = stringToBlock ("KeyM*Dat*>0002");
    EXPECT_TRUE (core.matchesMarkerAt (core.getRawOffset (2) - 14));
    EXPECT_FALSE (core.matchesMarkerAt (0));
    EXPECT_FALSE (core.matchesMarkerAt (-1));
    // Only 3 bytes are left there, fewer than the pattern needs; the comparison must give up
    // instead of reading past the end.
    EXPECT_FALSE (core.matchesMarkerAt ((int) core.allData.getSize() - 3));

    const auto before = core.getRawOffset (2);
    // The search begins at scanPos, so it has to go back to 0 to meet frame 2 again. Finding it
    // stores the same offset as the loader did.
    core.scanPos = 0;
    core.findMarker (2);
    EXPECT_EQ (core.getRawOffset (2), before);
    core.findMarker (99); // outside the offsets: ignored
}

// ------------------------------------------------------------------------------------------------

namespace
{
// Programs 1..4 of sizes 1, 2, 60 and 100 bytes, frame 5 closing object 4.
struct SmallProgramBank
{
    // Object 3 is the one for field tests: from byte 20 on, byte i holds i + 100, so byte 59, its
    // last, is 159. Objects 1 and 2 sit on both sides of the smallest span that may be read, and
    // object 4 shows whether a write ran over the end.
    SmallProgramBank()
    {
        BankBuilder builder (programs);
        juce::MemoryBlock sixty = BankBuilder::record ("Biosphere", 60, 0);
        for (int i = 20; i < 60; ++i)
            static_cast<juce::uint8*> (sixty.getData())[i] = (juce::uint8) (i + 100);
        builder.frame (1, bytes ({ 0x7f })).frame (2, bytes ({ 0x7f, 0xff })).frame (3, sixty);
        builder.frame (4, filled (100, 0xee)).frame (5, {});
        core.load (programs, builder.build(), 1, 4, true);
    }
    ObjBankCore core;
};
} // namespace

TEST (ObjBankCoreFields, GuardsFollowTheSpanAndTheRecord)
{
    SmallProgramBank bank;
    auto& core = bank.core;
    // The span is the distance from one record to the next, the record's size plus 48. One byte
    // gives 49 and reads as 0 although 0x7f is stored; two bytes give 50 and are read.
    EXPECT_EQ (core.getByte (1, 0), 0) << "span 49";
    EXPECT_EQ (core.getByte (2, 0), 127) << "span 50";
    EXPECT_EQ (core.getByte (2, 1), -1);
    EXPECT_EQ (core.getUByte (2, 1), 255);
    EXPECT_EQ (core.getByte (2, 2), 0) << "past the record, inside the bank";

    // 159 does not fit a signed byte and reads as -97.
    EXPECT_EQ (core.getByte (3, 59), (juce::int8) 159);
    EXPECT_EQ (core.getByte (3, 60), 0);
    EXPECT_EQ (core.getByte (3, -1), 0);
    EXPECT_EQ (core.getWord16 (3, 58), 158 * 256 + 159);
    // The second byte would be byte 60, the first one of the frame text. The whole word reads as
    // 0, not its high half alone.
    EXPECT_EQ (core.getWord16 (3, 59), 0);
    EXPECT_EQ (core.getWord16Alt (3, 58), 158 * 256 + 159);
    EXPECT_EQ (core.getLong32 (3, 56), (int) 0x9c9d9e9f);
    EXPECT_EQ (core.getLong32 (3, 57), 0);
    EXPECT_EQ (core.getBytes (3, 58, 2).getSize(), 2u);
    EXPECT_TRUE (core.getBytes (3, 58, 3).isEmpty());
    EXPECT_EQ (core.getTextAt (3, 0, 9), "Biosphere");
    // Bytes 55 to 64 run past the 60 bytes of the record. The text is refused as a whole instead
    // of cut to the five that exist.
    EXPECT_TRUE (core.getTextAt (3, 55, 10).isEmpty());
    EXPECT_EQ (core.getByte (9, 0), 0) << "absent object";

    // A copy of all the bank's bytes, so the comparison below would show a stray write in any
    // record or marker, not only in object 3.
    const auto before = core.allData;
    core.setByte (3, 60, 1);
    core.setByte (3, -1, 1);
    core.setWord16 (3, 59, 0x0101);
    core.setByte (7, 0, 1);
    EXPECT_EQ (core.writeBytes (3, 58, bytes ({ 1, 2, 3 })), 0);
    EXPECT_EQ (core.allData, before) << "no write may land outside its record";

    // Now the writes fit: byte 59 is the last of the record and keeps only the low 8 bits of
    // 0x1ff.
    core.setByte (3, 59, 0x1ff);
    core.setWord16 (3, 20, 0xbeef);
    EXPECT_EQ (core.writeBytes (3, 30, bytes ({ 1, 2 })), 2);
    EXPECT_EQ (core.getUByte (3, 59), 0xff);
    EXPECT_EQ (core.getWord16 (3, 20), 0xbeef);
    EXPECT_EQ (core.getByte (3, 31), 2);
    // In a program record the category is byte 30 and the sub-category byte 31, inside the range
    // just written by writeBytes, so these calls must come after the check of byte 31.
    core.setCategory (3, 7);
    core.setSubCategory (3, 2);
    EXPECT_EQ (core.getCategory (3), 7);
    EXPECT_EQ (core.getSubCategory (3), 2);
    EXPECT_EQ (core.getSize (4), 100) << "neighbours untouched";
}

TEST (ObjBankCoreFields, WholeRecordsAndNames)
{
    SmallProgramBank bank;
    auto& core = bank.core;
    EXPECT_EQ (core.getName (3), "Biosphere           ") << "trailing blanks kept";
    EXPECT_EQ (core.getObject (3).getSize(), 60u);
    EXPECT_EQ (core.getObjectAfterName (3).getSize(), 40u);
    // The raw read returns whatever the frame holds, even the 2 bytes of an object too short to
    // exist. getObject, getObjectAfterName and getName ask for existence first and return nothing
    // for it.
    EXPECT_EQ (core.getRawObject (2).getSize(), 2u);
    EXPECT_TRUE (core.getObject (2).isEmpty());
    EXPECT_TRUE (core.getObjectAfterName (2).isEmpty());
    EXPECT_TRUE (core.getName (2).isEmpty());
    EXPECT_TRUE (core.getRawObject (5).isEmpty());

    BankBuilder builder (programs);
    auto odd = BankBuilder::record ("", 30, 0);
    // Names drop zeros and bytes above 0x7f: of the six bytes A, B and C stay, followed by the 14
    // blanks that fill up the 20-byte field. getTextAt treats the same high bytes as characters.
    const juce::uint8 name[] = { 'A', 0, 0xe9, 'B', 0x80, 'C' };
    odd.copyFrom (name, 0, sizeof (name));
    builder.frame (1, odd).frame (2, {});
    ObjBankCore other;
    other.load (programs, builder.build(), 1, 1, true);
    EXPECT_EQ (other.getName (1), "ABC" + juce::String::repeatedString (" ", 14));
}

TEST (ObjBankCoreTexts, TextAtKeepsEveryByte1To255AsItsCharacterAndLeavesOutZeros)
{
    // A 300-byte record: its name, the bytes 1 to 255 in order, then small fields, the last
    // ending with the record.
    auto record = BankBuilder::record ("Texts", 300, 0);
    auto* r = static_cast<juce::uint8*> (record.getData());
    // Puts the values 1 to 255 at positions 20 to 274. The small fields take 275 to 282, zeros
    // stay from 283 to 293, and the last field fills 294 to 299.
    for (int k = 1; k <= 255; ++k)
        r[19 + k] = (juce::uint8) k;
    const juce::uint8 fields[] = { 'A', 0, 'B', 0, 0, 'C', 0xc3, 0xa9 };
    std::memcpy (r + 275, fields, sizeof (fields));
    const juce::uint8 last[] = { 'E', 'n', 'd', 0, 0xf1, '!' };
    std::memcpy (r + 294, last, sizeof (last));
    BankBuilder builder (programs);
    builder.frame (1, record).frame (2, {});
    ObjBankCore core;
    ASSERT_EQ (core.load (programs, builder.build(), 1, 1, true), 1);

    std::vector<juce::juce_wchar> everyCode;
    for (juce::juce_wchar c = 1; c <= 255; ++c)
        everyCode.push_back (c);
    struct Case
    {
        const char* what;
        int offset, count;
        std::vector<juce::juce_wchar> expected;
    };
    // Offsets are positions in the record, counted from its name. The field at 295 would need byte
    // 300, one more than there is, and so gives no text at all. The bytes C3 A9 would be a single
    // letter in UTF-8 but must stay two characters.
    const Case cases[] = {
        { "the name", 0, 5, { 'T', 'e', 'x', 't', 's' } },
        { "every byte 1-255 is the character of its code", 20, 255, everyCode },
        { "high bytes 0x80-0xFF alone", 20 + 127, 4, { 0x80, 0x81, 0x82, 0x83 } },
        { "0 bytes in the middle are left out", 275, 6, { 'A', 'B', 'C' } },
        { "C3 A9 is two characters, not UTF-8", 281, 2, { 0xc3, 0xa9 } },
        { "a field ending with the record", 294, 6, { 'E', 'n', 'd', 0xf1, '!' } },
        { "one byte past the record's end", 295, 6, {} },
        { "a field of zeros", 283, 11, {} },
        { "no bytes", 20, 0, {} },
        { "a negative count", 20, -1, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto text = core.getTextAt (1, c.offset, c.count);
        // The length is asserted first, so the loop below never asks for a character behind the
        // end of the text.
        ASSERT_EQ (text.length(), (int) c.expected.size());
        for (size_t k = 0; k < c.expected.size(); ++k)
            ASSERT_EQ (text[(int) k], c.expected[k]) << k;
    }
}

TEST (ObjBankCoreTexts, CategoryAndBankNames)
{
    // Values beyond the table are shown as their number, 11 as "11" and -1 as "-1"; they are not
    // errors.
    const std::pair<int, const char*> programCategories[] = {
        { 0, "-----------" }, { 1, "PIANO" }, { 8, "LEADS/SYNTH" },
        { 10, "DRUMS/PERC" }, { 11, "11" },   { -1, "-1" },
    };
    for (const auto& [value, text] : programCategories)
        EXPECT_EQ (ObjBankCore::getProgramCategoryName (value), text) << value;

    // The values 18 to 20 have an empty text of their own, so an empty result is not the same as
    // an unknown category; numbers start to appear at 21.
    const std::pair<int, const char*> fxCategories[] = {
        { 0, "------" }, { 1, "Reverb" }, { 17, "EQ" }, { 18, "" },
        { 19, "" },      { 20, "" },      { 21, "21" }, { -2, "-2" },
    };
    for (const auto& [value, text] : fxCategories)
        EXPECT_EQ (ObjBankCore::getFxCategoryName (value), text) << value;

    // A sub-category has a name only together with its category: 4 is "Pipe" within category 4 and
    // nothing within category 1. Unlike categories, unknown values give an empty text, not a
    // number.
    EXPECT_EQ (ObjBankCore::getProgramSubCategoryName (4, 2), "Farsifa");
    EXPECT_EQ (ObjBankCore::getProgramSubCategoryName (4, 4), "Pipe");
    EXPECT_EQ (ObjBankCore::getProgramSubCategoryName (1, 4), "");
    EXPECT_EQ (ObjBankCore::getProgramSubCategoryName (13, 2), "Electric");
    EXPECT_EQ (ObjBankCore::getProgramSubCategoryName (5, 1), "");
    EXPECT_EQ (ObjBankCore::getProgramSubCategoryName (1, 0), "");

    EXPECT_EQ (ObjBankCore::getBankName (0), "ROM 1");
    EXPECT_EQ (ObjBankCore::getBankName (3), "USER 2");
    EXPECT_EQ (ObjBankCore::getBankName (4), "");
    EXPECT_EQ (ObjBankCore::getBankName (-1), "");
}

TEST (ObjBankCoreTexts, CategoriesOfRecords)
{
    BankBuilder builder (programs);
    auto piano = BankBuilder::record ("Piano", 40, 0);
    // Byte 30 is the category and byte 31 the sub-category.
    writeBlockByte (piano, 30, 1);
    writeBlockByte (piano, 31, 3);
    builder.frame (1, piano).frame (2, BankBuilder::record ("", 23, 5)).frame (3, {});
    ObjBankCore core;
    core.load (programs, builder.build(), 1, 2, true);
    EXPECT_EQ (core.getCategoryName (1), "PIANO");
    EXPECT_EQ (core.getSubCategoryName (1), "CLAV") << "sub-category through the category table";
    EXPECT_EQ (core.getCategoryChecked (1), 1);
    EXPECT_EQ (core.getSubCategoryChecked (1), 3);
    // The record has 23 bytes, so it exists but ends before byte 30. The checked read gives 0, and
    // the name is empty instead of the dashes that stand for a stored category 0.
    EXPECT_EQ (core.getCategoryChecked (2), 0);
    EXPECT_EQ (core.getCategoryName (2), "");

    BankBuilder setups (155);
    auto setup = BankBuilder::record ("Setup", 60, 0);
    // Setups keep their category in byte 26. The rest of the record is 0, so the 4 read as
    // sub-category shows that both calls use this byte for the type.
    writeBlockByte (setup, 26, 4);
    setups.frame (1, setup).frame (2, {});
    ObjBankCore setupCore;
    setupCore.load (155, setups.build(), 1, 1, true);
    EXPECT_EQ (setupCore.getCategory (1), 4);
    EXPECT_EQ (setupCore.getSubCategory (1), 4);
    EXPECT_EQ (setupCore.getCategoryName (1), "") << "names for programs only";
}

TEST (ObjBankCoreTexts, ArpeggiatorModeText)
{
    auto arp = [] (int mode, int steps)
    {
        auto rec = BankBuilder::record ("Arp", 80, 0);
        // Byte 61 selects the mode and byte 71 holds the number of steps, shown only for mode 1.
        // The fourth record ends after 23 bytes, before either, and must give an empty text.
        writeBlockByte (rec, 61, mode);
        writeBlockByte (rec, 71, steps);
        return rec;
    };
    BankBuilder builder (168);
    builder.frame (1, arp (0, 0)).frame (2, arp (1, 16)).frame (3, arp (2, 16)).frame (4, filled (23, 1));
    builder.frame (5, {});
    ObjBankCore core;
    core.load (168, builder.build(), 1, 4, true);
    EXPECT_EQ (core.getArpModeText (1), "CLASSIC");
    EXPECT_EQ (core.getArpModeText (2), "STEP. SEQ: 16");
    EXPECT_EQ (core.getArpModeText (3), "");
    EXPECT_EQ (core.getArpModeText (4), "");
}

// ------------------------------------------------------------------------------------------------

namespace
{
// A program record with `layers` layers (bytes only) and a parameter-name section of the given entries.
juce::MemoryBlock programWithSection (int layers, int declaredEntries,
                                      const std::vector<std::pair<int, std::string>>& entries)
{
    // The record is made exactly as long as the section's offset for this number of layers, so
    // that appending the section puts it where the reader looks. Byte 60 tells the reader the same
    // number of layers.
    auto rec = BankBuilder::record ("Prog", ObjBankCore::paramNameSectionOffset (layers), 0);
    writeBlockByte (rec, 60, layers);
    // Two head bytes come first, then the entry count with its high byte first. The count is
    // passed separately from the entries, so a test can make it too small or too large.
    juce::MemoryBlock section = bytes ({ 0x01, 0x02, declaredEntries >> 8, declaredEntries & 0xff });
    for (const auto& [id, name] : entries)
    {
        // An entry is 8 bytes followed by its name: the id lies in bytes 2 and 3 and the length of
        // the name in byte 7.
        section.append (bytes ({ 0, 0, id >> 8, id & 0xff, 0xff, 0xff, 0, (int) name.size() }).getData(), 8);
        section.append (name.data(), name.size());
    }
    rec.append (section.getData(), section.getSize());
    rec.append (filled (40, 0).getData(), 40);
    return rec;
}
} // namespace

TEST (ObjBankCoreTexts, ProgramDescription)
{
    // The entry with id 0x80 holds the description. Its "@" marks a line break, and the last two
    // bytes are no printable characters, so each of them becomes a blank.
    const std::vector<std::pair<int, std::string>> entries = { { 5, "Cutoff" },
                                                               { 0x80, "Warm@pad\x01\xc3" } };
    BankBuilder builder (programs);
    builder.frame (1, programWithSection (0, 2, entries));
    builder.frame (2, programWithSection (32, 2, entries));
    builder.frame (3, programWithSection (3, 120, entries));
    builder.frame (4, programWithSection (1, 1, entries)); // the description entry is not counted
    builder.frame (5, programWithSection (1, 3, entries)); // counts beyond the record's end
    builder.frame (6, {}).frame (7, {});

    ObjBankCore core;
    core.load (programs, builder.build(), 1, 6, true);
    // The flag chooses what "@" turns into: a blank for one line of text, or a real line break.
    EXPECT_EQ (core.getProgramDescription (1, true), "Warm pad  ");
    EXPECT_EQ (core.getProgramDescription (1, false), "Warm\r\npad  ");
    EXPECT_EQ (core.getProgramDescription (2, true), "Warm pad  ") << "32 layers: no gap byte";
    // A declared count of 120 is answered with "***"; the entries are not searched, although the
    // description is there.
    EXPECT_EQ (core.getProgramDescription (3, true), "***");
    // Only the first entry is counted, so the search stops before the description behind it and
    // gives "-", the text for none.
    EXPECT_EQ (core.getProgramDescription (4, true), "-");
    EXPECT_EQ (core.getProgramDescription (5, true), "Warm pad  ");
    EXPECT_EQ (core.getProgramDescription (6, true), "-") << "empty slot";
    EXPECT_EQ (core.getProgramDescription (40, true), "-") << "no frame";

    const auto record = core.getObject (1);
    const auto section = ObjBankCore::paramNameSectionOffset (0);
    // The static function leaves "@" as it is; only getProgramDescription turns it into a blank or
    // line break. Unprintable bytes are already blanks here.
    EXPECT_EQ (ObjBankCore::getDescriptionFromSection (record, section), "Warm@pad  ");
    EXPECT_EQ (ObjBankCore::getDescriptionFromSection (record, -50), "-");
    // Seen from the position passed in, the length is the word at bytes 8 and 9 and the text
    // starts at byte 10. A length of 0 gives "-" rather than an empty text.
    EXPECT_EQ (ObjBankCore::getEntryTextAt (bytes ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 'a', 0x05, 'c' }), 0),
               "a c");
    EXPECT_EQ (ObjBankCore::getEntryTextAt (bytes ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 0), "-");
    EXPECT_EQ (ObjBankCore::getEntryTextAt (bytes ({ 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 'a' }), 0), "a")
        << "a length beyond the block reads only what is there";
    // Sum of the entry lengths (8 + 6, 8 + 10) less 8.
    EXPECT_EQ (core.getParamNameSection (1).getSize(), 24u);
    EXPECT_EQ (toVector (core.getParamNameSection (1))[1], 0x02);
}

TEST (ObjBankCoreLists, IndexListModes)
{
    BankBuilder builder (programs);
    auto withCategory = [] (int category)
    {
        auto rec = BankBuilder::record ("P", 40, 0);
        writeBlockByte (rec, 30, category);
        return rec;
    };
    builder.frame (1, withCategory (2)).frame (2, {}).frame (3, withCategory (0)).frame (4, withCategory (2));
    builder.frame (5, {});
    ObjBankCore core;
    core.load (programs, builder.build(), 1, 4, true); // count 5

    using V = std::vector<int>;
    // Copies the result into a standard vector, so it can be compared with a written list.
    auto list = [&] (int mode, int arg)
    {
        const auto l = core.getIndexList (mode, arg);
        return V (l.begin(), l.end());
    };
    EXPECT_EQ (list (0, 0), (V{ 1, 2, 3, 4 })) << "the last number is 4; 5 only ends the bank";
    // Mode 1 lists the existing objects of one ROM or user bank, so the empty slot 2 is left out;
    // mode 0 lists it.
    EXPECT_EQ (list (1, 0), (V{ 1, 3, 4 }));
    EXPECT_EQ (list (1, 1), V{});
    EXPECT_EQ (list (1, 100), V{});
    EXPECT_EQ (list (1, 7), V{});
    EXPECT_EQ (list (2, 2), (V{ 1, 4 }));
    // The category search does not ask whether an object exists. Number 0 and the empty slot 2
    // read as category 0 and are listed next to object 3, so a caller that wants real objects has
    // to filter the result.
    EXPECT_EQ (list (2, 0), (V{ 0, 2, 3 })) << "absent objects read category 0";
    EXPECT_EQ (list (4, 0), (V{ 1, 3, 4 }));
    EXPECT_EQ (list (3, 0), V{});
    EXPECT_EQ (list (5, 0), V{});
    EXPECT_EQ (list (-1, 0), V{});

    BankBuilder big (programs);
    // User numbers start at 4096, so the frames before it are empty fillers. 4097 has data and is
    // ended by the empty frame 4098.
    big.emptyFrames (1, 4095).frame (4096, filled (30, 1)).frame (4097, filled (30, 1)).frame (4098, {});
    ObjBankCore bigCore;
    bigCore.load (programs, big.build(), 1, 4098, true);
    EXPECT_EQ (bigCore.getIndexList (1, 1).size(), 2);
    // The argument 100 asks for the user numbers as such, whether they hold an object or not: 4098
    // is listed although it is empty.
    EXPECT_EQ (bigCore.getIndexList (1, 100), juce::Array<int> ({ 4096, 4097, 4098 }))
        << "every user number up to the last, 4098";
}

// ------------------------------------------------------------------------------------------------

TEST (ObjBankCoreEditing, ReplaceMovesOnlyTheLaterOffsets)
{
    BankBuilder builder (168);
    for (int n = 1; n <= 9; ++n)
        builder.frame (n, filled (100, n));
    builder.frame (10, {});
    ObjBankCore core;
    core.load (168, builder.build(), 1, 9, true);

    // Raw offsets are kept, not getOffset, because that turns into -1 once an object is emptied.
    std::vector<int> before;
    for (int n = 0; n <= 10; ++n)
        before.push_back (core.getRawOffset (n));

    const auto revision = core.getRevision();
    EXPECT_TRUE (core.replaceObject (5, filled (130, 0x55)));
    // The revision must change with a store, so that whoever keeps data read from the bank can
    // tell it is out of date.
    EXPECT_NE (core.getRevision(), revision);
    EXPECT_EQ (core.getSize (5), 130);
    EXPECT_EQ (core.getRawOffset (5), before[5]);
    for (int n = 6; n <= 10; ++n)
        EXPECT_EQ (core.getRawOffset (n), before[(size_t) n] + 30);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ (core.getRawOffset (n), before[(size_t) n]);

    EXPECT_TRUE (core.replaceObject (5, {}));
    EXPECT_FALSE (core.exists (5));
    EXPECT_EQ (core.getSize (5), 0);
    // Compared with the offsets before the first store: the object went from 100 to 130 and then
    // to 0 bytes, a sum of -100. Its frame stays, which is why it can be filled again below.
    for (int n = 6; n <= 10; ++n)
        EXPECT_EQ (core.getRawOffset (n), before[(size_t) n] - 100);
    EXPECT_EQ (core.getObject (6), filled (100, 6));

    // The parts are passed in the reverse of their order in the record: the third argument, the
    // 20-byte head, comes first and the second argument follows it. Byte 29 is therefore the last
    // of the ten bytes of value 2.
    EXPECT_TRUE (core.replaceObjectFromParts (5, filled (10, 2), BankBuilder::record ("Head", 20)));
    EXPECT_EQ (core.getSize (5), 30);
    EXPECT_EQ (core.getName (5), "Head                ");
    EXPECT_EQ (core.getByte (5, 29), 2);

    core.removeObjectBytes (5);
    EXPECT_EQ (core.getSize (5), 0);
    core.removeObjectBytes (5); // empty slot: nothing
    EXPECT_EQ (core.getObject (6), filled (100, 6));
}

TEST (ObjBankCoreEditing, StoreBeforeAMissingFrameIsRefusedAndChangesNothing)
{
    BankBuilder builder (149);
    builder.frame (1, filled (30, 1)).frame (2, filled (30, 2)).frame (4, filled (30, 4)).frame (5, {});
    ObjBankCore core;
    core.load (149, builder.build(), 1, 5, true);
    // The refused stores below are compared with this copy, so a store that starts to change bytes
    // before it finds out that it must refuse would be noticed.
    const auto before = core.allData;

    EXPECT_FALSE (core.replaceObject (2, filled (40, 9))) << "the end of object 2 is unknown";
    EXPECT_FALSE (core.storeObject (3, filled (40, 9))) << "object 3 has no frame";
    EXPECT_FALSE (core.replaceObjectFromParts (2, filled (20, 9), filled (20, 8)));
    // The unchecked variant refuses too: without the frame there is no place to write to.
    EXPECT_FALSE (core.replaceObjectUnchecked (3, filled (40, 9)));
    EXPECT_FALSE (core.replaceObject (0, filled (40, 9)));
    EXPECT_FALSE (core.replaceObject (99, filled (40, 9)));
    EXPECT_EQ (core.allData, before);

    // Object 4 has its own frame and frame 5 behind it, the two things a store needs.
    EXPECT_TRUE (core.storeObject (4, filled (40, 9)));
    EXPECT_EQ (core.getSize (4), 40);
}

TEST (ObjBankCoreEditing, EditedBankReloadsToTheSameLayout)
{
    constexpr int last = 60;
    std::mt19937 rng (1234);
    BankBuilder builder (programs);
    // Holds what each number with a frame should contain. A number without an entry has no frame,
    // which is how the test foretells whether a store succeeds.
    std::map<int, juce::MemoryBlock> model;
    for (int n = 1; n <= last + 1; ++n)
    {
        // Leaves out 17, 34 and 51. Objects 16, 33 and 50 have frames but no known end, so stores
        // to them must fail as well.
        if (n % 17 == 0)
            continue; // a few numbers without frames
        model[n] = n <= last ? recordFor (n) : juce::MemoryBlock();
        builder.frame (n, model[n]);
    }
    ObjBankCore core;
    core.load (programs, builder.build(), 1, last, true);

    for (int step = 0; step < 400; ++step)
    {
        // Gives -1 to 61, so invalid numbers and the closing frame 61 are tried too.
        const int n = (int) (rng() % (last + 3)) - 1;
        // At least a quarter of the steps empty the object; otherwise the size is 0 to 299, which
        // includes records shorter than a name.
        const int size = (int) (rng() % 4 == 0 ? 0 : rng() % 300);
        juce::MemoryBlock block = filled (size, (int) rng());
        const bool framed = model.count (n) > 0 && model.count (n + 1) > 0;

        bool stored = false;
        switch (rng() % 4)
        {
            case 0:
                stored = core.replaceObject (n, block);
                break;
            case 1:
                stored = core.storeObject (n, block);
                break;
            case 2:
                // Splits the block after its first 20 bytes and hands over both parts, which must
                // join to the same record. For a block of 12 bytes the head is all of it and the
                // rest is empty, as copyBlockRange clamps.
                stored = core.replaceObjectFromParts (n, copyBlockRange (block, 20, size),
                                                      copyBlockRange (block, 0, 20));
                break;
            default:
                core.removeObjectBytes (n);
                // removeObjectBytes gives no result, so the expected one is put in its place. The
                // comparison below then holds by itself, and the check of its work is the reload.
                stored = framed && model.count (n) > 0;
                block.reset();
                break;
        }
        ASSERT_EQ (stored, framed) << "step " << step << " object " << n;
        if (stored)
            model[n] = block;

        // Loads the edited bytes from scratch after every step. An offset shifted wrongly would
        // differ at once from the one found by searching the markers, and the step number tells
        // which edit did it.
        ObjBankCore reloaded;
        reloaded.load (programs, core.allData.toMemoryBlock(), 1, last, true);
        ASSERT_EQ (toVector (juce::MemoryBlock (reloaded.objectOffsets.getRawDataPointer(),
                                                sizeof (int) * (size_t) reloaded.objectOffsets.size())),
                   toVector (juce::MemoryBlock (core.objectOffsets.getRawDataPointer(),
                                                sizeof (int) * (size_t) core.objectOffsets.size())))
            << "step " << step;
        ASSERT_EQ (sizesOf (reloaded, last), sizesOf (core, last)) << "step " << step;
    }

    for (const auto& [n, record] : model)
    {
        // Numbers without a following frame are left out: their data is in the bank, but without
        // an end it cannot be read back.
        if (n <= last && model.count (n + 1) > 0)
        {
            EXPECT_EQ (core.getRawObject (n), record) << "object " << n;
        }
    }
}

TEST (ObjBankCoreEditing, ReplaceBytesAtAndShiftOffsets)
{
    BankBuilder builder (168);
    builder.frame (1, filled (30, 1)).frame (3, filled (30, 3)).frame (4, {});
    ObjBankCore core;
    core.load (168, builder.build(), 1, 3, true);
    const auto offset3 = core.getRawOffset (3);
    // The table has last + 2 = 5 entries, and their number is the result. Only entries from 2 on
    // that are in use move; adding 5 to the 0 of an absent object would make it look present.
    EXPECT_EQ (core.shiftOffsetsFrom (2, 5), 5) << "entries 0 to 4";
    EXPECT_EQ (core.getRawOffset (2), 0) << "absent objects keep 0";
    EXPECT_EQ (core.getRawOffset (3), offset3 + 5);
    // A start below 0 is accepted and still reaches entry 3, which returns to its old offset.
    core.shiftOffsetsFrom (-4, -5);
    EXPECT_EQ (core.getRawOffset (3), offset3);

    EXPECT_TRUE (core.replaceBytesAt (1, core.getRawOffset (1), 30, filled (10, 7)));
    // Thirty bytes out and ten in move what follows by -20.
    EXPECT_EQ (core.getRawOffset (3), offset3 - 20);
    // Both ranges leave the bank: the first wants 5 bytes where 2 are left, the second starts
    // before byte 0.
    EXPECT_FALSE (core.replaceBytesAt (1, (int) core.allData.getSize() - 2, 5, {}));
    EXPECT_FALSE (core.replaceBytesAt (1, -1, 2, {}));
}

// ------------------------------------------------------------------------------------------------
// Records may hold any bytes, the marker texts of object numbers too.

namespace
{
// Record n of a bank holding text of the kind the case names.
juce::MemoryBlock recordWithText (const BankBuilder& builder, int number, int kind)
{
    // A search for marker text alone would take any of these for a frame and cut the record short
    // there. The pair of end marker and next start marker is the hardest, since it looks most like
    // a real border between two records.
    const juce::String texts[] = {
        builder.startMarker (number + 1),                              // the next number
        builder.startMarker (number + 4),                              // a later number
        builder.startMarker (number - 1),                              // an earlier number
        builder.startMarker (number),                                  // its own number
        builder.endMarker (number) + builder.startMarker (number + 1), // a frame end, then the next
        builder.endMarker (number),                                    // its own end marker
    };
    auto record = BankBuilder::record ("REC" + juce::String (number), 24, number);
    const auto text = texts[kind % (int) std::size (texts)];
    // The marker texts are plain ASCII, so the number of characters is also the number of bytes to
    // append.
    record.append (text.toRawUTF8(), (size_t) text.length());
    record.append ("tail", 4);
    return record;
}
} // namespace

TEST (ObjBankCoreLoad, RecordsHoldingMarkerTextsLoadAsWrittenInEveryType)
{
    constexpr int last = 13;
    for (int type : { 138, 155, 156, 112, 149, 133, 103, 160, 163, 164, 158, 168 })
    {
        SCOPED_TRACE (type);
        BankBuilder builder (type);
        // One element more than there are records, so that the object number is the index; element
        // 0 stays unused.
        std::vector<juce::MemoryBlock> records (last + 1);
        for (int n = 1; n <= last; ++n)
        {
            // The number is also the kind of text, taken modulo 6, so 13 records cover the six
            // kinds at least twice. Record 13 holds the marker of 17, beyond the end of the bank.
            records[(size_t) n] = recordWithText (builder, n, n);
            builder.frame (n, records[(size_t) n]);
        }
        builder.frame (last + 1, {});

        ObjBankCore core;
        ASSERT_EQ (core.load (type, builder.build(), 1, last, true), last);
        for (int n = 1; n <= last; ++n)
            ASSERT_EQ (core.getRawObject (n), records[(size_t) n]) << "object " << n;

        // An edited bank loads again to the same records.
        records[4] = recordWithText (builder, 4, 0);
        records[4].append ("longer", 6);
        ASSERT_TRUE (core.replaceObject (4, records[4]));
        ObjBankCore reloaded;
        reloaded.load (type, core.allData.toMemoryBlock(), 1, last, true);
        for (int n = 1; n <= last; ++n)
            EXPECT_EQ (reloaded.getRawObject (n), records[(size_t) n]) << "object " << n;
    }
}

TEST (ObjBankCoreLoad, DeferredEmptyBankReadsAsTheBuiltBankAndIsMadeOnTheFirstStore)
{
    constexpr int last = 100;
    BankBuilder builder (112);
    builder.emptyFrames (1, last + 1);
    ObjBankCore loaded;
    loaded.load (112, builder.build(), 1, last, true);
    ObjBankCore deferred;
    int made = 0;
    // Only the range and a function that makes the bytes are given here. The function counts its
    // calls, to show when the bytes are really made.
    deferred.deferEmptyBank (112, 1, last,
                             [&]
                             {
                                 ++made;
                                 return builder.build();
                             });

    ASSERT_TRUE (deferred.isDeferred());
    EXPECT_EQ (deferred.getCount(), loaded.getCount());
    for (int n = -1; n <= last + 3; ++n)
    {
        // The deferred bank must answer with the offsets the real bank would have, without having
        // any bytes. Both are asked, including numbers outside the range.
        ASSERT_EQ (deferred.getRawOffset (n), loaded.getRawOffset (n)) << n;
        ASSERT_EQ (deferred.getSize (n), 0) << n;
    }
    EXPECT_EQ (deferred.getName (5), "");
    EXPECT_TRUE (deferred.getIndexList (4, 0).isEmpty());
    EXPECT_EQ (deferred.getIndexList (0, 0), loaded.getIndexList (0, 0));
    // The slot is already empty, so there is nothing to remove and no reason to make the bank.
    deferred.removeObjectBytes (3);
    EXPECT_EQ (made, 0) << "reading makes no bytes";
    EXPECT_TRUE (deferred.allData.isEmpty());

    const auto record = BankBuilder::record ("Song", 60, 3);
    EXPECT_FALSE (deferred.replaceObject (last + 1, record)) << "the highest number has the last frame";
    // The first store makes the empty bank and then replaces the object in it. The same store into
    // the loaded bank must lead to identical bytes and offsets.
    ASSERT_TRUE (deferred.replaceObject (50, record));
    ASSERT_TRUE (loaded.replaceObject (50, record));
    EXPECT_EQ (made, 1);
    EXPECT_FALSE (deferred.isDeferred());
    EXPECT_EQ (deferred.allData, loaded.allData);
    EXPECT_EQ (deferred.objectOffsets, loaded.objectOffsets);
    EXPECT_EQ (deferred.getObject (50), record);

    ObjBankCore stored;
    stored.deferEmptyBank (112, 1, last, [&] { return builder.build(); });
    // Clearing also drops the waiting function, so a later store cannot bring back the empty bank.
    stored.clear();
    EXPECT_FALSE (stored.isDeferred());
}

TEST (ObjBankCoreEditing, StoresLeaveExactlyTheBytesOfAWrittenBank)
{
    constexpr int last = 8;
    std::map<int, juce::MemoryBlock> model;
    for (int n = 1; n <= last; ++n)
        model[n] = filled (40 + 10 * n, n);
    // Builds the bank anew from the model, with the numbers in rising order as the map keeps them.
    // It is the reference for the bytes after each store.
    const auto written = [&model]
    {
        BankBuilder builder (programs);
        for (const auto& [n, record] : model)
            builder.frame (n, record);
        builder.frame (last + 1, {});
        return builder.build();
    };
    ObjBankCore core;
    core.load (programs, written(), 1, last, true);

    // The stores build on each other: object 2 is emptied and then filled again. 70 and 110 are
    // the sizes objects 3 and 7 start with, 40 + 10 times the number, and 21 is the smallest size
    // that exists.
    const struct
    {
        const char* what;
        int number;
        int size;
        bool sameSize;
    } stores[] = {
        { "same size", 3, 70, true },      { "larger", 3, 200, false },         { "smaller", 5, 21, false },
        { "emptied", 2, 0, false },        { "filled again", 2, 33, false },    { "the first", 1, 49, false },
        { "the last", last, 3000, false }, { "same size again", 7, 110, true },
    };
    for (const auto& s : stores)
    {
        SCOPED_TRACE (s.what);
        // The address of the bytes is compared after a store of equal size, which must write in
        // place: nothing may be allocated or moved.
        const auto* before = core.allData.getData();
        const auto offsets = core.objectOffsets;
        model[s.number] = filled (s.size, 0x40 + s.number);
        ASSERT_TRUE (core.replaceObject (s.number, model[s.number]));
        EXPECT_EQ (core.allData, written());
        if (s.sameSize)
        {
            EXPECT_EQ (core.allData.getData(), before) << "overwritten where it lies";
            EXPECT_EQ (core.objectOffsets, offsets);
        }
    }
}

TEST (ObjBankCore, FillingEmptyNumbersMovesTheBanksBytesOnlyAFewTimes)
{
    // 2,000 records of 1,000 bytes stored one by one into empty frames: a block grown by exactly
    // each record's size would move the whole bank on every store.
    constexpr int last = 2000, recordSize = 1000;
    BankBuilder builder (programs);
    builder.emptyFrames (1, last + 1);
    ObjBankCore core;
    core.load (programs, builder.build(), 1, last, true);
    // The frames alone, about 48 bytes for each of the 2001 numbers, or some 96 KB.
    const auto emptySize = core.allData.getSize();

    for (int n = 1; n <= last; ++n)
        ASSERT_TRUE (core.replaceObject (n, filled (recordSize, n & 0x7f))) << n;

    const auto size = core.allData.getSize();
    // Only the records' own bytes are added; storing into an empty frame writes no new markers.
    EXPECT_EQ (size, emptySize + (size_t) last * recordSize);
    // Each growth adds half the bank at least: from about 100 KB to 2 MB that is a handful.
    EXPECT_LE (core.allData.getGrowthCount(), 12);
    // The capacity is the room allocated, the size the bytes in use. The upper limit keeps the
    // spare room from growing beyond half the bank and one record.
    EXPECT_GE (core.allData.getCapacity(), size);
    EXPECT_LE (core.allData.getCapacity(), size + size / 2 + recordSize) << "room within half the bank";

    // The room is no part of the bank: what is read, compared and written out is the size bytes.
    BankBuilder expected (programs);
    for (int n = 1; n <= last; ++n)
        expected.frame (n, filled (recordSize, n & 0x7f));
    expected.frame (last + 1, {});
    EXPECT_EQ (core.allData, expected.build());
    EXPECT_EQ (core.allData.toMemoryBlock().getSize(), size);
    EXPECT_EQ (core.getRawObject (last), filled (recordSize, last & 0x7f));

    // Emptying numbers again keeps the room, and the bank reads as its smaller size.
    const auto capacity = core.allData.getCapacity();
    for (int n = 1; n <= last / 2; ++n)
        ASSERT_TRUE (core.replaceObject (n, {})) << n;
    EXPECT_EQ (core.allData.getCapacity(), capacity);
    // The first 1000 records are gone, a million bytes less, while their frames remain. The last
    // record has moved down by that much and must still read the same.
    EXPECT_EQ (core.allData.getSize(), size - (size_t) (last / 2) * recordSize);
    EXPECT_FALSE (core.exists (1));
    EXPECT_EQ (core.getRawObject (last), filled (recordSize, last & 0x7f));
}
