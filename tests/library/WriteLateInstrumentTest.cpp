// The write dialog over the simulated instrument when the instrument answers seconds late: the slot
// check's wait runs out before its answer comes, and the player writes again. The late answer of the
// check is never taken for the write's read-back: the write waits for it, and a read-back that gets
// no answer of its own in time tells the write as not confirmed, its slot among those not back. The
// test moves the transfers' clock itself, and says when each wait of the dialog runs out.

#include "library/WriteSnd.h"

#include "app/NoticeBox.h"
#include "instrument/FIFO_Class.h"
#include "instrument/GivenUpReads.h"
#include "instrument/TransferTestSupport.h"
#include "instrument/WT5Class.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjectTypes.h"
#include "support/LateAnswers.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/LCD_Comp.h"

using testutil::Bytes;
using testutil::SimulatedTransfer;

namespace
{
constexpr int slot = 4102;
constexpr int never = testutil::LateAnswers::lost;

struct KindCase
{
    const char* what;
    int kind;
    int type;
    const char* kindWord;
};
const KindCase kinds[] = {
    { "program", WriteSnd::programKind, objtype::program, "program" },
    { "setup", WriteSnd::setupKind, objtype::setup, "setup" },
};

juce::String notKnownNotice()
{
    return "What " + juce::String (slot) +
           " holds on the instrument is not known: the instrument did not answer within 3 seconds. WRITE "
           "again to write over whatever it holds, or choose another slot.";
}

juce::String notConfirmedNotice()
{
    return "The write to " + juce::String (slot) +
           " was not confirmed: the instrument did not answer within 3 seconds. Write again or CANCEL.";
}

juce::String waitingStatus()
{
    return "Waiting for the instrument to answer an earlier read of " + juce::String (slot) +
           " before writing there...";
}
} // namespace

class WriteToALateInstrument : public HubOverTransfer
{
protected:
    void SetUp() override
    {
        HubOverTransfer::SetUp();
        if (HasFatalFailure())
            return;
        NoticeBox::setShowerOverride ([this] (const juce::String& title, const juce::String& text,
                                              NoticeBox::Wait) { boxes.add (title + ": " + text); });
        fifo().clock = lateAnswers.clockReader();
        instrument->keepWrites (objtype::program, SimulatedTransfer::dataAfterName (
                                                      testutil::ProgramRecordBuilder ("x").build()));
        instrument->keepWrites (objtype::setup, SimulatedTransfer::dataAfterName (testutil::setupWithZones (
                                                    "x", { { 2, 0, 59, 3 }, { 2, 60, 127, 12 } })));
    }

    void TearDown() override
    {
        dialog.reset();
        if (instrument != nullptr)
            instrument->setTamper ({});
        NoticeBox::setShowerOverride (nullptr);
        HubOverTransfer::TearDown();
    }

    FIFO_Class& fifo() { return *hub->getRoot().fifo; }
    GivenUpReads& givenUpReads() { return fifo().givenUpReads; }
    ObjBankCore& bankOf (const KindCase& c) { return *hub->getRoot().getBankCore (c.type); }

    // Every answer of the object transfer leaves ms after its request, on the test's clock.
    void answerLate (int ms) { lateAnswers.answerLate (*instrument, ms); }

    // The test's time moves on to `ms`: the answers due by then leave the instrument, in order.
    void passTo (juce::uint32 ms)
    {
        ASSERT_TRUE (untilAtRest (hub.get(), *instrument)) << "the requests reached the instrument";
        sendDue (ms);
        ASSERT_TRUE (untilAtRest (hub.get(), *instrument));
        ASSERT_TRUE (testutil::runPendingMessages());
    }

    // As passTo, but the answers due by then only reach the transfer state, which queues them for
    // the dialog's receive: the message loop does not run, so nothing takes them yet.
    void arriveUntakenAt (juce::uint32 ms)
    {
        ASSERT_TRUE (untilAtRest (hub.get(), *instrument)) << "the requests reached the instrument";
        sendDue (ms);
        ASSERT_TRUE (instrument->getFromInstrument().waitUntilDelivered());
        hub->drainMidiInput();
        ASSERT_GT (fifo().getNumPendingReplies(), 0);
    }

    void sendDue (juce::uint32 ms)
    {
        for (const auto& answer : lateAnswers.passTo (ms))
            instrument->send (answer);
    }

    // The write dialog of the kind with the slot chosen. The test says when its waits for an answer
    // run out.
    void openTheDialog (const KindCase& c)
    {
        dialog = std::make_unique<WriteSnd> (*hub, c.kind, 0, 12);
        dialog->open (0, 0, 1024, 768, WriteSnd::nameAndStore);
        dialog->setAnswerWaitTime (testutil::waitOutOfReachMs);
        dialog->getGrid().selectById (slot, true);
        ASSERT_TRUE (testutil::pumpUntil ([this] { return dialog->getDisplay().getObjectId() == slot; }));
        dialog->getDisplay().setName ("Late Written");
    }

    // At the test's time 0, WRITE to the slot, which neither the local bank nor the instrument holds:
    // the dialog checks the slot first. The writes sent before.
    int writeToTheEmptySlot (const KindCase& c, int late)
    {
        instrument->removeObject (c.type, slot);
        bankOf (c).removeObjectBytes (slot);
        lateAnswers.reset();
        answerLate (late);
        openTheDialog (c);
        const int before = writesSent();
        pressWrite();
        EXPECT_TRUE (dialog->isCheckingSlot());
        return before;
    }

    void pressWrite() { dialog->getButton (WriteSnd::writeButton)->notifyListeners(); }
    void pressCancel() { dialog->getButton (WriteSnd::cancelButton)->notifyListeners(); }
    void theAnswerWaitRunsOut() { dialog->getAnswerWait().timerCallback(); }
    WriteSnd::Phase phase() const { return dialog->getPhase(); }

    // Once the write waits for nothing more, it goes out; the read-back follows after its delay.
    void untilTheWriteWentOut()
    {
        ASSERT_TRUE (
            testutil::pumpUntil ([this] { return phase() != WriteSnd::Phase::waitingForEarlierAnswer; }));
        ASSERT_TRUE (dialog->isWriteInFlight());
        if (phase() == WriteSnd::Phase::waitingToReadBack)
            dialog->timerCallback(); // the delay has passed
        ASSERT_TRUE (phase() == WriteSnd::Phase::readingBack);
    }

    int writesSent()
    {
        EXPECT_TRUE (untilAtRest (hub.get(), *instrument));
        int n = 0;
        for (const auto& m : instrument->getLog())
            n += SimulatedTransfer::isWriteCommand (m) ? 1 : 0;
        return n;
    }

    // The read-back got no answer in time: the write is not confirmed, the slot not back, and nothing
    // was taken for its answer.
    void theWriteIsNotConfirmed (const KindCase& c)
    {
        EXPECT_TRUE (phase() == WriteSnd::Phase::idle);
        EXPECT_EQ (dialog->getNotice(), notConfirmedNotice());
        EXPECT_EQ (dialog->getSlotsNotBack(), std::vector<int>{ slot });
        EXPECT_FALSE (bankOf (c).exists (slot));
        EXPECT_EQ (dialog->pendingWords(), 0) << "the dialog stays open";
    }

    // The read-back's own answer comes late, and goes; CANCEL tells of the write not confirmed.
    void theLateReadBackAnswerGoesAndCancelTellsOfTheSlot (const KindCase& c, juce::uint32 answerAt)
    {
        passTo (answerAt);
        EXPECT_EQ (givenUpReads().owedAnswers (c.type, slot), 0) << "the read-back's answer came";
        EXPECT_EQ (dialog->getNotice(), notConfirmedNotice());
        EXPECT_FALSE (bankOf (c).exists (slot));
        const auto object = juce::String (c.kindWord) + " " + juce::String (slot);
        pressCancel();
        EXPECT_EQ (boxes, juce::StringArray (juce::String (WriteSnd::writeInFlightTitle) + ": The write to " +
                                             object +
                                             " was sent to the instrument, but the dialog closed before the "
                                             "write was confirmed, so this application's copy of " +
                                             object + " is not known. Receive " + object +
                                             " to see what the instrument holds there."));
    }

    std::unique_ptr<WriteSnd> dialog;
    juce::StringArray boxes; // "title: text"
    testutil::LateAnswers lateAnswers;
};

// The check's wait runs out, and the player presses WRITE again half a second later. The write waits
// for the check's answer; only when it came (or, its request lost, when its bound passed) does the
// write go out.
TEST_F (WriteToALateInstrument, WriteAgainAfterTheCheckRanOutWaitsForTheChecksAnswer)
{
    const std::pair<const char*, int> latenesses[] = {
        { "4 s late", 4000 },
        { "6 s late", 6000 },
        { "the check's request lost", never },
    };
    for (const auto& c : kinds)
        for (const auto& [what, late] : latenesses)
        {
            SCOPED_TRACE (juce::String (c.what) + ", " + what);
            const int writesBefore = writeToTheEmptySlot (c, late);
            passTo (3000);
            theAnswerWaitRunsOut();
            EXPECT_EQ (dialog->getNotice(), notKnownNotice());

            passTo (3500);
            pressWrite();
            EXPECT_TRUE (phase() == WriteSnd::Phase::waitingForEarlierAnswer);
            EXPECT_EQ (dialog->getStatus(), waitingStatus());
            EXPECT_TRUE (dialog->getNotice().isEmpty());

            if (late == never)
            {
                passTo ((juce::uint32) GivenUpReads::maxLateMs);
                EXPECT_TRUE (phase() == WriteSnd::Phase::waitingForEarlierAnswer) << "within the bound";
                EXPECT_EQ (writesSent(), writesBefore);
                // The bound passes; from now on the instrument answers at once.
                answerLate (0);
                passTo ((juce::uint32) GivenUpReads::maxLateMs + 1);
                untilTheWriteWentOut();
                EXPECT_EQ (writesSent(), writesBefore + 1);
                ASSERT_TRUE (testutil::pumpUntil ([this] { return dialog->pendingWords() > 0; }));
                EXPECT_EQ (dialog->takeWords(), (juce::Array<PanelEventWord>{ makePanelEventWord (
                                                    WriteSnd::writtenCode, 0, c.kind, 0, slot) }));
                EXPECT_TRUE (dialog->getSlotsNotBack().empty());
                EXPECT_EQ (bankOf (c).getName (slot).trimEnd(), "Late Written");
                dialog.reset();
                continue;
            }

            const auto lateMs = (juce::uint32) late;
            passTo (lateMs - 1);
            EXPECT_TRUE (phase() == WriteSnd::Phase::waitingForEarlierAnswer);
            EXPECT_EQ (writesSent(), writesBefore) << "nothing written while the check's answer is owed";
            passTo (lateMs); // the check's refusal: the slot was empty
            untilTheWriteWentOut();
            EXPECT_EQ (writesSent(), writesBefore + 1);
            EXPECT_EQ (givenUpReads().owedAnswers (c.type, slot), 0);

            passTo (lateMs + 200 + 3000);
            theAnswerWaitRunsOut();
            theWriteIsNotConfirmed (c);
            theLateReadBackAnswerGoesAndCancelTellsOfTheSlot (c, lateMs + 200 + lateMs);
            boxes.clear();
            dialog.reset();
        }
}

// CANCEL while the check runs, and the dialog is opened again on the same slot. Its check meets the
// first check's answer, then its own; the write goes out only after both.
TEST_F (WriteToALateInstrument, WriteAfterCancelDuringTheCheckWaitsForEveryEarlierAnswer)
{
    for (const auto& c : kinds)
        for (const int late : { 4000, 6000 })
        {
            SCOPED_TRACE (juce::String (c.what) + ", " + juce::String (late) + " ms late");
            const int writesBefore = writeToTheEmptySlot (c, late);
            passTo (1000);
            pressCancel();
            EXPECT_TRUE (boxes.isEmpty()) << "nothing was written";
            dialog.reset();

            passTo (1600);
            openTheDialog (c);
            pressWrite();
            ASSERT_TRUE (dialog->isCheckingSlot());
            const auto lateMs = (juce::uint32) late;
            juce::uint32 secondCheckAnswer = 1600 + lateMs;
            if (late == 4000)
            {
                // The first check's refusal comes while the second waits: held back a moment, and no
                // second answer comes within the gap, so the second check takes it.
                passTo (lateMs);
                // Held, or (on a loop slow to turn) already taken when the hold's timer ran out.
                EXPECT_TRUE (givenUpReads().isHolding() || givenUpReads().strayAnswers (c.type, slot) == 1);
                passTo (lateMs + (juce::uint32) GivenUpReads::answerGapMs);
                givenUpReads().getHoldWait().timerCallback();
                ASSERT_TRUE (testutil::pumpUntil ([this] { return !dialog->isCheckingSlot(); }));
                EXPECT_TRUE (phase() == WriteSnd::Phase::waitingForEarlierAnswer)
                    << "the second check's own answer is still owed";
            }
            else
            {
                // Nothing came within the second check's wait: WRITE again.
                passTo (1600 + 3000);
                theAnswerWaitRunsOut();
                EXPECT_EQ (dialog->getNotice(), notKnownNotice());
                passTo (1600 + 3500);
                pressWrite();
                EXPECT_TRUE (phase() == WriteSnd::Phase::waitingForEarlierAnswer);
                passTo (lateMs); // the first check's answer
                EXPECT_TRUE (phase() == WriteSnd::Phase::waitingForEarlierAnswer);
            }
            EXPECT_EQ (dialog->getStatus(), waitingStatus());
            EXPECT_EQ (writesSent(), writesBefore);

            passTo (secondCheckAnswer);
            untilTheWriteWentOut();
            EXPECT_EQ (writesSent(), writesBefore + 1);
            const auto readBackAsked = secondCheckAnswer + 200;
            passTo (readBackAsked + 3000);
            theAnswerWaitRunsOut();
            theWriteIsNotConfirmed (c);
            theLateReadBackAnswerGoesAndCancelTellsOfTheSlot (c, readBackAsked + lateMs);
            boxes.clear();
            dialog.reset();
        }
}

// The read-back's wait runs out; its late answer comes while the dialog listens, and the player
// closes the dialog before the answer was taken. Thrown away, it still answered the read-back: the
// next write to the slot goes out at once, not when the answer's bound passes.
TEST_F (WriteToALateInstrument, AnAnswerThrownAwayAsTheDialogClosesIsWaitedForNoMore)
{
    for (const auto& c : kinds)
    {
        SCOPED_TRACE (c.what);
        // The local bank holds the slot: WRITE writes without reading it first.
        const auto held = c.type == objtype::program
                              ? testutil::ProgramRecordBuilder ("Held").build()
                              : testutil::setupWithZones ("Held", { { 2, 0, 127, 3 } });
        ASSERT_TRUE (bankOf (c).replaceObject (slot, held));
        lateAnswers.reset();
        answerLate (4000);
        openTheDialog (c);
        const int writesBefore = writesSent();
        pressWrite();
        untilTheWriteWentOut();
        passTo (3000);
        theAnswerWaitRunsOut();
        EXPECT_EQ (dialog->getNotice(), notConfirmedNotice());
        EXPECT_TRUE (givenUpReads().owesAnswer (c.type, slot));

        arriveUntakenAt (4000);
        pressCancel();
        dialog.reset();
        EXPECT_EQ (fifo().getNumPendingReplies(), 0);
        EXPECT_FALSE (givenUpReads().owesAnswer (c.type, slot)) << "the read-back's answer came";

        openTheDialog (c);
        pressWrite();
        EXPECT_TRUE (phase() == WriteSnd::Phase::waitingToReadBack);
        EXPECT_EQ (writesSent(), writesBefore + 2);
        dialog.reset();
        passTo (8000); // the second read-back's answer, while nobody listens
        boxes.clear();
    }
}
