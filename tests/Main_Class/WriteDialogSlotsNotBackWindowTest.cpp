// The write dialog over an instrument that stores writes but does not send the slot back: every write
// that went out is read back, or the player is told that its slot did not come back, whichever way the
// dialog goes on (another WRITE, a read-back that runs out of time) and closes (CANCEL, the close
// button, a confirmed write).

#include "Main_Class/WriteDialogWindow.h"

#include "instrument/FIFO_Class.h"
#include "instrument/GivenUpReads.h"

#include <set>

namespace
{
constexpr int firstWritten = 4097, secondWritten = 4096;

// What the player does once the writes went out.
enum class Closing
{
    cancel,                 // CANCEL while the last read-back waits
    waitOutThenCancel,      // the last read-back runs out of time, then CANCEL
    lastComesBack,          // the instrument sends the last slot back: the dialog closes
    waitOutThenCloseButton, // the last read-back runs out of time, then the top bar's close button
    waitOutThenNewProgram,  // the last read-back runs out of time, then the channel takes another program
};

struct NotBackCase
{
    const char* what;
    int kind;
    bool twoWrites; // WRITE to 4097, then to 4096 while the first read-back waits
    Closing then;
    const char* box; // the text of the box (at a quit, a part of the quit's box)
};

const char* const bothPrograms = "The writes to programs 4097 and 4096 were sent to the instrument, but the "
                                 "dialog closed before they were confirmed, so this application's copies of "
                                 "programs 4097 and 4096 are not "
                                 "known. Receive them to see what the "
                                 "instrument holds there.";
const char* const bothSetups =
    "The writes to setups 4097 and 4096 were sent to the instrument, but the dialog closed before they "
    "were confirmed, so this application's copies of setups 4097 and 4096 are not known. Receive them to see "
    "what "
    "the "
    "instrument holds there.";
const char* const firstProgram =
    "The write to program 4097 was sent to the instrument, but the dialog closed before the write was "
    "confirmed, so this application's copy of program 4097 is not known. Receive program 4097 to see what "
    "the instrument "
    "holds "
    "there.";
const char* const firstSetup = "The write to setup 4097 was sent to the instrument, but the dialog closed "
                               "before the write was confirmed, "
                               "so this application's copy of setup 4097 is not known. Receive setup 4097 to "
                               "see what the instrument holds "
                               "there.";

constexpr int program = WriteSnd::programKind, setup = WriteSnd::setupKind;
const NotBackCase notBackCases[] = {
    { "two program writes, CANCEL", program, true, Closing::cancel, bothPrograms },
    { "two setup writes, CANCEL", setup, true, Closing::cancel, bothSetups },
    { "two program writes, no answer, CANCEL", program, true, Closing::waitOutThenCancel, bothPrograms },
    { "two setup writes, the second comes back", setup, true, Closing::lastComesBack, firstSetup },
    { "two program writes, the second comes back", program, true, Closing::lastComesBack, firstProgram },
    { "one program write, no answer, CANCEL", program, false, Closing::waitOutThenCancel, firstProgram },
    { "one setup write, no answer, CANCEL", setup, false, Closing::waitOutThenCancel, firstSetup },
    { "one program write, no answer, another program on the channel", program, false,
      Closing::waitOutThenNewProgram, firstProgram },
};

const char* const earlierNotBack =
    " The slot of the earlier write to 4097 has not come back: this application's copy of 4097 is not known.";
const char* const noAnswer =
    " was not confirmed: the instrument did not answer within 3 seconds. Write again or "
    "CANCEL.";
} // namespace

class WriteDialogSlotsNotBack : public WriteDialogWindow
{
protected:
    void afterWindow() override
    {
        WriteDialogWindow::afterWindow();
        countQuits();
        hub().getRoot().fifo->clock = [this] { return clockMs.load(); };
    }

    // The transfers' clock: it moves only as the test says.
    std::atomic<juce::uint32> clockMs{ 100000 };

    // Both slots hold an object in the local bank and on the instrument, so WRITE writes at once; the
    // instrument keeps every write and sends back only the slots the test lets it.
    void run (const NotBackCase& c)
    {
        SCOPED_TRACE (c.what);
        const bool isProgram = c.kind == program;
        const int type = isProgram ? ObjProgramBankClass::typeCode : ObjSetupBankClass::typeCode;
        auto& bank = *hub().getRoot().getBankCore (type);
        const auto& held = isProgram ? userTwo : oldSplit;
        if (!bank.exists (secondWritten) || !bank.exists (firstWritten))
            loadBank (type, { { secondWritten, held }, { firstWritten, held } }, 8192);
        for (const int slot : { secondWritten, firstWritten })
        {
            ASSERT_TRUE (bank.replaceObject (slot, held));
            instrument->setObject (type, slot, "Old", afterName (held));
        }
        instrument->keepWrites (type, afterName (isProgram ? programTwelve : twoHands));
        // The answers an earlier case's read-backs never got are past their bound: its requests were
        // lost, and this case's writes do not wait for them.
        clockMs += (juce::uint32) GivenUpReads::maxLateMs + 1;
        auto sendsBack = std::make_shared<std::atomic<int>> (0);
        instrument->setTamper (
            [sendsBack] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (SimulatedTransfer::isOpenObject (request) &&
                    SimulatedTransfer::numberOf (request) != sendsBack->load())
                    return std::vector<Bytes>();
                return answers;
            });
        const auto boxesBefore = boxes.notices.size();
        const auto from = settledLogSize();

        auto dialog = pressWriteFor (c.kind);
        ASSERT_NE (dialog, nullptr);
        dialog->getDisplay().setName ("Written");
        writeTo (*dialog, firstWritten);
        int last = firstWritten;
        if (c.twoWrites)
        {
            writeTo (*dialog, secondWritten);
            last = secondWritten;
            EXPECT_EQ (dialog->getStatus(),
                       "The write to 4096 went out: waiting for the instrument to send the "
                       "slot back..." +
                           juce::String (earlierNotBack))
                << "the dialog speaks of the first write too";
            if (isProgram && c.then == Closing::cancel)
                screenshot ("write_dialog_earlier_write_not_back.png");
        }
        allSentArrived();
        EXPECT_EQ (loggedSince (from, SimulatedTransfer::isWriteCommand).size(), c.twoWrites ? 2u : 1u);

        if (c.then == Closing::waitOutThenCancel || c.then == Closing::waitOutThenCloseButton ||
            c.then == Closing::waitOutThenNewProgram)
        {
            dialog->getAnswerWait().timerCallback(); // the wait has run out
            settle();
            EXPECT_EQ (dialog->getNotice(),
                       "The write to " + juce::String (last) + noAnswer +
                           (c.twoWrites ? juce::String (earlierNotBack) : juce::String()));
            EXPECT_TRUE (boxes.notices.size() == boxesBefore) << "told when the dialog closes";
        }
        if (c.then == Closing::lastComesBack)
        {
            sendsBack->store (secondWritten);
            // The read-back asks again: a new WRITE to the second slot, whose answer now comes. It
            // goes out once the bound of the answer the first read-back of the slot never got passed.
            click (*dialog->getButton (WriteSnd::writeButton));
            EXPECT_EQ (dialog->getPhase(), WriteSnd::Phase::waitingForEarlierAnswer);
            clockMs += (juce::uint32) GivenUpReads::maxLateMs + 1;
            ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
            EXPECT_EQ (bank.getName (secondWritten).trimEnd(), "Written");
        }
        else if (c.then == Closing::waitOutThenNewProgram)
        {
            // Chosen on the instrument's panel: the edit the dialog was opened on is gone.
            instrument->send ({ 0xC0 | channel3, 20 });
            ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        }
        else if (c.then == Closing::waitOutThenCloseButton)
        {
            clickCloseButton();
            EXPECT_EQ (quits, 1);
            EXPECT_EQ (boxesAtQuit, boxesBefore + 1) << "told before the program ends";
        }
        else
        {
            click (*dialog->getButton (WriteSnd::cancelButton));
            ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        }
        settle();
        ASSERT_EQ (boxes.notices.size(), boxesBefore + 1);
        const auto& box = boxes.notices.back();
        if (c.then == Closing::waitOutThenCloseButton)
            EXPECT_TRUE (box.text.contains (c.box)) << box.text;
        else
        {
            EXPECT_EQ (box.title, WriteSnd::writeInFlightTitle);
            EXPECT_EQ (box.text, c.box);
        }
        if (c.twoWrites && c.then == Closing::cancel && isProgram)
            noticePicture (box, "write_dialog_two_writes_not_back.png");
        EXPECT_EQ (bank.getRawObject (firstWritten), held) << "the list keeps what it held, as told";
        EXPECT_FALSE (hub().getRoot().fifo->transferActive);
        instrument->setTamper ({});
        if (dialog != nullptr)
        {
            click (*dialog->getButton (WriteSnd::cancelButton));
            ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
        }
    }

private:
    // The player chooses the slot in the list (scrolled to its top) and presses WRITE; the wait for
    // the answer is out of reach, so only the test ends it.
    void writeTo (WriteSnd& dialog, int slot)
    {
        auto& grid = dialog.getGrid();
        grid.setFirstRow (0);
        settle();
        click (grid, { 100, (slot - WriteSnd::firstSlot) * grid.getRowHeight() + grid.getRowHeight() / 2 });
        ASSERT_EQ (dialog.getDisplay().getObjectId(), slot);
        dialog.setAnswerWaitTime (testutil::waitOutOfReachMs);
        const auto asked =
            instrument->countReceived ([slot] (const Bytes& m) { return isOpenFor (m, slot); });
        click (*dialog.getButton (WriteSnd::writeButton));
        ASSERT_TRUE (instrumentGot ([slot] (const Bytes& m) { return isOpenFor (m, slot); }, asked + 1));
        settle();
        EXPECT_TRUE (dialog.isWriteInFlight());
    }
};

TEST_F (WriteDialogSlotsNotBack, EveryWriteThatWentOutIsToldWhenItsSlotDidNotComeBack)
{
    for (const auto& c : notBackCases)
        run (c);
}

// The program quits once: a test for each kind.
TEST_F (WriteDialogSlotsNotBack, TheCloseButtonAfterTwoProgramWritesWithNoAnswerTellsOfBoth)
{
    run ({ "two program writes, no answer, close button", program, true, Closing::waitOutThenCloseButton,
           bothPrograms });
}

TEST_F (WriteDialogSlotsNotBack, TheCloseButtonAfterASetupWriteWithNoAnswerTellsOfIt)
{
    run ({ "one setup write, no answer, close button", setup, false, Closing::waitOutThenCloseButton,
           firstSetup });
}
