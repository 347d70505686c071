// The write dialog in the window over an instrument that answers every read of the slot seconds
// late: the slot check's wait runs out, the player presses WRITE again, and the write waits for the
// check's answer. What the player does meanwhile (another slot, RENAME, the quit) drops that write;
// nothing goes out when the late answer comes, and a later WRITE is confirmed, never refused. The
// test moves the transfers' clock itself and says when each wait of the dialog runs out.

#include "Main_Class/WriteDialogWindow.h"

#include "instrument/FIFO_Class.h"
#include "instrument/GivenUpReads.h"
#include "support/LateAnswers.h"

namespace
{
struct KindCase
{
    const char* what;
    int kind;
    int type;
    const char* name;
};
const KindCase kinds[] = {
    { "a program", WriteSnd::programKind, objtype::program, "Organ Two" },
    { "a setup", WriteSnd::setupKind, objtype::setup, "Two Hands" },
};

// What the player does while the write waits for the check's answer.
enum class Meanwhile
{
    waits,
    choosesAnotherSlot,
    renames,
    quits
};
} // namespace

class WriteDialogLate : public WriteDialogWindow
{
protected:
    void afterWindow() override
    {
        WriteDialogWindow::afterWindow();
        countQuits();
        fifo().clock = lateAnswers.clockReader();
    }

    void TearDown() override
    {
        if (instrument != nullptr)
            instrument->setTamper ({});
        WriteDialogWindow::TearDown();
    }

    FIFO_Class& fifo() { return *hub().getRoot().fifo; }

    // Every answer to a read of the slot leaves the instrument ms after its request.
    void answerLate (int slot, int ms)
    {
        lateAnswers.answerLate (*instrument, ms,
                                [slot] (const Bytes& request)
                                {
                                    return (SimulatedTransfer::isOpenObject (request) ||
                                            SimulatedTransfer::isDump (request)) &&
                                           SimulatedTransfer::numberOf (request) == slot;
                                });
    }

    // The test's time moves on to `ms`: the answers due by then leave the instrument, in order.
    void passTo (juce::uint32 ms)
    {
        allSentArrived();
        for (const auto& answer : lateAnswers.passTo (ms))
            instrument->send (answer);
        settle();
    }

    size_t writesSince (size_t from)
    {
        allSentArrived();
        return loggedSince (from, SimulatedTransfer::isWriteCommand).size();
    }

    ObjBankCore& bankOf (const KindCase& c) { return *hub().getRoot().getBankCore (c.type); }

    // The editor's WRITE, the case's name on the display, the first free slot chosen, which the
    // instrument holds empty too and where it keeps a write.
    juce::Component::SafePointer<WriteSnd> openTheDialog (const KindCase& c)
    {
        auto dialog = pressWriteFor (c.kind);
        EXPECT_NE (dialog, nullptr);
        if (dialog == nullptr)
            return dialog;
        dialog->getDisplay().setName (c.name);
        dialog->setAnswerWaitTime (testutil::waitOutOfReachMs);
        const int slot = dialog->getDisplay().getObjectId();
        instrument->removeObject (c.type, slot);
        instrument->keepWrites (c.type,
                                afterName (c.kind == WriteSnd::programKind ? programTwelve : twoHands));
        return dialog;
    }

    // A write begun: its dialog, its slot, the instrument's log and the boxes up before it.
    struct Started
    {
        juce::Component::SafePointer<WriteSnd> dialog;
        int slot = 0;
        size_t from = 0, boxesBefore = 0;
    };

    // At the test's time 0, the editor's WRITE on the first free slot, which the instrument now
    // answers `late` ms late: the dialog asks what the slot holds (call through
    // ASSERT_NO_FATAL_FAILURE).
    void writeWithTheInstrumentLate (const KindCase& c, int late, Started& started)
    {
        started.dialog = openTheDialog (c);
        ASSERT_NE (started.dialog, nullptr);
        started.slot = started.dialog->getDisplay().getObjectId();
        EXPECT_FALSE (bankOf (c).exists (started.slot));
        answerLate (started.slot, late);
        lateAnswers.reset();
        started.from = settledLogSize();
        started.boxesBefore = boxes.notices.size();
        click (*started.dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (started.dialog->isCheckingSlot());
    }

    // The slot's row in the list, clicked.
    void chooseSlot (WriteSnd& dialog, int slot)
    {
        auto& grid = dialog.getGrid();
        grid.setFirstRow (0);
        settle();
        const int row = slot - WriteSnd::firstSlot;
        click (grid, { 100, row * grid.getRowHeight() + grid.getRowHeight() / 2 });
        ASSERT_EQ (dialog.getDisplay().getObjectId(), slot);
    }

    // The write the dialog sent has ended: the dialog closed on word 26, or a notice says why not.
    bool untilConfirmedOrNoticed (juce::Component::SafePointer<WriteSnd>& dialog, juce::uint32& now, int late)
    {
        for (int step = 0; step < 8 && dialog != nullptr && dialog->getNotice().isEmpty(); ++step)
        {
            // The read-back asks after its delay; each of its answers comes `late` after.
            if (!testutil::pumpUntil ([&dialog] { return dialog == nullptr || dialog->isReadingSlot(); }))
                return false;
            now += (juce::uint32) late;
            passTo (now);
        }
        return dialog == nullptr || dialog->getNotice().isNotEmpty();
    }

    // The check runs out, WRITE again waits for the check's late answer, and the player does something
    // meanwhile. Waiting on, the write goes out when the answer comes and is confirmed by its own
    // read-back, however late. Another slot, RENAME or the quit drop it: nothing goes out when the
    // answer comes, and WRITE afterwards (but for the quit, which ends the program) is confirmed. The
    // local bank and its file hold what the instrument holds.
    void writeAgainAfterTheCheckRanOut (const KindCase& c, int late, Meanwhile road)
    {
        SCOPED_TRACE (juce::String (c.what) + ", " + juce::String (late) + " ms late");
        Started started;
        ASSERT_NO_FATAL_FAILURE (writeWithTheInstrumentLate (c, late, started));
        auto& dialog = started.dialog;
        const int slot = started.slot;
        passTo (3000);
        dialog->getAnswerWait().timerCallback();
        settle();
        ASSERT_TRUE (dialog->getNotice().startsWith ("What " + juce::String (slot) + " holds"));

        passTo (3500);
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_EQ (dialog->getPhase(), WriteSnd::Phase::waitingForEarlierAnswer);
        EXPECT_EQ (dialog->getStatus(), "Waiting for the instrument to answer an earlier read of " +
                                            juce::String (slot) + " before writing there...");
        if (c.kind == WriteSnd::programKind && late == 4000 && road == Meanwhile::waits)
            screenshot ("write_dialog_late_waits_for_the_checks_answer.png");

        juce::uint32 now = (juce::uint32) late;
        if (road == Meanwhile::waits)
        {
            passTo (now - 1);
            EXPECT_EQ (writesSince (started.from), 0u);
            passTo (now); // the check's "nothing there"
            ASSERT_TRUE (untilConfirmedOrNoticed (dialog, now, late));
            EXPECT_EQ (dialog, nullptr) << "confirmed: " << (dialog != nullptr ? dialog->getNotice() : "");
            EXPECT_EQ (writesSince (started.from), 1u);
        }
        else
        {
            if (road == Meanwhile::choosesAnotherSlot)
                chooseSlot (*dialog, slot + 1);
            else if (road == Meanwhile::renames)
                click (*dialog->getButton (WriteSnd::renameButton));
            else
                ASSERT_NO_FATAL_FAILURE (quitWithTheDialogOpen (dialog));
            ASSERT_NE (dialog, nullptr);
            EXPECT_EQ (dialog->getPhase(), WriteSnd::Phase::idle);
            EXPECT_TRUE (dialog->getStatus().isEmpty());
            if (c.kind == WriteSnd::setupKind && late == 6000 && road == Meanwhile::renames)
                screenshot ("write_dialog_late_renamed_while_waiting.png");
            passTo (now); // the check's answer: nothing goes out
            ASSERT_TRUE (testutil::runPendingMessages (3));
            settle();
            EXPECT_EQ (writesSince (started.from), 0u) << "the write was dropped";
            EXPECT_EQ (dialog->getPhase(), WriteSnd::Phase::idle);
            EXPECT_EQ (boxes.notices.size(), started.boxesBefore) << "nothing was written to tell of";

            if (road == Meanwhile::quits)
            {
                // The program ends here: what it wrote holds nothing of the slot.
                EXPECT_FALSE (bankOf (c).exists (slot));
                WT5Class reloaded;
                reloaded.loadBank (c.type);
                EXPECT_FALSE (reloaded.getBankCore (c.type)->exists (slot));
                click (*dialog->getButton (WriteSnd::cancelButton));
                ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
                instrument->setTamper ({});
                settle();
                return;
            }
            // The player goes on: back to the slot, or OK on the new name, and WRITE.
            if (road == Meanwhile::choosesAnotherSlot)
                chooseSlot (*dialog, slot);
            else if (road == Meanwhile::renames)
            {
                auto* popup = dialog->getRenamePopup();
                ASSERT_NE (popup, nullptr);
                click (popup->getOkButton());
            }
            now += 500;
            passTo (now);
            click (*dialog->getButton (WriteSnd::writeButton));
            ASSERT_TRUE (dialog->isCheckingSlot()) << "the slot is asked about again";
            now += (juce::uint32) late;
            passTo (now); // the check's own answer: nothing there, the write goes out
            ASSERT_TRUE (untilConfirmedOrNoticed (dialog, now, late));
            EXPECT_EQ (dialog, nullptr) << "confirmed: " << (dialog != nullptr ? dialog->getNotice() : "");
            EXPECT_EQ (writesSince (started.from), 1u);
        }
        EXPECT_EQ (bankOf (c).getName (slot).trimEnd(), c.name) << "the list holds the write";
        EXPECT_EQ (boxes.notices.size(), started.boxesBefore);
        EXPECT_EQ (fifo().givenUpReads.owedAnswers (c.type, slot), 0);

        ASSERT_TRUE (hub().saveObjectCaches());
        WT5Class reloaded;
        reloaded.loadBank (c.type);
        EXPECT_EQ (reloaded.getBankCore (c.type)->getName (slot).trimEnd(), c.name)
            << "the bank's file holds the write";

        clearTheSlot (c, slot, dialog);
    }

    // writeAgainAfterTheCheckRanOut with the instrument 4 and 6 s late, on every road but the quit.
    void writeAgainOnEveryRoad (const KindCase& c)
    {
        const std::pair<const char*, Meanwhile> roads[] = {
            { "waits", Meanwhile::waits },
            { "chooses another slot", Meanwhile::choosesAnotherSlot },
            { "renames", Meanwhile::renames },
        };
        for (const int late : { 4000, 6000 })
            for (const auto& [what, road] : roads)
            {
                SCOPED_TRACE (juce::String ("the player ") + what);
                writeAgainAfterTheCheckRanOut (c, late, road);
            }
    }

    // The next case starts from a slot the instrument, the bank and its file hold empty, with no
    // dialog open and the instrument answering at once.
    void clearTheSlot (const KindCase& c, int slot, juce::Component::SafePointer<WriteSnd>& dialog)
    {
        if (dialog != nullptr)
        {
            click (*dialog->getButton (WriteSnd::cancelButton));
            ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        }
        instrument->setTamper ({});
        bankOf (c).removeObjectBytes (slot);
        ASSERT_TRUE (hub().saveObjectCaches());
        instrument->removeObject (c.type, slot);
        settle();
    }

    testutil::LateAnswers lateAnswers;
};

// A test for each kind, so that neither runs long.
TEST_F (WriteDialogLate, WhatThePlayerDoesWhileAProgramWriteWaitsForTheChecksAnswer)
{
    writeAgainOnEveryRoad (kinds[0]);
}

TEST_F (WriteDialogLate, WhatThePlayerDoesWhileASetupWriteWaitsForTheChecksAnswer)
{
    writeAgainOnEveryRoad (kinds[1]);
}

// The program quits once: a test for each kind.
TEST_F (WriteDialogLate, TheQuitWhileAProgramWriteWaitsForTheChecksAnswerDropsIt)
{
    writeAgainAfterTheCheckRanOut (kinds[0], 4000, Meanwhile::quits);
}

TEST_F (WriteDialogLate, TheQuitWhileASetupWriteWaitsForTheChecksAnswerDropsIt)
{
    writeAgainAfterTheCheckRanOut (kinds[1], 6000, Meanwhile::quits);
}

// CANCEL while the check waits for its late answer, and the editor's WRITE again on the same slot: the
// new dialog's write goes out only once both checks' answers came, and its read-back confirms it.
TEST_F (WriteDialogLate, CancelDuringTheCheckThenWriteAgainFromTheEditor)
{
    for (const auto& c : kinds)
        for (const int late : { 4000, 6000 })
        {
            SCOPED_TRACE (juce::String (c.what) + ", " + juce::String (late) + " ms late");
            Started started;
            ASSERT_NO_FATAL_FAILURE (writeWithTheInstrumentLate (c, late, started));
            auto& dialog = started.dialog;
            const int slot = started.slot;
            passTo (1000);
            click (*dialog->getButton (WriteSnd::cancelButton));
            ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
            EXPECT_EQ (boxes.notices.size(), started.boxesBefore) << "nothing was written to tell of";

            passTo (1600);
            dialog = openTheDialog (c);
            ASSERT_NE (dialog, nullptr);
            ASSERT_EQ (dialog->getDisplay().getObjectId(), slot);
            click (*dialog->getButton (WriteSnd::writeButton));
            ASSERT_TRUE (dialog->isCheckingSlot());
            const auto lateMs = (juce::uint32) late;
            auto& givenUpReads = fifo().givenUpReads;
            if (late == 4000)
            {
                // The first check's "nothing there" comes while the second check waits, and no second
                // answer within the gap: the second check takes it, and the write waits for its own.
                passTo (lateMs);
                givenUpReads.getHoldWait().timerCallback();
                settle();
            }
            else
            {
                // The second check's wait runs out first; WRITE again.
                passTo (1600 + 3000);
                dialog->getAnswerWait().timerCallback();
                settle();
                click (*dialog->getButton (WriteSnd::writeButton));
                passTo (lateMs); // the first check's answer
            }
            EXPECT_EQ (dialog->getPhase(), WriteSnd::Phase::waitingForEarlierAnswer);
            EXPECT_EQ (writesSince (started.from), 0u);

            juce::uint32 now = 1600 + lateMs;
            passTo (now); // the second check's own answer: the write goes out
            ASSERT_TRUE (untilConfirmedOrNoticed (dialog, now, late));
            EXPECT_EQ (dialog, nullptr) << "confirmed: " << (dialog != nullptr ? dialog->getNotice() : "");
            EXPECT_EQ (writesSince (started.from), 1u);
            EXPECT_EQ (bankOf (c).getName (slot).trimEnd(), c.name) << "the list holds the write";
            EXPECT_EQ (givenUpReads.owedAnswers (c.type, slot), 0);
            EXPECT_EQ (givenUpReads.strayAnswers (c.type, slot), 0);
            EXPECT_EQ (boxes.notices.size(), started.boxesBefore);

            ASSERT_NO_FATAL_FAILURE (clearTheSlot (c, slot, dialog));
        }
}
