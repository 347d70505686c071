#pragma once

#include "widgets/DeferredDeletion.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class Arp_Cont;
class APC_Container;

// The frame of the arpeggiator editor: it owns the arpeggiator page, asks the instrument for the
// arpeggiator as soon as it is built (the owner writes the hub's edit context first), and opens the
// preset picker over the page when the page's preset display is touched.
//
// In the picker a press on a row sets that preset on the instrument (the page's Arp Preset control
// sends it), shows it on the display and asks for the arpeggiator again; a double click also closes
// the picker, and so does a press on the cover around the list. The frame's change message follows
// every batch of picker words that left the picker open.
//
// The owner hears the page's EXIT button and change messages itself and deletes the frame on EXIT.
class Edit_Arp : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    explicit Edit_Arp (MidiCntrState& hub);
    ~Edit_Arp() override;

    // The frame at (x, y, w, h), the page over all of it; scale is not used.
    void setPanelBounds (float scale, int x, int y, int w, int h);

    void openPresetPicker();
    void closePresetPicker();
    void applyPickedPreset (PanelEventWord word);
    void setPreset (int preset);

    Arp_Cont& getPage() const noexcept { return *arpPage; }
    APC_Container* getPresetPicker() const noexcept { return presetPicker.get(); }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    MidiCntrState& hub;
    std::unique_ptr<Arp_Cont> arpPage;
    std::unique_ptr<APC_Container> presetPicker;
    // A picker is closed from its own list's callbacks: it goes from the message loop.
    DeferredDeletion closedPickers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Edit_Arp)
};
