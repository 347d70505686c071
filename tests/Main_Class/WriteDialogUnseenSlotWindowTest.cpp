// The write dialog over a slot the local bank holds empty, which the instrument may hold: WRITE asks
// the instrument first; and a write whose read-back still waits when the dialog closes is told.

#include "Main_Class/WriteDialogWindow.h"

#include "instrument/FIFO_Class.h"
#include "instrument/GivenUpReads.h"

namespace
{
// What the instrument holds in the slot the local bank holds empty, or how it answers when asked.
enum class OnInstrument
{
    noSuchObject,  // refused as "bad type or id"
    reportedEmpty, // an "Info" of size 0
    aProgram,      // "Received 1"
    silent,        // no answer until the wait runs out
    refused        // "object being edited"
};
enum class AfterNotice
{
    writeAgain,
    chooseAnotherSlot
};
struct UnseenSlotCase
{
    const char* what;
    OnInstrument slot;
    const char* notice; // after WRITE; nullptr: the write went out at once, and was kept
    AfterNotice then;
    const char* picture; // of the dialog with the notice, or nullptr
};

const char* const holdsAProgram =
    "4098 holds \"Received 1\" on the instrument. WRITE again to write over it, or choose another slot.";
const char* const notKnownSilent =
    "What 4098 holds on the instrument is not known: the instrument did not answer within 3 seconds. WRITE "
    "again to write over whatever it holds, or choose another slot.";
const char* const notKnownRefused = "What 4098 holds on the instrument is not known: the instrument refused "
                                    "to send it (object being edited). "
                                    "WRITE again to write over whatever it holds, or choose another slot.";

const UnseenSlotCase unseenSlotCases[] = {
    { "no such object there", OnInstrument::noSuchObject, nullptr, AfterNotice::writeAgain, nullptr },
    { "the slot reported empty", OnInstrument::reportedEmpty, nullptr, AfterNotice::writeAgain, nullptr },
    { "a program there, then WRITE again", OnInstrument::aProgram, holdsAProgram, AfterNotice::writeAgain,
      "write_dialog_slot_occupied.png" },
    { "a program there, then another slot", OnInstrument::aProgram, holdsAProgram,
      AfterNotice::chooseAnotherSlot, nullptr },
    { "no answer, then WRITE again", OnInstrument::silent, notKnownSilent, AfterNotice::writeAgain,
      "write_dialog_slot_not_known.png" },
    { "refused, then another slot", OnInstrument::refused, notKnownRefused, AfterNotice::chooseAnotherSlot,
      nullptr },
};

const char* const writeInFlightText =
    "The write to program 4097 was sent to the instrument, but the dialog closed before the write was "
    "confirmed, so this application's copy of program 4097 is not known. Receive program 4097 to see what "
    "the "
    "instrument "
    "holds there.";
} // namespace

// At a first start every user slot looks free in the local bank, while the instrument may hold a
// program there: WRITE reads such a slot first, and writes over what it holds only when WRITE is
// pressed again. The cases are walked in two halves, so each test stays short on a loaded machine.
class WriteDialogUnseenSlot : public WriteDialogWindow
{
protected:
    void afterWindow() override
    {
        WriteDialogWindow::afterWindow();
        hub().getRoot().fifo->clock = [this] { return clockMs.load(); };
    }

    void walk (const UnseenSlotCase* first, const UnseenSlotCase* last)
    {
        instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
        for (auto* c = first; c != last; ++c)
        {
            SCOPED_TRACE (c->what);
            writeToTheUnseenSlot (*c);
        }
    }

private:
    void writeToTheUnseenSlot (const UnseenSlotCase& c)
    {
        constexpr int type = ObjProgramBankClass::typeCode;
        programs().removeObjectBytes (freeSlot);
        instrument->removeObject (type, freeSlot);
        const auto holdBack = std::make_shared<std::atomic<bool>> (c.slot == OnInstrument::silent);
        instrument->setTamper (
            [holdBack, c] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (!isOpenFor (request, freeSlot))
                    return answers;
                if (*holdBack)
                    return std::vector<Bytes>();
                if (c.slot == OnInstrument::refused)
                    return std::vector<Bytes>{ SimulatedTransfer::nack (type, freeSlot, 9) };
                return answers;
            });
        if (c.slot == OnInstrument::reportedEmpty)
            instrument->setObject (type, freeSlot, "", {});
        else if (c.slot == OnInstrument::aProgram)
            instrument->setObject (type, freeSlot, "Received 1", afterName (userTwo));

        juce::Component::SafePointer<WriteSnd> dialog (&pressEditorsWrite());
        ASSERT_NE (dialog, nullptr);
        ASSERT_EQ (dialog->getDisplay().getObjectId(), freeSlot);
        dialog->getDisplay().setName ("Organ Two");
        const auto from = settledLogSize();
        if (c.slot == OnInstrument::silent)
            dialog->setAnswerWaitTime (testutil::waitOutOfReachMs); // the test says when it runs out
        click (*dialog->getButton (WriteSnd::writeButton));
        ASSERT_TRUE (instrumentGot ([] (const Bytes& m) { return isOpenFor (m, freeSlot); }));
        if (c.slot == OnInstrument::silent)
        {
            // While it waits, the dialog says what for.
            settle();
            EXPECT_EQ (dialog->getStatus(), "Asking the instrument what 4098 holds before writing there...");
            screenshot ("write_dialog_asking_what_the_slot_holds.png");
            dialog->getAnswerWait().timerCallback(); // the wait has run out
        }
        ASSERT_TRUE (untilWriteEnded (dialog));
        settle();
        const auto writes = [this, from] { return loggedSince (from, isNameMessage).size(); };
        if (c.notice == nullptr)
        {
            EXPECT_EQ (dialog, nullptr) << "the write went out and was kept";
            EXPECT_EQ (writes(), 1u);
            EXPECT_EQ (programs().getName (freeSlot).trimEnd(), "Organ Two");
            return;
        }

        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getNotice(), juce::String (c.notice));
        EXPECT_TRUE (dialog->getStatus().isEmpty());
        allSentArrived();
        EXPECT_EQ (writes(), 0u) << "nothing written over what the slot may hold";
        if (c.slot == OnInstrument::aProgram)
            EXPECT_EQ (programs().getName (freeSlot).trimEnd(), "Received 1") << "the list shows it now";
        if (c.picture != nullptr)
            screenshot (c.picture);

        *holdBack = false;
        if (c.then == AfterNotice::writeAgain)
        {
            click (*dialog->getButton (WriteSnd::writeButton));
            if (c.slot == OnInstrument::silent)
            {
                // The check's request was lost: the write goes out once the bound of its answer passed.
                EXPECT_EQ (dialog->getPhase(), WriteSnd::Phase::waitingForEarlierAnswer);
                clockMs += (juce::uint32) GivenUpReads::maxLateMs + 1;
            }
            ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
            EXPECT_EQ (writes(), 1u);
            EXPECT_EQ (programs().getName (freeSlot).trimEnd(), "Organ Two");
            return;
        }
        // Another slot: the notice goes with the slot it told of, nothing is written, and CANCEL
        // closes the dialog without a word.
        auto& grid = dialog->getGrid();
        grid.setFirstRow (0);
        settle();
        click (grid, { 100, grid.getRowHeight() / 2 });
        EXPECT_EQ (dialog->getDisplay().getObjectId(), 4096);
        EXPECT_TRUE (dialog->getNotice().isEmpty());
        click (*dialog->getButton (WriteSnd::cancelButton));
        ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        allSentArrived();
        EXPECT_EQ (writes(), 0u);
        EXPECT_TRUE (boxes.notices.empty());
    }

    // The transfers' clock: it moves only as the test says.
    std::atomic<juce::uint32> clockMs{ 100000 };
};

TEST_F (WriteDialogUnseenSlot, ASlotTheLocalBankHoldsEmptyIsReadBeforeTheWriteFirstHalf)
{
    walk (std::begin (unseenSlotCases), std::begin (unseenSlotCases) + 3);
}

TEST_F (WriteDialogUnseenSlot, ASlotTheLocalBankHoldsEmptyIsReadBeforeTheWriteSecondHalf)
{
    walk (std::begin (unseenSlotCases) + 3, std::end (unseenSlotCases));
}

class WriteDialogWaiting : public WriteDialogWindow
{
protected:
    // The instrument keeps the write to 4097 (seen in the list) but holds back every answer to the
    // read-back: the dialog waits, and says so.
    juce::Component::SafePointer<WriteSnd> writeWhileTheReadBackWaits()
    {
        instrument->keepWrites (ObjProgramBankClass::typeCode, afterName (programTwelve));
        instrument->setTamper (
            [] (const Bytes& request, std::vector<Bytes> answers)
            { return SimulatedTransfer::isOpenObject (request) ? std::vector<Bytes>() : answers; });
        juce::Component::SafePointer<WriteSnd> dialog (&pressEditorsWrite());
        pickTheUsedSlot (*dialog);
        EXPECT_EQ (dialog->getDisplay().getObjectId(), usedSlot);
        click (*dialog->getButton (WriteSnd::writeButton));
        EXPECT_TRUE (instrumentGot ([] (const Bytes& m) { return isOpenFor (m, usedSlot); }));
        settle();
        EXPECT_TRUE (dialog->isWriteInFlight());
        EXPECT_EQ (dialog->getStatus(),
                   "The write to 4097 went out: waiting for the instrument to send the slot back...");
        EXPECT_TRUE (dialog->getNotice().isEmpty());
        return dialog;
    }

    // The quit's one box, put up before the program ends, tells of the write in flight.
    void expectTheQuitTellsOfTheWrite (const char* picture)
    {
        EXPECT_EQ (quits, 1);
        ASSERT_EQ (boxes.notices.size(), 1u);
        EXPECT_EQ (boxesAtQuit, 1u) << "told before the program ends";
        EXPECT_EQ (boxes.notices[0].wait, NoticeBox::Wait::untilClosed);
        EXPECT_TRUE (boxes.notices[0].text.contains (writeInFlightText)) << boxes.notices[0].text;
        noticePicture (boxes.notices[0], picture);
        EXPECT_FALSE (hub().getRoot().fifo->transferActive) << "the read-back stopped";
    }
};

TEST_F (WriteDialogWaiting, CancelWhileTheReadBackWaitsSaysTheWriteWasSent)
{
    auto dialog = writeWhileTheReadBackWaits();
    ASSERT_NE (dialog, nullptr);
    // The waiting line under WRITE, in its own colour.
    const auto image = screenshot ("write_dialog_waiting_for_read_back.png");
    const auto area = main().getLocalArea (dialog, dialog->noticeBounds());
    bool drawn = false;
    for (int y = area.getY(); y < area.getY() + 20 && !drawn; ++y)
        for (int x = area.getX(); x < area.getX() + 80 && !drawn; ++x)
            drawn = image.getPixelAt (x, y) == juce::Colour (WriteSnd::statusColour);
    EXPECT_TRUE (drawn);

    click (*dialog->getButton (WriteSnd::cancelButton));
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].title, WriteSnd::writeInFlightTitle);
    EXPECT_EQ (boxes.notices[0].text, writeInFlightText);
    noticePicture (boxes.notices[0], "write_dialog_cancelled_while_waiting.png");
    EXPECT_FALSE (hub().getRoot().fifo->transferActive) << "the read-back stopped";
}

// The top bar's close button lies under the dialog's shade: a click on it quits, as during a receive.
TEST_F (WriteDialogWaiting, TheCloseButtonQuitsWhileTheReadBackWaitsAndTellsOfTheWrite)
{
    countQuits();
    auto dialog = writeWhileTheReadBackWaits();
    ASSERT_NE (dialog, nullptr);
    clickCloseButton();
    expectTheQuitTellsOfTheWrite ("quit_while_the_write_waits.png");
}

TEST_F (WriteDialogWaiting, TheDesktopsCloseRequestTellsOfTheWrite)
{
    countQuits();
    auto dialog = writeWhileTheReadBackWaits();
    ASSERT_NE (dialog, nullptr);
    ASSERT_NE (window->getPeer(), nullptr);
    window->getPeer()->handleUserClosingWindow(); // Alt+F4
    settle();
    expectTheQuitTellsOfTheWrite ("desktop_close_while_the_write_waits.png");
}
