// The write dialog: renaming with the pop-up and the keypad, writing, and reading the written
// object back.

#include "library/WriteSnd.h"

#include "MIDI_Engine/MidiCntrState.h"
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

// A refusal's reason in words ("object being edited"), else its number.
juce::String reasonText (int reason)
{
    const auto name = BulkReceiveSequence::nackReasonName (reason);
    if (name.isEmpty())
        return "reason " + juce::String (reason);
    return name.fromFirstOccurrenceOf ("Nack_", false, false).replaceCharacter ('_', ' ');
}
} // namespace

//==============================================================================
// Renaming

void WriteSnd::openRename (const juce::String& text)
{
    // A new name makes a new write: what was said of the last one is over.
    setNotice ({});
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
    const int number = display->getObjectId();
    const auto text = display->getName();
    if (writeMode == nameAndStore)
    {
        // Only the read-back of this write counts: one still running for the write before stops.
        stopReadBack();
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
        setNotice ({});
        startTimer (readBackDelayMs);
    }
    else if (writeMode == sendBlocks && writeKind == programKind)
    {
        hub.sendProgramBlocks (number, writeChannel, text);
    }
}

void WriteSnd::timerCallback()
{
    stopTimer();
    const bool program = writeKind == programKind;
    // The read-back listens before the object is asked for, so even the quickest answer is heard.
    startReadBack (true, program ? ObjProgramBankClass::typeCode : ObjSetupBankClass::typeCode,
                   BulkReceiveSequence::directionReceive);
    hub.requestOpenObject (program ? 2 : 11, readBackNumber);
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
    // The instrument is off, unplugged or busy: the read-back ends here, and the transfer state
    // with it.
    stopReadBack();
    setUnconfirmedNotice ("the instrument did not answer within " + juce::String (answerWaitMs / 1000) +
                          " seconds");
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
    {
        const auto held = bank().getName (readBackNumber).trimEnd();
        return "the slot came back holding " +
               (held.isEmpty() ? juce::String ("an object without a name") : held.quoted()) +
               ", so the instrument did not keep the write";
    }
    const auto& sequence = progressDialog->getSequence();
    if (sequence.getDamagedCount() > 0)
        return "the read-back came damaged (a piece of it failed its checksum twice), so nothing of it "
               "was stored";
    if (const int reason = sequence.getLastNackReason(); reason != 0)
        return "the instrument refused the read-back (" + reasonText (reason) + ")";
    if (sequence.getEmptyCount() > 0)
        return "the instrument reports the slot empty";
    if (sequence.getSkippedCount() > 0)
        return "what the instrument sent back could not be stored";
    return "the read-back was interrupted before the slot came back";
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
    return wrappedText (notice, juce::Font ("Arial", noticeFontHeight, juce::Font::bold), noticeBounds());
}
