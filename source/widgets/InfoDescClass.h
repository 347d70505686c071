#pragma once

#include "widgets/DeferredDeletion.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ChangeCodeQueue;
class MidiCntrState;
class InfoDescClass;
class ProgBar;

// Told of each message of an info panel, such as "ShowInfoInput" when the user asks to edit.
class InfoDescListener
{
public:
    virtual ~InfoDescListener() = default;
    virtual void infoDescMessage (InfoDescClass* source, const juce::String& message) = 0;
};

// Shows and edits the information text of a program (the text entry, type 00 80, of its
// parameter-name block) or of a setup (its multi information text). Every reader of those blocks
// stays inside the block: counts and lengths that point past its end are cut at the end.
class InfoDescClass : public juce::Component,
                      public juce::ChangeListener,
                      public juce::Timer,
                      public gvtbutListener
{
public:
    static constexpr int programKind = 2;
    static constexpr int setupKind = 11;
    static constexpr int showingMode = 0;
    static constexpr int editingMode = 4;
    static constexpr int okCommand = 1111;
    static constexpr int cancelCommand = 1113;
    static constexpr int maxTextLength = 127;

    // Where the panel finds its blocks. A panel built on a hub reads them from the hub's root
    // (hubLinks); a caller may replace them.
    struct Links
    {
        // The current channel's parameter-name block, which OK rewrites.
        std::function<juce::MemoryBlock()> currentParameterNameBlock;
        // The parameter-name block of a stored program and the information bytes of a stored
        // setup, shown when the bank announces that the object arrived.
        std::function<juce::MemoryBlock (int number)> storedParameterNameBlock;
        std::function<juce::MemoryBlock (int number)> storedSetupInfo;
    };

    InfoDescClass (int objectKind, juce::uint8 stored, int multiLine, MidiCntrState* hub);
    ~InfoDescClass() override;

    void setLinks (Links newLinks) { links = std::move (newLinks); }
    // The blocks as the hub's root holds them: the program loaded on the current channel; the block
    // a stored program or setup just announced, else the program's record in the program bank and
    // the setup's text in the multi info bank.
    static Links hubLinks (MidiCntrState& hub);

    void setText (int objectNumber, const juce::String& text);
    const juce::String& getText() const noexcept { return text; }
    int getObjectNumber() const noexcept { return objectNumber; }

    void showProgramInfo (const juce::MemoryBlock& parameterNameBlock);
    void showSetupInfo (const juce::MemoryBlock& bytes);

    void enterEditing (int width, int height);
    void leaveEditing();
    bool isEditing() const noexcept { return mode == editingMode; }
    juce::TextEditor& getEditor() noexcept { return editor; }

    // OK: the editor's text becomes the text and, for a program, goes to the instrument.
    void confirmEditing();
    // The parameter-name block last rewritten by OK (empty when nothing was sent).
    const juce::MemoryBlock& getBuiltBlock() const noexcept { return builtBlock; }
    GvtBut& getOkButton() noexcept { return *okButton; }
    GvtBut& getCancelButton() noexcept { return *cancelButton; }

    // Receives the shown object from the instrument through a transfer dialog: closes one that is
    // open, puts a single-object dialog over the panel, and asks for the object (program kind 2 or
    // setup kind 11). The dialog closes when the transfer ends.
    void receive (int kind);
    void closeReceive();
    ProgBar* getTransferDialog() noexcept { return transferDialog.get(); }

    void addMessageListener (InfoDescListener* l) { messageListeners.add (l); }
    void removeMessageListener (InfoDescListener* l) { messageListeners.remove (l); }

    void setFrameColour (juce::Colour c) { frameColour = c; }

    // --- The block rules ---
    // The text entry of a parameter-name block; empty when there is none.
    static juce::String readProgramInfoText (const juce::MemoryBlock& block, bool multiLine);
    // The block with its text entry replaced by (or extended with) the text, cut to 127 characters;
    // empty when the text is empty or the block has 7 bytes or fewer.
    static juce::MemoryBlock writeProgramInfoText (const juce::MemoryBlock& block, const juce::String& text);
    // The setup information block for a text (at most 127 characters).
    static juce::MemoryBlock buildSetupInfoBlock (const juce::String& text);
    // The setup information block around text bytes as they stand.
    static juce::MemoryBlock setupInfoBlockOf (const juce::MemoryBlock& textBytes);
    // The text of a setup information block: empty for an empty block, nothing for a block without
    // text (length 0, or too short to hold the length).
    static std::optional<juce::String> readSetupInfoText (const juce::MemoryBlock& block, bool multiLine);
    // The object message that carries a rewritten parameter-name block for the channel (0-15):
    // class 2, number 0, block kind 4, flag 1.
    static juce::MemoryBlock programInfoMessage (const juce::MemoryBlock& block, int channel);
    // The block's non-zero bytes from byte 6 on, one character each.
    static juce::String textFromBytes (const juce::MemoryBlock& block);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void buttonClicked (GvtBut* source, int id) override;

private:
    void tell (const juce::String& message);
    void listenToSources (bool listen);
    void dropTransferDialog();
    // The receive flags cleared; this panel's read, when still out, given up.
    void stopReceive();

    MidiCntrState* hub;
    juce::String messageText;
    LastFirstListenerList<InfoDescListener> messageListeners;
    juce::Colour frameColour;
    juce::MemoryBlock objectBytes;
    std::unique_ptr<ProgBar> transferDialog;
    int receivedType = 0; // the object type the dialog reads
    // Dialogs taken down while they may still be on the call stack; deleted on a later message, or
    // with the panel.
    DeferredDeletion closingDialogs;
    int multiLine;
    int objectKind;
    juce::uint8 stored;
    juce::Array<juce::MemoryBlock> workBlocks;
    std::unique_ptr<GvtBut> okButton;
    std::unique_ptr<GvtBut> cancelButton;
    int mode = showingMode;
    juce::String text;
    int savedMode = showingMode;
    juce::Rectangle<int> savedBounds;
    int editorLeft = 0;
    juce::MemoryBlock builtBlock;
    juce::TextEditor editor;
    int objectNumber = 0;
    Links links;
    // A program panel's own queue of each channel's edit-buffer codes, by channel.
    std::vector<std::unique_ptr<ChangeCodeQueue>> programCodeQueues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoDescClass)
};
