// A read of one object that was given up still has an answer on the way: that answer is never taken
// for a later read's, and a read of one object leaves no request queued behind it.

#include "TransferTestSupport.h"

#include "instrument/BulkReceiveSequence.h"
#include "instrument/GivenUpReads.h"
#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"

#include <mutex>

using testutil::Bytes;
using testutil::SimulatedTransfer;

namespace
{
constexpr int slot = 4098;

Bytes data (int size, int seed)
{
    Bytes b ((size_t) size);
    for (int i = 0; i < size; ++i)
        b[(size_t) i] = (juce::uint8) ((i * 3 + seed) & 0x7F);
    return b;
}

// What becomes of the answers to the first read, which is given up.
enum class FirstAnswer
{
    late,         // it comes just before the instrument's answers to the second read
    lost,         // it never comes (the request was lost on the way)
    whileNoneRead // it comes between the two reads
};

struct Case
{
    const char* what;
    FirstAnswer first;
    bool instrumentHeldItBefore; // the first answer names an object (else "bad type or id")
};

const Case cases[] = {
    { "a late refusal before the second read's answer", FirstAnswer::late, false },
    { "a late object before the second read's answer", FirstAnswer::late, true },
    { "the first request lost", FirstAnswer::lost, false },
    { "the first answer while nothing is read", FirstAnswer::whileNoneRead, false },
};
} // namespace

class GivenUpRead : public HubOverTransfer
{
protected:
    void SetUp() override
    {
        HubOverTransfer::SetUp();
        if (HasFatalFailure())
            return;
        sequence = std::make_unique<BulkReceiveSequence> (
            hub->getRoot(), [this] (const juce::MemoryBlock& body) { hub->sendMakerSysex (body); });
    }

    void TearDown() override
    {
        sequence.reset();
        HubOverTransfer::TearDown();
    }

    // One object read as the write dialog reads it: the transfer state listens, then the request.
    void readOne (int objectClass, int type, int number)
    {
        sequence->startTransfer (type, BulkReceiveSequence::directionReceive, 1, 1);
        hub->requestOpenObject (objectClass, number);
    }

    FIFO_Class& fifo() { return *hub->getRoot().fifo; }
    ObjBankCore& programs() { return *hub->getRoot().getBankCore (objtype::program); }

    std::unique_ptr<BulkReceiveSequence> sequence;
};

TEST_F (GivenUpRead, ItsAnswerIsNeverTakenForALaterReads)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        programs().removeObjectBytes (slot);
        if (c.instrumentHeldItBefore)
            instrument->setObject (objtype::program, slot, "Before", data (60, 1));
        else
            instrument->removeObject (objtype::program, slot);

        // The first read's answer is kept back by the instrument.
        struct Held
        {
            std::mutex lock;
            int opens = 0;
            std::vector<Bytes> answers;
        };
        auto held = std::make_shared<Held>();
        const bool late = c.first == FirstAnswer::late;
        instrument->setTamper (
            [held, late] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (!SimulatedTransfer::isOpenObject (request))
                    return answers;
                const std::lock_guard<std::mutex> l (held->lock);
                if (held->opens++ == 0)
                {
                    held->answers = std::move (answers);
                    return std::vector<Bytes>();
                }
                if (!late)
                    return answers;
                auto sent = std::move (held->answers);
                sent.insert (sent.end(), answers.begin(), answers.end());
                return sent;
            });
        readOne (2, objtype::program, slot);
        ASSERT_TRUE (testutil::pumpUntil (
            [&held]
            {
                const std::lock_guard<std::mutex> l (held->lock);
                return held->opens == 1;
            }));
        ASSERT_TRUE (untilAtRest (hub.get(), *instrument));

        // Given up: its answer is owed.
        sequence->cancel();
        EXPECT_FALSE (fifo().transferActive);
        EXPECT_EQ (sequence->getGivenUpReads().owedAnswers (objtype::program, slot), 1);
        if (c.first == FirstAnswer::whileNoneRead)
        {
            std::vector<Bytes> answers;
            {
                const std::lock_guard<std::mutex> l (held->lock);
                answers = held->answers;
            }
            for (const auto& answer : answers)
                instrument->send (answer);
            ASSERT_TRUE (testutil::pumpUntil (
                [this] { return sequence->getGivenUpReads().owedAnswers (objtype::program, slot) == 0; }));
        }

        // Meanwhile the instrument took a write into the slot; the second read must bring it.
        instrument->setObject (objtype::program, slot, "Written", data (80, 2));
        readOne (2, objtype::program, slot);
        ASSERT_TRUE (testutil::pumpUntil ([this] { return !fifo().transferActive; }));
        ASSERT_TRUE (untilAtRest (hub.get(), *instrument));
        EXPECT_EQ (sequence->getLastNackReason(), 0);
        EXPECT_EQ (programs().getName (slot).trimEnd(), "Written");
        EXPECT_EQ (testutil::toVector (programs().getObjectAfterName (slot)), data (80, 2));
        EXPECT_FALSE (sequence->getGivenUpReads().isHolding());
        EXPECT_EQ (sequence->getGivenUpReads().owedAnswers (objtype::program, slot), 0);
        instrument->setTamper ({});
    }
}

TEST_F (GivenUpRead, AReadOfOneSetupLeavesNoRequestBehindIt)
{
    // The first read finds a setup; the second finds none. Neither asks for a multi info: a read of
    // one object asks for nothing after its object.
    auto& setups = *hub->getRoot().getBankCore (objtype::setup);
    instrument->setObject (objtype::setup, 4096, "Found Split", data (90, 3));
    instrument->removeObject (objtype::setup, 4097);
    for (const int number : { 4096, 4097 })
    {
        readOne (11, objtype::setup, number);
        ASSERT_TRUE (testutil::pumpUntil ([this] { return !fifo().transferActive; })) << number;
    }
    ASSERT_TRUE (untilAtRest (hub.get(), *instrument));
    EXPECT_EQ (setups.getName (4096).trimEnd(), "Found Split");
    EXPECT_TRUE (sequence->multiInfoQueue.isEmpty());
    for (const auto& m : instrument->getTransferRequests())
        EXPECT_FALSE (SimulatedTransfer::isMultiInfoRequest (m)) << SimulatedTransfer::requestNumber (m);
    EXPECT_EQ (opened(), (std::vector<int>{ 4096, 4097 }));
}
