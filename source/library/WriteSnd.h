#pragma once

#include "widgets/GvtBut.h"
#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class MidiCntrState;
class ObjBankCore;
class ObjProgramEditClass;
class GvtGrid;
class LCD_Comp;
class KeyPad;
class ProgBar;
class RenameCnt;

// The write dialog: stores the program (kind 11) or the setup (kind 114) being edited into a
// numbered memory slot of the instrument. It shows the slot list of the bank ("Destination:"), an
// instrument display with the destination number, the name and the category, and the buttons
// WRITE, CANCEL and RENAME, for programs also "Main  Category" and "Sub  Category". The name is
// edited in a small rename pop-up with an optional on-screen keypad.
//
// WRITE sends the write command with the destination number and the name, and 200 ms later reads
// the stored object back through the transfer dialog, so the local bank matches the instrument;
// nothing is stored locally before that. A slot the local bank holds empty is not known to be free
// (the bank is this application's copy, which may be older than the instrument): before writing there,
// WRITE reads the slot. When the instrument holds nothing there the write follows at once; when it
// holds an object, that object is now in the local bank and the notice names it, and when it did
// not say (no answer, a refusal, a damaged slot) the notice says that; either way the dialog writes
// only when WRITE is pressed again for that slot, unless another slot was chosen or the name changed
// (RENAME) meanwhile: then WRITE asks again. While the dialog waits (the slot read, the delay, the
// read-back) a line under WRITE says what it waits for. A name typed in the open rename pop-up is
// the name WRITE writes. When its own read-back has stored the slot holding the
// object written, the dialog posts 26 (first value the kind, value the number); CANCEL posts 13. The
// owner closes the dialog on either. "Holding the object written" means: under the name written, as
// the instrument keeps it, and not byte for byte what the local bank held in the slot at WRITE (an
// instrument that ignored a write under the slot's own name sends exactly that back). Every
// read-back ends: by the instrument's answer, by its refusal, or when no answer has come for
// answerWaitMs; the transfer state is free again then. One that ends without confirming the write
// leaves the dialog open with a notice that the write was not confirmed and why (no answer, refused
// with the reason, the slot empty, the read-back came damaged, the data came short, the slot came back
// holding another object or unchanged), so the player can write again or cancel; what else reached
// the bank meanwhile does not count. A read-back with a piece that failed its checksum twice is not
// the slot: nothing of it is stored. A notice belongs to the write it reports: choosing another slot,
// RENAME and WRITE clear it. It shows whole, broken into lines in the room below WRITE. A read-back
// refused with "bad type or id" empties the local copy of the slot (the instrument holds no such
// object), and the notice says so. An answer to a read the dialog gave up (its wait ran out, it was
// stopped, or the dialog closed) is never taken for a later read's, this dialog's or the next one's
// (see GivenUpReads); while such an answer is held back, the read waits for it as for one that came.
// A write never goes out while an answer to an earlier read of its slot may still come (a check
// given up when its wait ran out, or when its dialog closed): the dialog waits for the instrument
// until that answer came or GivenUpReads::maxLateMs after its request passed, and the status line
// says so. So the read-back's answer is never one asked for before the write. A read-back that
// took an answer held back in place of its own (GivenUpReads) has not confirmed the write.
//
// A write goes through one phase at a time (Phase): idle, checking the slot, waiting for an
// earlier answer, waiting to read back, reading back. The slot checked and the slot written are held apart: a
// check answers for the slot checked, a read-back for the slot written. What leaves each phase:
// - WRITE: whatever ran stops (a check, the delay, a read-back) and the new write starts.
// - CANCEL and the quit (tellOfWriteInFlight): whatever ran stops, and the dialog is idle: no write
//   goes out afterwards, whatever answer comes before the dialog is deleted.
// - Another slot chosen, or RENAME: a check, or the wait for an earlier answer, stops (the write it
//   was for is off) and the dialog is idle, and the leave to write over a slot the player was told of is
//   taken back; a write that went out is still read back.
// - The end of the check (the instrument's answer, or none in time): idle, or the write goes out.
// - The write about to go out while an answer to an earlier read of its slot is owed: it waits for
//   that answer; when the answer came or its bound passed, the write goes out.
// - The end of the read-back: idle, with the notice or the word 26.
//
// A write that went out is read back, or the player is told that its slot did not come back: a slot
// comes back when the read-back stores it, or when the instrument refuses it with "bad type or id"
// (the local copy is emptied). Until then the dialog keeps the slot among those not back: a read-back
// stopped by another WRITE, one that got no answer in time, one refused for another reason, one
// reported empty or one that came damaged or short, or one that took an answer held back in place of
// its own, leaves it there. While another write waits or
// after it ended, the status line and the notice name the earlier slots not back. Closed (CANCEL, the
// quit, its edit gone) or closing after a confirmed write (word 26) while slots are not back, the
// dialog tells the player through a message box that the writes were sent and that the local copies
// of those slots are not known. Deleted with an editor that has no window left to tell in (a plug-in
// host closing it), it hands them to its owner untold (closeUntold), to be told by the next editor.
//
// The window's close button lies under the dialog's shade: the owner names that area
// (uncoveredArea), and presses there go through to the button.
//
// The dialog leaves the edit buffers' change-code queues to the editors that read them.
//
// Message thread only.
class WriteSnd : public juce::Component,
                 public juce::ChangeListener,
                 public gvtbutListener,
                 public juce::ChangeBroadcaster,
                 public juce::Timer
{
public:
    enum Kind
    {
        programKind = 11,
        setupKind = 114
    };
    enum WriteMode
    {
        nameAndStore = 20, // the write command, then the read-back
        sendBlocks = 21    // programs: the channel's program blocks as object messages
    };
    enum Command
    {
        writeCommand = 1111,
        cancelCommand = 1113,
        renameCommand = 502,
        mainCategoryCommand = 503,
        subCategoryCommand = 505
    };
    enum ButtonIndex
    {
        writeButton,
        cancelButton,
        renameButton,
        mainCategoryButton,
        subCategoryButton,
        numButtons
    };
    static constexpr int closeCode = 13;
    static constexpr int writtenCode = 26;
    static constexpr int readBackDelayMs = 200;
    // How often a write that waits for an earlier answer looks whether it came, or its bound passed.
    static constexpr int earlierAnswerPollMs = 50;
    // How long the read-back waits for the instrument's next answer before it gives up: one object
    // takes well under a second on the wire.
    static constexpr int answerWaitMs = 3000;
    static constexpr int firstSlot = 4096, lastSlot = 8191;
    static constexpr int maxNameLength = 16;

    // Layout, before the centring offset of open(). The list shows 17 rows of 34 pixels: opened at
    // y 144, an eighteenth row would reach past the frame's bottom (740) and under the foot bar.
    static constexpr int gridWidth = 274, gridHeight = 578, gridTop = 152;
    static constexpr int boxWidth = 320, boxHeight = 150;
    static constexpr int displayTop = 120;
    static constexpr int openedDy = 110; // the buttons' drop when the dialog opens
    static constexpr int gridDx = 160, gridDy = -8;
    static constexpr int displayDx = -150;
    static constexpr int frameMargin = 50, frameHeight = 690;
    // A dialog too short for the frame with frameMargin above and frameBottomMargin below (a plug-in
    // host opens the editor 730 high) lifts the frame and everything on it by what it lacks, up to
    // frameMargin: the frame and the Destination list then end inside the dialog.
    static constexpr int frameBottomMargin = 20;
    static constexpr juce::uint32 shadeColour = 0xcc221e1f;
    static constexpr juce::uint32 captionColour = 0xffaaaaaa;
    static constexpr juce::uint32 noticeColour = 0xffff8c5a;
    static constexpr juce::uint32 statusColour = 0xffdddddd;
    static constexpr float noticeFontHeight = 14.0f;

    // channel: the channel whose program edit buffer is written (0 for setups); shownNumber: the
    // program or setup being edited. The display shows its name and category as the bank holds them;
    // a program shows the category of the channel's edit buffer (the one written) when that holds a
    // record, and its name too when the bank does not hold the program; a setup shows the setup edit
    // buffer's name when it has one.
    WriteSnd (MidiCntrState& hub, int kind, int channel, int shownNumber);
    ~WriteSnd() override;

    // Places and shows the dialog over (x, y, w, h), centred, with the first free slot chosen, and
    // asks the instrument for the edited object's data.
    void open (int x, int y, int w, int h, int writeMode);

    // The horizontal centring offset for a dialog of width w (285 for 1024).
    static int centringOffset (int w) noexcept;
    // How far a dialog h high lifts its frame and parts (see frameBottomMargin): 0 from 760 up.
    static int liftFor (int h) noexcept;
    // A button's bounds before the dialog opens, and the display's and the grid's in an opened
    // dialog of w x h.
    static juce::Rectangle<int> storedButtonBounds (int index) noexcept;
    static juce::Point<int> openedDisplayPosition (int w, int h) noexcept;
    static juce::Rectangle<int> openedGridBounds (int w, int h) noexcept;
    // The first number from 4096 to 8191 without an object in the bank, else 4096.
    static int firstFreeSlot (const ObjBankCore& bank);
    int selectFirstFreeSlot();

    // Categories (programs): the menus, and what a choice does: the category goes to the
    // instrument's edit buffer of the channel at once, and into the channel's edit buffer here.
    void chooseMainCategory();
    void chooseSubCategory (int category);
    void applyMainCategory (int category);
    void applySubCategory (int subCategory);

    // Renaming.
    void openRename (const juce::String& text);
    void setName (const juce::String& text) override;
    void toggleKeyPad();
    // The rename pop-up's bounds in an opened dialog of w x h: under the display's top edge.
    static juce::Rectangle<int> renamePopupBounds (int w, int h) noexcept;
    // Where the keypad opens in an opened dialog of w x h: under the rename pop-up, inside the frame
    // and left of the Destination list and its frame, so the list's rows stay in sight. Where that
    // room is narrower than the keypad, the keypad is narrowed to it (KeyPad::keyBounds), down to
    // KeyPad::minimumWidth.
    static juce::Rectangle<int> keyPadBounds (int w, int h) noexcept;
    // The panel the dialog's parts lie on, in a dialog of w x h.
    static juce::Rectangle<int> frameBounds (int w, int h) noexcept;
    void keyPadPressed (const juce::String& key);

    // Writing and the read-back.
    enum class Phase
    {
        idle,
        checkingSlot,            // the slot WRITE chose is read before anything is written there
        waitingForEarlierAnswer, // the write waits until an earlier read of its slot is answered
        waitingToReadBack,       // the write went out; the read-back follows after readBackDelayMs
        readingBack              // the slot written is read back
    };
    Phase getPhase() const noexcept { return phase; }
    void write();
    // True while the dialog reads a slot: the slot check or the read-back.
    bool isReadingSlot() const noexcept
    {
        return phase == Phase::checkingSlot || phase == Phase::readingBack;
    }
    // The wait for the read-back's next answer: armed when the read-back starts and again at each
    // answer; when it runs out the read-back ends with the notice that the instrument did not answer.
    juce::Timer& getAnswerWait() noexcept { return answerWait; }
    // How long each wait for an answer lasts from now on: answerWaitMs unless set. A test that leaves
    // the instrument silent sets it out of reach before WRITE and says itself when the wait has run
    // out (getAnswerWait().timerCallback()), so a slow machine never ends the wait before the test
    // looks.
    void setAnswerWaitTime (int ms) noexcept { answerWaitTime = ms; }
    // What the dialog tells the player about the last write: empty, or that it was not confirmed,
    // or what the slot holds and that WRITE again writes over it.
    const juce::String& getNotice() const noexcept { return notice; }
    // What the dialog waits for after WRITE (the slot read, the read-back), empty when it waits for
    // nothing; drawn where the notice goes, which it never shares the room with.
    const juce::String& getStatus() const noexcept { return status; }
    // Where the notice is drawn: under WRITE, as wide as the frame leaves.
    juce::Rectangle<int> noticeBounds() const;
    // True while WRITE reads a slot the local bank holds empty, before anything is written.
    bool isCheckingSlot() const noexcept { return phase == Phase::checkingSlot; }
    // True from the write command until its read-back has ended: the instrument may hold the write
    // while the local copy of the slot does not.
    bool isWriteInFlight() const noexcept
    {
        return phase == Phase::waitingToReadBack || phase == Phase::readingBack;
    }
    // The dialog closes for good (CANCEL, the quit; the owner calls it): whatever runs stops and the
    // dialog is idle, so nothing is written afterwards. When a write was in flight, or a write's slot
    // did not come back, a message box tells the player that the write was sent and that the local
    // copy of the slot is not known. True when it told.
    bool tellOfWriteInFlight();
    // The slots of writes that went out and have not come back, in the order written.
    const std::vector<int>& getSlotsNotBack() const noexcept { return slotsNotBack; }
    static constexpr const char* writeInFlightTitle = "Write not confirmed";
    // The dialog goes with no window left to tell in (a plug-in host closing the editor): whatever
    // runs stops, as for tellOfWriteInFlight (a read-back's answer still to come is given up), and
    // the slots not back are handed over untold, for the owner to tell later. Nothing is left to tell.
    std::vector<int> closeUntold();
    // The message box on writes of the kind (programKind, setupKind) whose slots did not come back,
    // as the dialog tells them when it closes; none tells nothing.
    static void tellOfSlotsNotBack (int kind, const std::vector<int>& slots);

    // The area of the dialog that lets presses through to what lies under it (the window's close
    // button), in the dialog's coordinates; none unless the owner sets it.
    std::function<juce::Rectangle<int>()> uncoveredArea;
    bool hitTest (int x, int y) override;

    // word = code << 48 | context << 32 | ((first x 16 + second) & 0xffff) << 16 | value, then the
    // change message.
    void postEvent (int code, int first, int context, int second, int value);
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    int getKind() const noexcept { return writeKind; }
    int getChannel() const noexcept { return writeChannel; }
    int getWriteMode() const noexcept { return writeMode; }
    bool isRenaming() const noexcept { return renaming; }
    GvtBut* getButton (int index) const noexcept;
    LCD_Comp& getDisplay() const noexcept { return *display; }
    GvtGrid& getGrid() const noexcept { return *destinationGrid; }
    KeyPad& getKeyPad() const noexcept { return *keyPad; }
    RenameCnt* getRenamePopup() const noexcept { return renaming ? renamePopup.get() : nullptr; }
    ProgBar* getProgressDialog() const noexcept { return progressDialog.get(); }

    // Shows a category menu and later calls back with the chosen item id (0 for none). Replaceable,
    // so tests need no window; when empty the menu is shown asynchronously at the mouse.
    std::function<void (const juce::PopupMenu& menu, std::function<void (int)> chosen)> menuShower;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (GvtBut* source, int id) override;
    void timerCallback() override;

private:
    ObjBankCore& bank() const;
    void requestEditedData();
    // Applies a category change to the channel's edit buffer, when it holds a record, and announces
    // it.
    void categoryToEdit (const std::function<void (ObjProgramEditClass&)>& change);
    void closeRename();
    void onDestinationWords();
    void onDisplayClicks();
    void onTransferState();
    void onAnswerWaitOver();
    // The write command for the slot under the name, then (after the delay) the read-back; first
    // the wait, while an answer to an earlier read of the slot is owed.
    void storeInto (int number, const juce::String& text);
    void sendWrite (int number, const juce::String& text);
    // The wait for an earlier read's answer: the write goes out once nothing is owed.
    void onEarlierAnswerPoll();
    // True when the read-back that just ended took the instrument's own answer to it: not an answer
    // held back as perhaps an earlier read's (GivenUpReads).
    bool readBackTookOwnAnswer() const;
    // Reads the slot WRITE chose before anything is written there; the end of that read decides.
    void checkSlot (int number, const juce::String& text);
    // The end of the slot check: noAnswer says why nothing came, else the read's end decides.
    void onSlotChecked (const juce::String& noAnswer);
    // The end of the read-back, whichever way it ended (stored, refused, emptied, no answer): the
    // word 26, or the notice why the write was not confirmed. noAnswer as for onSlotChecked.
    void onReadBackEnded (const juce::String& noAnswer);
    // The end of the read of a slot, told to the phase that read it: the check or the read-back.
    void onReadEnded (const juce::String& noAnswer);
    // Stops whatever runs (the check, the delay, the read-back); the dialog is idle.
    void endPhase();
    // Asks for the slot: the read listens first, so even the quickest answer is heard.
    void readSlot (int number);
    // Stops the read of a slot; one the instrument still answers is given up.
    void stopRead();
    // The slot the running read asks for: the slot checked, or the slot written.
    int slotBeingRead() const noexcept;
    // The object type of the dialog's bank.
    int objectType() const noexcept;
    // The name of the object the local bank holds in the slot, quoted, as the notices give it.
    juce::String heldObjectText (int number) const;
    // True while the transfer state holds this dialog's read (its type, slot and mode).
    bool ownsTransfer() const;
    // True when the read that just ended stored the slot (its own store of that number, whatever
    // else reached the bank meanwhile).
    bool readStoredSlot (int number) const;
    // True when the slot written holds the name WRITE sent, as the instrument keeps it.
    bool slotHoldsWrittenName() const;
    // True when the slot came back byte for byte as the local bank held it at WRITE. A slot the bank
    // did not hold then is never unchanged: the name alone decides.
    bool slotCameBackUnchanged() const;
    // Why the read-back that just ended did not store the slot, as the notice says it.
    juce::String unconfirmedReason() const;
    // Why the read that just ended stored nothing (it came damaged, was refused, came short, was
    // interrupted), in the words of the read-back (afterWrite) or of the slot read before a write;
    // empty when the instrument reported the slot empty.
    juce::String notStoredReason (bool afterWrite) const;
    void setUnconfirmedNotice (const juce::String& reason);
    // True when the read-back that just ended brought the slot written back: stored, or emptied on
    // the instrument's "bad type or id".
    bool writtenSlotCameBack() const;
    // The words on the slots not back other than the one written (or about to be), for the status
    // line and the notice ("" when there are none): a leading blank, then whole sentences.
    juce::String earlierSlotsNotBackText (int written) const;
    // The message box on the slots not back; false when there are none.
    bool tellOfSlotsNotBack();
    // "4097", "4097 and 4098", "4097, 4098 and 4099".
    static juce::String listOfSlots (const std::vector<int>& slots);
    // Why a read ended without an answer in time, as the notices say it: partway, after the
    // instrument sent the first part of the slot, or before it answered at all.
    static juce::String noAnswerReason (bool partway);
    // The notice, and the slot it tells of; an empty text removes it.
    void setNotice (const juce::String& text, int slot = 0);
    void setStatus (const juce::String& text);
    // The glyphs of the notice (else of the status) as painted in noticeBounds(), whole (see
    // wrappedText).
    juce::GlyphArrangement noticeGlyphs() const;
    void showMenu (const juce::PopupMenu& menu, std::function<void (int chosen)> onChoice);

    MidiCntrState& hub;
    const int writeKind;
    const int writeChannel;
    int writeMode = nameAndStore;
    std::array<std::unique_ptr<GvtBut>, numButtons> dialogButtons;
    PanelEventList words;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<GvtGrid> destinationGrid;
    std::unique_ptr<KeyPad> keyPad;
    std::unique_ptr<ProgBar> progressDialog;
    std::unique_ptr<juce::LookAndFeel> popupLook;

    // The rename pop-up. A closed one is hidden and kept until the next RENAME or the dialog's end,
    // so no pop-up is deleted inside its own button's callback.
    std::unique_ptr<RenameCnt> renamePopup;
    bool renaming = false;
    juce::String name;

    Phase phase = Phase::idle;
    // The slot read before a write to a slot the local bank holds empty, and the name to write.
    int checkedSlot = 0;
    juce::String checkedName;
    // The slot and name of a write that waits for an earlier read's answer.
    int waitingSlot = 0;
    juce::String waitingName;
    // The slot written and read back, and the name the write gave it.
    int writtenSlot = 0;
    std::array<juce::uint8, maxNameLength> writtenName{}; // as the instrument keeps it
    juce::MemoryBlock slotBeforeWrite;                    // the local record at WRITE, or empty
    juce::String nameBeforeWrite;                         // its name as the notices give it, or empty
    juce::String notice, status;
    int noticeSlot = 0; // the slot the notice tells of
    // The slots of writes that went out and have not come back since.
    std::vector<int> slotsNotBack;

    // The slot the player was told about (what it holds, or that it is not known) and may now write
    // over with WRITE; 0 for none. Choosing another slot or RENAME takes it back.
    int slotToWriteOver = 0;

    // A timer of its own: the dialog's timer is the delay before the read-back.
    struct AnswerWait : public juce::Timer
    {
        explicit AnswerWait (WriteSnd& d)
            : dialog (d)
        {
        }
        void timerCallback() override { dialog.onAnswerWaitOver(); }
        WriteSnd& dialog;
    };
    AnswerWait answerWait{ *this };
    int answerWaitTime = answerWaitMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteSnd)
};
