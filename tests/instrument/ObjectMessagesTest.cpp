/*
 * Checks the messages that carry program and setup data to the instrument, and the queue that
 * sends them. The tests follow the data's path: a block is cut from a stored record, packed behind
 * a head, queued with a label and a code, then sent entry by entry. Each test makes its own root
 * or spool, so they share no state and can run in any order. The byte positions are written out as
 * numbers, so a change to the head or the block sizes has to be carried through several tests.
 */
#include "InstrumentTestSupport.h"

#include "objects/BlockAccess.h"
#include "support/ProgramRecordBuilder.h"

TEST (ObjectMessages, BlockIsPackedBehindTheElevenByteHead)
{
    // In a built message byte 4 is the class, 5 and 6 the number, 7 the selector, 8 the kind, 9
    // the sub-index and 10 the flag. Number 200 is split as 1 * 128 + 72, hence 0x01, 0x48.
    const auto block = testutil::bytes ({ 1, 2, 3, 4, 5, 6, 7 });
    const auto message = WT5Class::buildObjectMessage (200, 2, 32, 4, 0, block, 1);
    // 11 head bytes, 8 for the seven data bytes with their byte of high bits, and the F7 that the
    // packing adds.
    ASSERT_EQ (message.getSize(), 20u);
    Bytes expected{ 0xF0, 0x07, 0x00, 0x00, 0x02, 0x01, 0x48, 0x20, 0x04, 0x00, 0x01 };
    const auto packed = testutil::toVector (packSysex7to8 (block, true));
    expected.insert (expected.end(), packed.begin(), packed.end());
    EXPECT_EQ (testutil::toVector (message), expected);
    EXPECT_EQ (testutil::toVector (message).back(), 0xF7);

    WT5Class root;
    EXPECT_TRUE (root.getProgramCommonBlock (12, true).isEmpty()) << "absent program";
    // An empty block still makes a complete message: the head followed directly by F7, 12 bytes.
    const auto empty =
        WT5Class::buildObjectMessage (12, 2, 32, 0, 0, root.getProgramCommonBlock (12, true), 1);
    EXPECT_EQ (testutil::toVector (empty),
               (Bytes{ 0xF0, 0x07, 0, 0, 0x02, 0x00, 0x0C, 0x20, 0x00, 0x00, 0x01, 0xF7 }));
}

TEST (ObjectMessages, BlockGettersCutTheStoredProgram)
{
    WT5Class root;
    const auto record =
        testutil::ProgramRecordBuilder ("Grand Piano", 2).byte (25, 0x11).layerByte (1, 0, 0x22).build();
    testutil::loadBank (root.programBank->bank, 138, { record });

    const auto common = root.getProgramCommonBlock (1, true);
    ASSERT_EQ (common.getSize(), 153u);
    EXPECT_EQ (static_cast<const juce::uint8*> (common.getData())[0], 0x11);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (common.getData()) + 133, 11), "Grand Piano");
    // With false the block is 20 bytes shorter and ends where the name would begin, at offset 133.
    EXPECT_EQ (root.getProgramCommonBlock (1, false).getSize(), 133u);
    EXPECT_EQ (root.getProgramLayerBlock (1, 1).getSize(), 318u);
    EXPECT_EQ (static_cast<const juce::uint8*> (root.getProgramLayerBlock (1, 1).getData())[0], 0x22);
    EXPECT_EQ (root.getProgramYH4Block (1).getSize(), 92u);
    // The getters above return plain data, but the empty blocks are already packed and closed. 318
    // bytes are 45 groups of seven and 3 more: 45 * 8 + 4 + 1 for F7 = 365. Likewise 92 bytes give
    // 13 * 8 + 2 + 1 = 107.
    EXPECT_EQ (WT5Class::makeEmptyLayerBlock().getSize(), 365u);
    EXPECT_EQ (WT5Class::makeEmptyYH4Block().getSize(), 107u);
}

TEST (ObjectMessages, ProgramWriterFillsTheSpoolWithEveryBlock)
{
    WT5Class root;
    testutil::loadBank (root.programBank->bank, 138, { testutil::ProgramRecordBuilder ("Pad", 2).build() });
    root.spoolProgram (1);

    auto& spool = root.spool;
    ASSERT_EQ (spool.getNumEntries(), 7);
    // The labels contain the name with its padding, so the expected ones are built from the
    // untrimmed name.
    const auto name = root.programBank->getProgramName (1, 0); // "Pad" and its blanks
    ASSERT_EQ (name.trimEnd(), "Pad");
    const juce::StringArray labels{ "",
                                    "1 " + name + " Layer 1",
                                    "1 " + name + " Layer 2",
                                    "",
                                    "1 Info Page ",
                                    "1 Virtual Param Table ",
                                    "1 " + name + " Common " };
    const int codes[] = { -1, 1, 1, -1, 4, 5, 0 };
    const int kinds[] = { 2, 1, 1, 1, 4, 5, 0 };
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (i);
        const auto m = testutil::toVector (spool.getEntryMessage (i));
        EXPECT_EQ (spool.getEntryLabel (i), labels[i]);
        EXPECT_EQ (spool.getEntryCode (i), codes[i]);
        EXPECT_EQ (m[4], 2);
        EXPECT_EQ (m[7], 32);
        EXPECT_EQ (m[8], kinds[i]);
        // Only the closing common block has flag 1; the six entries before it have 3.
        EXPECT_EQ (m[10], i == 6 ? 1 : 3);
    }
    // Empty blocks travel as zero data of a real block's size: an empty layer is as long as a
    // real one (377 bytes on the wire), an empty organ block as a real organ block (119).
    EXPECT_EQ (spool.getEntryMessage (3).getSize() + 1, 377u);
    // Both are 376 bytes here: 11 of head and 365 of packed data.
    EXPECT_EQ (spool.getEntryMessage (3).getSize(), spool.getEntryMessage (1).getSize());
    EXPECT_EQ (spool.getEntryMessage (0).getSize() + 1, 119u);
    EXPECT_EQ (testutil::toVector (spool.getEntryMessage (3))[9], 2)
        << "the empty layer follows the last one";
    // The slice still ends in F7, which unpacking must drop to arrive at exactly 318 bytes.
    EXPECT_TRUE (unpackSysex8to7 (sliceBlock (spool.getEntryMessage (3), 11)) == filled (318, 0));
}

TEST (ObjectMessages, SetupWriterLabelsAndFlags)
{
    WT5Class root;
    root.spoolSetup (0);
    // Nothing stored under number 0: one common and one header block, both empty.
    ASSERT_EQ (root.spool.getNumEntries(), 2);
    EXPECT_EQ (root.spool.getEntryLabel (0), " FX Data");
    EXPECT_EQ (root.spool.getEntryLabel (1), " Base");
    // With no data the message is head and F7 alone, and as the last entry it has flag 1.
    EXPECT_EQ (testutil::toVector (root.spool.getEntryMessage (1)),
               (Bytes{ 0xF0, 0x07, 0, 0, 0x0B, 0, 0, 0, 0x00, 0x00, 0x01, 0xF7 }));
}

TEST (Spool, AddStepAndFinish)
{
    SpoolClass spool;
    spool.step();
    EXPECT_EQ (spool.getCursor(), -1) << "a spool never cleared does not step";

    spool.add ({}, "ignored", 9);
    EXPECT_EQ (spool.getNumEntries(), 0);

    spool.clear();
    spool.step();
    EXPECT_EQ (spool.getCursor(), 0);
    EXPECT_EQ (spool.getNumEntries(), 0);

    std::vector<Bytes> sent;
    juce::StringArray presented;
    // The callbacks are set before start() because that call already moves the cursor on. Nothing
    // here runs a message loop, so they are called within start() and step().
    spool.onDispatch = [&sent] (const juce::MemoryBlock& m) { sent.push_back (testutil::toVector (m)); };
    spool.onPresent = [&presented] (const juce::String& t) { presented.add (t); };
    spool.add (testutil::bytes ({ 1 }), "first", 1);
    spool.add (testutil::bytes ({ 2, 2 }), "second", 2);
    spool.add (testutil::bytes ({ 3, 3, 3 }), "third", 3);
    EXPECT_EQ (testutil::toVector (spool.getEntryMessage (1)), (Bytes{ 2, 2 }));

    spool.start();
    EXPECT_TRUE (spool.isBusy());
    EXPECT_EQ (spool.getCursor(), 1);
    spool.step();
    spool.step();
    EXPECT_FALSE (spool.isBusy());
    // Finishing empties the spool, so entries cannot be read back afterwards.
    EXPECT_EQ (spool.getNumEntries(), 0);
    EXPECT_EQ (sent, (std::vector<Bytes>{ { 1 }, { 2, 2 }, { 3, 3, 3 } }));
    // Three messages go out but only two labels are presented: the last entry ends the run without
    // its label.
    EXPECT_EQ (presented, (juce::StringArray{ "first", "second" }));
}

TEST (Spool, DeviceErrorReadsTheNumberWhereAnswersCarryIt)
{
    // F0 07 46 08 dev, class 2, number 1/72 (200), selector, kind, part, flag 5.
    const auto answer =
        testutil::bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x01, 0x48, 0x20, 0x04, 0x00, 0x05, 0x09 });
    EXPECT_EQ (SpoolClass::composeDeviceError (answer), "Error  ID#200 D: 1 M: 4 S: 0 I: 5 F: 9");
    // Fields that a message is too short to hold are reported as 0.
    EXPECT_EQ (SpoolClass::composeDeviceError (testutil::bytes ({ 0xF0 })),
               "Error  ID#0 D: 0 M: 0 S: 0 I: 0 F: 0");
}
