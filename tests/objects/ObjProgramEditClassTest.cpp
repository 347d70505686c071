/*
 * Tests a buffer that holds one program record and derives its layers, parameter names and
 * assignment rows from those bytes. Most tests build a record, load it, act on the buffer and then
 * compare getters or raw bytes, so that a write in the wrong place shows. The table of names and
 * rows is filled by a separate parse after a load. Changes reach listeners as numeric codes, held
 * in a queue per listener until taken. One test also pairs requests with answers, to check which
 * answers an edit in between makes stale.
 */
#include "objects/ObjProgramEditClass.h"

#include "objects/BlockAccess.h"

#include "support/ProgramRecordBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::AssignmentRow;
using testutil::ParamNameEntry;
using testutil::ProgramRecordBuilder;

namespace
{
// Each row reads subsystem, parameter id, value, source, the order in which rowsOf returns them.
// The second row has 255 as both value and source and is the one left out when assigned controls
// are collected.
const std::vector<AssignmentRow> fiveRows{
    { 1, 28, 0, 71 }, { 2, 29, 255, 255 }, { 4, 30, 3, 72 }, { 1, 31, 127, 16 }, { 3, 32, 9, 94 },
};

// The names have 10, 9 and 5 characters and take 18, 17 and 13 bytes, because each entry has 8
// bytes before its text. The 40 bytes of 0x77 at the end let a test see whether a write or a
// splice ran past the last section.
ProgramRecordBuilder namedProgram (int layers)
{
    return ProgramRecordBuilder ("Named", layers)
        .paramNames ({ { 28, 0xffff, "0123456789" }, { 29, 0x0022, "Resonance" }, { 30, 5, "Drive" } })
        .assignments (fiveRows)
        .rest (40, 0x77);
}

// Goes through the getters and not the bytes, so equal results before and after an edit mean that
// the rows are still found, even when their section has moved.
std::vector<std::array<int, 4>> rowsOf (const ObjProgramEditClass& edit)
{
    std::vector<std::array<int, 4>> rows;
    for (int r = 0; r < edit.getAssignmentCount(); ++r)
        rows.push_back ({ edit.getAssignmentSubsystem (r), edit.getAssignmentParamId (r),
                          edit.getAssignmentValue (r), edit.getAssignmentSource (r) });
    return rows;
}

// A listener as the editors are: on each change message it takes its own queue whole.
struct CodeListener : juce::ChangeListener
{
    ObjProgramEditClass& edit;
    // Built before the constructor body registers the listener, so no callback can meet a missing
    // queue.
    ChangeCodeQueue queue;
    juce::Array<int> taken;
    explicit CodeListener (ObjProgramEditClass& e)
        : edit (e)
        , queue (e)
    {
        edit.addChangeListener (this);
    }
    // Calls into the buffer, so a CodeListener has to be destroyed before the buffer it refers to.
    ~CodeListener() override { edit.removeChangeListener (this); }
    // JUCE merges pending change messages, so one callback may stand for several announcements;
    // appending the whole queue keeps the codes and their order.
    void changeListenerCallback (juce::ChangeBroadcaster*) override { taken.addArray (queue.take()); }
};
} // namespace

// The name section starts right after the last layer, so its offset depends on the layer count.
// One buffer is loaded three times, so a value left over from an earlier load would show as well.
TEST (ObjProgramEditClass, SectionsSitWhereTheBankFindsThem)
{
    ObjProgramEditClass edit;
    EXPECT_FALSE (edit.hasRecord());
    for (int layers : { 1, 31, 32 })
    {
        SCOPED_TRACE (layers);
        const auto builder = namedProgram (layers);
        edit.loadRecord (builder.build());
        EXPECT_TRUE (edit.hasRecord());
        EXPECT_EQ (edit.getParamNameSectionOffset(), builder.sectionOffset());
        // A 4-byte head, then 8 + 10, 8 + 9 and 8 + 5 bytes for the three entries: 52 in all.
        EXPECT_EQ (edit.getParamNameSectionLength(), 4 + 18 + 17 + 13);
        // Five rows of 4 bytes behind a 4-byte head.
        EXPECT_EQ (edit.getAssignmentSectionLength(), 24);
        EXPECT_EQ (edit.getVirtualParamCount(), 3);
        EXPECT_EQ (edit.getVirtualParamName (1), "Resonance");
        // The stored 0xffff comes back as 255 and 0x0022 as 34.
        EXPECT_EQ (edit.getVirtualParamSecondValue (0), 255);
        EXPECT_EQ (edit.getVirtualParamSecondValue (1), 34);
        // Entry offsets count from the first entry and not from the section start, so the 4-byte
        // head is not in the sum: 35, not 39.
        EXPECT_EQ (edit.getVirtualParamEntryOffset (2), 18 + 17);
        EXPECT_EQ (rowsOf (edit).size(), 5u);
    }
    // The last pass had 32 layers of 318 bytes behind the first 249 bytes: 249 + 32 * 318 = 10425.
    EXPECT_EQ (edit.getParamNameSectionOffset(), 10425);
}

// The mode hangs on one exact byte value, a lower-case x. The upper-case letter, a zero byte and a
// buffer without a record all give the other engine name.
TEST (ObjProgramEditClass, OrganModeFollowsByte157)
{
    ObjProgramEditClass edit;
    EXPECT_FALSE (edit.isYH4Program()) << "an empty buffer";
    EXPECT_EQ (edit.getEngineName(), "ZEFT");
    for (const auto& [mark, organ] :
         { std::pair ('x', true), std::pair ('X', false), std::pair ('\0', false) })
    {
        SCOPED_TRACE (mark);
        edit.loadRecord (ProgramRecordBuilder ("Organ", 1).byte (157, mark).build());
        EXPECT_EQ (edit.isYH4Program(), organ);
        EXPECT_EQ (edit.getEngineName(), organ ? "YH4" : "ZEFT");
    }
}

// Names are stored inline, so a rename to another length moves everything behind it. The other
// names, the rows and the last 40 bytes are compared across the change, because a splice of the
// wrong length would damage them.
TEST (ObjProgramEditClass, RenameSplicesTheRecordAndKeepsTheRows)
{
    ObjProgramEditClass edit;
    edit.loadRecord (namedProgram (2).build());
    const auto size = edit.record.getSize();
    const auto rowsAt = edit.getAssignmentSectionOffset();
    const auto rows = rowsOf (edit);
    // Copied out now, because the rename resizes the record these bytes lie in.
    const auto tail = juce::MemoryBlock (edit.record.begin() + size - 40, 40);

    // From 10 characters to 4, so the record size and the start of the rows both drop by 6.
    edit.setVirtualParamName (0, "Gain");
    EXPECT_EQ (edit.record.getSize(), size - 6);
    EXPECT_EQ (edit.getVirtualParamNameLength (0), 4);
    EXPECT_EQ (edit.getVirtualParamName (0), "Gain");
    EXPECT_EQ (edit.getVirtualParamName (1), "Resonance");
    EXPECT_EQ (edit.getAssignmentSectionOffset(), rowsAt - 6);
    EXPECT_EQ (rowsOf (edit), rows);
    EXPECT_EQ (juce::MemoryBlock (edit.record.begin() + edit.record.getSize() - 40, 40), tail);

    // 200 characters keep their first 128; codes outside 20..159 become blanks.
    edit.setVirtualParamName (2, juce::String::repeatedString ("x", 199) + "y");
    EXPECT_EQ (edit.getVirtualParamNameLength (2), 128);
    EXPECT_EQ (edit.getVirtualParamName (2), juce::String::repeatedString ("x", 128));
    EXPECT_EQ (rowsOf (edit), rows);

    // 0x3a9 and 10 lie outside the range and each become one blank; 0x9f is 159, the upper end of
    // the range, and stays. The name keeps its four characters.
    edit.setVirtualParamName (1, juce::String::charToString (0x3a9) + "A" + juce::String::charToString (10) +
                                     juce::String::charToString (0x9f));
    EXPECT_EQ (edit.getVirtualParamName (1), " A " + juce::String::charToString (0x9f));
    EXPECT_EQ (rowsOf (edit), rows);

    // Entries outside the count change nothing.
    const auto before = edit.record;
    // Three entries have the indices 0 to 2, so 3 and -1 are the nearest ones outside.
    edit.setVirtualParamName (3, "New");
    edit.setVirtualParamName (-1, "New");
    EXPECT_EQ (edit.record, before);
}

// The entry count 1 and the name length 200 are the byte pairs 0, 1 and 0, 200, but just ten
// letters follow. Cutting out 200 bytes would reach past the end, so the rename is refused as a
// whole, while reading still returns the ten letters.
TEST (ObjProgramEditClass, RenameNeverSplicesOutsideTheRecord)
{
    // The only entry claims a 200-byte name, but the record ends before it.
    auto record =
        ProgramRecordBuilder ("Cut", 1)
            .rawParamNameSection (testutil::bytes (
                { 1, 2, 0, 1, 0, 0, 0, 9, 0, 5, 0, 200, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j' }))
            .rawAssignmentSection ({})
            .build();
    ObjProgramEditClass edit;
    edit.loadRecord (record);
    // The index itself is valid, so what stops the rename below is the name's extent and not its
    // index.
    ASSERT_TRUE (edit.isVirtualParamIndexValid (0));
    edit.setVirtualParamName (0, "Safe");
    EXPECT_EQ (edit.record, record);
    EXPECT_EQ (edit.getVirtualParamName (0), "abcdefghij");
}

// A record built for 32 layers is cut at 600 bytes. Layer 0 takes bytes 249 to 566 in full, layer
// 1 gets the 33 that are left, and layer 5 would start at 249 + 5 * 318 = 1839, so it gets none.
TEST (ObjProgramEditClass, ShortRecordsLoadOnlyWhatTheyHold)
{
    ObjProgramEditClass edit;
    auto record = ProgramRecordBuilder ("Short", 32).build();
    record.setSize (600);
    edit.loadRecord (record);
    EXPECT_EQ (edit.layers[0]->data.getSize(), 318u);
    EXPECT_EQ (edit.layers[1]->data.getSize(), 600u - 249u - 318u);
    EXPECT_EQ (edit.layers[5]->data.getSize(), 0u);
    EXPECT_EQ (edit.getVirtualParamCount(), 0);
    EXPECT_EQ (edit.getAssignmentCount(), 0);
    juce::MemoryBlock layer;
    // Layer 31 lies wholly outside the 600 bytes, yet the copy has the full 318 bytes, all zero,
    // so a caller can count on the size.
    edit.copyLayerBytesTo (31, layer);
    EXPECT_EQ (layer, juce::MemoryBlock (318, true));
    // Writing such a layer back must not make the record grow.
    edit.setLayerBytes (31, juce::MemoryBlock (318, true));
    EXPECT_EQ (edit.record.getSize(), 600u);
    edit.parseVirtualParamSections();
    EXPECT_EQ (edit.virtualParams->rowCount, 0);
}

// A layer is announced by its own number, here 5, and the other parts by codes from 32 to 37. With
// false as the last argument a part is stored without a code.
TEST (ObjProgramEditClass, LayersAndReceivedPartsAnnounceTheirCodesInOrder)
{
    ObjProgramEditClass edit;
    CodeListener listener (edit);

    edit.loadRecord (ProgramRecordBuilder ("Five", 5).build());
    juce::MemoryBlock layer4;
    edit.copyLayerBytesTo (4, layer4);
    edit.loadRecord (ProgramRecordBuilder ("Three", 3).layerName (0, "New first").build());
    EXPECT_EQ (edit.layers[0]->getName(), "New first           ");
    EXPECT_EQ (edit.layers[4]->getName(), "Layer 5             "); // kept from the earlier program
    // Neither load was announced, so the codes collected below come from the calls that follow.
    EXPECT_TRUE (listener.queue.isEmpty());

    juce::MemoryBlock received (318, true);
    // Byte 290 starts the layer's name and the zero after it ends the name, so it reads as R
    // without padding.
    received[290] = 'R';
    edit.setLayerData (received, 5, true);
    edit.setReceivedPart4 (testutil::bytes ({ 4 }), true);
    edit.setReceivedPart6 (testutil::bytes ({ 6, 6 }), true);
    edit.setReceivedPart11 (testutil::bytes ({ 1, 2, 3 }), true);
    edit.setCommonBlock (juce::MemoryBlock (133, true), true);
    edit.notifyCode34 ({}, true);
    edit.setLayerData (received, 32, true); // not a layer: nothing
    edit.setLayerData (received, -1, true);
    // Replaces the two bytes stored above; code 36 still appears just once in the expected list.
    edit.setReceivedPart6 (testutil::bytes ({ 9 }), false);

    // The organ block is record bytes 157 to 248, so its first byte is the x that marks an organ
    // program. The last byte is set as well, to show that all 92 arrive.
    juce::MemoryBlock organ (92, true);
    organ[0] = 'x';
    organ[91] = 0x5a;
    edit.notifyReceivedYH4Part (organ, true);

    EXPECT_EQ (edit.layers[5]->getName(), "R");
    // The received data is kept in the layer object; the record's bytes for the same layer do not
    // take on the new name.
    juce::MemoryBlock recordLayer5;
    edit.copyLayerBytesTo (5, recordLayer5);
    EXPECT_NE (recordLayer5[290], 'R');
    EXPECT_EQ (edit.arpBlock, testutil::bytes ({ 9 }));
    EXPECT_EQ (edit.padRecord.size(), 3);
    juce::MemoryBlock storedOrgan;
    edit.getYH4Block (storedOrgan);
    EXPECT_EQ (storedOrgan, organ);

    // In the order of the calls: layer 5, parts 4, 6 and 11, the common block, code 34, the organ
    // block.
    const juce::Array<int> expected{ 5, 33, 36, 37, 32, 34, 35 };
    ASSERT_TRUE (testutil::pumpUntil ([&] { return listener.taken.size() >= expected.size(); }));
    EXPECT_EQ (listener.taken, expected);
    EXPECT_TRUE (listener.queue.isEmpty());
}

TEST (ObjProgramEditClass, EveryListenerSeesEveryCodeWhateverOrderTheyRunIn)
{
    // The framework calls the listener added last first; each must still see every code, however
    // many take theirs before it.
    auto edit = std::make_unique<ObjProgramEditClass>();
    std::vector<std::unique_ptr<CodeListener>> listeners;
    for (int n = 0; n < 3; ++n)
        listeners.push_back (std::make_unique<CodeListener> (*edit));

    edit->setCommonBlock (juce::MemoryBlock (133, true), true);
    edit->setReceivedPart4 (testutil::bytes ({ 4 }), true);
    const juce::Array<int> expected{ ObjProgramEditClass::commonBlockWritten,
                                     ObjProgramEditClass::virtualParamBlockReceived };
    // The first listener added is called last, so once it has its codes the others have had their
    // turn.
    ASSERT_TRUE (testutil::pumpUntil ([&] { return listeners.front()->taken.size() >= expected.size(); }));
    for (const auto& l : listeners)
        EXPECT_EQ (l->taken, expected);

    // A queue made later sees only what comes after it; one that goes leaves the others whole.
    ChangeCodeQueue late (*edit);
    listeners.erase (listeners.begin() + 1);
    // The code is in the queue at once; no message has to be pumped before take returns it.
    edit->announceChange (ObjProgramEditClass::arpBlockReceived);
    EXPECT_EQ (late.take(), juce::Array<int> ({ ObjProgramEditClass::arpBlockReceived }));
    EXPECT_TRUE (late.isEmpty());

    // A queue may outlive its buffer: it stays empty.
    listeners.clear();
    // The listeners had to go first, because their destructors still call into the buffer.
    edit.reset();
    EXPECT_TRUE (late.take().isEmpty());
}

// Each id picks a place in the pad block and a way to read it. Id 130 is neither plainly signed
// nor plainly unsigned: 0xff in byte 27 gives -1, while 0x80 gives 128.
TEST (ObjProgramEditClass, DrumPadValuesById)
{
    ObjProgramEditClass edit;
    // Before anything is received there is already a block of 400 bytes, and the lookup gives 0.
    EXPECT_EQ (edit.getPadParameter (130, 0, 0), 0);
    EXPECT_EQ (edit.padRecord.size(), 400);

    juce::MemoryBlock pads (300, true);
    const auto put = [&pads] (int at, int v) { pads[(size_t) at] = (char) v; };
    put (19, 0x81);
    put (22, 0x01);
    put (23, 0x2c);
    put (27, 0xff);
    // Pads lie 8 bytes apart, so pad 3, entry 2 is at 28 + 24 + 2 = 54. The next write goes to 156
    // + 120 + 7 = 283.
    put (28 + 8 * 3 + 2, 60);
    put (156 + 8 * 15 + 7, 0x80);
    put (287, 0xfe);
    put (291, 0xff);
    edit.setReceivedPart11 (pads, false);

    struct Case
    {
        int id, entry, pad, expected;
    };
    // Id 2103 joins bytes 22 and 23, high byte first: 0x012c = 300. Id 136 with entry -1 and pad
    // 15 still lands on byte 283, so the bound applies to the final position and not to the entry
    // alone. An unknown id or a position outside the block gives 0. In the last case eight times
    // the pad number does not fit in 32 bits, and the result must not wrap round into the block.
    const Case cases[] = {
        { 130, 0, 0, -1 },
        { 131, 0, 0, -127 },
        { 2103, 0, 0, 300 },
        { 132, 2, 3, 60 },
        { 136, 7 - 8, 15, 128 },
        { 135, 0, 0, -2 },
        { 134, 0, 0, 255 },
        { 999, 0, 0, 0 },
        { 132, 0, -100, 0 },
        { 136, 5, 100000, 0 },
        { 132, -2000000000, -2000000000, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (edit.getPadParameter (c.id, c.entry, c.pad), c.expected)
            << c.id << " " << c.entry << " " << c.pad;

    put (27, 0x80);
    edit.setReceivedPart11 (pads, false);
    EXPECT_EQ (edit.getPadParameter (130, 0, 0), 128);
}

// Rows look up their names by parameter id, so a program with fewer names could show those of the
// one before. The second program reuses ids 28 and 40, which had a name in the program list and in
// FX list A, to make a leftover visible.
TEST (ObjProgramEditClass, ShortSectionsNeverShowTheEarlierProgram)
{
    ObjProgramEditClass edit;
    // The same table is refilled by each parse, so one reference serves for all three programs.
    auto& table = *edit.virtualParams;
    edit.loadRecord (namedProgram (2).build());
    edit.parseVirtualParamSections();
    edit.loadFxParamNamesA (testutil::paramNameSection ({ { 40, 0, "Chain wet" }, { 41, 0, "Chain time" } }));
    ASSERT_EQ (table.programList.count, 3);
    ASSERT_EQ (table.rowCount, 5);
    ASSERT_EQ (table.getRowParamName (0), "0123456789");

    // A program with an empty name section and two rows: the rows are the new ones, no old name stays.
    edit.loadRecord (
        ProgramRecordBuilder ("Plain", 1).assignments ({ { 1, 28, 0, 71 }, { 2, 40, 1, 72 } }).build());
    edit.parseVirtualParamSections();
    edit.loadFxParamNamesA ({}); // its insert chain has no parameter-name section
    EXPECT_EQ (table.programList.count, 0);
    EXPECT_EQ (table.fxListA.count, 0);
    EXPECT_EQ (table.rowCount, 2);
    EXPECT_EQ (table.getRowParamName (0), "");
    EXPECT_EQ (table.getRowParamName (1), "");
    EXPECT_EQ (table.getRowSourceName (1), "KNOB 3");

    // And one with no rows at all.
    edit.loadRecord (ProgramRecordBuilder ("Bare", 1).build());
    edit.parseVirtualParamSections();
    EXPECT_EQ (table.rowCount, 0);
}

// The lookups differ in what they give for a number without an entry: a category comes back as its
// own number, a sub-category or a destination name as empty text, and a destination row as id 0.
TEST (ObjProgramEditClass, NameTables)
{
    const std::vector<std::pair<int, juce::String>> categories{
        { 0, "-----------" },   { 2, "E. PIANO" }, { 5, "STRINGS / PADS" },
        { 10, "DRUMS / PERC" }, { 11, "11" },      { -1, "-1" },
    };
    for (const auto& [c, text] : categories)
        EXPECT_EQ (ObjProgramEditClass::getCategoryLongName (c), text);
    EXPECT_EQ (ObjProgramEditClass::getSubCategoryName (4, 4), "Pipe");
    EXPECT_EQ (ObjProgramEditClass::getSubCategoryName (14, 2), "Electric");
    for (const auto& [c, s] : std::vector<std::pair<int, int>>{ { 1, 4 }, { 5, 1 }, { 0, 0 }, { 13, 3 } })
        EXPECT_EQ (ObjProgramEditClass::getSubCategoryName (c, s), "");

    EXPECT_EQ (ObjProgramEditClass::getControlDestinationId (0), 17);
    // Row 38 is the last one. Its id 706 lies beyond a layer's 318 bytes, which is why the layer
    // test below filters the ids.
    EXPECT_EQ (ObjProgramEditClass::getControlDestinationId (38), 706);
    EXPECT_EQ (ObjProgramEditClass::getControlDestinationId (39), 0);
    // Names are looked up by destination id, not by row.
    EXPECT_EQ (ObjProgramEditClass::getControlDestinationShortName (136), "Env Cntr Atk");
    EXPECT_EQ (ObjProgramEditClass::getControlDestinationLongName (409), "DSP Source 2 Block 1");
    EXPECT_EQ (ObjProgramEditClass::getControlDestinationLongName (1), "");
    EXPECT_EQ (ObjProgramEditClass::getDescriptionLabel(), "Program Description");
    EXPECT_EQ (ObjProgramEditClass::getEmptyLabel (3), "-");

    ObjProgramEditClass edit;
    // These rows take the place of the five from namedProgram, while its three names stay.
    // Subsystem 13 has no name, and the value 255 is shown as a word where 127 is a plain number.
    edit.loadRecord (
        namedProgram (2)
            .assignments ({ { 1, 28, 0, 71 }, { 13, 29, 255, 72 }, { 12, 30, 127, 73 }, { 2, 40, 5, 16 } })
            .build());
    EXPECT_EQ (edit.getAssignmentSubsystemName (0), "Synth");
    EXPECT_EQ (edit.getAssignmentSubsystemName (1), "");
    EXPECT_EQ (edit.getAssignmentSubsystemName (2), "Layer Insert 8");
    EXPECT_EQ (edit.getAssignmentValueText (1), "NONE");
    EXPECT_EQ (edit.getAssignmentValueText (2), "127");
    EXPECT_EQ (edit.getAssignmentParamName (1), "Resonance");
    EXPECT_EQ (edit.getAssignmentParamName (3), ""); // id of an FX chain parameter
}

// A layer byte counts as a control source when it is neither 0 nor 127. The first load fills the
// two layers with just these values and expects empty lists.
TEST (ObjProgramEditClass, LayerControlSources)
{
    ObjProgramEditClass edit;
    auto builder = ProgramRecordBuilder ("Ctl", 2);
    for (int row = 0; row < 39; ++row)
        if (const auto id = ObjProgramEditClass::getControlDestinationId (row); id < 318)
        {
            builder.layerByte (0, id, 0);
            builder.layerByte (1, id, 127);
        }
    edit.loadRecord (builder.build());
    // Filled beforehand, so that a collector which appends without clearing first would fail.
    juce::StringArray names{ "old" };
    juce::Array<int> sources{ 1 };
    edit.collectLayerControlSources (names, sources);
    EXPECT_TRUE (names.isEmpty());
    EXPECT_TRUE (sources.isEmpty());

    // The builder still holds the 0 and 127 bytes, so just three destinations have a source. Layer
    // 0's entry comes first although its id 86 is higher than 17, so the lists run layer by layer.
    edit.loadRecord (builder.layerByte (1, 17, 1).layerByte (1, 282, 126).layerByte (0, 86, 30).build());
    edit.collectLayerControlSources (names, sources);
    EXPECT_EQ (names, juce::StringArray ({ "ASR1 Trig", "Enable", "Layer FX send" }));
    EXPECT_EQ (sources, juce::Array<int> ({ 30, 1, 126 }));

    juce::Array<int> subsystems, srcs, values{ 99 };
    edit.loadRecord (namedProgram (1).build());
    // The result counts the rows, 5, but the lists get four entries because the 255 row is
    // skipped. A loop over the lists must go by their size and not by this number.
    EXPECT_EQ (edit.collectAssignedControls (subsystems, srcs, values), 5);
    EXPECT_EQ (srcs, juce::Array<int> ({ 71, 72, 16, 94 }));
    EXPECT_EQ (values, juce::Array<int> ({ 0, 3, 127, 9 }));
    EXPECT_EQ (subsystems, juce::Array<int> ({ 1, 4, 1, 3 }));
}

// A setter given a place outside its section has to do nothing, as the bytes there belong to other
// data. Writes inside the section follow, to show that the setters do work.
TEST (ObjProgramEditClass, SectionWritesStayInsideTheirSection)
{
    ObjProgramEditClass edit;
    edit.loadRecord (namedProgram (1).build());
    const auto before = edit.record;

    edit.setAssignmentSource (5, 1); // one row past the last: would land in the data after the rows
    // A word at the last byte would put its second half at offset 24, one past the section, so
    // neither half may be written.
    edit.setAssignmentWord16 (edit.getAssignmentSectionLength() - 1, 0x1234);
    edit.setNameSectionByte (edit.getParamNameSectionLength(), 9);
    edit.setNameSectionByte (-1, 9);
    EXPECT_EQ (edit.record, before);

    // Row 4 is the last of the five, just inside the bound that row 5 broke.
    edit.setAssignmentSource (4, 1);
    edit.setAssignmentValue (0, 99);
    EXPECT_EQ (edit.getAssignmentSource (4), 1);
    EXPECT_EQ (edit.getAssignmentValue (0), 99);
    EXPECT_EQ (juce::MemoryBlock (edit.record.begin() + edit.record.getSize() - 40, 40),
               juce::MemoryBlock (before.begin() + before.getSize() - 40, 40));

    // A section of two rows is 12 bytes long: its rows read and take writes as the virtual
    // parameter table reads them, and a write past its last row still changes nothing.
    edit.loadRecord (
        ProgramRecordBuilder ("Two rows", 1).assignments ({ { 1, 2, 3, 4 }, { 5, 6, 7, 8 } }).build());
    edit.parseVirtualParamSections();
    EXPECT_EQ (edit.getAssignmentCount(), 2);
    EXPECT_EQ (edit.virtualParams->rowCount, 2);
    EXPECT_EQ (edit.getAssignmentSource (1), 8);
    EXPECT_EQ (edit.getAssignmentValue (1), edit.virtualParams->rowValues[1]);
    edit.setAssignmentSource (0, 77);
    EXPECT_EQ (edit.getAssignmentSource (0), 77);
    const auto small = edit.record;
    // Rows 0 and 1 fill bytes 4 to 11, so row 2 would begin at byte 12, where the section ends.
    edit.setAssignmentSource (2, 77);
    EXPECT_EQ (edit.record, small);
}

// Answers come in the order of their requests; the answer to a request sent before an edit of its
// part holds the part from before the edit and is not stored: the buffer announces the part as
// outdated, so the editor asks again. Each field setter notes the part its bytes lie in: the common
// and organ fields, the layers (a layer value the layer list sent, a layer copied in, a layer's
// record bytes) and the parameter-name and assignment sections, whose answer is the
// virtual-parameter block.
TEST (ObjProgramEditClass, AnAnswerIsOutdatedByAnEditOfItsPartAfterItsRequest)
{
    using P = ObjProgramEditClass;
    // Added to a part's number, this gives the code that reports the part as outdated.
    constexpr int outdated = P::changeOutdatedBase;
    // Same order as the stored flags of a case. A layer is given by its index, so 0 and 1 are what
    // the case names call layers 1 and 2.
    const int parts[] = { P::commonBlockWritten, P::organBlockReceived, P::virtualParamBlockReceived, 0, 1 };
    struct Case
    {
        const char* name;
        std::function<void (P&)> between; // after the requests, before the answers
        // answers of the common block, the organ block, the virtual parameters, layers 1 and 2
        std::vector<bool> stored;
    };
    const auto layerBlock = juce::MemoryBlock (318, true);
    // The common block covers record bytes 25 to 157 and the organ block 157 to 248, so byte 157
    // outdates both and byte 24 neither. The first layer begins at 249, so 249 + 208 lies inside
    // it.
    const Case cases[] = {
        { "no edit", [] (P&) {}, { true, true, true, true, true } },
        { "an aux send level",
          [] (P& e) { e.setField (progrecord::Field::aux2SendLevel, 90); },
          { false, true, true, true, true } },
        { "a play flag",
          [] (P& e) { e.setField (progrecord::Field::monophonic, 1); },
          { false, true, true, true, true } },
        { "the category", [] (P& e) { e.setCategory (4); }, { false, true, true, true, true } },
        { "an FX chain word",
          [] (P& e) { e.setField (progrecord::Field::insertFxChain, 300); },
          { false, true, true, true, true } },
        { "a common byte", [] (P& e) { e.setRecordByte (25 + 55, 9); }, { false, true, true, true, true } },
        { "byte 157, in both blocks",
          [] (P& e) { e.setRecordByte (157, 1); },
          { false, false, true, true, true } },
        { "an organ byte", [] (P& e) { e.setRecordByte (200, 1); }, { true, false, true, true, true } },
        { "a byte before the common block",
          [] (P& e) { e.setRecordByte (24, 1); },
          { true, true, true, true, true } },
        { "layer 2's level from the layer list",
          [] (P& e) { e.keepLayerField (1, SubObjLayerClass::level, -6); },
          { true, true, true, true, false } },
        { "a layer outside 0..31",
          [] (P& e) { e.keepLayerField (32, SubObjLayerClass::level, -6); },
          { true, true, true, true, true } },
        { "layer 1 copied in",
          [&] (P& e) { e.importLayer (layerBlock, 0); },
          { true, true, true, false, true } },
        { "layer 2's record bytes",
          [&] (P& e) { e.setLayerBytes (1, layerBlock); },
          { true, true, true, true, false } },
        { "a record byte of layer 1",
          [] (P& e) { e.setRecordByte (249 + 208, 3); },
          { true, true, true, false, true } },
        { "a name-section byte",
          [] (P& e) { e.setNameSectionByte (4, 1); },
          { true, true, false, true, true } },
        { "a name-section word",
          [] (P& e) { e.setNameSectionWord16 (0, 7); },
          { true, true, false, true, true } },
        { "a parameter's name",
          [] (P& e) { e.setVirtualParamName (1, "Cutoff"); },
          { true, true, false, true, true } },
        { "a name's length",
          [] (P& e) { e.setVirtualParamNameLength (2, 3); },
          { true, true, false, true, true } },
        { "an assignment's value",
          [] (P& e) { e.setAssignmentValue (1, 30); },
          { true, true, false, true, true } },
        { "an assignment's source",
          [] (P& e) { e.setAssignmentSource (4, 11); },
          { true, true, false, true, true } },
        { "an assignment word",
          [] (P& e) { e.setAssignmentWord16 (4, 0x0203); },
          { true, true, false, true, true } },
        { "an assignment byte",
          [] (P& e) { e.setAssignmentByte (5, 12); },
          { true, true, false, true, true } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh buffer for each case, so that no waiting request or earlier edit carries over.
        P edit;
        edit.loadRecord (namedProgram (2).build());
        ChangeCodeQueue codes (edit);
        for (auto part : parts)
            edit.noteRequest (part);
        c.between (edit);
        codes.take();                             // a layer copied in is announced
        // The common block now has two requests waiting, one from before the edit and one from
        // after it.
        edit.noteRequest (P::commonBlockWritten); // sent after the edit
        juce::Array<int> expected;
        for (size_t k = 0; k < std::size (parts); ++k)
        {
            // An answer belongs to the oldest waiting request for its part, so for the common
            // block this is the one sent before the edit.
            EXPECT_EQ (edit.takeAnswer (parts[k]), c.stored[k]) << parts[k];
            if (!c.stored[k])
                expected.add (outdated + parts[k]);
        }
        EXPECT_TRUE (edit.takeAnswer (P::commonBlockWritten)) << "the answer to the request after the edit";
        EXPECT_TRUE (edit.takeAnswer (P::commonBlockWritten)) << "an answer nobody waits for";
        // Also shows that the accepted answers announced nothing.
        EXPECT_EQ (codes.take(), expected);
    }
}

// A layer value the layer list sends is kept in the layer where its reader finds it, within the
// value's width: a key map as a signed word, the level and the key zone as one byte each.
TEST (ObjProgramEditClass, LayerValuesAreKeptWhereTheLayerReadsThem)
{
    using L = SubObjLayerClass;
    struct Case
    {
        L::Field field;
        int value, readBack;
        int (L::*read)() const;
    };
    // 3294 is 0x0CDE and needs both bytes of the word; -96 is stored as 0xA0 and has to be read
    // back as signed.
    const Case cases[] = {
        { L::keyMap1, 3294, 3294, &L::getKeyMap1 },
        { L::keyMap2, 8191, 8191, &L::getKeyMap2 },
        { L::level, -96, -96, &L::getLevel },
        { L::level, 24, 24, &L::getLevel },
        { L::keyZoneLow, 36, 36, &L::getKeyZoneLow },
        { L::keyZoneHigh, 127, 127, &L::getKeyZoneHigh },
        { L::keyZoneHigh, 300, 44, &L::getKeyZoneHigh }, // 300 & 0xff
    };
    for (const auto& c : cases)
    {
        ObjProgramEditClass edit;
        edit.loadRecord (namedProgram (3).build());
        // A copy of the neighbouring layer, where a write at a wrong layer index would show.
        const auto before = edit.layers[1]->data;
        edit.keepLayerField (2, c.field, c.value);
        EXPECT_EQ ((edit.layers[2]->*c.read)(), c.readBack) << c.field << " " << c.value;
        EXPECT_EQ (edit.layers[1]->data, before) << "the other layers stay";
    }
    // Each field's place agrees with the parameter address the layer list sends it at.
    for (int f = 0; f < L::numFields; ++f)
    {
        const auto& a = L::fieldPlaces[f].address;
        EXPECT_EQ (L::fieldAt (a[0], a[1], a[2]), f);
    }
    EXPECT_EQ (L::fieldAt (1, 0, 5), -1);
}
