/*
 * Checks a bank of 300-byte program records: its factory contents, the conversion between a record
 * and an array of parameter values, the handling of names and the limits at its 64 slots. A new
 * bank holds no records, so each test loads the factory defaults before it reads or changes a
 * slot. Expected values are written out by byte offset: the name at 0-23, sixteen two-byte zone
 * numbers at 24-55, single fields at 56-66, then bytes that no parameter sets. applyRecord also
 * replaces the bank's current record, from which a later buildRecordFromState may take those last
 * bytes, so the order of these calls matters.
 */
#include "app/PlugBank.h"

#include <gtest/gtest.h>

namespace
{
// Unsigned, so that a byte such as 0xFF compares as 255 and not as -1. The pointer belongs to the
// block and must not outlive it.
const juce::uint8* bytesOf (const juce::MemoryBlock& b)
{
    return static_cast<const juce::uint8*> (b.getData());
}

// Reads two bytes, the high one first: 0x02, 0xE3 gives 2 * 256 + 227 = 739. The offset is not
// checked, so offset + 1 must lie within the block.
int word (const juce::MemoryBlock& b, int offset)
{
    return bytesOf (b)[offset] * 256 + bytesOf (b)[offset + 1];
}

juce::Array<int> emptyTable()
{
    juce::Array<int> values;
    // The table gets its full length at once because juce::Array::set appends when the index is
    // past the end: in an empty array, a value set at 2304 would land at 0.
    values.insertMultiple (0, 0, 2314);
    return values;
}

// Pairs of offset and value: the bytes from 67 on that are not zero in a default record. The 34 at
// offset 79 serves later tests as the sign that a stored record was the source.
constexpr int commonOffsets[][2] = { { 69, 64 }, { 78, 111 }, { 79, 34 },   { 80, 101 },
                                     { 82, 31 }, { 84, 20 },  { 191, 127 }, { 194, 64 },
                                     { 207, 2 }, { 210, 45 }, { 212, 49 } };
} // namespace

TEST (PlugBank, FactoryDefaultsHoldTheFiveArrangementsAndBlankRecords)
{
    PlugBank bank;
    EXPECT_EQ (bank.getNumRecords(), 0);
    bank.loadFactoryDefaults();
    ASSERT_EQ (bank.getNumRecords(), 64);

    struct Named
    {
        int slot;
        const char* name;
        int zone1, zone2, zone16;
    };
    const Named named[] = { { 0, "Starters", 1, 2, 16 },
                            { 1, "Meat", 30, 739, 115 },
                            { 2, "Potatoes", 148, 48, 189 },
                            { 3, "Synths", 3, 528, 606 },
                            { 4, "Slow Pads", 1, 10, 606 } };
    // Offsets 56-57 hold the word 1 and offset 58 the byte 1; the apply test below reads them back
    // as setup 1 and play mode 1.
    const juce::uint8 named56to66[] = { 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 };
    for (const auto& n : named)
    {
        SCOPED_TRACE (n.name);
        const auto r = bank.getRecord (n.slot);
        EXPECT_EQ (bank.getRecordName (n.slot), juce::String (n.name).paddedRight (' ', 24));
        EXPECT_EQ (word (r, 24), n.zone1);
        EXPECT_EQ (word (r, 26), n.zone2);
        EXPECT_EQ (word (r, 54), n.zone16);
        EXPECT_EQ (std::memcmp (bytesOf (r) + 56, named56to66, 11), 0);
    }

    // Slot 1 in full, as a check of the whole program table row.
    const int meat[] = { 30, 739, 1951, 175, 397, 610, 515, 1077, 128, 706, 4, 277, 101, 777, 988, 115 };
    const auto r1 = bank.getRecord (1);
    for (int z = 0; z < 16; ++z)
        EXPECT_EQ (word (r1, 24 + 2 * z), meat[z]) << z;

    for (int slot : { 5, 33, 63 })
    {
        const auto r = bank.getRecord (slot);
        EXPECT_EQ (bank.getRecordName (slot), juce::String::repeatedString ("-", 24));
        for (int z = 0; z < 16; ++z)
            EXPECT_EQ (word (r, 24 + 2 * z), 1);
        // 0x7F at offset 63 is the high byte of a word, 0x7F00 = 32512, and 0x40 at offset 66 is
        // 64; the apply test expects both numbers.
        const juce::uint8 blank56to66[] = { 0, 0, 0, 0, 0, 0, 0, 0x7F, 0, 0, 0x40 };
        EXPECT_EQ (std::memcmp (bytesOf (r) + 56, blank56to66, 11), 0);
    }

    // Bytes 67-299 are the same in every default record.
    for (int slot : { 0, 4, 5 })
    {
        const auto r = bank.getRecord (slot);
        // Full record length, so that the offsets in commonOffsets index it directly; the
        // comparison then covers 67 + 233 = 300, up to the record's end.
        juce::uint8 expected[300] = {};
        for (const auto& c : commonOffsets)
            expected[c[0]] = (juce::uint8) c[1];
        EXPECT_EQ (std::memcmp (bytesOf (r) + 67, expected + 67, 233), 0) << slot;
    }
}

TEST (PlugBank, RecordFieldsRoundTripThroughTheParameterValues)
{
    PlugBank bank;
    bank.loadFactoryDefaults();

    struct Case
    {
        // A secondByte of -1 marks a field one byte wide.
        int position, value, offset, firstByte, secondByte, readBack;
    };
    // Zone z is read from position 11 + 16 * z and stored at offset 24 + 2 * z, so zone 15 goes
    // from 251 to 54. The last case does not round-trip: 256 does not fit its single byte, which
    // keeps 0.
    const Case cases[] = {
        { 11, 0, 24, 0x00, 0x00, 0 },        { 27, 65535, 26, 0xFF, 0xFF, 65535 },
        { 251, 2048, 54, 0x08, 0x00, 2048 }, { 2304, 127, 56, 0x00, 0x7F, 127 },
        { 2306, 300, 59, 0x01, 0x2C, 300 },  { 2309, 2048, 63, 0x08, 0x00, 2048 },
        { 2305, 2, 58, 0x02, -1, 2 },        { 2307, 255, 61, 0xFF, -1, 255 },
        { 2308, 200, 62, 0xC8, -1, 200 },    { 2311, 256, 66, 0x00, -1, 0 },
    };
    auto values = emptyTable();
    for (const auto& c : cases)
        values.set (c.position, c.value);

    juce::MemoryBlock record;
    bank.buildRecordFromState (record, values, "Round Trip", 3);
    ASSERT_EQ (record.getSize(), 300u);
    for (const auto& c : cases)
    {
        EXPECT_EQ (bytesOf (record)[c.offset], c.firstByte) << c.position;
        if (c.secondByte >= 0)
        {
            EXPECT_EQ (bytesOf (record)[c.offset + 1], c.secondByte) << c.position;
        }
    }
    // The opaque bytes come from the slot's stored record.
    EXPECT_EQ (bytesOf (record)[79], 34);

    // A fresh table, so that the values read back can come from nowhere but the record.
    auto decoded = emptyTable();
    ASSERT_TRUE (bank.applyRecord (record, decoded));
    for (const auto& c : cases)
        EXPECT_EQ (decoded[c.position], c.readBack) << c.position;
}

TEST (PlugBank, NamesKeepCodes20To159AndAreCutOrFilledTo24)
{
    PlugBank bank;
    bank.loadFactoryDefaults();

    struct Case
    {
        juce::String name;
        juce::String readBack;
    };
    // The long name has 30 characters and is cut after the 24th, "x". Codes 20 and 159 are the two
    // ends of the range kept; 10, 160 and 201 lie outside it and leave nothing but spaces.
    const Case cases[] = {
        { "", juce::String::repeatedString (" ", 24) },
        { "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx" },
        { juce::String::charToString (20) + "x",
          (juce::String::charToString (20) + "x").paddedRight (' ', 24) },
        { juce::String::charToString (159), juce::String::charToString (159).paddedRight (' ', 24) },
        { juce::String::charToString (10) + juce::String::charToString (160) +
              juce::String::charToString (201),
          juce::String::repeatedString (" ", 24) },
    };
    for (const auto& c : cases)
    {
        // The cases share one slot, so a short name after a long one also shows that no end of the
        // old name remains.
        bank.renameRecord (7, c.name);
        EXPECT_EQ (bank.getRecordName (7), c.readBack) << c.name;
    }
    // The rest of the record stays as stored.
    EXPECT_EQ (word (bank.getRecord (7), 24), 1);

    // All-zero name bytes read as the empty name; the stored name bytes for a program file.
    juce::MemoryBlock zeros (300, true);
    ASSERT_TRUE (bank.putRecord (8, zeros));
    EXPECT_EQ (bank.getRecordName (8), juce::String());
    EXPECT_EQ (bank.getRecordNameBytes (0).getSize(), 23u);
    EXPECT_EQ (std::memcmp (bank.getRecordNameBytes (0).getData(), "Starters               ", 23), 0);
}

TEST (PlugBank, ApplyIntoAnEmptyArrayAndTheCurrentRecordRule)
{
    PlugBank bank;
    bank.loadFactoryDefaults();

    juce::Array<int> empty;
    ASSERT_TRUE (bank.applyRecord (bank.getRecord (0), empty));
    // An empty array gets a compact layout instead of the 2314 positions: the sixteen zones, then
    // the eight fields found at 2304-2311 in the full table.
    ASSERT_EQ (empty.size(), 24);
    for (int z = 0; z < 16; ++z)
        EXPECT_EQ (empty[z], z + 1);
    EXPECT_EQ (empty[16], 1); // setup
    EXPECT_EQ (empty[17], 1); // play mode

    // The blank record decodes as play mode 0 and "AUX 2 Override" 32512.
    auto values = emptyTable();
    bank.applyRecord (bank.getRecord (5), values);
    EXPECT_EQ (values[2305], 0);
    EXPECT_EQ (values[2309], 32512);
    EXPECT_EQ (values[2311], 64);

    // A 330-byte current record makes the next build reload the slot's stored record.
    juce::MemoryBlock longRecord (330, true);
    bank.applyRecord (longRecord, values);
    EXPECT_EQ (bank.getCurrentRecord().getSize(), 330u);
    juce::MemoryBlock built;
    bank.buildRecordFromState (built, values, "x", 2);
    EXPECT_EQ (built.getSize(), 300u);
    // The current record was all zeros, so 34 shows that slot 2 supplied the byte.
    EXPECT_EQ (bytesOf (built)[79], 34);

    // While the current record holds 300 bytes the slot is not consulted.
    juce::MemoryBlock plain (300, true);
    bank.applyRecord (plain, values);
    bank.buildRecordFromState (built, values, "x", 2);
    EXPECT_EQ (bytesOf (built)[79], 0);

    // Too short to hold the fields: nothing happens.
    juce::MemoryBlock tooShort (66, true);
    EXPECT_FALSE (bank.applyRecord (tooShort, values));
}

TEST (PlugBank, SlotsOutsideTheBankAndRestoresNeverGrowIt)
{
    PlugBank bank;
    bank.loadFactoryDefaults();

    for (int slot : { -1, 64, 1000 })
    {
        EXPECT_EQ (bank.getRecordName (slot), juce::String());
        // A slot outside the bank reads as a full record of zeros, so its size still fits code
        // that reads by offset.
        EXPECT_EQ (bank.getRecord (slot), juce::MemoryBlock (300, true));
        EXPECT_FALSE (bank.putRecord (slot, juce::MemoryBlock (300, true)));
        bank.renameRecord (slot, "x");
    }
    // The slot is valid here; the size alone, one byte short, has the record refused.
    EXPECT_FALSE (bank.putRecord (3, juce::MemoryBlock (299, true)));
    EXPECT_EQ (bank.getNumRecords(), 64);

    // 65 and a half records: 64 are taken, the rest is left out.
    juce::MemoryBlock big (300 * 65 + 150);
    for (size_t i = 0; i < big.getSize(); ++i)
        big[i] = (char) (i / 300 + 1);
    EXPECT_EQ (bank.replaceRecords (big.getData(), big.getSize()), 64);
    EXPECT_EQ (bank.getNumRecords(), 64);
    EXPECT_EQ (bytesOf (bank.getRecord (63))[0], 64);

    // A record and a half: only record 0 changes.
    bank.loadFactoryDefaults();
    juce::MemoryBlock oneAndHalf (450, true);
    EXPECT_EQ (bank.replaceRecords (oneAndHalf.getData(), oneAndHalf.getSize()), 1);
    EXPECT_EQ (bank.getRecordName (0), juce::String());
    // The 150 bytes left over would fall on record 1, which keeps its name because half a record
    // is not written.
    EXPECT_EQ (bank.getRecordName (1), juce::String ("Meat").paddedRight (' ', 24));

    // Restoring into an empty bank still leaves 64 records.
    PlugBank fresh;
    // The result counts the records taken from the data, 1, and not the 64 the bank then holds;
    // the other slots are filled with the factory records.
    EXPECT_EQ (fresh.replaceRecords (oneAndHalf.getData(), 300), 1);
    EXPECT_EQ (fresh.getNumRecords(), 64);
    EXPECT_EQ (fresh.getRecordName (1), juce::String ("Meat").paddedRight (' ', 24));
}
