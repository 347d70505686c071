// The write dialog: writing, the slot check before a write and the read-back after it, one phase at a
// time.

#include "library/WriteSnd.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/NoticeBox.h"
#include "instrument/BulkReceiveSequence.h"
#include "instrument/FIFO_Class.h"
#include "instrument/ProgBar.h"
#include "objects/ObjBankCore.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"

#include <algorithm>
#include <utility>

// The name the write gives is what the instrument keeps, byte for byte.
static_assert (WriteSnd::maxNameLength == MidiCntrState::objectNameLength);

void WriteSnd::write()
{
    // A name typed in the open pop-up is the name meant, as if OK had come first.
    if (renaming && renamePopup != nullptr)
    {
        setName (renamePopup->getNameText());
        closeRename();
    }
    const int number = display->getObjectId();
    const auto text = display->getName();
    if (writeMode == nameAndStore)
    {
        // Only the read of this WRITE counts: a check or a read-back still running, or still to
        // come, for the write before stops.
        endPhase();
        // The local bank is this application's copy and may be older than the instrument: a slot it holds
        // empty is read first, unless the player was told what it holds and pressed WRITE again.
        if (!bank().exists (number) && number != slotToWriteOver)
            checkSlot (number, text);
        else
            storeInto (number, text);
    }
    else if (writeMode == sendBlocks && writeKind == programKind)
    {
        hub.sendProgramBlocks (number, writeChannel, text);
    }
}

void WriteSnd::storeInto (int number, const juce::String& text)
{
    // The instrument answers in the order it was asked: a write that went out now would be read back
    // behind the earlier read's answer, which tells nothing of the write. The write waits for it.
    if (hub.getRequestBuilder().givenUpReads.owesAnswer (objectType(), number))
    {
        waitingSlot = number;
        waitingName = text;
        setNotice ({});
        phase = Phase::waitingForEarlierAnswer;
        setStatus ("Waiting for the instrument to answer an earlier read of " + juce::String (number) +
                   " before writing there..." + earlierSlotsNotBackText (number));
        startTimer (earlierAnswerPollMs);
        return;
    }
    sendWrite (number, text);
}

void WriteSnd::onEarlierAnswerPoll()
{
    if (hub.getRequestBuilder().givenUpReads.owesAnswer (objectType(), waitingSlot))
        return;
    stopTimer();
    sendWrite (waitingSlot, waitingName);
}

void WriteSnd::sendWrite (int number, const juce::String& text)
{
    if (writeKind == programKind)
        hub.sendObjectName (2, number, writeChannel, 0, 0, text);
    else
        hub.sendObjectName (11, number, 0, 0, 0, text);
    // The slot written is the one read back, whatever is chosen meanwhile, and it must come back
    // under the name written.
    writtenSlot = number;
    writtenName = MidiCntrState::objectNameBytes (text);
    // What the slot held before the write: the read-back is about to store over it.
    slotBeforeWrite = bank().exists (number) ? bank().getRawObject (number) : juce::MemoryBlock();
    nameBeforeWrite = bank().exists (number) ? heldObjectText (number) : juce::String();
    // Not back until its read-back brings it.
    if (std::find (slotsNotBack.begin(), slotsNotBack.end(), number) == slotsNotBack.end())
        slotsNotBack.push_back (number);
    setNotice ({});
    phase = Phase::waitingToReadBack;
    // For up to a few seconds nothing else changes: the player sees that the write is under way, and
    // which earlier writes never came back.
    setStatus ("The write to " + juce::String (number) +
               " went out: waiting for the instrument to send the slot back..." +
               earlierSlotsNotBackText (number));
    startTimer (readBackDelayMs);
}

void WriteSnd::checkSlot (int number, const juce::String& text)
{
    checkedSlot = number;
    checkedName = text;
    setNotice ({});
    phase = Phase::checkingSlot;
    setStatus ("Asking the instrument what " + juce::String (number) + " holds before writing there...");
    readSlot (number);
}

void WriteSnd::onSlotChecked (const juce::String& whyUnknown)
{
    phase = Phase::idle;
    setStatus ({});
    const int number = checkedSlot;
    // The player now learns what there is to know of the slot: WRITE again writes there.
    slotToWriteOver = number;
    if (whyUnknown.isEmpty() && readStoredSlot (number))
    {
        // It is in the local bank now, and in the list.
        setNotice (juce::String (number) + " holds " + heldObjectText (number) +
                       " on the instrument. WRITE again to write over it, or choose another slot.",
                   number);
        return;
    }
    const auto reason = whyUnknown.isNotEmpty() ? whyUnknown : notStoredReason (false);
    if (reason.isEmpty())
    {
        // The instrument holds nothing there: the write goes out now.
        storeInto (number, checkedName);
        return;
    }
    setNotice ("What " + juce::String (number) + " holds on the instrument is not known: " + reason +
                   ". WRITE again to write over whatever it holds, or choose another slot.",
               number);
}

void WriteSnd::onReadBackEnded (const juce::String& noAnswer)
{
    phase = Phase::idle;
    setStatus ({});
    // An answer that was perhaps an earlier read's tells nothing of the write: not confirmed, and
    // the slot stays among those not back.
    const bool ownAnswer = noAnswer.isEmpty() && readBackTookOwnAnswer();
    if (ownAnswer && writtenSlotCameBack())
        slotsNotBack.erase (std::remove (slotsNotBack.begin(), slotsNotBack.end(), writtenSlot),
                            slotsNotBack.end());
    if (ownAnswer && readStoredSlot (writtenSlot) && slotHoldsWrittenName() && !slotCameBackUnchanged())
    {
        // The owner closes the dialog on the word: an earlier write whose slot did not come back is
        // told before.
        tellOfSlotsNotBack();
        postEvent (writtenCode, writeKind, 0, 0, writtenSlot);
        return;
    }
    // The owner would close the dialog and select the slot, which loads whatever the slot holds over
    // the edit: the dialog stays open instead. A slot that came back holding another object keeps
    // it in the local bank, as the instrument does.
    setUnconfirmedNotice (noAnswer.isNotEmpty() ? noAnswer
                          : ownAnswer           ? unconfirmedReason()
                                      : juce::String ("the instrument's answer could not be told from its "
                                                      "answer to an earlier read of the slot"));
}

bool WriteSnd::readBackTookOwnAnswer() const
{
    // A read that took a held answer in place of its own still owes its own, as a stray.
    return hub.getRequestBuilder().givenUpReads.strayAnswers (objectType(), writtenSlot) == 0;
}

bool WriteSnd::writtenSlotCameBack() const
{
    if (readStoredSlot (writtenSlot))
        return true;
    // "Bad type or id": the instrument holds no such object, and the local copy was emptied.
    return progressDialog != nullptr &&
           progressDialog->getSequence().getLastNackReason() == BulkReceiveSequence::nackBadTypeOrId;
}

void WriteSnd::endPhase()
{
    stopTimer();
    stopRead();
    phase = Phase::idle;
    setStatus ({});
}

bool WriteSnd::tellOfWriteInFlight()
{
    // A check stops too: the write it was for never goes out, whatever the instrument answers before
    // the dialog is deleted. A read-back stops with its slot not back.
    endPhase();
    return tellOfSlotsNotBack();
}

bool WriteSnd::tellOfSlotsNotBack()
{
    if (slotsNotBack.empty())
        return false;
    // Told once.
    tellOfSlotsNotBack (writeKind, std::exchange (slotsNotBack, {}));
    return true;
}

std::vector<int> WriteSnd::closeUntold()
{
    endPhase();
    return std::exchange (slotsNotBack, {});
}

void WriteSnd::tellOfSlotsNotBack (int kind, const std::vector<int>& slots)
{
    if (slots.empty())
        return;
    const juce::String kindWord (kind == programKind ? "program" : "setup");
    const auto named = kindWord + (slots.size() > 1 ? "s " : " ") + listOfSlots (slots);
    const auto text =
        slots.size() == 1
            ? "The write to " + named +
                  " was sent to the instrument, but the dialog closed before the write was confirmed, so "
                  "this application's copy of " +
                  named + " is not known. Receive " + named + " to see what the instrument holds there."
            : "The writes to " + named +
                  " were sent to the instrument, but the dialog closed before they were confirmed, so "
                  "this application's copies of " +
                  named + " are not known. Receive them to see what the instrument holds there.";
    NoticeBox::show (writeInFlightTitle, text);
}

void WriteSnd::timerCallback()
{
    if (phase == Phase::waitingForEarlierAnswer)
    {
        onEarlierAnswerPoll();
        return;
    }
    stopTimer();
    if (phase != Phase::waitingToReadBack)
        return;
    phase = Phase::readingBack;
    readSlot (writtenSlot);
}

//==============================================================================
// Reading a slot

int WriteSnd::slotBeingRead() const noexcept
{
    return phase == Phase::checkingSlot ? checkedSlot : writtenSlot;
}

void WriteSnd::readSlot (int number)
{
    if (progressDialog == nullptr)
    {
        // Never shown, so its CANCEL is never pressed: it carries out the read of the object asked
        // for, and the dialog hears the read's end from the transfer state.
        progressDialog = std::make_unique<ProgBar> (hub, 300, 50);
        addChildComponent (*progressDialog);
    }
    progressDialog->getFocusButton().setSize (1, 24);
    // The read listens before the object is asked for, so even the quickest answer is heard.
    progressDialog->startTransfer (objectType(), BulkReceiveSequence::directionReceive, 1, 1);
    answerWait.startTimer (answerWaitTime);
    hub.requestOpenObject (writeKind == programKind ? 2 : 11, number);
}

void WriteSnd::stopRead()
{
    answerWait.stopTimer();
    // Another transfer that took the transfer state meanwhile is left alone. The transfer dialog is
    // kept, idle, until the dialog goes.
    if (progressDialog != nullptr && isReadingSlot() && ownsTransfer() &&
        hub.getRequestBuilder().transferActive)
        progressDialog->cancelTransfer();
}

bool WriteSnd::ownsTransfer() const
{
    const auto& fifo = hub.getRequestBuilder();
    return fifo.transferMode == FIFO_Class::modeGetOne && fifo.transferType == objectType() &&
           fifo.firstId == slotBeingRead();
}

void WriteSnd::onTransferState()
{
    // Only this dialog's own read counts; any other transfer is none of its business.
    if (!isReadingSlot() || !ownsTransfer())
        return;
    if (hub.getRequestBuilder().transferActive)
    {
        // An answer came: the instrument is there, and the wait for the next one starts again.
        answerWait.startTimer (answerWaitTime);
        return;
    }
    answerWait.stopTimer();
    hub.endObjectRead(); // a read of one slot ends as every receive: channels and pages follow the bank
    onReadEnded ({});
}

void WriteSnd::onReadEnded (const juce::String& noAnswer)
{
    if (phase == Phase::checkingSlot)
        onSlotChecked (noAnswer);
    else
        onReadBackEnded (noAnswer);
}

void WriteSnd::onAnswerWaitOver()
{
    answerWait.stopTimer();
    if (!isReadingSlot())
        return;
    const auto& fifo = hub.getRequestBuilder();
    if (ownsTransfer() && !fifo.transferActive)
    {
        // It ended just now, its change message still on the way: the end decides.
        onTransferState();
        return;
    }
    if (ownsTransfer() && (fifo.getNumPendingReplies() > 0 || fifo.givenUpReads.isHolding()))
    {
        // An answer came just now and waits to be taken, or is held back a moment as perhaps a
        // given-up read's (see GivenUpReads): either way the instrument is there, and it is on its way.
        answerWait.startTimer (answerWaitTime);
        return;
    }
    // The instrument is off, unplugged or busy: the read ends here, and the transfer state with it.
    // Its answer may still come; it is never taken for a later read's. One that stopped after the
    // slot's first part did answer.
    const bool partway = ownsTransfer() && fifo.transferActive && fifo.awaited == FIFO_Class::Awaited::piece;
    stopRead();
    onReadEnded (noAnswerReason (partway));
}

bool WriteSnd::readStoredSlot (int number) const
{
    // Only the read's own store of the slot counts: anything else stored into the bank meanwhile (a
    // receive, another answer) says nothing about this slot, which may well hold an object from
    // before. An empty or refused slot is not stored, nor is data that came short.
    if (progressDialog == nullptr)
        return false;
    const auto& sequence = progressDialog->getSequence();
    return sequence.getLastStoredType() == objectType() && sequence.getLastStoredNumber() == number &&
           bank().exists (number);
}

bool WriteSnd::slotHoldsWrittenName() const
{
    // The read-back stores the name the instrument sent at the head of the record. An instrument that
    // did not keep the write (its memory protected, the write lost on the way, busy) sends the slot
    // back as it was, under its old name.
    const auto record = bank().viewRecord (writtenSlot);
    return record.size >= (int) writtenName.size() &&
           std::equal (writtenName.begin(), writtenName.end(), record.data);
}

bool WriteSnd::slotCameBackUnchanged() const
{
    // A write under the slot's own name brings that name back whether the instrument kept the write
    // or not; only a change of the slot's bytes tells. The read-back is not compared with the edit
    // buffer: what the instrument stores differs from it in ways this program does not model.
    return slotBeforeWrite.getSize() > 0 && bank().getRawObject (writtenSlot) == slotBeforeWrite;
}
