#pragma once

#include "widgets/DeferredDeletion.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MidiCntrState;
class Edit_Arp;
class QorCont;

// What an editor embeds to own the arpeggiator editor: the program editors (context 1, their
// channel) and the setup editor (context 13, the zone). It writes the hub's edit context, makes the
// frame over the owner's whole area (kept for later openings of the same arpeggiator), hears the
// page's EXIT and data-entry requests, and hands the received arpeggiator to the page.
//
// The owner does four things: open() when its ARP button is pressed; forward the change codes of
// its edit buffer (programCodesReceived, or zoneReceived for a setup zone); set onDataEntry and
// onClosed. EXIT takes the frame away at once and deletes it from the message loop (never inside
// the button's own callback), then calls onClosed.
class ArpEditorHost : private gvtbutListener, private juce::ChangeListener
{
public:
    ArpEditorHost (MidiCntrState& hub, juce::Component& ownerArea);
    ~ArpEditorHost() override;

    // Writes context and index into the hub and shows the editor over the owner's area. A frame
    // made for another arpeggiator is replaced.
    void open (int context, int index);
    // Takes the frame away (deleted from the message loop). Nothing while none is open.
    void close();
    bool isOpen() const noexcept { return frame != nullptr; }
    Edit_Arp* getEditor() const noexcept { return frame.get(); }
    // The frame follows the owner's size (the owner calls this from its resized()).
    void ownerResized();

    // Change codes of channel `channel`'s program edit buffer, as the owner took them: code 36 (its
    // arpeggiator block was replaced) shows that block when the editor shows that channel's program.
    void programCodesReceived (int channel, const juce::Array<int>& codes);
    // Zone `zone` of the setup edit buffer was replaced: its arpeggiator is shown when the editor
    // shows that zone.
    void zoneReceived (int zone);

    // The control the user asked to enter a number for (the first code-19 word of a batch).
    std::function<void (QorCont& control)> onDataEntry;
    // After EXIT took the editor away.
    std::function<void()> onClosed;

private:
    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    bool shows (int context, int index) const noexcept;

    MidiCntrState& hub;
    juce::Component& area;
    std::unique_ptr<Edit_Arp> frame;
    DeferredDeletion closedFrames;

    JUCE_DECLARE_NON_COPYABLE (ArpEditorHost)
};
