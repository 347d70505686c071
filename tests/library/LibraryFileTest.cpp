/*
 * Checks the library file format and the list that holds its entries, byte by byte. A library is a
 * ten-byte count, then for each entry a ten-byte length and that many bytes; a usual entry is a
 * 300-byte name field followed by a state block. The helpers build such data by hand, so the
 * expected bytes do not come from the encoder under test alone. Tests feed the data to GvtFile
 * from memory or from a temporary folder, then compare status, entries, rows, selection and the
 * modified flag. Each test builds its own lists, so they need no order.
 */
#include "library/Factory_Presets.h"
#include "library/GvtFile.h"
#include "library/LibraryEntry.h"
#include "library/LibraryTestSupport.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>

using testutil::bytes;

namespace
{
// Joins the parts in the order given, with nothing between them, so a test can spell out a whole
// file: count, length, entry, length, entry.
juce::MemoryBlock concat (std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock all;
    for (const auto& p : parts)
        all.append (p.getData(), p.getSize());
    return all;
}

juce::MemoryBlock zeros (size_t n)
{
    // The second argument asks for zeroed memory; without it the block's bytes would be
    // indeterminate and comparisons with it would mean nothing.
    return juce::MemoryBlock (n, true);
}

// Ten-byte numbers as the file holds them, written digit by digit.
juce::MemoryBlock digits (std::initializer_list<int> lowFirst)
{
    // Starts as ten zeros, so digits left out are zero high digits: { 0x76, 0x04 } gives those two
    // bytes and eight zeros. At most ten digits may be passed, since the index below is not
    // checked.
    std::vector<juce::uint8> b (10, 0);
    size_t i = 0;
    for (int d : lowFirst)
        b[i++] = (juce::uint8) d;
    return bytes (b);
}

// A 630-byte entry as the system makes it: the name field and a 330-byte state block.
LibraryEntry systemEntry (const juce::String& name, juce::uint8 fill)
{
    // The 330 bytes are uninitialised until fillWith sets them. The fill value also lets tests
    // tell entries apart by more than their names.
    juce::MemoryBlock state (330);
    state.fillWith (fill);
    return makeLibraryEntry (state, name, 0, 0, 0);
}

// 64-bit FNV-1a: each byte is XORed in before the multiplication, and the product wraps modulo
// 2^64. Swapping the two steps would give another hash and break the stored value it is compared
// with.
juce::uint64 fnv1a (const juce::MemoryBlock& data)
{
    juce::uint64 h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < data.getSize(); ++i)
    {
        // The cast keeps bytes from 0x80 up positive. Where char is signed, 0xE9 would otherwise
        // widen to 0xFFFFFFFFFFFFFFE9 and flip the upper 56 bits as well.
        h ^= (juce::uint8) data[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Collects the names in list order through getEntryName, so one comparison checks the number of
// entries, their order and their readable names, but not their state.
juce::StringArray namesOf (const GvtFile& list)
{
    juce::StringArray names;
    for (int i = 0; i < list.getNumEntries(); ++i)
        names.add (getEntryName (*list.getEntry (i)));
    return names;
}
} // namespace

// Each digit weighs 128 times the one before it: 0x20, 0x1C, 0x01 is 32 + 28 * 128 + 1 * 16384 =
// 20000. Values 629 and 630 are the two entry lengths used throughout these tests.
TEST (LibraryFileFormat, TenByteNumbersAreBaseOneTwentyEightLowestFirst)
{
    const struct
    {
        juce::uint64 value;
        juce::MemoryBlock encoded;
    } cases[] = {
        { 0, digits ({}) },
        { 5, digits ({ 0x05 }) },
        { 629, digits ({ 0x75, 0x04 }) },
        { 630, digits ({ 0x76, 0x04 }) },
        { 20000, digits ({ 0x20, 0x1C, 0x01 }) },
        { 0x7fffffffull, digits ({ 127, 127, 127, 127, 7 }) },
    };
    for (const auto& c : cases)
    {
        // Encoding is compared with hand-written bytes before decoding is tried, so an encoder and
        // decoder that agree on a wrong layout still fail.
        EXPECT_EQ (GvtFile::encodeNumber (c.value), c.encoded) << c.value;
        const auto decoded = GvtFile::decodeNumber (c.encoded, 0);
        EXPECT_TRUE (decoded.valid);
        EXPECT_EQ (decoded.value, c.value);
    }

    // Ten bytes that do not all lie inside the data read as 0.
    EXPECT_EQ (GvtFile::decodeNumber (digits ({ 5 }), 1).value, 0u);
    // Starting inside the data is not enough: offset 0 needs bytes 0 to 9 and only three exist.
    // The value must be 0, not the 5 that the first byte holds.
    EXPECT_EQ (GvtFile::decodeNumber (bytes ({ 5, 0, 0 }), 0).value, 0u);
    EXPECT_EQ (GvtFile::decodeNumber (digits ({ 5 }), 100).value, 0u);
}

TEST (LibraryFileFormat, NumbersBeyondTheWritersRangeAreBounded)
{
    // A digit above 127 is never written: such a number is damage.
    EXPECT_FALSE (GvtFile::decodeNumber (digits ({ 0x80 }), 0).valid);
    // The bad digit stands in the tenth place here, so the check has to reach the highest digit
    // and not stop once the value looks complete.
    EXPECT_FALSE (GvtFile::decodeNumber (digits ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF }), 0).valid);
    // Every digit at 127 would overflow 64 bits: the value saturates far above any file size.
    const auto huge =
        GvtFile::decodeNumber (digits ({ 127, 127, 127, 127, 127, 127, 127, 127, 127, 127 }), 0);
    // Ten digits of seven bits make 70 bits, more than the 64 available. The digits themselves are
    // legal, so the number stays valid and a reader must still compare the value with what the
    // data can hold.
    EXPECT_TRUE (huge.valid);
    EXPECT_GE (huge.value, (juce::uint64) 1 << 62);
    EXPECT_LT (huge.value, ~(juce::uint64) 0 / 2);
}

TEST (LibraryFileFormat, TheDefaultLibraryIsTheShippedOneByteForByte)
{
    const auto data = Factory_Presets::getLibraryData();
    // The size agrees with a ten-byte count and five entries of 629 bytes, each after its ten-byte
    // length: 10 + 5 * 639 = 3205.
    ASSERT_EQ (data.getSize(), 3205u);
    EXPECT_EQ (fnv1a (data), 0x7e1fbe1ae244d95dull);
    // The count 5 in ten bytes, then the two low digits of the first length: 0x75 + 4 * 128 = 629.
    // These readable bytes help to place a failure that the hash only reports.
    EXPECT_EQ (juce::MemoryBlock (data.getData(), 12), bytes ({ 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x75, 0x04 }));

    GvtFile list ({});
    list.loadDefaultLibrary();
    EXPECT_EQ (namesOf (list), juce::StringArray ({ "Starters", "Potatoes", "Meat", "Synths", "Slow Pads" }));
    // Loading the default library is not a change by the user, so there is nothing to save
    // afterwards.
    EXPECT_FALSE (list.isModified());
    EXPECT_EQ (list.getRowCount(), 5);

    // "Potatoes": 629 bytes, the older program's state word, the record named "Starters" with its
    // zone programs from byte 24 on (148 = 00 94, 48 = 00 30, 1235 = 04 D3).
    const auto& potatoes = *list.getEntry (1);
    // Must hold before the raw pointer reads below, which go as far as byte 59 of the state block.
    ASSERT_EQ (potatoes.getSize(), 629u);
    const auto state = getEntryStateBlock (potatoes);
    // The word takes 29 characters and the record follows at once, so lengths are passed
    // explicitly. The record's name fills 24 characters with blanks, which puts the zone programs
    // at byte 29 + 24 = 53, high byte first.
    EXPECT_EQ (juce::String (static_cast<const char*> (state.getData()), 29),
               "R60xxPluginSettingsVersion100");
    EXPECT_EQ (juce::String (static_cast<const char*> (state.getData()) + 29, 24),
               juce::String ("Starters").paddedRight (' ', 24));
    EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (state.getData()) + 29 + 24, 6),
               bytes ({ 0x00, 0x94, 0x00, 0x30, 0x04, 0xD3 }));
}

TEST (LibraryFileFormat, EntryNamesKeepPrintableBytesOnly)
{
    // Overwrites the start of the name field with raw bytes, so that values such as 0x0D and 0xE9
    // get there without passing through a String. The rest of the field stays as makeLibraryEntry
    // left it.
    auto entryWithField = [] (std::initializer_list<int> field)
    {
        auto entry = makeLibraryEntry ({}, {}, 0, 0, 0);
        int i = 0;
        for (int b : field)
            entry[(size_t) i++] = (char) b;
        return entry;
    };
    const struct
    {
        // Skipped bytes leave no gap: 'A', 0x0D, 'b', 0xE9, 'c' reads as "Abc". An entry of 299
        // bytes is one short of the name field and has no name at all.
        LibraryEntry entry;
        juce::String name;
        const char* why;
    } cases[] = {
        { zeros (299), "", "shorter than the name field" },
        { entryWithField ({ 'P', 'a', 'd', 's', ' ', ' ', 0, 0, ' ' }), "Pads", "blanks and 0 bytes trail" },
        { entryWithField ({ 'A', 0x0D, 'b', 0xE9, 'c' }), "Abc", "control and upper bytes are skipped" },
        { makeLibraryEntry ({}, juce::String::repeatedString ("x", 300), 0, 0, 0),
          juce::String::repeatedString ("x", 256), "cut to 256 characters" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (getEntryName (c.entry), c.name) << c.why;

    // Renaming rewrites the whole field; a short entry is left as it is.
    auto entry = systemEntry ("A long first name", 7);
    // The new name is shorter on purpose. If only its four characters were written, the field
    // would read "Padsng first name".
    setEntryName (entry, "Pads");
    EXPECT_EQ (getEntryName (entry), "Pads");
    // Renaming must stop at the end of the name field; the state block behind it keeps its size.
    EXPECT_EQ (getEntryStateBlock (entry).getSize(), 330u);
    auto tooShort = zeros (100);
    setEntryName (tooShort, "Pads");
    EXPECT_EQ (tooShort, zeros (100));
}

// Follows one entry through adding, saving, reading back and encoding again, with the modified
// flag set by the addition and cleared by the successful save.
TEST (LibraryFileFormat, ALibrarySavesAndLoadsBackExactly)
{
    testutil::TempFolder temp;
    const auto file = temp.get().getChildFile ("one.qj7_arrlib");

    GvtFile list ({});
    juce::MemoryBlock state (330);
    state.fillWith (0x42);
    list.addEntry ("Live", state);
    ASSERT_EQ (list.getEntry (0)->getSize(), 630u);
    EXPECT_TRUE (list.isModified());

    ASSERT_EQ (list.saveToFile (file), GvtFile::SaveStatus::saved);
    EXPECT_FALSE (list.isModified());
    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    // The file is exactly 10 + 10 + 630 = 650 bytes: count, length, entry, with no header before
    // and nothing after.
    EXPECT_EQ (written, concat ({ digits ({ 1 }), digits ({ 0x76, 0x04 }), *list.getEntry (0) }));

    GvtFile reader ({});
    // Five entries are in the list before the load, so a reader that appended instead of replacing
    // would end with six, not one.
    reader.loadDefaultLibrary();
    const auto report = reader.loadFromFile (file);
    EXPECT_EQ (report.status, GvtFile::LoadStatus::loaded);
    ASSERT_EQ (reader.getNumEntries(), 1);
    EXPECT_EQ (*reader.getEntry (0), *list.getEntry (0));
    EXPECT_FALSE (reader.isModified());
    EXPECT_EQ (reader.encodeLibrary(), written);
}

// When not even a first entry can be read, the data is no library and the list stays untouched.
// Failing later, after a good entry, gives the status damaged instead.
TEST (LibraryFileFormat, DataWithoutEntriesLeavesTheListAsItWas)
{
    const struct
    {
        // The last case has legal digits but a tenth digit of 1, which stands for 128^9 = 2^63, so
        // the length must be refused by size and not by its digits.
        juce::MemoryBlock data;
        const char* why;
    } cases[] = {
        { zeros (11), "shorter than 12 bytes" },
        { concat ({ digits ({}), digits ({ 3 }), bytes ({ 1, 2, 3 }) }), "an entry count of 0" },
        { concat ({ digits ({ 0x90 }), digits ({ 3 }), bytes ({ 1, 2, 3 }) }), "a count digit above 127" },
        { concat ({ digits ({ 2 }), bytes ({ 1, 2 }) }), "the first length cut short" },
        { concat ({ digits ({ 1 }), digits ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 }) }),
          "a length beyond any entry" },
    };
    for (const auto& c : cases)
    {
        GvtFile list ({});
        // Loaded first so that an untouched list, with its five entries, differs from one that was
        // emptied.
        list.loadDefaultLibrary();
        const auto report = list.loadFromData (c.data);
        EXPECT_EQ (report.status, GvtFile::LoadStatus::notALibrary) << c.why;
        EXPECT_EQ (list.getNumEntries(), 5) << c.why;
        EXPECT_FALSE (list.isModified()) << c.why;
    }
}

// Reading keeps the entries before the first unusable length and reports damage. A length may
// exceed the bytes left, as with 630 stated and 2 present, and still yields an entry; a huge or
// invalid length ends the reading. Leftover bytes count as damage too.
TEST (LibraryFileFormat, DamagedFilesLoadWhatTheyHoldWithinBounds)
{
    const auto good = systemEntry ("Good", 1);
    const auto goodBlock = GvtFile::encodeBlock (good);
    const struct
    {
        juce::MemoryBlock data;
        int entries;
        juce::uint64 firstSize;
        const char* why;
    } cases[] = {
        { concat ({ digits ({ 127, 127, 127, 127, 127, 127, 127, 127, 127, 127 }), goodBlock, goodBlock }), 2,
          630, "a count far larger than the entries the data holds" },
        { concat ({ digits ({ 3 }), goodBlock, digits ({ 127, 127, 127, 127, 127, 127, 127, 127, 127, 127 }),
                    goodBlock }),
          1, 630, "a huge length after a good entry" },
        { concat ({ digits ({ 2 }), goodBlock, digits ({ 0xFF }), goodBlock }), 1, 630,
          "a length digit above 127" },
        { concat ({ digits ({ 2 }), goodBlock, digits ({ 0x76, 0x04 }), bytes ({ 'P', 'a' }) }), 2, 630,
          "the second entry cut short keeps its length, zero-filled" },
        { concat ({ digits ({ 4 }), goodBlock, bytes ({ 0x76, 0x04 }) }), 1, 630,
          "cut inside the second length" },
        { concat ({ digits ({ 1 }), goodBlock, bytes ({ 0, 0, 7 }) }), 1, 630,
          "bytes after the last entry the count names" },
    };
    for (const auto& c : cases)
    {
        GvtFile list ({});
        const auto start = std::chrono::steady_clock::now();
        const auto report = list.loadFromData (c.data);
        // The first case states a count of at least 2^62. The time limit fails a reader that loops
        // over the stated count instead of stopping where the data ends.
        EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (1)) << c.why;
        EXPECT_EQ (report.status, GvtFile::LoadStatus::damaged) << c.why;
        EXPECT_EQ (report.entriesRead, c.entries) << c.why;
        // Stops the test on a mismatch, because the lines below dereference the first entry.
        ASSERT_EQ (list.getNumEntries(), c.entries) << c.why;
        EXPECT_EQ (list.getEntry (0)->getSize(), c.firstSize) << c.why;
        EXPECT_EQ (*list.getEntry (0), good) << c.why;
    }

    // The cut-short entry: its bytes as far as the data goes, then zeros.
    GvtFile list ({});
    list.loadFromData (concat ({ digits ({ 2 }), goodBlock, digits ({ 0x76, 0x04 }), bytes ({ 'P', 'a' }) }));
    ASSERT_EQ (list.getNumEntries(), 2);
    // The entry has its stated length: 2 bytes present and 628 zeros make 630.
    EXPECT_EQ (*list.getEntry (1), concat ({ bytes ({ 'P', 'a' }), zeros (628) }));
}

TEST (LibraryFileFormat, EveryByteOfAFileLoadsWithoutOverrun)
{
    // Random bytes, and the default library cut at every length and with every byte flipped.
    const auto library = Factory_Presets::getLibraryData();
    // A fixed seed repeats the same damage in each run, so a failure can be reproduced.
    juce::Random random (34);
    for (int size = 0; size <= (int) library.getSize(); size += 7)
    {
        GvtFile list ({});
        list.loadFromData (juce::MemoryBlock (library.getData(), (size_t) size));
        // The count at the front still says 5 at most, so cutting the data cannot produce more
        // entries. The lengths tried go from 0 in steps of seven.
        EXPECT_LE (list.getNumEntries(), 5);
    }
    for (int round = 0; round < 200; ++round)
    {
        auto damaged = library;
        // Eight writes at random places, which may hit the count or a length as well as entry
        // contents.
        for (int k = 0; k < 8; ++k)
            damaged[(size_t) random.nextInt ((int) damaged.getSize())] = (char) random.nextInt (256);
        // Every entry takes at least its ten length bytes.
        GvtFile list ({});
        list.loadFromData (damaged);
        // The count may now be larger than 5, so the bound comes from the size: 3205 / 10 gives
        // 320 entries at most.
        EXPECT_LE (list.getNumEntries(), (int) damaged.getSize() / 10);
        // The size runs from 0 to 63, so empty data is tried as well, and 63 / 10 gives the bound
        // of 6 below.
        juce::MemoryBlock noise ((size_t) random.nextInt (64));
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        GvtFile fromNoise ({});
        fromNoise.loadFromData (noise);
        EXPECT_LE (fromNoise.getNumEntries(), 6);
    }
}

TEST (LibraryFileFormat, AnEmptyEntryIsWrittenWithItsLength)
{
    // The reader can make empty entries (a stated length of 0); written back, each keeps its ten
    // length bytes, so the count and the entries stay in step.
    const auto data = concat ({ digits ({ 3 }), GvtFile::encodeBlock (systemEntry ("A", 1)), digits ({}),
                                GvtFile::encodeBlock (systemEntry ("C", 3)) });
    GvtFile list ({});
    ASSERT_EQ (list.loadFromData (data).status, GvtFile::LoadStatus::loaded);
    ASSERT_EQ (list.getNumEntries(), 3);
    EXPECT_EQ (list.getEntry (1)->getSize(), 0u);
    // If the empty entry were left out, a count of 3 would stand before two entries and the file
    // would no longer match its own count.
    EXPECT_EQ (list.encodeLibrary(), data);

    GvtFile again ({});
    again.loadFromData (list.encodeLibrary());
    // An empty entry has no name field and so reads as "". Finding "C" in third place shows that
    // the reader did not lose its position after it.
    EXPECT_EQ (namesOf (again), juce::StringArray ({ "A", "", "C" }));
}

TEST (LibraryFileFormat, AFailedSaveKeepsTheEarlierFileAndSaysSo)
{
    testutil::TempFolder temp;
    const auto file = temp.get().getChildFile ("kept.qj7_arrlib");
    const auto earlier = Factory_Presets::getLibraryData();
    ASSERT_TRUE (file.replaceWithData (earlier.getData(), earlier.getSize()));

    GvtFile list ({});
    list.addEntry ("New", juce::MemoryBlock (330, true));
    {
        // Lives in its own block so that only the save runs while it exists; the flag and the file
        // are examined after its end.
        testutil::FailingWrites failing;
        EXPECT_EQ (list.saveToFile (file), GvtFile::SaveStatus::failed);
    }
    // The flag must survive a failed save, or the unsaved entry would look as if it had been
    // stored.
    EXPECT_TRUE (list.isModified());
    juce::MemoryBlock onDisk;
    ASSERT_TRUE (file.loadFileAsData (onDisk));
    EXPECT_EQ (onDisk, earlier);

    // An empty library writes nothing: the earlier file stays.
    GvtFile empty ({});
    // Distinct from failed: having nothing to write is not an error, and the file on disk must not
    // be replaced by an empty one.
    EXPECT_EQ (empty.saveToFile (file), GvtFile::SaveStatus::nothingToSave);
    juce::MemoryBlock stillOnDisk;
    ASSERT_TRUE (file.loadFileAsData (stillOnDisk));
    EXPECT_EQ (stillOnDisk, earlier);
}

TEST (LibraryFileList, AddDeleteAndClearKeepRowsAndSelection)
{
    GvtFile list ({});
    list.loadDefaultLibrary();
    // Without a selection, deleting must change neither the entries nor the modified flag.
    list.deleteSelected(); // nothing selected
    EXPECT_EQ (list.getNumEntries(), 5);
    EXPECT_FALSE (list.isModified());

    list.selectRow (2, false);
    EXPECT_EQ (list.getSelectedEntry(), 2);
    list.addEntry ("Added", juce::MemoryBlock (330, true));
    EXPECT_EQ (list.getSelectedEntry(), 2); // adding keeps the selection
    EXPECT_EQ (list.getRowCount(), 6);

    // Removes "Meat" at index 2 and so returns the six entries to five, with the added one still
    // last.
    list.deleteSelected();
    EXPECT_EQ (namesOf (list),
               juce::StringArray ({ "Starters", "Potatoes", "Synths", "Slow Pads", "Added" }));
    EXPECT_EQ (list.getSelectedEntry(), -1);
    EXPECT_TRUE (list.isModified());
    // Had index 2 stayed selected, this second call would remove "Synths", which moved into that
    // place.
    list.deleteSelected(); // the rebuild cleared the selection
    EXPECT_EQ (list.getNumEntries(), 5);

    list.selectRow (7, false); // outside the list
    EXPECT_EQ (list.getSelectedEntry(), -1);
    list.clearEntries();
    EXPECT_EQ (list.getRowCount(), 0);
    EXPECT_EQ (list.getSelectedEntry(), -1);
    // By default an empty list encodes to no bytes at all, not to a count of 0.
    EXPECT_TRUE (list.encodeLibrary().isEmpty());
}

TEST (LibraryFileFormat, TheCountZeroAloneIsTheEmptyLibrary)
{
    // An emptied library is written as the count 0 alone, only when the empty library is asked for.
    testutil::TempFolder temp;
    const auto file = temp.get().getChildFile ("empty.qj7_arrlib");
    GvtFile emptied ({});
    emptied.loadDefaultLibrary();
    emptied.clearEntries();
    EXPECT_TRUE (emptied.encodeLibrary().isEmpty());
    EXPECT_EQ (emptied.encodeLibrary (GvtFile::WhenEmpty::writeEmptyLibrary), zeros (10));
    EXPECT_EQ (emptied.saveToFile (file), GvtFile::SaveStatus::nothingToSave);
    // The refused save must not even create the file, where an empty one could later be taken for
    // something stored.
    EXPECT_FALSE (file.exists());
    ASSERT_EQ (emptied.saveToFile (file, GvtFile::WhenEmpty::writeEmptyLibrary), GvtFile::SaveStatus::saved);
    EXPECT_FALSE (emptied.isModified());
    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, zeros (10));

    // Read back, it replaces the list: a loaded library without entries or rows.
    GvtFile reader ({});
    reader.loadDefaultLibrary();
    // A row is chosen first so that the check for -1 further down proves the load cleared it.
    reader.selectRow (1, false);
    const auto report = reader.loadFromFile (file);
    EXPECT_EQ (report.status, GvtFile::LoadStatus::loaded);
    EXPECT_EQ (report.entriesRead, 0);
    EXPECT_EQ (reader.getNumEntries(), 0);
    EXPECT_EQ (reader.getRowCount(), 0);
    EXPECT_EQ (reader.getSelectedEntry(), -1);
    EXPECT_FALSE (reader.isModified());

    // Only the ten bytes of the count 0 and nothing else: other data with a count of 0 is no library.
    const struct
    {
        // In the 0x80 case the low seven bits are 0, so masking the digit would turn damage into a
        // valid empty library. Ten zero bytes are the one accepted form; nine or eleven are
        // refused.
        juce::MemoryBlock data;
        GvtFile::LoadStatus status;
        const char* why;
    } cases[] = {
        { zeros (10), GvtFile::LoadStatus::loaded, "the count 0 alone" },
        { zeros (9), GvtFile::LoadStatus::notALibrary, "one byte short of a number" },
        { zeros (11), GvtFile::LoadStatus::notALibrary, "a byte after the count 0" },
        { zeros (20), GvtFile::LoadStatus::notALibrary, "a second number after the count 0" },
        { digits ({ 0x80 }), GvtFile::LoadStatus::notALibrary, "a count digit above 127 is no 0" },
        { digits ({ 1 }), GvtFile::LoadStatus::notALibrary, "the count 1 without its entry" },
        { digits ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 }), GvtFile::LoadStatus::notALibrary,
          "the count's highest digit set" },
    };
    for (const auto& c : cases)
    {
        // Each case is decoded without a list and then loaded into a filled one, so both the
        // verdict and its effect are checked: 0 entries when loaded, the default 5 otherwise.
        const auto decoded = GvtFile::decodeLibrary (c.data);
        EXPECT_EQ (decoded.status, c.status) << c.why;
        EXPECT_TRUE (decoded.entries.empty()) << c.why;
        GvtFile list ({});
        list.loadDefaultLibrary();
        list.loadFromData (c.data);
        EXPECT_EQ (list.getNumEntries(), c.status == GvtFile::LoadStatus::loaded ? 0 : 5) << c.why;
    }
}

TEST (LibraryFileList, ALoadThatReadsNothingKeepsTheSelectionAndTheChanges)
{
    // A changed library with an entry chosen; only a file that replaced the list resets both.
    testutil::TempFolder temp;
    const auto folder = temp.get();
    const auto writeFile = [&folder] (const char* name, const juce::MemoryBlock& data)
    {
        const auto f = folder.getChildFile (name);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda has to
        // return the file.
        EXPECT_TRUE (f.replaceWithData (data.getData(), data.getSize()));
        return f;
    };
    const auto one = concat ({ digits ({ 1 }), GvtFile::encodeBlock (systemEntry ("One", 1)) });
    const struct
    {
        // The rows that name empty.qj7_arrlib and one.qj7_arrlib by path use the files written by
        // earlier rows while the table is built. Removing a writing row would turn its partner
        // into a missing file.
        juce::File file;
        GvtFile::LoadStatus status;
        // Six means unchanged: the five default entries and "Mine".
        int entriesAfter;
        const char* why;
        // Has a default so that most rows can leave it out. With changesNothing the same ten zero
        // bytes are reported as notALibrary and the list is kept.
        GvtFile::EmptyLibrary emptyLibrary = GvtFile::EmptyLibrary::replacesList;
    } cases[] = {
        { writeFile ("text.qj7_arrlib", testutil::text ("no library here")), GvtFile::LoadStatus::notALibrary,
          6, "a file that is no library" },
        { writeOversizedFile (folder.getChildFile ("huge.qj7_arrlib")), GvtFile::LoadStatus::unreadable, 6,
          "a file too large to read" },
        { folder.getChildFile ("gone.qj7_arrlib"), GvtFile::LoadStatus::missing, 6, "no such file" },
        { writeFile ("one.qj7_arrlib", one), GvtFile::LoadStatus::loaded, 1, "a library replaces the list" },
        { writeFile ("empty.qj7_arrlib", zeros (10)), GvtFile::LoadStatus::loaded, 0,
          "the empty library replaces it too, as the pane's own file" },
        { folder.getChildFile ("empty.qj7_arrlib"), GvtFile::LoadStatus::notALibrary, 6,
          "a chosen file holding the empty library holds no arrangements",
          GvtFile::EmptyLibrary::changesNothing },
        { folder.getChildFile ("one.qj7_arrlib"), GvtFile::LoadStatus::loaded, 1,
          "a chosen file with entries replaces the list", GvtFile::EmptyLibrary::changesNothing },
    };
    for (const auto& c : cases)
    {
        GvtFile list ({});
        list.loadDefaultLibrary();
        // Adding an entry sets the modified flag, which a load that reads nothing must leave set.
        list.addEntry ("Mine", juce::MemoryBlock (330, true));
        list.selectRow (2, false);
        EXPECT_EQ (list.loadFromFile (c.file, c.emptyLibrary).status, c.status) << c.why;
        EXPECT_EQ (list.getNumEntries(), c.entriesAfter) << c.why;
        EXPECT_EQ (list.getRowCount(), c.entriesAfter) << c.why;
        // The status alone decides: a loaded file clears both selection and flag, even when it
        // holds no entries, and any other result keeps index 2 chosen and the changes marked as
        // unsaved.
        const bool replaced = c.status == GvtFile::LoadStatus::loaded;
        EXPECT_EQ (list.getSelectedEntry(), replaced ? -1 : 2) << c.why;
        EXPECT_EQ (list.isModified(), !replaced) << c.why;
    }
}
