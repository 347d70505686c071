/*
 * Drives BulkReceiveSequence against a simulated instrument and checks what ends up in the hub's
 * banks, which requests went out and which status, counts and result text the sequence reports. A
 * test fills the instrument with generated data, often sets a tamper that rewrites the answers to
 * each request, starts a receive and pumps messages until the end callback has run or a stated
 * condition holds. Requests are checked from the instrument's log, stored objects byte by byte
 * against a rebuilt record. The sequence works on the hub's root, so it has to be destroyed before
 * the hub.
 */
#include "TransferTampers.h"
#include "TransferTestSupport.h"

#include "instrument/BulkReceiveSequence.h"
#include "instrument/WT5Class.h"
#include "objects/BlockAccess.h"

using testutil::Bytes;
using testutil::SimulatedTransfer;

namespace
{
// The term i * 7 alone repeats every 256 bytes; adding i >> 8 shifts each block by one, so a piece
// put at the wrong offset shows up. With seed 0, byte 0 is 0, byte 256 is 1 and byte 2048 is 8.
// The seed adds 31 per step, so neighbouring object numbers get different data.
Bytes pattern (int size, int seed)
{
    Bytes b ((size_t) size);
    for (int i = 0; i < size; ++i)
        b[(size_t) i] = (juce::uint8) ((i * 7 + seed * 31 + (i >> 8)) & 0xFF);
    return b;
}

// What the bank holds for a received object: the name as 20 bytes, blanks after it, then the data.
Bytes record (const juce::String& name, const Bytes& data)
{
    // Starting from 20 blanks gives the padding for short names; the loop below stops at 20, so a
    // longer name is cut and the data still begins at byte 20.
    Bytes r (20, ' ');
    for (int i = 0; i < name.length() && i < 20; ++i)
        r[(size_t) i] = (juce::uint8) name[i];
    r.insert (r.end(), data.begin(), data.end());
    return r;
}

// A multi info: ten head bytes (8 and 9 not both 0), then its text.
Bytes multiInfoData (const juce::String& text)
{
    // Ten bytes of value 1 satisfy the rule that bytes 8 and 9 are not both 0, and the text then
    // starts at byte 10.
    Bytes b (10, 1);
    for (auto c : text.toStdString())
        b.push_back ((juce::uint8) c);
    return b;
}

// One requested part of an object, as byte offset and byte count. Equality lets whole request
// lists be compared with EXPECT_EQ.
struct Piece
{
    int offset, size;
    bool operator== (const Piece& o) const { return offset == o.offset && size == o.size; }
};

// GoogleTest finds this by argument lookup and prints a failed list as pairs such as (2048, 952)
// instead of raw bytes.
std::ostream& operator<< (std::ostream& os, const Piece& p)
{
    return os << "(" << p.offset << ", " << p.size << ")";
}
} // namespace

// The hub over virtual devices, the simulated instrument with its transfer side, and a receive
// sequence sending through the hub, as the transfer dialog runs it.
class BulkReceive : public HubOverTransfer
{
protected:
    void SetUp() override
    {
        HubOverTransfer::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would go on with a hub that may not be there.
        if (HasFatalFailure())
            return;
        hub->receiveMode = true;
        makeSequence();
    }

    void TearDown() override
    {
        // The sequence holds the hub's root and its send callback calls the hub, so it goes before
        // the base class takes the hub down.
        sequence.reset();
        HubOverTransfer::TearDown();
    }

    // Gives the test a fresh sequence with its own counters and last refusal reason. The fixture's
    // ends and statuses are not cleared here and run on across sequences.
    void makeSequence()
    {
        // Destroys the old sequence first; the assignment alone would build the new one while the
        // old one still exists on the same root.
        sequence.reset();
        sequence = std::make_unique<BulkReceiveSequence> (
            hub->getRoot(), [this] (const juce::MemoryBlock& body) { hub->sendMakerSysex (body); });
        // Both callbacks are set after the pointer is assigned, because the status callback reads
        // the text back through sequence.
        sequence->onEnd = [this] { ++ends; };
        sequence->onStatus = [this] { statuses.add (sequence->getStatusText()); };
    }

    // The order matters: startTransfer fills the range fields with the defaults of the type,
    // setRangeFields then replaces them, and startReceive works from what the fields hold at that
    // moment.
    void receive (int type, int first, int last)
    {
        sequence->startTransfer (type, BulkReceiveSequence::directionReceive, 0, 0);
        sequence->setRangeFields (first, last);
        sequence->startReceive();
    }

    // Waits for the end callback, so it suits only receives that finish by themselves. The count
    // is not reset here: a second call in the same test must set ends to 0 first, or the wait is
    // already satisfied by the earlier receive. Returns what pumpUntil reports, hence the
    // ASSERT_TRUE around the calls.
    bool receiveAll (int type, int first, int last)
    {
        receive (type, first, last);
        return testutil::pumpUntil ([this] { return ends > 0; });
    }

    // The raw bytes of the local bank, in the form that record() builds, so both can be compared
    // directly.
    Bytes stored (int type, int number)
    {
        return testutil::toVector (hub->getRoot().getBankCore (type)->getRawObject (number));
    }

    // Filters the instrument's request log down to data requests, in the order they were sent. A
    // negative number takes those of every object; repeated requests stay in the list, which is
    // how the checksum tests see a piece asked for twice.
    std::vector<Piece> dumps (int number = -1) const
    {
        std::vector<Piece> result;
        for (auto& m : instrument->getTransferRequests())
            if (SimulatedTransfer::isDump (m) && (number < 0 || SimulatedTransfer::numberOf (m) == number))
                result.push_back ({ SimulatedTransfer::dumpOffset (m), SimulatedTransfer::dumpSize (m) });
        return result;
    }

    // Lets the answers on their way arrive and be handled.
    void settle() { EXPECT_TRUE (untilAtRest (hub.get(), *instrument)); }

    std::unique_ptr<BulkReceiveSequence> sequence;
    // Number of end callbacks since the test began or last set it to 0. Neither cancel() nor a
    // one-object transfer raises it.
    int ends = 0;
    // Every status text in order, kept because a passing message such as a checksum error is soon
    // replaced by the next one.
    juce::StringArray statuses;
};

// Sizes on both sides of the limit: 2048 bytes fit in one request, 2049 need a second one for a
// single byte, and 5000 split into 2048, 2048 and 904.
TEST_F (BulkReceive, ObjectsArriveInPiecesOfAtMost2048Bytes)
{
    struct Case
    {
        int size;
        std::vector<Piece> pieces;
    };
    const std::vector<Case> cases{ { 100, { { 0, 100 } } },
                                   { 2048, { { 0, 2048 } } },
                                   { 2049, { { 0, 2048 }, { 2048, 1 } } },
                                   { 5000, { { 0, 2048 }, { 2048, 2048 }, { 4096, 904 } } } };
    int number = 4096;
    for (const auto& c : cases)
        instrument->setObject (138, number++, "Size " + juce::String (c.size), pattern (c.size, c.size));

    // The range includes both ends, so four cases need 4096 to 4099.
    ASSERT_TRUE (receiveAll (138, 4096, 4096 + (int) cases.size() - 1));

    number = 4096;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        EXPECT_EQ (dumps (number), c.pieces);
        EXPECT_EQ (stored (138, number), record ("Size " + juce::String (c.size), pattern (c.size, c.size)));
        ++number;
    }
    // The end is reported once for the whole range, not once per object.
    EXPECT_EQ (ends, 1);
    EXPECT_EQ (sequence->getSkippedCount(), 0);
    EXPECT_FALSE (hub->getRoot().fifo->transferActive);
    EXPECT_EQ (hub->getRoot().fifo->getChangeCode(), FIFO_Class::changeTransferFinished);
}

// The request asks for 2048 of the 3000 bytes, but the answer carries them all. The sequence must
// notice that the object is complete and not ask for the remaining 952.
TEST_F (BulkReceive, AWholeObjectInTheFirstLoadIsStoredAtOnce)
{
    const auto data = pattern (3000, 5);
    instrument->setObject (138, 4096, "Whole", data);
    instrument->setTamper (
        [data] (const Bytes& request, std::vector<Bytes> answers) -> std::vector<Bytes>
        {
            if (SimulatedTransfer::isDump (request))
                return { SimulatedTransfer::load (138, 4096, 0, data) };
            return answers;
        });
    ASSERT_TRUE (receiveAll (138, 4096, 4096));
    EXPECT_EQ (dumps(), (std::vector<Piece>{ { 0, 2048 } }));
    EXPECT_EQ (stored (138, 4096), record ("Whole", data));
}

TEST_F (BulkReceive, NackBadTypeOrIdEmptiesTheLocalObjectAndGoesOn)
{
    auto& bank = *hub->getRoot().getBankCore (155);
    // Local copies are put at the two numbers the instrument lacks, so that a size of 0 afterwards
    // proves they were emptied and not just never filled.
    ASSERT_TRUE (bank.replaceObject (4097, testutil::bytes (record ("Local", pattern (50, 1)))));
    ASSERT_TRUE (bank.replaceObject (4099, testutil::bytes (record ("Local last", pattern (50, 2)))));
    instrument->setObject (155, 4096, "Kept", pattern (300, 3));
    instrument->setObject (155, 4098, "Also", pattern (300, 4));

    // 4097 and the last number, 4099, are refused with reason 3.
    ASSERT_TRUE (receiveAll (155, 4096, 4099));
    // The refusal of 4097 does not stop the range, and the refusal of 4099 still lets it end,
    // which receiveAll has already waited for.
    EXPECT_EQ (opened(), (std::vector<int>{ 4096, 4097, 4098, 4099 }));
    EXPECT_EQ (bank.getSize (4097), 0);
    EXPECT_EQ (bank.getSize (4099), 0);
    EXPECT_EQ (stored (155, 4098), record ("Also", pattern (300, 4)));
    EXPECT_EQ (ends, 1);
    EXPECT_TRUE (statuses.contains ("Checking...  ID#: 4097"));
    // The instrument holds nothing at those numbers: they are empty there, not refused.
    EXPECT_EQ (sequence->getEmptyCount(), 2);
    EXPECT_EQ (sequence->getRefusedCount(), 0);
    EXPECT_EQ (sequence->getResult().describe(),
               "Received Multi 4096 to 4099: 2 objects stored, 2 empty on the "
               "instrument.");
}

// Reasons other than 3 do not move the range on: the receive stays at 4097 until cancel(). The
// same holds when nothing comes at all, so both cases run through the same checks.
TEST_F (BulkReceive, AnotherNackReasonOrNoAnswerWaitsAndCancelStopsAllTraffic)
{
    for (const bool silent : { false, true })
    {
        SCOPED_TRACE (silent ? "no answer" : "Nack 9");
        instrument->setTamper (nullptr);
        // The silent round sets reason 3 over the 9 left from the first round, but its tamper
        // drops every answer for 4097, so no refusal arrives.
        instrument->setNackFor (138, 4097, silent ? 3 : 9);
        for (int n = 4096; n <= 4100; ++n)
            instrument->setObject (138, n, "P", pattern (200, n));
        if (silent)
            instrument->setTamper (
                [] (const Bytes& request, std::vector<Bytes> answers)
                { return SimulatedTransfer::numberOf (request) == 4097 ? std::vector<Bytes>{} : answers; });
        // A new sequence makes the last refusal reason start at 0, which the silent round expects;
        // the 9 of the first round would otherwise remain.
        makeSequence();
        // The request log runs on over both rounds, so the checks count from here. Two more opened
        // objects are 4096, which is received, and 4097, where the receive stops.
        const auto start = opened().size();

        receive (138, 4096, 4100);
        ASSERT_TRUE (testutil::pumpUntil ([&] { return opened().size() == start + 2; }));
        // Only after everything under way has been handled does an unchanged count show that 4098
        // is not asked for.
        settle();
        EXPECT_EQ (opened().size(), start + 2);
        EXPECT_EQ (ends, 0);
        EXPECT_TRUE (hub->getRoot().fifo->transferActive);
        EXPECT_EQ (sequence->getLastNackReason(), silent ? 0 : 9);

        sequence->cancel();
        EXPECT_FALSE (hub->getRoot().fifo->transferActive);
        // The late answers are for 4097, the very object the receive was waiting for. Had cancel()
        // left that wait in place, the "Info" would lead to a data request and this count would
        // grow.
        const auto before = instrument->getTransferRequests().size();
        // Answers that come late, after CANCEL, move nothing.
        instrument->send (SimulatedTransfer::info (138, 4097, 200, "Late"));
        instrument->send (SimulatedTransfer::nack (138, 4097, 3));
        instrument->send (SimulatedTransfer::load (138, 4097, 0, pattern (200, 1)));
        settle();
        EXPECT_EQ (instrument->getTransferRequests().size(), before);
        EXPECT_EQ (ends, 0);
    }
    EXPECT_EQ (BulkReceiveSequence::nackReasonName (9), "Nack_object_being_edited");
    // A reason without a name gives an empty text.
    EXPECT_EQ (BulkReceiveSequence::nackReasonName (5), "");
}

TEST_F (BulkReceive, SetupsAreFollowedByTheirMultiInfoInArrivalOrder)
{
    for (int n = 4096; n <= 4098; ++n)
    {
        instrument->setObject (155, n, "Setup " + juce::String (n), pattern (400, n));
        instrument->setMultiInfo (n, multiInfoData ("Info " + juce::String (n)));
    }
    ASSERT_TRUE (receiveAll (155, 4096, 4098));

    // Multi info requests are entered as negative numbers so that one list shows both kinds and
    // their order. Each setup has 400 bytes, so it appears twice: once for the open and once for
    // its single piece.
    std::vector<int> order;
    for (auto& m : instrument->getTransferRequests())
        order.push_back (SimulatedTransfer::isMultiInfoRequest (m) ? -SimulatedTransfer::requestNumber (m)
                                                                   : SimulatedTransfer::numberOf (m));
    // Open and pieces of each setup, then the three multi infos.
    EXPECT_EQ (order, (std::vector<int>{ 4096, 4096, 4097, 4097, 4098, 4098, -4096, -4097, -4098 }));
    for (int n = 4096; n <= 4098; ++n)
        EXPECT_EQ (hub->getRoot().multiInfoBank.getInfoText (n, true), "Info " + juce::String (n)) << n;
    // The multi info requests leave the status text at the last setup received.
    EXPECT_EQ (sequence->getStatusText(), "Receiving ID#: 4098");
}

// The instrument holds nothing here, so each open is refused and no data is requested. The range 0
// to 2 becomes 1 to 2, and ten types with two numbers each give the 20 requests.
TEST_F (BulkReceive, AllObjectsFollowsTheTypeOrder)
{
    sequence->startTransfer (BulkReceiveSequence::allObjectsType, BulkReceiveSequence::directionReceive, 0,
                             0);
    EXPECT_EQ (sequence->getFromField(), 0);
    EXPECT_EQ (sequence->getToField(), 8191);
    sequence->setRangeFields (0, 2);
    sequence->startReceive();
    ASSERT_TRUE (testutil::pumpUntil ([this] { return ends > 0; }));

    // Taking only the requests for number 1 lists each type once, in the order visited.
    std::vector<int> types;
    for (auto& m : instrument->getTransferRequests())
        if (SimulatedTransfer::numberOf (m) == 1)
            types.push_back (SimulatedTransfer::typeOf (m));
    EXPECT_EQ (types, (std::vector<int>{ 138, 149, 156, 155, 133, 158, 103, 163, 164, 112 }));
    EXPECT_EQ (instrument->getTransferRequests().size(), 20u);
    EXPECT_EQ (ends, 1);
}

// clampRange changes both numbers in place and needs no hub, so this is a plain test without the
// fixture. A range wholly above the bank gives its last two numbers (9000 to 9000 becomes 8190 to
// 8191), while one at 0 gives 1 to 1.
TEST (BulkReceiveRanges, StartClampsEveryRangeToTheBanksNumbers)
{
    struct Case
    {
        int type, from, to, first, last;
    };
    // The upper limit depends on the type, for example 127 for 103 and 2560 for 149. In the last
    // row the swap has to come first: as a first number 9000 would be held to 8190, as in the
    // first row, and the range would end one short of 8191.
    const Case cases[] = {
        { 138, 9000, 9000, 8190, 8191 }, { 155, 4096, 8191, 4096, 8191 },
        { 156, 1, 9000, 1, 8192 },       { 133, 0, 0, 1, 1 },
        { 133, 1, 20000, 1, 8192 },      { 103, 1, 8191, 1, 127 },
        { 149, 1, 8191, 1, 2560 },       { 151, 0, 1, 1, 1 },
        { 164, 50, 10, 10, 50 },         { 138, -5, 3, 1, 3 },
        { 138, 9000, 10, 10, 8191 }, // typed backwards past the bank: in order, then within it
    };
    for (const auto& c : cases)
    {
        int first = c.from, last = c.to;
        BulkReceiveSequence::clampRange (c.type, first, last);
        EXPECT_EQ (first, c.first) << c.type << " " << c.from << " " << c.to;
        EXPECT_EQ (last, c.last) << c.type << " " << c.from << " " << c.to;
    }
}

// Each startTransfer replaces the title and range of the one before. The fields for 151 show 0 to
// 1 as they are; the limits are applied only when the receive starts.
TEST_F (BulkReceive, PreparingSetsTheDefaultRangeAndTitle)
{
    sequence->startTransfer (133, BulkReceiveSequence::directionReceive, 0, 0);
    EXPECT_EQ (sequence->getTitle(), "Receive Key Maps");
    EXPECT_EQ (sequence->getFromField(), 4096);
    EXPECT_EQ (sequence->getToField(), 8191);
    EXPECT_EQ (sequence->getStatusText(), "");

    sequence->startTransfer (151, BulkReceiveSequence::directionReceive, 0, 0);
    EXPECT_EQ (sequence->getFromField(), 0);
    EXPECT_EQ (sequence->getToField(), 1);

    sequence->startTransfer (138, BulkReceiveSequence::directionTransmit, 0, 0);
    EXPECT_EQ (sequence->getTitle(), "Transmit Programs");
}

TEST_F (BulkReceive, AnswersForAnotherObjectOrOffsetAndDuplicatesAreIgnored)
{
    // With 2500 bytes each object takes two pieces, 2048 and 452, which gives the six data
    // requests checked below.
    for (int n = 4096; n <= 4098; ++n)
        instrument->setObject (138, n, "P" + juce::String (n), pattern (2500, n));
    // Around every real answer: answers for another number and type, a piece at a wrong offset,
    // then the real answer twice.
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        {
            const int n = SimulatedTransfer::numberOf (request);
            std::vector<Bytes> out;
            // Programs cause only opens and data requests, so whatever is not an open can be
            // treated as a data request in the other branch.
            if (SimulatedTransfer::isOpenObject (request))
            {
                out.push_back (SimulatedTransfer::info (138, n + 1, 10, "Other number"));
                out.push_back (SimulatedTransfer::info (155, n, 10, "Other type"));
            }
            else
            {
                out.push_back (SimulatedTransfer::load (138, n + 1, SimulatedTransfer::dumpOffset (request),
                                                        pattern (10, 0)));
                // Type and number are right and only the offset is one too high, so the sequence
                // has to compare the offset as well.
                out.push_back (SimulatedTransfer::load (138, n, SimulatedTransfer::dumpOffset (request) + 1,
                                                        pattern (10, 0)));
            }
            for (auto& a : answers)
            {
                out.push_back (a);
                out.push_back (a);
            }
            return out;
        });
    ASSERT_TRUE (receiveAll (138, 4096, 4098));
    // The repeat of the last "Load" is still on its way when the end is reported; it has to be
    // handled before the counts are read.
    settle();
    EXPECT_EQ (opened(), (std::vector<int>{ 4096, 4097, 4098 }));
    EXPECT_EQ (dumps().size(), 6u);
    for (int n = 4096; n <= 4098; ++n)
        EXPECT_EQ (stored (138, n), record ("P" + juce::String (n), pattern (2500, n))) << n;
    EXPECT_EQ (hub->getRoot().getBankCore (155)->getSize (4097), 0);
    EXPECT_EQ (ends, 1);
    // Each is counted: per object, two strays and the repeat of the "Info" around the "Open Object",
    // and two strays and the repeat of the "Load" around each of the two pieces; the repeat of the
    // very last "Load" comes after the end, when nothing waits.
    EXPECT_EQ (sequence->getStrayAnswerCount(), 3 * (3 + 2 * 3) - 1);
}

TEST_F (BulkReceive, APieceNeverGrowsTheObjectBeyondItsSize)
{
    const auto data = pattern (2049, 9);
    instrument->setObject (138, 4096, "Edge", data);
    // The last piece, one byte asked for, comes with 60 bytes.
    instrument->setTamper (
        [data] (const Bytes& request, std::vector<Bytes> answers) -> std::vector<Bytes>
        {
            if (SimulatedTransfer::isDump (request) && SimulatedTransfer::dumpOffset (request) == 2048)
            {
                Bytes more (data.begin() + 2048, data.end());
                // The piece holds the one real byte and 59 bytes of 0x55. If they were all taken,
                // the object would have 2108 bytes instead of 2049.
                more.resize (60, 0x55);
                return { SimulatedTransfer::load (138, 4096, 2048, more) };
            }
            return answers;
        });
    ASSERT_TRUE (receiveAll (138, 4096, 4096));
    EXPECT_EQ (stored (138, 4096), record ("Edge", data));
}

TEST_F (BulkReceive, AChecksumMismatchIsShownAndThePieceAskedAgainOnce)
{
    const auto data = pattern (3000, 2);
    instrument->setObject (138, 4096, "Sum", data);
    // Counts the damaged answers still to give. It is lowered only when a request for offset 0
    // gets that far in the condition, so the first such request is answered badly and the repeat
    // gets the real data.
    int bad = 1;
    instrument->setTamper (
        [&bad, data] (const Bytes& request, std::vector<Bytes> answers) -> std::vector<Bytes>
        {
            if (SimulatedTransfer::isDump (request) && SimulatedTransfer::dumpOffset (request) == 0 &&
                bad-- > 0)
                return { SimulatedTransfer::loadWith (138, 4096, 0, 2048,
                                                      Bytes (data.begin(), data.begin() + 2048), 1) };
            return answers;
        });
    ASSERT_TRUE (receiveAll (138, 4096, 4096));
    // The repeat asks for the same piece again, and the rest, 3000 - 2048 = 952 bytes, is
    // requested only after that piece has come in good order.
    EXPECT_EQ (dumps(), (std::vector<Piece>{ { 0, 2048 }, { 0, 2048 }, { 2048, 952 } }));
    // Looked up in the collected texts, since the status has moved on by the end.
    EXPECT_TRUE (statuses.contains ("Checksum error ID#: 4096"));
    EXPECT_EQ (sequence->getChecksumErrorCount(), 1);
    EXPECT_EQ (stored (138, 4096), record ("Sum", data));
}

TEST_F (BulkReceive, APieceDamagedTwiceLeavesItsObjectUnstoredAndTheRangeGoesOn)
{
    // 4096's second piece fails its checksum when it comes and when it is asked for again: 4096 is
    // not what the instrument holds, so its local copy stays, and 4097 follows at once.
    auto& bank = *hub->getRoot().getBankCore (138);
    ASSERT_TRUE (bank.replaceObject (4096, testutil::bytes (record ("Local", pattern (40, 9)))));
    const auto before = stored (138, 4096);
    const auto data = pattern (3000, 4);
    instrument->setObject (138, 4096, "Hit", data);
    instrument->setObject (138, 4097, "Fine", pattern (100, 5));
    instrument->setTamper (
        [data] (const Bytes& request, std::vector<Bytes> answers) -> std::vector<Bytes>
        {
            if (SimulatedTransfer::isDump (request) && SimulatedTransfer::numberOf (request) == 4096 &&
                SimulatedTransfer::dumpOffset (request) == 2048)
                return { SimulatedTransfer::loadWith (138, 4096, 2048, 952,
                                                      Bytes (data.begin() + 2048, data.end()), 1) };
            return answers;
        });
    ASSERT_TRUE (receiveAll (138, 4096, 4097));
    // The piece at 2048 is asked for twice and not a third time; the last entry already belongs to
    // 4097.
    EXPECT_EQ (dumps(), (std::vector<Piece>{ { 0, 2048 }, { 2048, 952 }, { 2048, 952 }, { 0, 100 } }));
    EXPECT_EQ (opened(), (std::vector<int>{ 4096, 4097 }));
    EXPECT_EQ (stored (138, 4096), before);
    EXPECT_EQ (stored (138, 4097), record ("Fine", pattern (100, 5)));
    // Errors are counted per piece received, damaged and skipped per object: two bad answers make
    // one object not stored.
    EXPECT_EQ (sequence->getChecksumErrorCount(), 2);
    EXPECT_EQ (sequence->getDamagedCount(), 1);
    EXPECT_EQ (sequence->getSkippedCount(), 1);
    EXPECT_EQ (sequence->getStatusText(), "Finished - 1 object not stored");
}

// An object of size 0 has no data to ask for, so the sequence opens the next number at once. The
// only data request is that of number 2.
TEST_F (BulkReceive, AnInfoWithSizeZeroMovesOnToTheNextNumber)
{
    instrument->setObject (164, 1, "Empty", {});
    instrument->setObject (164, 2, "Full", pattern (80, 1));
    ASSERT_TRUE (receiveAll (164, 1, 2));
    EXPECT_EQ (opened(), (std::vector<int>{ 1, 2 }));
    EXPECT_EQ (dumps(), (std::vector<Piece>{ { 0, 80 } }));
    EXPECT_EQ (stored (164, 2), record ("Full", pattern (80, 1)));
}

TEST_F (BulkReceive, ObjectsWhoseDataCameShortAreNotStoredAndCounted)
{
    auto& bank = *hub->getRoot().getBankCore (138);
    // Taken before the receive, so the comparison shows that the slot was left untouched whatever
    // it held.
    const auto before = testutil::toVector (bank.getRawObject (4096));
    instrument->setObject (138, 4096, "Short", pattern (500, 1));
    instrument->setObject (138, 4097, "Fine", pattern (500, 2));
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers) -> std::vector<Bytes>
        {
            if (SimulatedTransfer::isDump (request) && SimulatedTransfer::numberOf (request) == 4096)
                return { SimulatedTransfer::loadWith (138, 4096, 0, 500, pattern (498, 1), 0) };
            return answers;
        });
    ASSERT_TRUE (receiveAll (138, 4096, 4097));
    EXPECT_EQ (testutil::toVector (bank.getRawObject (4096)), before);
    EXPECT_EQ (stored (138, 4097), record ("Fine", pattern (500, 2)));
    EXPECT_EQ (sequence->getSkippedCount(), 1);
    EXPECT_EQ (sequence->getStatusText(), "Finished - 1 object not stored");
}

TEST_F (BulkReceive, NoAnswerIsLostWhenAnswersArriveInBursts)
{
    // The sizes run from 2100 to 2102, so every object needs two pieces. With the "Info" that
    // makes three answers per object and 36 in all, among 1440 refusals.
    for (int n = 4096; n < 4096 + 12; ++n)
        instrument->setObject (156, n, "Chain", pattern (2100 + n % 3, n));
    // Every answer is followed at once by forty others the sequence has no use for; they come from
    // the device's thread much faster than the message thread hands them on.
    instrument->setTamper (
        [] (const Bytes&, std::vector<Bytes> answers)
        {
            std::vector<Bytes> out;
            for (auto& a : answers)
            {
                out.push_back (a);
                for (int i = 0; i < 40; ++i)
                    out.push_back (SimulatedTransfer::nack (156, 1, 2));
            }
            return out;
        });
    ASSERT_TRUE (receiveAll (156, 4096, 4096 + 11));
    for (int n = 4096; n < 4096 + 12; ++n)
        EXPECT_EQ (stored (156, n), record ("Chain", pattern (2100 + n % 3, n))) << n;
}

TEST_F (BulkReceive, AnswersOfClass5BAreReadLike5A)
{
    instrument->setObject (138, 4096, "Alt", pattern (2100, 1));
    instrument->setTamper (
        [] (const Bytes&, std::vector<Bytes> answers)
        {
            for (auto& a : answers)
                a[5] = 0x5B;
            return answers;
        });
    ASSERT_TRUE (receiveAll (138, 4096, 4096));
    EXPECT_EQ (stored (138, 4096), record ("Alt", pattern (2100, 1)));
}

TEST_F (BulkReceive, InfoNamesArePaddedAndAlgorithmsStoredWithoutName)
{
    instrument->setObject (149, 3, "Alg", pattern (64, 3));
    instrument->setObject (163, 5, "Pat", pattern (64, 5));
    instrument->setTamper (
        [] (const Bytes& request, std::vector<Bytes> answers)
        {
            if (SimulatedTransfer::isOpenObject (request) && SimulatedTransfer::typeOf (request) == 163)
            {
                // "Pa", a control byte, "t", and the message ends after four name bytes.
                auto info = SimulatedTransfer::info (163, 5, 64, "Pa t");
                // The name starts at byte 16, so byte 18 is its third character, the blank of "Pa
                // t". The sequence has to turn the control byte back into a blank.
                info[18] = 0x05;
                // Keeps the 16 bytes before the name and four name bytes; the 0xF7 added next
                // closes the system exclusive message. The missing 16 characters must be filled
                // with blanks.
                info.resize (20);
                info.push_back (0xF7);
                return std::vector<Bytes>{ info };
            }
            return answers;
        });
    ASSERT_TRUE (receiveAll (149, 3, 3));
    // An algorithm is stored as its 64 data bytes alone, without the 20 name bytes that other
    // types have in front.
    EXPECT_EQ (stored (149, 3), pattern (64, 3));

    // Without this the second receiveAll would take the end of the first receive for its own.
    ends = 0;
    ASSERT_TRUE (receiveAll (163, 5, 5));
    EXPECT_EQ (stored (163, 5), record ("Pa t", pattern (64, 5)));
    EXPECT_EQ (sequence->objectName, juce::String ("Pa t").paddedRight (' ', 20));
}

TEST_F (BulkReceive, ReceivedObjectsSurviveASaveAndReloadOfTheCaches)
{
    instrument->setObject (138, 4100, "Grand", pattern (5000, 7));
    instrument->setObject (155, 4100, "Split", pattern (1300, 8));
    ASSERT_TRUE (receiveAll (138, 4100, 4100));
    ends = 0;
    ASSERT_TRUE (receiveAll (155, 4100, 4100));
    ASSERT_TRUE (hub->saveObjectCaches());

    // A separate root that has only what the cache files give it, so a match proves that the
    // objects were written and read back.
    WT5Class reloaded;
    reloaded.loadBank (138);
    reloaded.loadBank (155);
    EXPECT_EQ (testutil::toVector (reloaded.getBankCore (138)->getRawObject (4100)),
               record ("Grand", pattern (5000, 7)));
    EXPECT_EQ (testutil::toVector (reloaded.getBankCore (155)->getRawObject (4100)),
               record ("Split", pattern (1300, 8)));
    // The name is held with blanks up to 20 characters, so they are trimmed before the comparison.
    EXPECT_EQ (reloaded.getBankCore (138)->getName (4100).trimEnd(), "Grand");
}

// Here the hub sends the open and startReceive is not called. The end callback stays silent in
// this mode, so the test waits for transferActive to drop instead of using receiveAll.
TEST_F (BulkReceive, OneObjectAskedForByTheHubIsReceivedInModeGetOne)
{
    instrument->setObject (138, 12, "Written", pattern (2100, 12));
    sequence->startTransfer (138, BulkReceiveSequence::directionReceive, 1, 1);
    hub->requestOpenObject (2, 12);
    auto& fifo = *hub->getRoot().fifo;
    EXPECT_EQ (fifo.transferMode, FIFO_Class::modeGetOne);
    ASSERT_TRUE (testutil::pumpUntil ([&fifo] { return !fifo.transferActive; }));
    EXPECT_EQ (stored (138, 12), record ("Written", pattern (2100, 12)));
    EXPECT_EQ (fifo.getChangeCode(), FIFO_Class::changeTransferFinished);
    settle();
    EXPECT_EQ (ends, 0);
    EXPECT_EQ (opened(), (std::vector<int>{ 12 }));
}

TEST_F (BulkReceive, ARefusalOrAnEmptySlotEndsAOneObjectTransferWithoutStoringIt)
{
    // One object asked for by the hub has no CANCEL: whatever the instrument answers ends it.
    struct Case
    {
        const char* what;
        int nackForOpen;   // the refusal of "Open Object", or 0
        bool pieceRefused; // the second piece is refused with reason 7
        int dataSize;      // what the instrument holds (0: an empty slot)
        int reason;        // the refusal the sequence records, or 0
        bool localKept;    // the local copy stays as it was
    };
    // Only reason 3 removes the local copy. A slot reported with size 0 counts as empty too, but
    // leaves the local copy alone. The refused piece needs 3000 bytes so that there is a second
    // request, at offset 2048, to refuse.
    const Case cases[] = {
        { "refused: object being edited", 9, false, 300, 9, true },
        { "refused: object not found", 4, false, 300, 4, true },
        { "refused: an unnamed reason", 5, false, 300, 5, true },
        { "refused: bad type or number", 3, false, 300, 3, false },
        { "the second piece refused", 0, true, 3000, 7, true },
        { "the slot reported empty", 0, false, 0, 0, true },
    };
    auto& fifo = *hub->getRoot().fifo;
    auto& bank = *hub->getRoot().getBankCore (138);
    int number = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case has a number of its own, 21 to 26, so a refusal set for one case cannot reach
        // the next.
        ++number;
        const auto local = testutil::bytes (record ("Local", pattern (50, number)));
        ASSERT_TRUE (bank.replaceObject (number, local));
        instrument->setObject (138, number, "Remote", pattern (c.dataSize, number));
        if (c.nackForOpen != 0)
            instrument->setNackFor (138, number, c.nackForOpen);
        instrument->setTamper (
            [refused = c.pieceRefused, number] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (refused && SimulatedTransfer::isDump (request) &&
                    SimulatedTransfer::dumpOffset (request) > 0)
                    return std::vector<Bytes>{ SimulatedTransfer::nack (138, number, 7) };
                return answers;
            });
        const auto openedBefore = opened().size();

        sequence->startTransfer (138, BulkReceiveSequence::directionReceive, number, 1);
        hub->requestOpenObject (2, number);
        ASSERT_TRUE (testutil::pumpUntil ([&fifo] { return !fifo.transferActive; }));
        settle();

        EXPECT_EQ (sequence->getLastNackReason(), c.reason);
        // "Bad type or id": the instrument holds nothing there.
        EXPECT_EQ (sequence->getEmptyCount(), c.dataSize == 0 || c.reason == 3 ? 1 : 0);
        EXPECT_EQ (sequence->getLastStoredNumber(), 0);
        EXPECT_TRUE (fifo.awaited == FIFO_Class::Awaited::nothing);
        EXPECT_EQ (fifo.getChangeCode(), FIFO_Class::changeTransferFinished);
        EXPECT_EQ (bank.exists (number), c.localKept);
        if (c.localKept)
            EXPECT_EQ (testutil::toVector (bank.getRawObject (number)), testutil::toVector (local));
        // Everything opened since the case began must be this one number, so neither a retry nor
        // the next number was requested.
        const auto all = opened();
        EXPECT_EQ (std::vector<int> (all.begin() + (long) openedBefore, all.end()),
                   (std::vector<int>{ number }))
            << "nothing more asked for";
        EXPECT_EQ (ends, 0);
    }
    instrument->setTamper (nullptr);
}

// The stored record begins with the name, so these programs put marker text into the saved data
// itself. Loading must not take a name for a marker; the different sizes and seeds make a mix-up
// visible.
TEST_F (BulkReceive, ProgramNamedWithAMarkerTextSurvivesTheExitSaveAndTheNextStart)
{
    // Program 5 is named with the marker text of program 6, program 7 with that of program 5.
    instrument->setObject (138, 5, "Prog*Dat*>0006", pattern (300, 5));
    instrument->setObject (138, 6, "Strings", pattern (310, 6));
    instrument->setObject (138, 7, "Prog*Dat*>0005", pattern (320, 7));
    ASSERT_TRUE (receiveAll (138, 5, 7));
    ASSERT_TRUE (hub->saveAllOnExit());
    sequence.reset(); // it works on the hub's root
    // The first hub is gone before the next one is built, as with a real exit and start; the new
    // one loads the banks from disk.
    hub.reset();

    MidiCntrState next;
    auto& bank = *next.getRoot().getBankCore (138);
    EXPECT_EQ (testutil::toVector (bank.getRawObject (5)), record ("Prog*Dat*>0006", pattern (300, 5)));
    EXPECT_EQ (testutil::toVector (bank.getRawObject (6)), record ("Strings", pattern (310, 6)));
    EXPECT_EQ (testutil::toVector (bank.getRawObject (7)), record ("Prog*Dat*>0005", pattern (320, 7)));
}

TEST_F (BulkReceive, ReceivedSongsAndAlgorithmsSurviveThreeRestarts)
{
    instrument->setObject (112, 9, "Encore", pattern (700, 9));
    instrument->setObject (149, 3, "Alg", pattern (64, 3));
    ASSERT_TRUE (receiveAll (112, 9, 9));
    ends = 0;
    ASSERT_TRUE (receiveAll (149, 3, 3));
    ASSERT_TRUE (hub->saveAllOnExit());
    sequence.reset(); // it works on the hub's root
    hub.reset();

    // Each turn loads what the turn before saved and then saves it again, so a change that appears
    // only after repeated saving and loading is found as well.
    for (int restart = 1; restart <= 3; ++restart)
    {
        SCOPED_TRACE (restart);
        MidiCntrState next;
        EXPECT_EQ (testutil::toVector (next.getRoot().songBank.bank.getRawObject (9)),
                   record ("Encore", pattern (700, 9)));
        EXPECT_EQ (testutil::toVector (next.getRoot().algBank.bank.getRawObject (3)), pattern (64, 3));
        ASSERT_TRUE (next.saveAllOnExit());
    }
}

TEST_F (BulkReceive, AMultiInfoThatDoesNotComeIsNamedInTheNoticeAndTheResult)
{
    for (int n : { 4096, 4097 })
        instrument->setObject (155, n, "Setup " + juce::String (n), pattern (400, n));
    // The setups themselves arrive; only the multi info of 4097 is held back. Multi infos are
    // requested after all setups, so both objects are stored by the time the receive stalls.
    instrument->setTamper (testutil::withoutMultiInfoOf (4097));
    // The delay is in milliseconds, which the notice shows as 0.03 seconds.
    sequence->setStallDelay (30);
    receive (155, 4096, 4097);
    const juce::String notice (
        "The instrument did not answer within 0.03 seconds; the receive waits for the multi info of ID#: "
        "4097. CANCEL ends the receive and keeps what arrived.");
    ASSERT_TRUE (testutil::pumpUntil ([&] { return sequence->getStallNotice() == notice; }))
        << sequence->getStallNotice();
    EXPECT_EQ (sequence->getStall(), BulkReceiveSequence::Stall::silent);
    EXPECT_TRUE (hub->getRoot().fifo->transferActive) << "no time-out ends the receive";
    EXPECT_EQ (ends, 0);

    // A multi info of another setup changes why it waits.
    instrument->send (SimulatedTransfer::multiInfoAnswer (4099, multiInfoData ("Other")));
    ASSERT_TRUE (testutil::pumpUntil (
        [this] { return sequence->getStall() == BulkReceiveSequence::Stall::otherObject; }));
    EXPECT_EQ (sequence->getStallNotice(),
               "The instrument answered another object (ID#: 4099); the receive waits for "
               "the multi info of ID#: 4097. CANCEL ends the receive and keeps what "
               "arrived.");
    EXPECT_EQ (sequence->getStrayAnswerCount(), 1);

    // Cancelling clears the notice, but the result keeps the last known cause of the wait and the
    // two stored objects, and the same result is left in the fifo's lastReceive.
    sequence->cancel();
    EXPECT_EQ (sequence->getStallNotice(), "");
    EXPECT_EQ (sequence->getResult().describe(),
               "Receive of Multi 4096 to 4097 cancelled: 2 objects stored; the multi info of ID#: 4097 did "
               "not come: the instrument answered another object (ID#: 4099).");
    EXPECT_EQ (hub->getRoot().fifo->lastReceive.describe(), sequence->getResult().describe());
}
