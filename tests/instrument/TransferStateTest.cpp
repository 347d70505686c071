/*
 * Checks FIFO_Class without a device: answers of chosen sizes go straight to its handlers, replies
 * are queued and taken back, and upload messages are built and read byte by byte. A message body
 * here leaves out the leading 0xF0, so body byte n is wire byte n + 1, while a reply taken from
 * the queue has 0xF0 in front again and its data one place higher. Numbers split over two bytes
 * carry 7 bits in each, low part first: 300 travels as 44, 2.
 */
#include "InstrumentTestSupport.h"

#include "instrument/FIFO_Class.h"
#include "objects/BlockAccess.h"

#include <thread>

namespace
{
juce::MemoryBlock sized (int size)
{
    // Zero-filled, so the size is the only thing that tells one answer from another.
    juce::MemoryBlock b ((size_t) size, true);
    return b;
}

int byteOf (const juce::MemoryBlock& b, int k)
{
    // The mask keeps bytes of 0x80 and above positive, so 0xF0 and 0xF7 compare equal to their
    // literals.
    return readBlockByte (b, k) & 0xFF;
}

Bytes vec (const juce::MemoryBlock& b)
{
    return testutil::toVector (b);
}

// Body bytes 4 onward as the wire carries them from byte 5.
Bytes wireTail (const juce::MemoryBlock& body)
{
    // The body must hold at least 4 bytes, or the start iterator lies beyond the end.
    auto v = vec (body);
    return Bytes (v.begin() + 4, v.end());
}
} // namespace

// GoogleTest builds a new fixture for each test, so no flag or queued reply carries over.
class TransferState : public ::testing::Test
{
protected:
    FIFO_Class fifo;
};

TEST_F (TransferState, AWrongSizeIsMarkedOnceAndAGoodSizeClearsTheMark)
{
    fifo.handleProgramAnswer (sized (183), 0);
    EXPECT_EQ (fifo.retryMark, 1);
    // A second wrong size in a row takes the mark away again instead of raising it further, so the
    // third call below marks afresh and gives the good size something to clear.
    fifo.handleProgramAnswer (sized (183), 0);
    EXPECT_EQ (fifo.retryMark, 0);
    fifo.handleProgramAnswer (sized (183), 0);
    fifo.handleProgramAnswer (sized (184), 0);
    EXPECT_EQ (fifo.retryMark, 0);

    struct Case
    {
        int messageClass, kind, size, mark;
    };
    // Most rows pair an accepted size with one a byte off. Class 11 kind 2 is the exception: it
    // accepts both 1401 and 1402.
    const Case cases[] = { { 2, 1, 376, 0 },   { 2, 1, 377, 1 },   { 2, 2, 118, 0 },  { 2, 2, 119, 1 },
                           { 11, 0, 84, 0 },   { 11, 0, 85, 1 },   { 11, 1, 463, 0 }, { 11, 1, 462, 1 },
                           { 11, 2, 1401, 0 }, { 11, 2, 1402, 0 }, { 5, 0, 40, 0 },   { 5, 0, 41, 1 } };
    for (const auto& c : cases)
    {
        // The result depends on the mark already standing, as a wrong size on a marked transfer
        // gives 0. Starting from 0 keeps the rows independent of their order.
        fifo.retryMark = 0;
        if (c.messageClass == 2)
            fifo.handleProgramAnswer (sized (c.size), c.kind);
        else if (c.messageClass == 11)
            fifo.handleMultiAnswer (sized (c.size), c.kind);
        else
            fifo.handleInformationAnswer (sized (c.size), 1, c.kind);
        EXPECT_EQ (fifo.retryMark, c.mark) << c.messageClass << "/" << c.kind << " " << c.size;
    }
}

TEST_F (TransferState, FinishAndAwaitingFlags)
{
    fifo.finishTransfer();
    EXPECT_EQ (fifo.getChangeCode(), FIFO_Class::changeTransferFinished);
    EXPECT_EQ (fifo.expectedSize, 0);
    EXPECT_FALSE (fifo.transferActive);

    // Marking twice must leave the flag set: it is not a toggle.
    fifo.markAwaiting();
    fifo.markAwaiting();
    EXPECT_TRUE (fifo.awaitingAnswer);
    fifo.clearAwaiting();
    EXPECT_FALSE (fifo.awaitingAnswer);

    // A pending resend is used up by the next markAwaiting, which clears it and leaves the
    // awaiting flag off.
    fifo.resendPending = true;
    fifo.markAwaiting();
    EXPECT_FALSE (fifo.awaitingAnswer);
    EXPECT_FALSE (fifo.resendPending);

    // The current id starts at the first of the range, so transferId and firstId are both 10 here.
    fifo.beginTransfer (155, 10, 20, FIFO_Class::modeGetBank);
    EXPECT_TRUE (fifo.transferActive);
    EXPECT_EQ (fifo.transferId, 10);
    EXPECT_EQ (fifo.firstId, 10);
    EXPECT_EQ (fifo.lastId, 20);
    EXPECT_EQ (fifo.transferType, 155);
    EXPECT_EQ (fifo.transferMode, 786);
    fifo.finishTransfer();
    EXPECT_FALSE (fifo.transferActive);
}

TEST_F (TransferState, AnswersStoredFromAnotherThreadAreAllKeptInOrder)
{
    // Two 7-bit bytes number the answers: 1999 goes out as 79, 15 and is read back as 79 + 128 *
    // 15.
    constexpr int count = 2000;
    fifo.beginListening(); // a transfer takes them
    std::thread producer (
        [this]
        {
            for (int i = 0; i < count; ++i)
                fifo.storeTransferReply (
                    testutil::bytes ({ 0x07, 0x46, 0x08, 0x00, 0x5A, 0x02, i % 128, i / 128, 0xF7 }));
        });
    juce::Array<juce::MemoryBlock> taken;
    // The deadline turns a lost answer into a failed count instead of an endless loop.
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    while (taken.size() < count && juce::Time::getMillisecondCounter() < end)
        taken.addArray (fifo.takeTransferReplies());
    // Join before the first ASSERT: a failing ASSERT returns from the test, and destroying a
    // thread that is still joinable terminates the program.
    producer.join();
    ASSERT_EQ (taken.size(), count);
    // The number was stored at body bytes 6 and 7 and sits at 7 and 8 here, behind the 0xF0.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ (byteOf (taken[i], 7) + 128 * byteOf (taken[i], 8), i);
    EXPECT_EQ (byteOf (taken[0], 0), 0xF0);
}

TEST_F (TransferState, AnswersAreQueuedOnlyWhileATransferListens)
{
    const auto answer = [] (int n) {
        return testutil::bytes ({ 0x07, 0x46, 0x08, 0x00, 0x5A, 0x02, n, 0, 0xF7 });
    };
    // Nothing has called beginListening yet, so these leave only the latest answer and the change
    // code behind.
    for (int i = 0; i < 3; ++i)
        fifo.storeTransferReply (answer (i));
    EXPECT_EQ (fifo.getNumPendingReplies(), 0) << "nobody would take them";
    EXPECT_TRUE (fifo.takeTransferReplies().isEmpty());
    // The last answer is still there to be read.
    EXPECT_EQ (fifo.getReplyWireByte (7), 2);
    EXPECT_EQ (fifo.getChangeCode(), FIFO_Class::changeAnswerStored);

    fifo.beginListening();
    fifo.beginListening(); // a second listener: the first end leaves the transfer listening
    fifo.storeTransferReply (answer (10));
    // Listeners are counted: after two begins and one end the queue still accepts answer 11.
    fifo.endListening();
    fifo.storeTransferReply (answer (11));
    const auto taken = fifo.takeTransferReplies();
    ASSERT_EQ (taken.size(), 2);
    EXPECT_EQ (byteOf (taken[0], 0), 0xF0);
    EXPECT_EQ (byteOf (taken[1], 7), 11);

    // What a transfer left behind goes when the last one ends.
    fifo.storeTransferReply (answer (12));
    // Answer 12 is still queued at this point, so the zero counts below come from the discard and
    // not from an earlier take.
    fifo.endListening();
    EXPECT_FALSE (fifo.isListening());
    EXPECT_EQ (fifo.getNumPendingReplies(), 0);
    EXPECT_EQ (fifo.getPendingReplyBytes(), 0u);
}

// A transfer that never takes its answers: the queue stays within its bounds in answers and in
// bytes, keeps the newest answers in order, and counts what it dropped.
TEST_F (TransferState, AnswersNobodyTakesStayWithinTheQueuesBounds)
{
    struct Case
    {
        const char* what;
        int answers, size;
    };
    // The first row exceeds the limit on answers by 5000. The second brings 6000 * 2048 =
    // 12,288,000 bytes of bodies with far larger answers, to press on the byte limit.
    const Case cases[] = { { "many small answers", FIFO_Class::maxPendingReplies + 5000, 9 },
                           { "large answers", 6000, 2048 } };
    for (const auto& c : cases)
    {
        FIFO_Class transfer;
        transfer.beginListening();
        juce::MemoryBlock body ((size_t) c.size, true);
        for (int i = 0; i < c.answers; ++i)
        {
            // The running number goes into body bytes 6 and 7 and starts over at 128 * 128 =
            // 16384.
            body[6] = (char) (i % 128);
            body[7] = (char) ((i / 128) % 128);
            transfer.storeTransferReply (body);
        }
        EXPECT_LE (transfer.getNumPendingReplies(), FIFO_Class::maxPendingReplies) << c.what;
        EXPECT_LE (transfer.getPendingReplyBytes(), FIFO_Class::maxPendingReplyBytes) << c.what;
        // Every stored answer is either still queued or counted as dropped, so the two add up to
        // what was sent.
        EXPECT_EQ (transfer.getNumPendingReplies() + transfer.getNumDroppedReplies(), c.answers) << c.what;
        const auto kept = transfer.takeTransferReplies();
        ASSERT_FALSE (kept.isEmpty()) << c.what;
        for (int k = 0; k < kept.size(); ++k)
        {
            // Only the oldest may be dropped, so the kept ones are the last of the run: if 1000 of
            // 6000 were kept, the first would be number 5000.
            const int number = c.answers - kept.size() + k;
            ASSERT_EQ (byteOf (kept[k], 7) + 128 * byteOf (kept[k], 8), number % 16384) << c.what;
        }
        // Taking the replies must reset the byte count too, or the room would shrink with each
        // round.
        EXPECT_EQ (transfer.getPendingReplyBytes(), 0u);
    }
}

// The checksum of a Load message: the sum of the packed bytes modulo 16384 (worked out by hand).
TEST (ObjectUpload, ChecksumIsTheByteSumModulo16384)
{
    const auto repeated = [] (size_t count, int value)
    {
        juce::MemoryBlock b (count);
        b.fillWith ((juce::uint8) value);
        return b;
    };
    juce::MemoryBlock ascending (256);
    // The values 0 to 255 add up to 32640, which leaves 16256 after one wrap.
    for (int i = 0; i < 256; ++i)
        ascending[(size_t) i] = (char) i;

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        int sum;
    };
    // The wrap lies between 129 * 127 = 16383 and 130 * 127 = 16510, which leaves 126. The long
    // piece sums to 12,700,000, and 775 wraps take off 12,697,600 to leave 2400.
    const Case cases[] = {
        { "empty", {}, 0 },
        { "one byte", repeated (1, 0x7F), 127 },
        { "just below the wrap", repeated (129, 0x7F), 16383 },
        { "just past the wrap", repeated (130, 0x7F), 126 },
        { "bytes 0-255", ascending, 16256 },
        { "a whole number of wraps", repeated (65536, 0xFF), 0 },
        { "a long piece", repeated (100000, 0x7F), 2400 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FIFO_Class::packedChecksum (c.bytes), c.sum) << c.what;
}

TEST (ObjectUpload, MessagesAndPieces)
{
    struct Case
    {
        int size;
        std::vector<int> loadOffsets, loadSizes;
    };
    // A Load message carries at most 1024 object bytes, so 1025 needs a second one for a single
    // byte. An empty object still gets one Load, of size 0.
    const Case cases[] = { { 2048, { 0, 1024 }, { 1024, 1024 } },
                           { 1025, { 0, 1024 }, { 1024, 1 } },
                           { 0, { 0 }, { 0 } },
                           { 300, { 0 }, { 300 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        juce::MemoryBlock object ((size_t) c.size);
        // 13 is odd, so the pattern runs through all 256 byte values before repeating, including
        // those with the top bit set that packing has to carry.
        for (int i = 0; i < c.size; ++i)
            static_cast<juce::uint8*> (object.getData())[i] = (juce::uint8) (i * 13);
        juce::MemoryBlock stream;
        juce::Array<int> ends;
        FIFO_Class::buildObjectUpload (object, "Piano", 138, 7, stream, ends);
        // One opening message and one closing message surround the Loads. A wrong count stops
        // here, since the loop tells the messages apart by position.
        ASSERT_EQ (ends.size(), (int) c.loadOffsets.size() + 2);
        EXPECT_EQ (ends.getLast(), (int) stream.getSize());

        int start = 0;
        std::vector<int> offsets, sizes;
        for (int k = 0; k < ends.size(); ++k)
        {
            // The ends are running positions in the stream, so a message reaches from the previous
            // end to its own.
            const auto m = copyBlockRange (stream, start, ends[k] - start);
            const int sub = byteOf (m, 5);
            EXPECT_EQ (byteOf (m, 4), 0x5A);
            EXPECT_EQ (byteOf (m, (int) m.getSize() - 1), 0xF7);
            if (k == 0)
            {
                EXPECT_EQ (sub, 0x06);
                EXPECT_EQ (m.getSize(), 33u); // 34 on the wire
                // The opening message carries the size of the whole object: 1025 is 1, 8.
                EXPECT_EQ (byteOf (m, 11) + 128 * byteOf (m, 12), c.size);
            }
            else if (k == ends.size() - 1)
                EXPECT_EQ (sub, 0x21);
            else
            {
                EXPECT_EQ (sub, 0x01);
                offsets.push_back (byteOf (m, 11) + 128 * byteOf (m, 12));
                const int size = byteOf (m, 14) + 128 * byteOf (m, 15);
                sizes.push_back (size);
                // 17 bytes come before the packed data and 3 after it, two of checksum and the
                // 0xF7, hence the 20.
                const auto packed = copyBlockRange (m, 17, (int) m.getSize() - 20);
                EXPECT_EQ ((int) packed.getSize(), packedSize (size));
                // The sum covers the packed bytes, not the object's own, and being below 16384 it
                // fits the two 7-bit bytes checked next.
                const int sum = FIFO_Class::packedChecksum (packed);
                EXPECT_EQ (byteOf (m, (int) m.getSize() - 3), sum % 128);
                EXPECT_EQ (byteOf (m, (int) m.getSize() - 2), sum / 128);
            }
            start = ends[k];
        }
        EXPECT_EQ (offsets, c.loadOffsets);
        EXPECT_EQ (sizes, c.loadSizes);
    }
}

TEST (ObjectUpload, FixedMessagesOnTheWire)
{
    // 138 is 10 + 128, sent as 0x0A, 0x01, and the 1 after it as 0x01, 0x00.
    EXPECT_EQ (wireTail (FIFO_Class::buildSaveMessage (138, 1)),
               (Bytes{ 0x5A, 0x21, 0x00, 0x0A, 0x01, 0x01, 0x00, 0xF7 }));

    const auto piano = vec (FIFO_Class::nameField18 ("Piano", 138));
    EXPECT_EQ (piano, (Bytes{ 0x50, 0x69, 0x61, 0x6E, 0x6F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    // Of the 20 letters 16 stay, up to the P, and the last two bytes of the field remain zero.
    const auto longName = vec (FIFO_Class::nameField18 ("ABCDEFGHIJKLMNOPQRST", 138));
    EXPECT_EQ (longName.size(), 18u);
    EXPECT_EQ (longName[15], 'P');
    EXPECT_EQ (longName[16], 0);
    // For 149 the name is cut much shorter: byte 3 is already zero, where the text has a 't'.
    EXPECT_EQ (vec (FIFO_Class::nameField18 ("Anything", 149))[0], 'A');
    EXPECT_EQ (vec (FIFO_Class::nameField18 ("Anything", 149))[3], 0);

    const auto saveAs = FIFO_Class::buildSaveAsMessage (155, 300, "Split");
    EXPECT_EQ (saveAs.getSize(), 30u); // 31 on the wire
    EXPECT_EQ (byteOf (saveAs, 5), 0x22);

    FIFO_Class fifo;
    // The payload starts at 0x5A, so it is compared whole. 156 becomes 0x1C, 0x01 and 200 becomes
    // 0x48, 0x01. Building it also sets the transfer mode, which is why it needs an object.
    EXPECT_EQ (vec (fifo.buildDeletePayload (156, 200)),
               (Bytes{ 0x5A, 0x07, 0x00, 0x1C, 0x01, 0x48, 0x01, 0xF7 }));
    EXPECT_EQ (fifo.transferMode, FIFO_Class::modeGetDeleted);
}
