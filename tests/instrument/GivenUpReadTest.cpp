// A read of one object that was given up still has an answer on the way: that answer is never taken
// for a later read's, and a read of one object leaves no request queued behind it.

#include "TransferTestSupport.h"

#include "instrument/BulkReceiveSequence.h"
#include "instrument/FIFO_Class.h"
#include "instrument/GivenUpReads.h"
#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"

#include <functional>
#include <mutex>
#include <utility>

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
        // A slot of its own: a lost request leaves a stray owed for its slot (see GivenUpReads).
        const int caseSlot = slot + (int) (&c - std::begin (cases));
        programs().removeObjectBytes (caseSlot);
        if (c.instrumentHeldItBefore)
            instrument->setObject (objtype::program, caseSlot, "Before", data (60, 1));
        else
            instrument->removeObject (objtype::program, caseSlot);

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
        readOne (2, objtype::program, caseSlot);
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
        EXPECT_EQ (sequence->getGivenUpReads().owedAnswers (objtype::program, caseSlot), 1);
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
                [this, caseSlot]
                { return sequence->getGivenUpReads().owedAnswers (objtype::program, caseSlot) == 0; }));
        }

        // Meanwhile the instrument took a write into the slot; the second read must bring it.
        instrument->setObject (objtype::program, caseSlot, "Written", data (80, 2));
        readOne (2, objtype::program, caseSlot);
        auto& reads = fifo().givenUpReads;
        ASSERT_TRUE (
            testutil::pumpUntil ([this, &reads] { return reads.isHolding() || !fifo().transferActive; }));
        if (reads.isHolding())
        {
            // No second answer follows the held one (the first request was lost): the gap has passed.
            EXPECT_EQ (c.first, FirstAnswer::lost);
            reads.getHoldWait().timerCallback();
        }
        ASSERT_TRUE (testutil::pumpUntil ([this] { return !fifo().transferActive; }));
        ASSERT_TRUE (untilAtRest (hub.get(), *instrument));
        EXPECT_EQ (sequence->getLastNackReason(), 0);
        EXPECT_EQ (programs().getName (caseSlot).trimEnd(), "Written");
        EXPECT_EQ (testutil::toVector (programs().getObjectAfterName (caseSlot)), data (80, 2));
        EXPECT_FALSE (sequence->getGivenUpReads().isHolding());
        EXPECT_EQ (sequence->getGivenUpReads().owedAnswers (objtype::program, caseSlot), 0);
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

// A hand-on calls its takers one by one, and each call may make a taker still to come go, or delete
// it: that one is never called again. The hand-on starts either when the held answer counts (no
// second answer came in time: its taker H is called first) or when a second answer shows that the
// held one was the given-up read's (H is not called). Behind the held answer to object 1 wait A with
// object 2, B with 3, C with 4 and A again with 5; A's first call does the case's deed.
namespace
{
constexpr int heldSlot = 1;

struct LoggingTaker : public GivenUpReads::Taker
{
    LoggingTaker (const char* n, std::vector<juce::String>& l, GivenUpReads* goesFrom)
        : name (n)
        , log (l)
        , reads (goesFrom)
    {
    }
    ~LoggingTaker() override
    {
        if (reads != nullptr)
            reads->forget (*this);
    }
    void takeHeldAnswer (const juce::MemoryBlock& answer) override
    {
        log.push_back (name + juce::String (SimulatedTransfer::numberOf (testutil::toVector (answer))));
        if (auto deed = std::exchange (onTake, {}))
            deed();
    }
    juce::String name;
    std::vector<juce::String>& log;
    GivenUpReads* reads; // where it forgets itself when deleted; null for one that never does
    std::function<void()> onTake;
};

juce::MemoryBlock answerFor (int number)
{
    return testutil::bytes (SimulatedTransfer::info (objtype::program, number, 60, "Held"));
}

// An answer as the hub hands it to the transfer state.
juce::MemoryBlock withoutF0 (const juce::MemoryBlock& answer)
{
    return juce::MemoryBlock (static_cast<const char*> (answer.getData()) + 1, answer.getSize() - 1);
}

// The transfer state's clock, which the test moves itself.
struct TestClock
{
    explicit TestClock (FIFO_Class& fifo)
    {
        fifo.clock = [this] { return now; };
    }
    juce::uint32 now = 100000;
};

// A read of object 1 was given up, and a later read of it waits for its answer.
void aLaterReadWaits (FIFO_Class& fifo, GivenUpReads& reads)
{
    reads.giveUp (objtype::program, heldSlot, fifo.now());
    fifo.transferActive = true;
    fifo.transferType = objtype::program;
    fifo.transferId = heldSlot;
    fifo.awaited = FIFO_Class::Awaited::info;
}

enum class FirstCallDoes
{
    forgetsItselfAndB,
    deletesB,              // which forgets itself as it goes
    deletesBWithoutForget, // a taker that never said it goes
};

struct HandOnCase
{
    const char* what;
    FirstCallDoes does;
    std::vector<juce::String> callsAfterA2;
};

const HandOnCase handOnCases[] = {
    { "A forgets itself and B: neither is called again", FirstCallDoes::forgetsItselfAndB, { "C4" } },
    { "A deletes B: B is not called", FirstCallDoes::deletesB, { "C4", "A5" } },
    { "A deletes B, which never forgot: B is not called",
      FirstCallDoes::deletesBWithoutForget,
      { "C4", "A5" } },
};
} // namespace

TEST (GivenUpReadHandOn, ATakerThatGoesDuringTheHandOnIsNeverCalled)
{
    for (const bool heldAnswerCounts : { true, false })
        for (const auto& c : handOnCases)
        {
            SCOPED_TRACE (juce::String (c.what) +
                          (heldAnswerCounts ? ", held answer counts" : ", second answer came"));
            FIFO_Class fifo;
            GivenUpReads reads (fifo);

            aLaterReadWaits (fifo, reads);

            std::vector<juce::String> log;
            LoggingTaker h ("H", log, &reads), a ("A", log, &reads), c4 ("C", log, &reads);
            auto b = std::make_unique<LoggingTaker> (
                "B", log, c.does == FirstCallDoes::deletesBWithoutForget ? nullptr : &reads);
            ASSERT_TRUE (reads.setAside (answerFor (heldSlot), h));
            ASSERT_TRUE (reads.isHolding());
            ASSERT_TRUE (reads.setAside (answerFor (2), a));
            ASSERT_TRUE (reads.setAside (answerFor (3), *b));
            ASSERT_TRUE (reads.setAside (answerFor (4), c4));
            ASSERT_TRUE (reads.setAside (answerFor (5), a));
            a.onTake = [&]
            {
                if (c.does == FirstCallDoes::forgetsItselfAndB)
                {
                    reads.forget (a);
                    reads.forget (*b);
                }
                else
                    b.reset();
            };

            if (heldAnswerCounts)
                reads.getHoldWait().timerCallback(); // the gap has passed
            else
                EXPECT_FALSE (
                    reads.setAside (answerFor (heldSlot), h)); // the second answer: its caller takes it

            std::vector<juce::String> expected;
            if (heldAnswerCounts)
                expected.push_back ("H1");
            expected.push_back ("A2");
            expected.insert (expected.end(), c.callsAfterA2.begin(), c.callsAfterA2.end());
            EXPECT_EQ (log, expected);
            EXPECT_FALSE (reads.isHolding());
        }
}

// The hold ends three ways: a second answer shows the held one was the given-up read's (dropHeld), its
// taker goes (forget), or the read that waits is given up in turn (giveUp). Each drops the held answer
// and hands on, in the order they came, the answers that waited behind it.
TEST (GivenUpReadHandOn, EveryEndOfAHoldHandsOnWhatWaitedBehindIt)
{
    enum class Ends
    {
        secondAnswer,
        takerGoes,
        readGivenUp
    };
    const std::pair<const char*, Ends> endings[] = {
        { "a second answer to the request", Ends::secondAnswer },
        { "the held answer's taker goes", Ends::takerGoes },
        { "the read that waits is given up", Ends::readGivenUp },
    };
    for (const auto& [what, ends] : endings)
    {
        SCOPED_TRACE (what);
        FIFO_Class fifo;
        GivenUpReads reads (fifo);
        aLaterReadWaits (fifo, reads);

        std::vector<juce::String> log;
        LoggingTaker h ("H", log, &reads), a ("A", log, &reads);
        ASSERT_TRUE (reads.setAside (answerFor (heldSlot), h));
        ASSERT_TRUE (reads.setAside (answerFor (2), a));
        ASSERT_TRUE (reads.setAside (answerFor (3), a));
        switch (ends)
        {
            case Ends::secondAnswer:
                EXPECT_FALSE (reads.setAside (answerFor (heldSlot), h));
                break;
            case Ends::takerGoes:
                reads.forget (h);
                break;
            case Ends::readGivenUp:
                reads.giveUp (objtype::program, heldSlot, fifo.now());
                EXPECT_EQ (reads.owedAnswers (objtype::program, heldSlot), 1) << "its own answer is owed";
                break;
        }
        EXPECT_FALSE (reads.isHolding());
        EXPECT_EQ (log, (std::vector<juce::String>{ "A2", "A3" })) << "the held answer went";
    }
}

// The hold cannot tell a lost request from an instrument that answers later than the gap: when no
// second answer comes in time, the held answer is taken for the later read's. That read's own answer
// may still come as a stray: while the next read waits it is held back, and a second answer shows it
// was the stray (a late refusal of a check is never taken for the read-back's). When no second answer
// comes, the given-up request was lost and the held one is the next read's own. A stray asked for more
// than maxLateMs ago is not waited for.
TEST (GivenUpReadHold, TheOwnAnswerOfAReadThatTookAHeldOneIsNeverTakenForTheNextReads)
{
    enum class Then
    {
        strayComes,   // the instrument was only slow: the check's own refusal, then the read-back's
        requestLost,  // the read-back's own answer alone
        checkLongAgo, // the check was asked more than maxLateMs ago
    };
    const std::pair<const char*, Then> strayCases[] = {
        { "the instrument was only slow", Then::strayComes },
        { "the given-up request was lost", Then::requestLost },
        { "the check was asked long ago", Then::checkLongAgo },
    };
    for (const auto& [what, then] : strayCases)
    {
        SCOPED_TRACE (what);
        FIFO_Class fifo;
        TestClock clock (fifo);
        GivenUpReads reads (fifo);
        constexpr int type = objtype::program;
        const auto noSuchObject = [] {
            return testutil::bytes (
                SimulatedTransfer::nack (type, heldSlot, BulkReceiveSequence::nackBadTypeOrId));
        };
        std::vector<juce::String> log;
        LoggingTaker h ("H", log, &reads);

        // A check of the slot was given up; the next check waits for its answer.
        aLaterReadWaits (fifo, reads);
        fifo.askedAt = clock.now;
        ASSERT_TRUE (reads.setAside (noSuchObject(), h));
        reads.getHoldWait().timerCallback(); // no second answer within the gap
        EXPECT_EQ (log, (std::vector<juce::String>{ "H1" })) << "no second answer: taken for the check's";
        EXPECT_EQ (reads.strayAnswers (type, heldSlot), 1) << "the check's own answer may still come";

        // The read-back of the slot waits now, asked just after the check, or long after it.
        clock.now += then == Then::checkLongAgo ? (juce::uint32) GivenUpReads::maxLateMs + 1000 : 600;
        fifo.askedAt = clock.now;
        switch (then)
        {
            case Then::strayComes:
                EXPECT_TRUE (reads.setAside (noSuchObject(), h));
                EXPECT_TRUE (reads.isHolding());
                EXPECT_FALSE (reads.setAside (answerFor (heldSlot), h)) << "the second answer counts";
                EXPECT_EQ (log, (std::vector<juce::String>{ "H1" })) << "the stray went";
                break;
            case Then::requestLost:
                EXPECT_TRUE (reads.setAside (answerFor (heldSlot), h));
                reads.getHoldWait().timerCallback(); // no second answer in time
                EXPECT_EQ (log, (std::vector<juce::String>{ "H1", "H1" })) << "taken as the read-back's";
                break;
            case Then::checkLongAgo:
                EXPECT_FALSE (reads.setAside (answerFor (heldSlot), h)) << "taken at once";
                break;
        }
        EXPECT_FALSE (reads.isHolding());
        EXPECT_EQ (reads.owedAnswers (type, heldSlot), 0);
        EXPECT_EQ (reads.strayAnswers (type, heldSlot), 0);
        EXPECT_FALSE (reads.setAside (answerFor (heldSlot), h)) << "the next read's answer counts at once";
    }
}

// An answer that waited behind a held one for a receive that went is thrown away with it: it counts
// against what is owed all the same, whether the receive said it goes or was deleted without a word.
TEST (GivenUpReadHandOn, AnAnswerWhoseTakerWentIsNoLongerOwed)
{
    for (const bool forgets : { true, false })
    {
        SCOPED_TRACE (forgets ? "the taker forgets itself" : "the taker never said it goes");
        FIFO_Class fifo;
        TestClock clock (fifo);
        auto& reads = fifo.givenUpReads;
        constexpr int other = heldSlot + 1;
        reads.giveUp (objtype::program, other, fifo.now());
        aLaterReadWaits (fifo, reads);
        std::vector<juce::String> log;
        LoggingTaker h ("H", log, &reads);
        ASSERT_TRUE (reads.setAside (answerFor (heldSlot), h));
        auto a = std::make_unique<LoggingTaker> ("A", log, forgets ? &reads : nullptr);
        ASSERT_TRUE (reads.setAside (answerFor (other), *a)) << "it waits behind the held answer";
        a.reset();
        reads.getHoldWait().timerCallback();
        EXPECT_EQ (log, (std::vector<juce::String>{ "H1" }));
        EXPECT_EQ (reads.owedAnswers (objtype::program, other), 0);
    }
}

// An answer that came while one receive listened, and was still queued when another receive
// started, is thrown away there: it counts against what is owed all the same.
TEST_F (GivenUpRead, AnAnswerThrownAwayAtAReceivesStartIsNoLongerOwed)
{
    programs().removeObjectBytes (slot);
    instrument->removeObject (objtype::program, slot);
    struct Kept
    {
        std::mutex lock;
        std::vector<Bytes> answers;
    };
    auto kept = std::make_shared<Kept>();
    instrument->setTamper (
        [kept] (const Bytes& request, std::vector<Bytes> answers)
        {
            if (!SimulatedTransfer::isOpenObject (request))
                return answers;
            const std::lock_guard<std::mutex> l (kept->lock);
            kept->answers.insert (kept->answers.end(), answers.begin(), answers.end());
            return std::vector<Bytes>();
        });
    readOne (2, objtype::program, slot);
    ASSERT_TRUE (untilAtRest (hub.get(), *instrument));
    sequence->cancel();
    auto& reads = fifo().givenUpReads;
    ASSERT_TRUE (reads.owesAnswer (objtype::program, slot));

    {
        const std::lock_guard<std::mutex> l (kept->lock);
        ASSERT_EQ (kept->answers.size(), 1u) << "the refusal of the empty slot";
        instrument->send (kept->answers.front());
    }
    ASSERT_TRUE (instrument->getFromInstrument().waitUntilDelivered());
    hub->drainMidiInput(); // the message loop does not run: the answer waits in the queue
    ASSERT_EQ (fifo().getNumPendingReplies(), 1);
    BulkReceiveSequence next (hub->getRoot(),
                              [this] (const juce::MemoryBlock& body) { hub->sendMakerSysex (body); });
    EXPECT_EQ (fifo().getNumPendingReplies(), 0);
    EXPECT_EQ (reads.owedAnswers (objtype::program, slot), 0);
    EXPECT_FALSE (reads.owesAnswer (objtype::program, slot));
    instrument->setTamper ({});
}

// CANCEL of a read whose answer is held back hands on the answers that waited behind it once the
// cancel is done: each meets a transfer that has ended, never the read half cancelled.
TEST_F (GivenUpRead, CancelHandsOnWhatWaitedBehindAHeldAnswerOnceItIsDone)
{
    auto& reads = fifo().givenUpReads;
    reads.giveUp (objtype::program, heldSlot, fifo().now());
    fifo().beginTransfer (objtype::program, heldSlot, heldSlot, FIFO_Class::modeGetOne);
    std::vector<juce::String> log;
    LoggingTaker waiting ("A", log, &reads);
    bool transferActiveWhenHandedOn = true;
    waiting.onTake = [this, &transferActiveWhenHandedOn]
    { transferActiveWhenHandedOn = fifo().transferActive; };
    LoggingTaker held ("H", log, &reads);
    ASSERT_TRUE (reads.setAside (answerFor (heldSlot), held));
    ASSERT_TRUE (reads.isHolding());
    ASSERT_TRUE (reads.setAside (answerFor (2), waiting));

    sequence->cancel();
    EXPECT_EQ (log, (std::vector<juce::String>{ "A2" }));
    EXPECT_FALSE (transferActiveWhenHandedOn);
    EXPECT_FALSE (reads.isHolding());
    EXPECT_EQ (reads.owedAnswers (objtype::program, heldSlot), 1) << "the cancelled read's own answer";
}

// An answer owed to a given-up read is owed until it comes (heard by a receive, or not: none
// listens, or the queue that held it for a receive made room or was thrown away), or until
// maxLateMs after its request: then it never comes. No write of the object goes out meanwhile.
TEST (GivenUpReadOwed, AnAnswerIsOwedUntilItComesOrItsBoundPasses)
{
    enum class Then
    {
        comesWhileNoneListens,
        thrownAwayWhenTheListeningEnds,
        makesRoomInTheQueue,
        boundPasses,
        justWithinTheBound,
        asStrayWithinTheBound,
        asStrayPastTheBound,
    };
    const std::pair<const char*, Then> owedCases[] = {
        { "it comes while no receive listens", Then::comesWhileNoneListens },
        { "it comes while a receive listens, which ends before taking it",
          Then::thrownAwayWhenTheListeningEnds },
        { "it comes while a receive listens, and makes room for later answers in the queue",
          Then::makesRoomInTheQueue },
        { "its bound passes", Then::boundPasses },
        { "just within its bound", Then::justWithinTheBound },
        { "a stray within its bound", Then::asStrayWithinTheBound },
        { "a stray past its bound", Then::asStrayPastTheBound },
    };
    for (const auto& [what, then] : owedCases)
    {
        SCOPED_TRACE (what);
        FIFO_Class fifo;
        TestClock clock (fifo);
        auto& reads = fifo.givenUpReads; // the one the transfer state's answers reach
        const auto askedAt = clock.now;
        bool owedAfter = true;
        if (then == Then::asStrayWithinTheBound || then == Then::asStrayPastTheBound)
        {
            // A later read took the given-up read's answer: its own is owed as a stray.
            aLaterReadWaits (fifo, reads);
            fifo.askedAt = askedAt;
            std::vector<juce::String> log;
            LoggingTaker h ("H", log, &reads);
            ASSERT_TRUE (reads.setAside (answerFor (heldSlot), h));
            reads.getHoldWait().timerCallback();
            fifo.transferActive = false;
            ASSERT_EQ (reads.strayAnswers (objtype::program, heldSlot), 1);
        }
        else
            reads.giveUp (objtype::program, heldSlot, askedAt);
        EXPECT_TRUE (reads.owesAnswer (objtype::program, heldSlot));
        EXPECT_FALSE (reads.owesAnswer (objtype::program, heldSlot + 1));
        switch (then)
        {
            case Then::comesWhileNoneListens:
            {
                fifo.storeTransferReply (withoutF0 (answerFor (heldSlot)));
                owedAfter = false;
                break;
            }
            case Then::thrownAwayWhenTheListeningEnds:
                fifo.beginListening();
                fifo.storeTransferReply (withoutF0 (answerFor (heldSlot)));
                fifo.endListening();
                ASSERT_EQ (fifo.getNumPendingReplies(), 0);
                owedAfter = false;
                break;
            case Then::makesRoomInTheQueue:
            {
                fifo.beginListening();
                fifo.storeTransferReply (withoutF0 (answerFor (heldSlot)));
                const auto another = withoutF0 (answerFor (heldSlot + 1));
                for (int k = 0; k < FIFO_Class::maxPendingReplies; ++k)
                    fifo.storeTransferReply (another);
                ASSERT_EQ (fifo.getNumDroppedReplies(), 1);
                owedAfter = false;
                break;
            }
            case Then::boundPasses:
            case Then::asStrayPastTheBound:
                clock.now = askedAt + (juce::uint32) GivenUpReads::maxLateMs + 1;
                owedAfter = false;
                break;
            case Then::justWithinTheBound:
            case Then::asStrayWithinTheBound:
                clock.now = askedAt + (juce::uint32) GivenUpReads::maxLateMs;
                break;
        }
        EXPECT_EQ (reads.owesAnswer (objtype::program, heldSlot), owedAfter);
    }
}
