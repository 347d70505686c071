#include "InstrumentTestSupport.h"

#include "objects/BlockAccess.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"

#include <functional>
#include <vector>

namespace
{
// Appends (or removes) bytes in front of the closing F7, so the length changes by delta.
juce::MemoryBlock resized (const juce::MemoryBlock& wire, int delta)
{
    auto v = testutil::toVector (wire);
    v.pop_back();
    if (delta > 0)
        v.insert (v.end(), (size_t) delta, 0x01);
    else
        v.resize (v.size() - (size_t) (-delta));
    v.push_back (0xF7);
    return testutil::bytes (v);
}

// A setup header answer as the instrument sends it (85 bytes): the name plain in wire bytes 12-31,
// the 45 header bytes packed after it.
juce::MemoryBlock setupHeaderAnswer()
{
    auto header = testutil::bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0, 0, 0, 0, 0, 1 });
    header.append ("Stage Split         ", 20);
    const auto packed = packSysex7to8 (filled (45, 0x0A), true);
    header.append (packed.getData(), packed.getSize());
    return header;
}

juce::Array<int> multiCodes (WT5Class& root)
{
    auto codes = root.multiEdit->changeCodes;
    root.multiEdit->changeCodes.clear();
    return codes;
}
} // namespace

class IncomingMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int ch = 0; ch < 16; ++ch)
            programQueues.push_back (std::make_unique<ChangeCodeQueue> (*root.getProgramEdit (ch)));
        root.multiEdit->changeCodes.clear();
    }

    void receive (const juce::MemoryBlock& wire) { root.handleInstrumentSysex (withoutF0 (wire)); }

    // The codes a channel's edit buffer announced since the last look.
    juce::Array<int> programCodes (WT5Class&, int channel) { return programQueues[(size_t) channel]->take(); }

    WT5Class root;
    std::vector<std::unique_ptr<ChangeCodeQueue>> programQueues;
};

TEST_F (IncomingMessages, EditBufferBlocksOfExactLengthOnly)
{
    struct Case
    {
        const char* what;
        int messageClass, kind, dataSize, wireLength;
        int code; // the change code the exact length gives
    };
    const Case cases[] = {
        { "layer", 2, 1, 318, 377, 5 },
        { "organ block", 2, 2, 92, 119, 35 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto wire = makeAnswer (c.messageClass, 0, 3, c.kind, 5, 1, filled (c.dataSize, 0x15));
        ASSERT_EQ ((int) wire.getSize(), c.wireLength);

        for (int delta : { -1, 1 })
        {
            receive (resized (wire, delta));
            EXPECT_TRUE (programCodes (root, 3).isEmpty()) << "length " << c.wireLength + delta;
        }
        receive (wire);
        EXPECT_EQ (programCodes (root, 3), juce::Array<int> ({ c.code }));
    }
}

// An answer of the wrong length still answers its request: it takes the request and is then dropped
// as bad. Else the request would wait for good and the next answer of the part, to the request
// after it, would be taken as the answer to the first: here the first request is then outdated by
// an edit made after the bad answer, so that good answer would be dropped and its part left
// behind the instrument.
TEST_F (IncomingMessages, AnAnswerOfTheWrongLengthAnswersItsRequest)
{
    auto& program = *root.getProgramEdit (3);
    auto& setup = *root.multiEdit;
    using P = ObjProgramEditClass;
    struct Case
    {
        const char* what;
        juce::MemoryBlock good;
        bool setupPart;
        int partCode;
        std::function<void()> edit; // an edit of the part
    };
    const Case cases[] = {
        // Zeros: a program without layers, so that nothing is to follow its common block.
        { "program common block", makeAnswer (2, 0, 3, 0, 0, 1, filled (150, 0)), false,
          P::commonBlockWritten, [&] { program.setRecordByte (80, 9); } },
        { "layer 6", makeAnswer (2, 0, 3, 1, 5, 1, filled (318, 1)), false, 5,
          [&] { program.keepLayerField (5, SubObjLayerClass::level, -6); } },
        { "organ block", makeAnswer (2, 0, 3, 2, 0, 1, filled (92, 1)), false, P::organBlockReceived,
          [&] { program.setRecordByte (200, 9); } },
        { "setup header", setupHeaderAnswer(), true, ObjMultiClass::changeCommonHeader,
          [&] { setup.noteEdit (ObjMultiClass::changeCommonHeader); } },
        { "setup common block", makeAnswer (11, 0, 0, 1, 0, 1, filled (394, 2)), true,
          ObjMultiClass::changeCommonBlock, [&] { setup.noteEdit (ObjMultiClass::changeCommonBlock); } },
    };
    const auto codes = [&] (bool setupPart)
    { return setupPart ? multiCodes (root) : programCodes (root, 3); };
    const auto request = [&] (const Case& c)
    {
        if (c.setupPart)
            setup.noteRequest (c.partCode);
        else
            program.noteRequest (c.partCode);
    };
    const auto waiting = [&] (bool setupPart)
    { return (setupPart ? setup.getPendingAnswers() : program.getPendingAnswers()).waitingCount(); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        request (c);
        receive (resized (c.good, 1));
        EXPECT_TRUE (codes (c.setupPart).isEmpty()) << "the bad answer is dropped";
        EXPECT_EQ (waiting (c.setupPart), 0) << "the bad answer took its request";

        c.edit();
        request (c);
        receive (c.good);
        const auto stored = codes (c.setupPart);
        EXPECT_EQ (std::vector<int> (stored.begin(), stored.end()), std::vector<int>{ c.partCode })
            << "the good answer answers the request after the edit and is stored";
        EXPECT_EQ (waiting (c.setupPart), 0);
    }
}

TEST_F (IncomingMessages, ProgramPartsOfAnyLengthGoToTheChannelsBuffer)
{
    const struct
    {
        int kind, code;
    } parts[] = { { 4, 33 }, { 6, 36 }, { 11, 37 } };
    for (const auto& p : parts)
    {
        for (int size : { 1, 40, 700 })
        {
            receive (makeAnswer (2, 0, 15, p.kind, 0, 1, filled (size, 3)));
            EXPECT_EQ (programCodes (root, 15), juce::Array<int> ({ p.code })) << p.kind << " / " << size;
        }
    }
    // A common block of an edit buffer (185 bytes on the wire) is stored and announced, so the
    // program pages follow the instrument; of any other length it is not applied.
    receive (makeAnswer (2, 0, 14, 0, 0, 1, filled (150, 1)));
    EXPECT_EQ (programCodes (root, 14), juce::Array<int> ({ 32 }));
    receive (makeAnswer (2, 0, 14, 0, 0, 1, filled (151, 1)));
    EXPECT_TRUE (programCodes (root, 14).isEmpty());
}

TEST_F (IncomingMessages, MasterBlocksByKind)
{
    const int blockForKind[] = { 3, 2, 1, 4 };
    for (int kind = 0; kind < 4; ++kind)
    {
        const auto data = filled (10 + kind, 0x40 + kind);
        receive (makeAnswer (4, 0, 0, kind, 0, 1, data));
        EXPECT_EQ (root.master->changedBlock, blockForKind[kind]);
        const juce::MemoryBlock* blocks[] = { &root.master->block1, &root.master->block2,
                                              &root.master->block3, &root.master->block4 };
        EXPECT_EQ (*blocks[blockForKind[kind] - 1], data);
    }
}

TEST_F (IncomingMessages, SetupBlocksOfTheEditBuffer)
{
    const auto header = setupHeaderAnswer();
    ASSERT_EQ (header.getSize(), 85u);

    receive (resized (header, 1));
    receive (resized (header, -1));
    EXPECT_TRUE (multiCodes (root).isEmpty());
    receive (header);
    EXPECT_EQ (multiCodes (root), juce::Array<int> ({ 16 }));

    const auto common = makeAnswer (11, 0, 0, 1, 0, 1, filled (394, 2));
    ASSERT_EQ (common.getSize(), 464u);
    receive (resized (common, 1));
    EXPECT_TRUE (multiCodes (root).isEmpty());
    receive (common);
    EXPECT_EQ (multiCodes (root), juce::Array<int> ({ 17 }));

    receive (makeAnswer (11, 0, 0, 51, 0, 1, filled (30, 2)));
    EXPECT_EQ (multiCodes (root), juce::Array<int> ({ 200 }));
}

TEST_F (IncomingMessages, ZoneBlocksOfAnyLengthStayInsideTheBuffer)
{
    const auto setup = testutil::buildSetup ("Zones", testutil::defaultZones (4));
    root.multiEdit->loadRecord (setup.record);
    multiCodes (root);

    // Short and overlong zone blocks and controller tables are taken without harm.
    for (int size : { 0, 3, 200, 5000 })
    {
        receive (makeAnswer (11, 0, 0, 2, 1, 1, filled (size, 0x11)));
        receive (makeAnswer (11, 0, 0, 5, 1, 1, filled (size, 0x11)));
    }
    const auto codes = multiCodes (root);
    EXPECT_TRUE (codes.contains (101));
    EXPECT_TRUE (codes.contains (1));

    // Zones outside 0..15, and zones beyond the setup's zone count plus one, change nothing.
    for (int zone : { 16, 40, 127, 6 })
    {
        receive (makeAnswer (11, 0, 0, 2, zone, 1, filled (100, 1)));
        receive (makeAnswer (11, 0, 0, 5, zone, 1, filled (100, 1)));
        const auto after = multiCodes (root);
        if (zone == 6)
            EXPECT_EQ (after, juce::Array<int> ({ 106 })) << "controller tables only need a zone 0..15";
        else
            EXPECT_TRUE (after.isEmpty()) << zone;
    }
}

TEST_F (IncomingMessages, ChannelsAndLayersOutOfRangeAreIgnored)
{
    for (int channel : { 16, 31, 127 })
    {
        receive (makeAnswer (2, 0, channel, 4, 0, 1, filled (10, 1)));
        receive (makeAnswer (2, 0, channel, 1, 0, 1, filled (318, 1)));
    }
    receive (makeAnswer (2, 0, 2, 1, 32, 1, filled (318, 1)));
    receive (makeAnswer (2, 0, 2, 1, 127, 1, filled (318, 1)));
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_TRUE (programCodes (root, ch).isEmpty()) << ch;

    receive (makeAnswer (2, 0, 2, 1, 31, 1, filled (318, 1)));
    EXPECT_EQ (programCodes (root, 2), juce::Array<int> ({ 31 }));
}

TEST_F (IncomingMessages, ByteElevenLengthAndClassChecks)
{
    const auto good = makeAnswer (2, 0, 4, 4, 0, 1, filled (7, 1));
    auto flagZero = good;
    static_cast<juce::uint8*> (flagZero.getData())[11] = 0;
    receive (flagZero);
    receive (testutil::bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0, 0, 4, 4, 0, 1, 0xF7 })); // 13 bytes
    receive (testutil::bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0, 0, 4, 4, 0, 1 }));       // 12 bytes
    receive (testutil::bytes ({ 0xF0, 0x07, 0x46 }));
    receive (testutil::bytes ({ 0xF0 }));
    auto other = good;
    static_cast<juce::uint8*> (other.getData())[5] = 0x5B;
    receive (other);
    static_cast<juce::uint8*> (other.getData())[5] = 3;
    receive (other);
    EXPECT_TRUE (programCodes (root, 4).isEmpty());

    receive (good);
    EXPECT_EQ (programCodes (root, 4), juce::Array<int> ({ 33 }));
}

TEST_F (IncomingMessages, TransferAnswersReachTheTransferStateUnchanged)
{
    root.fifo->beginListening(); // a transfer takes them
    const auto answer =
        testutil::bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x05, 0x00, 0x0A, 0x01, 0x01, 0x00 });
    receive (answer);
    receive (testutil::bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x5A, 0x03, 0x03, 0xF7 }));

    auto& fifo = *root.fifo;
    EXPECT_EQ (fifo.getChangeCode(), FIFO_Class::changeAnswerStored);
    EXPECT_EQ (testutil::toVector (fifo.replyBuffer),
               (Bytes{ 0x07, 0x46, 0x08, 0x00, 0x5A, 0x03, 0x03, 0xF7 }));
    // Read by wire position, the fields are where the wire has them.
    EXPECT_EQ (fifo.getReplyWireByte (0), 0xF0);
    EXPECT_EQ (fifo.getReplyWireByte (5), 0x5A);
    EXPECT_EQ (fifo.getReplyWireByte (6), 0x03);
    EXPECT_EQ (fifo.getReplyWireByte (40), 0);

    const auto replies = fifo.takeTransferReplies();
    ASSERT_EQ (replies.size(), 2) << "no answer is lost when two come before they are handled";
    EXPECT_EQ (replies[0], answer);
    EXPECT_TRUE (fifo.takeTransferReplies().isEmpty());
}

TEST_F (IncomingMessages, StoredObjects)
{
    const auto program = testutil::ProgramRecordBuilder ("Held", 1).build();
    testutil::loadBank (root.programBank->bank, 138, { program, program });

    const auto data = filled (60, 0x21);
    for (int kind : { 0, 1, 5 })
    {
        receive (makeAnswer (2, 2, 32, kind, 0, 1, data));
        EXPECT_EQ (root.programBank->changeCode, 0) << kind;
    }
    receive (makeAnswer (2, 9, 32, 4, 0, 1, data));
    EXPECT_EQ (root.programBank->changeCode, 0) << "a program the bank does not hold";

    receive (makeAnswer (2, 2, 32, 4, 0, 1, data));
    EXPECT_EQ (root.programBank->changeCode, 33);
    EXPECT_EQ (root.programBank->changeIndex, 2);
    EXPECT_EQ (root.programBank->currentObject, data);

    // A stored multi info answer: the setup bank's current object and the multi info bank.
    testutil::loadBank (root.multiInfoBank.bank, 160, { testutil::text ("old"), testutil::text ("old") });
    auto info = testutil::bytes ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 17 });
    info.append ("Split for the gig", 17);
    receive (makeAnswer (11, 300, 32, 51, 0, 1, info));
    EXPECT_EQ (root.setupBank->currentIndex, 300);
    receive (makeAnswer (11, 2, 32, 51, 0, 1, info));
    EXPECT_EQ (root.setupBank->currentIndex, 2);
    EXPECT_TRUE (root.multiInfoBank.getInfoText (2, false).startsWith ("Split for the gig"));
}
