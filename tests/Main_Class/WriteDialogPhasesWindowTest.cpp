// The write dialog as one sequence: the slot check, the write and the read-back, and what CANCEL,
// a quit, RENAME and another slot do to each.

#include "Main_Class/WriteDialogWindow.h"

#include "instrument/FIFO_Class.h"

#include <utility>

namespace
{
// A write of each kind, from the page a player writes it from.
struct KindCase
{
    const char* what;
    int kind;
    const char* name; // the name WRITE sends
};
const KindCase bothKinds[] = {
    { "a program", WriteSnd::programKind, "Organ Two" },
    { "a setup", WriteSnd::setupKind, "Two Hands" },
};

// How the dialog closes while its slot check waits.
enum class Closed
{
    byCancel,
    byQuit
};

const char* const writeAgainOrChoose = "WRITE again to write over whatever it holds, or choose another slot.";
} // namespace

// The write as one sequence: what CANCEL, the quit, RENAME and another slot do to a write whose slot
// is checked first, and that each answer counts only for the request it answers.
class WriteDialogPhases : public WriteDialogWindow
{
protected:
    void afterWindow() override
    {
        WriteDialogWindow::afterWindow();
        countQuits();
    }

    static int typeOf (int kind)
    {
        return kind == WriteSnd::programKind ? ObjProgramBankClass::typeCode : ObjSetupBankClass::typeCode;
    }

    ObjBankCore& bankOf (int kind) { return *hub().getRoot().getBankCore (typeOf (kind)); }

    // What the instrument stores when it keeps a write of the kind: its edit buffer's data.
    Bytes keptData (int kind) const
    {
        return afterName (kind == WriteSnd::programKind ? programTwelve : twoHands);
    }

    // The editor's WRITE: the dialog for the kind, from the program editor of channel 4 or from the
    // setup editor (in multi mode, over the setup selector), with the first slot the local bank holds
    // empty chosen and the case's name on the display. The instrument holds nothing there either,
    // and keeps a write of the kind.
    juce::Component::SafePointer<WriteSnd> openTheDialog (const KindCase& c)
    {
        auto dialog = pressWriteFor (c.kind);
        EXPECT_NE (dialog, nullptr);
        if (dialog != nullptr)
        {
            dialog->getDisplay().setName (c.name);
            const int slot = dialog->getDisplay().getObjectId();
            EXPECT_FALSE (bankOf (c.kind).exists (slot));
            instrument->removeObject (typeOf (c.kind), slot);
            instrument->keepWrites (typeOf (c.kind), keptData (c.kind));
        }
        return dialog;
    }

    // The answers to the first "Open Object" for the slot (or the first few), kept back by the
    // instrument: sent when the test sends them, or (late) just before its answers to the next
    // request for the slot.
    struct Held
    {
        std::mutex lock;
        int toHold = 1;
        int heldOpens = 0;
        std::vector<Bytes> answers;
        std::vector<Bytes> take()
        {
            const std::lock_guard<std::mutex> l (lock);
            auto taken = std::move (answers);
            answers.clear();
            return taken;
        }
        bool isHolding()
        {
            const std::lock_guard<std::mutex> l (lock);
            return heldOpens > 0 && !answers.empty();
        }
        int opensHeld()
        {
            const std::lock_guard<std::mutex> l (lock);
            return heldOpens;
        }
    };
    std::shared_ptr<Held> holdTheFirstAnswer (int slot, bool lateBeforeTheNext, int opens = 1)
    {
        auto held = std::make_shared<Held>();
        held->toHold = opens;
        instrument->setTamper (
            [held, slot, lateBeforeTheNext] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (!isOpenFor (request, slot))
                    return answers;
                const std::lock_guard<std::mutex> l (held->lock);
                if (held->heldOpens < held->toHold)
                {
                    ++held->heldOpens;
                    held->answers.insert (held->answers.end(), answers.begin(), answers.end());
                    return std::vector<Bytes>();
                }
                if (!lateBeforeTheNext)
                    return answers;
                auto sent = std::move (held->answers);
                held->answers.clear();
                sent.insert (sent.end(), answers.begin(), answers.end());
                return sent;
            });
        return held;
    }

    // WRITE on the slot the local bank holds empty: the dialog asks the instrument what the slot
    // holds, and (unless the instrument answers at once) waits.
    int writeAndCheck (WriteSnd& dialog, bool answered = false)
    {
        const int slot = dialog.getDisplay().getObjectId();
        const auto asked =
            instrument->countReceived ([slot] (const Bytes& m) { return isOpenFor (m, slot); });
        // A check the test leaves unanswered must not run out on its own while a loaded machine turns
        // the loop slowly: the tests say when its wait has run out (theCheckGetsNoAnswer). Its wait is
        // out of reach before WRITE.
        if (!answered)
            dialog.setAnswerWaitTime (testutil::waitOutOfReachMs);
        click (*dialog.getButton (WriteSnd::writeButton));
        EXPECT_TRUE (instrumentGot ([slot] (const Bytes& m) { return isOpenFor (m, slot); }, asked + 1));
        settle();
        if (answered)
            return slot;
        EXPECT_TRUE (dialog.isCheckingSlot());
        EXPECT_EQ (dialog.getStatus(),
                   "Asking the instrument what " + juce::String (slot) + " holds before writing there...");
        return slot;
    }

    // The check waits in vain until its wait runs out: what the slot holds is not known.
    void theCheckGetsNoAnswer (WriteSnd& dialog, int slot)
    {
        dialog.getAnswerWait().timerCallback(); // the wait has run out
        settle();
        EXPECT_EQ (dialog.getPhase(), WriteSnd::Phase::idle);
        EXPECT_EQ (dialog.getNotice(), "What " + juce::String (slot) +
                                           " holds on the instrument is not known: the instrument did not "
                                           "answer within 3 seconds. " +
                                           writeAgainOrChoose);
    }

    // The answers reach the hub and wait, in the transfer state, for the change message that hands
    // them on: the message loop has not run since.
    void answersArriveUnhandled (const std::vector<Bytes>& answers)
    {
        auto& fifo = *hub().getRoot().fifo;
        ASSERT_EQ (fifo.getNumPendingReplies(), 0);
        for (const auto& answer : answers)
            instrument->send (answer);
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) testutil::eventWaitMs;
        while (fifo.getNumPendingReplies() < (int) answers.size() &&
               juce::Time::getMillisecondCounter() < deadline)
            if (hub().drainMidiInput() == 0)
                juce::Thread::sleep (1);
        ASSERT_EQ (fifo.getNumPendingReplies(), (int) answers.size());
    }

    size_t writesSince (size_t from)
    {
        allSentArrived();
        return loggedSince (from, SimulatedTransfer::isWriteCommand).size();
    }

    void cancelAndWait (juce::Component::SafePointer<WriteSnd>& dialog)
    {
        click (*dialog->getButton (WriteSnd::cancelButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    }

    void closeWhileTheSlotIsChecked (Closed how, const KindCase& c)
    {
        {
            SCOPED_TRACE (c.what);
            auto dialog = openTheDialog (c);
            ASSERT_NE (dialog, nullptr);
            const int slot = dialog->getDisplay().getObjectId();
            // The instrument's answer says that it holds nothing there: a write would follow.
            auto held = holdTheFirstAnswer (slot, false);
            const auto from = settledLogSize();
            const auto boxesBefore = boxes.notices.size();
            writeAndCheck (*dialog);
            ASSERT_TRUE (testutil::pumpUntil ([&held] { return held->isHolding(); }));
            const auto nothingThere = held->take();
            ASSERT_EQ (nothingThere.size(), 1u);

            if (how == Closed::byCancel)
            {
                // The answer is in before CANCEL, and handed on in the loop turns before the dialog
                // is deleted.
                answersArriveUnhandled (nothingThere);
                ASSERT_TRUE (testutil::clickThroughPeer (
                    *dialog->getButton (WriteSnd::cancelButton),
                    dialog->getButton (WriteSnd::cancelButton)->getLocalBounds().getCentre()));
                ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
                settle();
            }
            else
            {
                // The quit, then the answer.
                ASSERT_NO_FATAL_FAILURE (quitWithTheDialogOpen (dialog));
                for (const auto& answer : nothingThere)
                    instrument->send (answer);
                settle();
                EXPECT_TRUE (dialog->getNotice().isEmpty());
            }
            EXPECT_EQ (writesSince (from), 0u) << "nothing written after the dialog closed";
            EXPECT_EQ (boxes.notices.size(), boxesBefore) << "no write was sent, so no box tells of one";
            EXPECT_FALSE (hub().getRoot().fifo->transferActive);
            if (dialog != nullptr)
                cancelAndWait (dialog);
        }
    }
};

TEST_F (WriteDialogPhases, CancelWhileTheSlotIsCheckedStopsTheWrite)
{
    for (const auto& c : bothKinds)
        closeWhileTheSlotIsChecked (Closed::byCancel, c);
}

// The program quits once: a test for each kind.
TEST_F (WriteDialogPhases, QuitWhileTheProgramSlotIsCheckedStopsTheWrite)
{
    closeWhileTheSlotIsChecked (Closed::byQuit, bothKinds[0]);
}

TEST_F (WriteDialogPhases, QuitWhileTheSetupSlotIsCheckedStopsTheWrite)
{
    closeWhileTheSlotIsChecked (Closed::byQuit, bothKinds[1]);
}

// The check's answer comes after its wait ran out, when the player has pressed WRITE again: the write
// waits for it, so the write's read-back takes only its own answer.
TEST_F (WriteDialogPhases, ALateAnswerToTheCheckIsNotTheReadBacks)
{
    for (const auto& c : bothKinds)
    {
        SCOPED_TRACE (c.what);
        auto dialog = openTheDialog (c);
        ASSERT_NE (dialog, nullptr);
        const int slot = dialog->getDisplay().getObjectId();
        auto held = holdTheFirstAnswer (slot, false);
        const auto from = settledLogSize();
        writeAndCheck (*dialog);
        ASSERT_TRUE (testutil::pumpUntil ([&held] { return held->isHolding(); }));
        theCheckGetsNoAnswer (*dialog, slot);
        if (c.kind == WriteSnd::programKind)
            screenshot ("write_dialog_check_not_answered.png");

        // WRITE again: the write waits for the check's answer, which is on its way.
        click (*dialog->getButton (WriteSnd::writeButton));
        settle();
        EXPECT_EQ (dialog->getPhase(), WriteSnd::Phase::waitingForEarlierAnswer);
        EXPECT_EQ (dialog->getStatus(), "Waiting for the instrument to answer an earlier read of " +
                                            juce::String (slot) + " before writing there...");
        EXPECT_EQ (writesSince (from), 0u);
        if (c.kind == WriteSnd::programKind)
            screenshot ("write_dialog_waits_for_the_checks_answer.png");

        // The instrument's "nothing there" for the check comes: the write goes out.
        for (const auto& answer : held->take())
            instrument->send (answer);
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        EXPECT_EQ (dialog, nullptr) << "confirmed: " << (dialog != nullptr ? dialog->getNotice() : "");
        EXPECT_EQ (writesSince (from), 1u);
        EXPECT_EQ (bankOf (c.kind).getName (slot).trimEnd(), c.name) << "the local bank holds the write";
        EXPECT_EQ (afterName (bankOf (c.kind).getRawObject (slot)), keptData (c.kind));
        if (dialog != nullptr)
            cancelAndWait (dialog);
    }
}

// RENAME after the notice that the slot is not known makes a new write: WRITE asks again.
TEST_F (WriteDialogPhases, RenameAfterTheNoticeTakesTheLeaveToWriteOverBack)
{
    for (const auto& c : bothKinds)
    {
        SCOPED_TRACE (c.what);
        auto dialog = openTheDialog (c);
        ASSERT_NE (dialog, nullptr);
        const int slot = dialog->getDisplay().getObjectId();
        const int type = typeOf (c.kind);
        holdTheFirstAnswer (slot, false); // the check's answer never comes
        const auto from = settledLogSize();
        writeAndCheck (*dialog);
        theCheckGetsNoAnswer (*dialog, slot);

        // Meanwhile the slot holds an object on the instrument.
        instrument->setObject (type, slot, "Received 1",
                               c.kind == WriteSnd::programKind ? afterName (userTwo) : afterName (oldSplit));
        click (*dialog->getButton (WriteSnd::renameButton));
        auto* popup = dialog->getRenamePopup();
        ASSERT_NE (popup, nullptr);
        EXPECT_TRUE (dialog->getNotice().isEmpty()) << "the notice went with the write it told of";
        popup->getNameField().setText ("Renamed", false);
        click (popup->getOkButton());
        ASSERT_EQ (dialog->getDisplay().getName(), "Renamed");

        // The instrument answers this check at once.
        writeAndCheck (*dialog, true);
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getNotice(), juce::String (slot) +
                                            " holds \"Received 1\" on the instrument. WRITE again to write "
                                            "over it, or choose another slot.");
        EXPECT_EQ (writesSince (from), 0u) << "nothing written over what the slot holds";
        EXPECT_EQ (bankOf (c.kind).getName (slot).trimEnd(), "Received 1") << "the list shows it now";
        if (c.kind == WriteSnd::setupKind)
            screenshot ("write_dialog_renamed_then_asked_again.png");
        cancelAndWait (dialog);
        EXPECT_TRUE (boxes.notices.empty());
    }
}

// A check that found an object in one slot leaves nothing behind it: the write to another slot, which
// the instrument holds empty, goes out at the first WRITE and is confirmed.
TEST_F (WriteDialogPhases, ACheckThatFoundAnObjectLeavesNothingQueued)
{
    for (const auto& c : bothKinds)
    {
        SCOPED_TRACE (c.what);
        auto dialog = openTheDialog (c);
        ASSERT_NE (dialog, nullptr);
        const int type = typeOf (c.kind);
        const int found = dialog->getDisplay().getObjectId();
        const int other = found + 1;
        ASSERT_FALSE (bankOf (c.kind).exists (other));
        instrument->setTamper ({});
        instrument->setObject (type, found, "Received 1",
                               c.kind == WriteSnd::programKind ? afterName (userTwo) : afterName (oldSplit));
        instrument->removeObject (type, other);
        const auto from = settledLogSize();
        writeAndCheck (*dialog, true);
        ASSERT_TRUE (untilWriteEnded (dialog));
        EXPECT_EQ (dialog->getNotice(), juce::String (found) +
                                            " holds \"Received 1\" on the instrument. WRITE again to write "
                                            "over it, or choose another slot.");

        // The player chooses the next slot in the list and writes there.
        auto& grid = dialog->getGrid();
        grid.setFirstRow (0);
        settle();
        const int row = other - WriteSnd::firstSlot;
        click (grid, { 100, row * grid.getRowHeight() + grid.getRowHeight() / 2 });
        ASSERT_EQ (dialog->getDisplay().getObjectId(), other);
        EXPECT_TRUE (dialog->getNotice().isEmpty());
        writeAndCheck (*dialog, true);
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        EXPECT_EQ (dialog, nullptr) << "confirmed at the first WRITE: "
                                    << (dialog != nullptr ? dialog->getNotice() : "");
        EXPECT_EQ (writesSince (from), 1u);
        EXPECT_EQ (bankOf (c.kind).getName (other).trimEnd(), c.name);
        EXPECT_EQ (loggedSince (from,
                                [found] (const Bytes& m) {
                                    return SimulatedTransfer::isMultiInfoRequest (m) &&
                                           SimulatedTransfer::requestNumber (m) == found;
                                }),
                   std::vector<Bytes>())
            << "no request left behind by the check";
        if (dialog != nullptr)
            cancelAndWait (dialog);
    }
}

// A dialog opened from an editor whose object the bank does not hold (it left the bank, or never
// came) shows the name and category of the channel's edit buffer, which the write stores.
TEST_F (WriteDialogPhases, AnObjectTheBankDoesNotHoldShowsTheEditBuffersNameAndCategory)
{
    constexpr int farProgram = 300;
    constexpr int stringsCategory = 5;
    ASSERT_FALSE (programs().exists (farProgram));
    auto& programEdit = *hub().getProgramEdit (channel3);
    programEdit.loadRecord (
        testutil::ProgramRecordBuilder ("Far Strings").byte (30, stringsCategory).build());
    ASSERT_EQ (programEdit.getCategory(), stringsCategory);
    auto dialog = pressWriteFor (WriteSnd::programKind, farProgram);
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getDisplay().getName(), "Far Strings");
    EXPECT_EQ (dialog->getDisplay().getCategory(), stringsCategory);
    EXPECT_EQ (dialog->getDisplay().getLine2(), "STR/PADS");
    screenshot ("write_dialog_program_not_in_the_bank.png");
    cancelAndWait (dialog);

    // A setup the bank does not hold: the setup edit buffer's name.
    constexpr int farSetup = 600;
    ASSERT_FALSE (bankOf (WriteSnd::setupKind).exists (farSetup));
    openTheSetupEditor();
    hub().getRoot().multiEdit->loadRecord (twoHands);
    dialog = pressWriteFor (WriteSnd::setupKind, farSetup);
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getDisplay().getName(), "Two Hands");
    cancelAndWait (dialog);
}

// An answer owed to a dialog that closed is still owed when the next dialog asks for the slot: it is
// never taken for the next dialog's, whose own answer follows it.
class WriteDialogAfterAClosedOne : public WriteDialogPhases
{
protected:
    // The write dialog on the used slot (4097), which the local bank and the instrument hold as "User
    // Two", WRITE under the name; the instrument keeps the write or not. The dialog may have gone
    // once the write has ended.
    juce::Component::SafePointer<WriteSnd> writeOverTheUsedSlot (const juce::String& name, bool kept)
    {
        const int type = ObjProgramBankClass::typeCode;
        if (kept)
            instrument->keepWrites (type, keptData (WriteSnd::programKind));
        else
            instrument->ignoreWrites (type);
        auto dialog = pressWriteFor (WriteSnd::programKind);
        EXPECT_NE (dialog, nullptr);
        if (dialog == nullptr)
            return dialog;
        pickTheUsedSlot (*dialog);
        dialog->getDisplay().setName (name);
        settle();
        EXPECT_EQ (dialog->getDisplay().getObjectId(), usedSlot);
        // The click alone: the loop does not run on, so the test sees each answer as it comes.
        auto& write = *dialog->getButton (WriteSnd::writeButton);
        EXPECT_TRUE (testutil::clickThroughPeer (write, write.getLocalBounds().getCentre()));
        return dialog;
    }

    void theUsedSlotHoldsUserTwo()
    {
        ASSERT_TRUE (programs().replaceObject (usedSlot, userTwo));
        instrument->setObject (ObjProgramBankClass::typeCode, usedSlot, "User Two", afterName (userTwo));
    }

    GivenUpReads& givenUpReads() { return hub().getRoot().fifo->givenUpReads; }
};

// The first dialog's check is cancelled; its "nothing there" comes just before the instrument's
// answer to the next dialog's check, when the slot holds an object: nothing is written over it.
TEST_F (WriteDialogAfterAClosedOne, ALateAnswerToItsCheckIsNotTheNextChecks)
{
    const auto& c = bothKinds[0];
    auto dialog = openTheDialog (c);
    ASSERT_NE (dialog, nullptr);
    const int slot = dialog->getDisplay().getObjectId();
    auto held = holdTheFirstAnswer (slot, true);
    const auto from = settledLogSize();
    writeAndCheck (*dialog);
    ASSERT_TRUE (testutil::pumpUntil ([&held] { return held->isHolding(); }));
    cancelAndWait (dialog);

    auto next = openTheDialog (c);
    ASSERT_NE (next, nullptr);
    ASSERT_EQ (next->getDisplay().getObjectId(), slot) << "the same slot, still empty in the local bank";
    // Meanwhile the slot took an object on the instrument.
    instrument->setObject (ObjProgramBankClass::typeCode, slot, "Received 1", afterName (userTwo));
    writeAndCheck (*next, true);
    ASSERT_TRUE (untilWriteEnded (next));
    settle();
    ASSERT_NE (next, nullptr) << "nothing was written, so nothing confirmed";
    EXPECT_EQ (next->getNotice(), juce::String (slot) +
                                      " holds \"Received 1\" on the instrument. WRITE again to write over "
                                      "it, or choose another slot.");
    EXPECT_EQ (writesSince (from), 0u) << "nothing written over what the slot holds";
    EXPECT_EQ (programs().getName (slot).trimEnd(), "Received 1");
    EXPECT_EQ (givenUpReads().owedAnswers (ObjProgramBankClass::typeCode, slot), 0);
    screenshot ("write_dialog_late_answer_of_a_closed_dialog.png");
    cancelAndWait (next);
}

// The first dialog's write is not kept and its read-back is cancelled. The next dialog's write waits
// for the answer to that read-back (the slot as it was, "User Two"); once it came, the write goes
// out, the instrument keeps it, and the next dialog takes the slot as written.
TEST_F (WriteDialogAfterAClosedOne, ALateAnswerToItsReadBackIsNotTheNextReadBacks)
{
    theUsedSlotHoldsUserTwo();
    auto held = holdTheFirstAnswer (usedSlot, false);
    auto dialog = writeOverTheUsedSlot ("Not Kept", false);
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (testutil::pumpUntil ([&held] { return held->isHolding(); }));
    ASSERT_TRUE (dialog->isWriteInFlight());
    const auto boxesBefore = boxes.notices.size();
    cancelAndWait (dialog);
    EXPECT_EQ (boxes.notices.size(), boxesBefore + 1) << "the write in flight is told of";

    const auto from = settledLogSize();
    auto next = writeOverTheUsedSlot ("Written", true);
    ASSERT_NE (next, nullptr);
    settle();
    EXPECT_EQ (next->getPhase(), WriteSnd::Phase::waitingForEarlierAnswer);
    EXPECT_EQ (writesSince (from), 0u) << "nothing written while the read-back's answer is owed";
    for (const auto& answer : held->take())
        instrument->send (answer);
    ASSERT_TRUE (untilWriteEnded (next));
    settle();
    EXPECT_EQ (next, nullptr) << "confirmed: " << (next != nullptr ? next->getNotice() : "");
    EXPECT_EQ (writesSince (from), 1u);
    EXPECT_EQ (programs().getName (usedSlot).trimEnd(), "Written");
    EXPECT_EQ (afterName (programs().getRawObject (usedSlot)), keptData (WriteSnd::programKind));
    if (next != nullptr)
        cancelAndWait (next);
}

// The first dialog's read-back request was lost. The next dialog's write waits for its answer until
// the bound of that answer has passed; then the write goes out and its read-back confirms it.
TEST_F (WriteDialogAfterAClosedOne, ALostAnswerIsWaitedForUntilItsBoundPasses)
{
    theUsedSlotHoldsUserTwo();
    auto held = holdTheFirstAnswer (usedSlot, false); // never sent
    auto dialog = writeOverTheUsedSlot ("Not Kept", false);
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (testutil::pumpUntil ([&held] { return held->isHolding(); }));
    cancelAndWait (dialog);

    auto next = writeOverTheUsedSlot ("Written", true);
    ASSERT_NE (next, nullptr);
    settle();
    EXPECT_EQ (next->getPhase(), WriteSnd::Phase::waitingForEarlierAnswer);
    auto& fifo = *hub().getRoot().fifo;
    const auto bound = fifo.now() + (juce::uint32) GivenUpReads::maxLateMs + 1;
    fifo.clock = [bound] { return bound; }; // the bound has passed
    ASSERT_TRUE (untilWriteEnded (next));
    settle();
    EXPECT_EQ (next, nullptr) << "confirmed: " << (next != nullptr ? next->getNotice() : "");
    EXPECT_EQ (programs().getName (usedSlot).trimEnd(), "Written");
    if (next != nullptr)
        cancelAndWait (next);
}

// An instrument that answers later than the hold's gap. The first dialog's check is cancelled, and its
// "nothing there" comes only after the next dialog's check asked, with no second answer within the
// gap: the next check takes it. The write then waits for the next check's own answer, which goes
// when it comes; only then does the write go out, and its read-back alone confirms it.
TEST_F (WriteDialogAfterAClosedOne, ALateCheckAnswerIsNeverTheReadBacksRefusal)
{
    for (const auto& c : bothKinds)
    {
        SCOPED_TRACE (c.what);
        auto dialog = openTheDialog (c);
        ASSERT_NE (dialog, nullptr);
        const int slot = dialog->getDisplay().getObjectId();
        auto held = holdTheFirstAnswer (slot, false, 2); // both checks' answers
        const auto from = settledLogSize();
        writeAndCheck (*dialog);
        cancelAndWait (dialog);

        auto next = openTheDialog (c);
        ASSERT_NE (next, nullptr);
        ASSERT_EQ (next->getDisplay().getObjectId(), slot);
        writeAndCheck (*next);
        ASSERT_TRUE (testutil::pumpUntil ([&held] { return held->opensHeld() == 2; }));
        const auto answers = held->take();
        ASSERT_EQ (answers.size(), 2u);

        // The first check's "nothing there"; no second answer within the gap.
        instrument->send (answers[0]);
        // Held, or (on a loop slow to turn) already taken when the hold's timer ran out.
        ASSERT_TRUE (testutil::pumpUntil (
            [this, &c, slot] {
                return givenUpReads().isHolding() || givenUpReads().strayAnswers (typeOf (c.kind), slot) > 0;
            }));
        givenUpReads().getHoldWait().timerCallback();
        settle();
        EXPECT_EQ (next->getPhase(), WriteSnd::Phase::waitingForEarlierAnswer)
            << "the next check's own answer is owed";
        EXPECT_EQ (writesSince (from), 0u);

        // The next check's own "nothing there": it goes, and the write goes out.
        instrument->send (answers[1]);
        ASSERT_TRUE (untilWriteEnded (next));
        settle();
        EXPECT_EQ (next, nullptr) << "confirmed: " << (next != nullptr ? next->getNotice() : "");
        EXPECT_EQ (writesSince (from), 1u);
        EXPECT_EQ (bankOf (c.kind).getName (slot).trimEnd(), c.name) << "the local bank holds the write";
        EXPECT_EQ (givenUpReads().owedAnswers (typeOf (c.kind), slot), 0);
        EXPECT_EQ (givenUpReads().strayAnswers (typeOf (c.kind), slot), 0);
        instrument->setTamper ({});
        if (next != nullptr)
            cancelAndWait (next);
    }
}
