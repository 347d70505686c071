#pragma once

#include "MIDI_Engine/HubEventWords.h"
#include "program_edit/ProgramRequests.h"
#include "widgets/DeferredDeletion.h"
#include "widgets/PanelEventWord.h"
#include "widgets/QorCont.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class ArpEditorHost;
class ChangeCodeQueue;
class Edit_Arp;
class GvtBut;
class LCD_Comp;
class MidiCntrState;
class ObjProgramEditClass;

// What the two program editors (the ZEFT editor and the organ-mode editor) share: the frame that
// shows one channel's program over the panel area, asks the instrument for the program whenever it
// opens, follows the channel's edit buffer by its change codes (through a queue of its own for each
// channel's buffer, so the other listeners of a buffer keep theirs), forwards its pages' requests for
// the data-entry panel and posts its own requests to the main component as PanelEventWords.
//
// The words: (code << 48) + (context << 32) + ((11 x 16 + channel) << 16) + the channel's program.
// The frame is a child of the main component for the main component's whole life; hidden, it is
// parked far outside the window and keeps listening to the edit buffers.
class ProgramEditorFrame : public juce::Component,
                           public gvtbutListener,
                           public juce::ChangeListener,
                           public juce::ChangeBroadcaster
{
public:
    enum WordCode
    {
        exitCode = 13,
        infoCode = 16,
        dataEntryCode = 19,
        writeCode = 20,
        copyToLayerCode = 22
    };
    static constexpr int programWordType = 11; // the program type of the main component's words
    static constexpr int numChannels = 16;
    static constexpr int displayWidth = 212, displayHeight = 104;
    // The display's number: the instrument shows 1 for every channel's edit buffer.
    static constexpr int displayNumber = 1;
    static constexpr juce::uint32 frameColour = 0xff191919;
    struct ButtonSpec
    {
        const char* caption;
        int id;
    };

    ~ProgramEditorFrame() override;

    // Opens the frame for a channel in the given area: it records its page code, loads the
    // program and asks the instrument for the program and its virtual-parameter block. Does
    // nothing when the channel's program is not one this editor edits.
    void showForChannel (int channel, juce::Rectangle<int> area);
    // Closes the sub-editor, hides the frame and parks it.
    void hidePanel();
    // The channel's buffer took another program while the frame shows it (the instrument chose it,
    // or any other road loaded it): the frame shows it as when it opens on it and asks the
    // instrument for it, and an open pad or arpeggiator page asks for the new program's part.
    // False, changing nothing, when the program is not one this editor edits.
    bool followProgram();

    int getChannel() const noexcept { return channel; }
    bool isShown() const noexcept { return shown; }
    juce::Rectangle<int> getStoredBounds() const noexcept { return storedBounds; }
    juce::Array<PanelEventWord> takeWords() { return events.takeAll(); }
    int getNumWaitingWords() const noexcept { return events.size(); }
    // The control that asked for the data-entry panel last (null before the first request).
    QorCont* getCurrentControl() const noexcept { return currentControl.getComponent(); }
    PageId getPageCode() const noexcept { return pageCode; }
    // The arpeggiator editor ARP opens over the frame (null while none is open).
    Edit_Arp* getArpEditor() const noexcept;

    static PanelEventWord makeWord (int code, int context, int channel, int program) noexcept;
    // The left edge of the frame's design column: centred for 944 pixels, never below 10.
    static int layoutOrigin (int width) noexcept;
    static juce::Rectangle<int> parkedBounds() noexcept { return { -4000, -3000, 50, 50 }; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

protected:
    ProgramEditorFrame (MidiCntrState& hub, PageId pageCode);

    // True when this editor edits the program in the buffer.
    virtual bool edits (const ObjProgramEditClass& program) const = 0;
    // Refreshes everything from the channel's edit buffer.
    virtual void refreshPages() = 0;
    // One change code of the frame's own channel's edit buffer.
    virtual void onEditBufferChange (int code) = 0;
    // A change message from one of the frame's pages or sub-editors.
    virtual void onSourceChange (juce::ChangeBroadcaster* source) = 0;
    // Closes the sub-editors (the arpeggiator editor is closed by the frame itself): a hidden
    // frame keeps none, so the next opening starts on the editor's own pages.
    virtual void closeSubEditor();
    // The arpeggiator editor's EXIT took it away: the editor's first page shows again.
    virtual void showFirstPage() {}
    // A sub-editor covers the frame: its own EXIT is the one way back, so the frame's EXIT, which
    // would leave the whole editor from under it, shows only while neither the arpeggiator editor
    // nor a page of the derived editor (coveredByPage) is open. Run after either opens or closes.
    void updateExitButton();
    virtual bool coveredByPage() const noexcept { return false; }
    // The open pages of the derived editor ask for their part of a program the buffer took.
    virtual void pagesFollowProgram() {}

    // Refreshes the pages and asks the instrument for the whole program (block kind 0).
    void loadProgram (int forChannel);
    void sendEvent (int code, int context);
    // The first data-entry word of a page's words goes on to the main component, naming the page's
    // control that asked; the other words are dropped.
    void forwardDataEntry (const juce::Array<PanelEventWord>& words, QorCont* control);
    void sendPadsRequest();
    // The editors' top-row buttons, in table order, the frame listening; only the first (EXIT)
    // shows the pressed look, and it is the frame's EXIT.
    void addButtons (juce::OwnedArray<GvtBut>& buttons, const ButtonSpec* table, int count);
    // The editors' display at (x, y), showing "Nam" until a program loads.
    std::unique_ptr<LCD_Comp> addDisplay (int x, int y);
    // The program's name, categories, "Ch. " and the channel, and its engine on the display.
    void showOnDisplay (LCD_Comp& display, const ObjProgramEditClass& program) const;
    // ARP: the hub's arpeggiator context becomes this program, then the arpeggiator page opens.
    void openArp();
    // Keeps the arpeggiator editor over the whole frame (the editors call it from resized()).
    void placeArpEditor();
    // Deletes a sub-editor from the message loop, never inside its own callback (it goes with the
    // frame when the loop stops first).
    void deleteLater (std::unique_ptr<juce::Component> component);
    ObjProgramEditClass* editBuffer() const;

    MidiCntrState& hub;
    int channel = 0;
    bool shown = false;

private:
    void openArpEditor();

    const PageId pageCode;
    // The frame's own queue of each channel's edit-buffer codes, by channel (null without a buffer).
    std::vector<std::unique_ptr<ChangeCodeQueue>> codeQueues;
    juce::Rectangle<int> storedBounds;
    PanelEventList events;
    juce::Component::SafePointer<QorCont> currentControl;
    GvtBut* exitButton = nullptr;
    DeferredDeletion retired;
    std::unique_ptr<ArpEditorHost> arpHost;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramEditorFrame)
};
