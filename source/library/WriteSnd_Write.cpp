// The write dialog: renaming with the pop-up and the keypad, writing, and reading the written
// object back.

#include "library/WriteSnd.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/NoticeBox.h"
#include "instrument/BulkReceiveSequence.h"
#include "instrument/FIFO_Class.h"
#include "instrument/ProgBar.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjSetupBankClass.h"
#include "widgets/KeyPad.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"
#include "widgets/WrappedText.h"

#include <algorithm>

// The name the write gives is what the instrument keeps, byte for byte.
static_assert (WriteSnd::maxNameLength == MidiCntrState::objectNameLength);

namespace
{
const juce::String backKey ("Back"), enterKey ("Enter"), capsKey ("Caps"), cancelKey ("Cancel");
constexpr int keyPadWidth = 440, keyPadHeight = 100;
// The pop-up's buttons reach a pixel below its bounds.
constexpr int keyPadGap = 2;

// Why a read of the slot stored nothing, as the notice says it: after a write (the read-back), and
// before one (the slot read). An empty slot is no failure before a write: the write goes out.
enum NotStored
{
    damaged,
    refused,
    reportedEmpty,
    unusable,
    interrupted
};
struct NotStoredWords
{
    const char* readBack;
    const char* slotRead;
};
const NotStoredWords notStoredWords[] = {
    { "the read-back came damaged (a piece of it failed its checksum twice), so nothing of it was stored",
      "the slot came damaged (a piece of it failed its checksum twice)" },
    { "the instrument refused the read-back", "the instrument refused to send it" },
    { "the instrument reports the slot empty", "" },
    { "what the instrument sent back could not be stored", "what the instrument sent could not be stored" },
    { "the read-back was interrupted before the slot came back",
      "the read was interrupted before the slot came" },
};

const juce::String noAnswer ("the instrument did not answer within " +
                             juce::String (WriteSnd::answerWaitMs / 1000) + " seconds");
} // namespace

//==============================================================================
// Renaming

void WriteSnd::openRename (const juce::String& text)
{
    // A new name makes a new write: what was said of the last one is over, and a write that waits
    // for its slot's read is off.
    setNotice ({});
    if (checkingSlot)
        stopCheck();
    // The blanks that pad a stored name are no part of it.
    name = text.substring (0, maxNameLength).trimEnd();
    // Only the newest pop-up is answered. An older one is deleted here, in a callback of another
    // component, never in its own.
    if (renamePopup != nullptr)
    {
        removeChildComponent (renamePopup.get());
        renamePopup.reset();
    }
    keyPad->setVisible (false);
    renamePopup = std::make_unique<RenameCnt> (display->getX(), display->getY() + 10, name);
    for (auto* button :
         { &renamePopup->getOkButton(), &renamePopup->getCancelButton(), &renamePopup->getKeyboardButton() })
        button->addListener (this);
    addAndMakeVisible (*renamePopup);
    renamePopup->toFront (false);
    renaming = true;
    // The player types at once: the field has the keyboard, the caret after the name.
    auto& field = renamePopup->getNameField();
    if (field.isShowing())
        field.grabKeyboardFocus();
    field.moveCaretToEnd();
}

void WriteSnd::closeRename()
{
    // Called from the pop-up's own buttons: it is hidden now and deleted later (openRename or the
    // dialog's destructor).
    keyPad->setVisible (false);
    if (renamePopup != nullptr)
        renamePopup->setVisible (false);
    renaming = false;
}

void WriteSnd::setName (const juce::String& text)
{
    display->setName (text);
}

void WriteSnd::toggleKeyPad()
{
    if (!renaming || renamePopup == nullptr)
        return;
    if (!keyPad->isVisible())
    {
        // Below the pop-up, centred under it, so the pop-up's buttons stay in reach.
        const auto popup = renamePopup->getBounds();
        keyPad->setBounds (popup.getX() + popup.getWidth() / 2 - 200, popup.getBottom() + keyPadGap,
                           keyPadWidth, keyPadHeight);
        keyPad->setTexts (renamePopup->getNameText());
        keyPad->toFront (false);
    }
    keyPad->setVisible (!keyPad->isVisible());
}

void WriteSnd::keyPadPressed (const juce::String& key)
{
    if (!renaming || renamePopup == nullptr)
        return;
    auto& editor = renamePopup->getNameField();
    if (key == backKey)
    {
        const int caret = editor.getCaretPosition();
        if (caret > 0)
        {
            editor.setHighlightedRegion ({ caret - 1, caret });
            editor.insertTextAtCaret ({});
        }
    }
    else if (key == enterKey)
    {
        keyPad->setVisible (false);
        setName (editor.getText());
        closeRename();
    }
    else if (key == capsKey)
    {
        // The keypad switches its letter case itself.
    }
    else if (key == cancelKey)
    {
        editor.setText (keyPad->startingText, false);
        keyPad->setVisible (false);
    }
    else if ((editor.getText() + key).length() <= maxNameLength)
    {
        editor.insertTextAtCaret (key);
    }
}

//==============================================================================
// Writing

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
        // Only the read of this WRITE counts: one still running, or still to come, for the write
        // before stops.
        stopReadBack();
        stopTimer();
        checkingSlot = false;
        // The local bank is this program's copy and may be older than the instrument: a slot it holds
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
    if (writeKind == programKind)
        hub.sendObjectName (2, number, writeChannel, 0, 0, text);
    else
        hub.sendObjectName (11, number, 0, 0, 0, text);
    // The slot written is the one read back, whatever is chosen meanwhile, and it must come back
    // under the name written.
    readBackNumber = number;
    writtenName = MidiCntrState::objectNameBytes (text);
    // What the slot held before the write: the read-back is about to store over it.
    slotBeforeWrite = bank().exists (number) ? bank().getRawObject (number) : juce::MemoryBlock();
    nameBeforeWrite = bank().exists (number) ? heldObjectText (number) : juce::String();
    setNotice ({});
    // For up to a few seconds nothing else changes: the player sees that the write is under way.
    setStatus ("The write to " + juce::String (number) +
               " went out: waiting for the instrument to send the slot back...");
    startTimer (readBackDelayMs);
}

void WriteSnd::checkSlot (int number, const juce::String& text)
{
    readBackNumber = number;
    checkedName = text;
    checkingSlot = true;
    setNotice ({});
    setStatus ("Asking the instrument what " + juce::String (number) + " holds before writing there...");
    readSlot (number);
}

void WriteSnd::stopCheck()
{
    checkingSlot = false;
    stopReadBack();
    setStatus ({});
}

void WriteSnd::onSlotChecked (const juce::String& whyUnknown)
{
    checkingSlot = false;
    setStatus ({});
    const int number = readBackNumber;
    // The player now learns what there is to know of the slot: WRITE again writes there.
    slotToWriteOver = number;
    if (whyUnknown.isEmpty() && readBackStoredObject())
    {
        // It is in the local bank now, and in the list.
        setNotice (juce::String (number) + " holds " + heldObjectText (number) +
                   " on the instrument. WRITE again to write over it, or choose another slot.");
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
               ". WRITE again to write over whatever it holds, or choose another slot.");
}

bool WriteSnd::isWriteInFlight() const noexcept
{
    return isTimerRunning() || (readBackRunning && !checkingSlot);
}

bool WriteSnd::tellOfWriteInFlight()
{
    if (!isWriteInFlight())
        return false;
    stopTimer();
    stopReadBack();
    setStatus ({});
    const auto slot =
        juce::String (writeKind == programKind ? "program " : "setup ") + juce::String (readBackNumber);
    NoticeBox::show (writeInFlightTitle,
                     "The write to " + slot +
                         " was sent to the instrument, but the dialog closed before the slot "
                         "came back, so this program's copy of " +
                         slot + " is not known. Receive " + slot +
                         " to see what the instrument holds there.");
    return true;
}

void WriteSnd::timerCallback()
{
    stopTimer();
    readSlot (readBackNumber);
}

void WriteSnd::readSlot (int number)
{
    // The read-back listens before the object is asked for, so even the quickest answer is heard.
    startReadBack (true, objectType(), BulkReceiveSequence::directionReceive);
    hub.requestOpenObject (writeKind == programKind ? 2 : 11, number);
}

void WriteSnd::startReadBack (bool start, int objectType, int transferMode)
{
    if (!start)
    {
        stopReadBack();
        return;
    }
    if (progressDialog == nullptr)
    {
        // Never shown: it carries out the read-back of the object asked for.
        progressDialog = std::make_unique<ProgBar> (hub, 300, 50);
        addChildComponent (*progressDialog);
        progressDialog->getCancelButton().addListener (this);
    }
    progressDialog->getFocusButton().setSize (1, 24);
    progressDialog->startTransfer (objectType, transferMode, 1, 1);
    readBackType = objectType;
    readBackRunning = true;
    answerWait.startTimer (answerWaitMs);
}

void WriteSnd::stopReadBack()
{
    answerWait.stopTimer();
    // Another transfer that took the transfer state meanwhile is left alone.
    if (progressDialog != nullptr && readBackRunning && ownsTransfer() &&
        hub.getRequestBuilder().transferActive)
        progressDialog->cancelTransfer();
    // The transfer dialog may be the caller (its CANCEL): it is kept, idle, until the dialog goes.
    readBackRunning = false;
}

bool WriteSnd::ownsTransfer() const
{
    const auto& fifo = hub.getRequestBuilder();
    return fifo.transferMode == FIFO_Class::modeGetOne && fifo.transferType == readBackType &&
           fifo.firstId == readBackNumber;
}

void WriteSnd::onTransferState()
{
    // Only this dialog's own read-back counts; any other transfer is none of its business.
    if (!readBackRunning || !ownsTransfer())
        return;
    if (hub.getRequestBuilder().transferActive)
    {
        // An answer came: the instrument is there, and the wait for the next one starts again.
        answerWait.startTimer (answerWaitMs);
        return;
    }
    answerWait.stopTimer();
    readBackRunning = false;
    hub.endReceive(); // a read of one slot ends as every receive: channels and pages follow the bank
    if (checkingSlot)
    {
        onSlotChecked ({});
        return;
    }
    setStatus ({});
    if (readBackStoredObject() && slotHoldsWrittenName() && !slotCameBackUnchanged())
    {
        postEvent (writtenCode, writeKind, 0, 0, readBackNumber);
        return;
    }
    // The owner would close the dialog and select the slot, which loads whatever the slot holds over
    // the edit: the dialog stays open instead. A slot that came back holding another object keeps
    // it in the local bank, as the instrument does.
    setUnconfirmedNotice (unconfirmedReason());
}

void WriteSnd::onAnswerWaitOver()
{
    answerWait.stopTimer();
    if (!readBackRunning)
        return;
    const auto& fifo = hub.getRequestBuilder();
    if (ownsTransfer() && !fifo.transferActive)
    {
        // It ended just now, its change message still on the way: the end decides.
        onTransferState();
        return;
    }
    if (ownsTransfer() && fifo.getNumPendingReplies() > 0)
    {
        // An answer came just now and waits to be taken: the instrument is there.
        answerWait.startTimer (answerWaitMs);
        return;
    }
    // The instrument is off, unplugged or busy: the read ends here, and the transfer state with it.
    stopReadBack();
    if (checkingSlot)
    {
        onSlotChecked (noAnswer);
        return;
    }
    setStatus ({});
    setUnconfirmedNotice (noAnswer);
}

bool WriteSnd::readBackStoredObject() const
{
    // Only the read-back's own store of the slot counts: anything else stored into the bank
    // meanwhile (a receive, another answer) says nothing about this slot, which may well hold an
    // object from before. An empty or refused slot is not stored, nor is data that came short.
    if (progressDialog == nullptr)
        return false;
    const auto& sequence = progressDialog->getSequence();
    return sequence.getLastStoredType() == readBackType && sequence.getLastStoredNumber() == readBackNumber &&
           bank().exists (readBackNumber);
}

bool WriteSnd::slotHoldsWrittenName() const
{
    // The read-back stores the name the instrument sent at the head of the record. An instrument that
    // did not keep the write (its memory protected, the write lost on the way, busy) sends the slot
    // back as it was, under its old name.
    const auto record = bank().viewRecord (readBackNumber);
    return record.size >= (int) writtenName.size() &&
           std::equal (writtenName.begin(), writtenName.end(), record.data);
}

bool WriteSnd::slotCameBackUnchanged() const
{
    // A write under the slot's own name brings that name back whether the instrument kept the write
    // or not; only a change of the slot's bytes tells. The read-back is not compared with the edit
    // buffer: what the instrument stores differs from it in ways this program does not model.
    return slotBeforeWrite.getSize() > 0 && bank().getRawObject (readBackNumber) == slotBeforeWrite;
}

juce::String WriteSnd::unconfirmedReason() const
{
    if (readBackStoredObject() && slotHoldsWrittenName())
        return "the slot came back unchanged, so the instrument did not keep the write (or the edit was "
               "already what the slot held)";
    if (readBackStoredObject())
        return "the slot came back holding " + heldObjectText (readBackNumber) +
               ", so the instrument did not keep the write";
    return notStoredReason (true);
}

juce::String WriteSnd::heldObjectText (int number) const
{
    const auto held = bank().getName (number).trimEnd();
    return held.isEmpty() ? juce::String ("an object without a name") : held.quoted();
}

juce::String WriteSnd::notStoredReason (bool afterWrite) const
{
    const auto phrase = [afterWrite] (NotStored why)
    {
        const auto& row = notStoredWords[why];
        return juce::String (afterWrite ? row.readBack : row.slotRead);
    };
    const auto& sequence = progressDialog->getSequence();
    if (sequence.getDamagedCount() > 0)
        return phrase (damaged);
    if (const int reason = sequence.getLastNackReason(); reason != 0)
    {
        // "Bad type or id": the instrument holds no such object. Before a write the slot is free;
        // after one, the receive's rule has emptied the local copy, which the player is told.
        const bool noSuchObject = reason == BulkReceiveSequence::nackBadTypeOrId;
        if (noSuchObject && !afterWrite)
            return {};
        auto text = phrase (refused) + " (" + BulkReceiveSequence::nackReasonWords (reason) + ")";
        if (noSuchObject && nameBeforeWrite.isNotEmpty())
            text << ", so this program's copy of " << readBackNumber << ", which held " << nameBeforeWrite
                 << ", was emptied";
        return text;
    }
    if (sequence.getEmptyCount() > 0)
        return phrase (reportedEmpty);
    if (sequence.getSkippedCount() > 0)
        return phrase (unusable);
    return phrase (interrupted);
}

void WriteSnd::setUnconfirmedNotice (const juce::String& reason)
{
    setNotice ("The write to " + juce::String (readBackNumber) + " was not confirmed: " + reason +
               ". Write again or CANCEL.");
}

void WriteSnd::setNotice (const juce::String& text)
{
    if (notice == text)
        return;
    notice = text;
    repaint();
}

void WriteSnd::setStatus (const juce::String& text)
{
    if (status == text)
        return;
    status = text;
    repaint();
}

juce::Rectangle<int> WriteSnd::noticeBounds() const
{
    const auto write = dialogButtons[writeButton]->getBounds();
    const int right = getWidth() - frameMargin - 10;
    const int top = write.getBottom() + 12;
    // Down to the frame's foot: a long object name in the notice then breaks between words.
    const int bottom = frameMargin + frameHeight - 10;
    return { write.getX(), top, juce::jmax (0, right - write.getX()), juce::jmax (0, bottom - top) };
}

juce::GlyphArrangement WriteSnd::noticeGlyphs() const
{
    return wrappedText (notice.isNotEmpty() ? notice : status,
                        juce::Font ("Arial", noticeFontHeight, juce::Font::bold), noticeBounds());
}
