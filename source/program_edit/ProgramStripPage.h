#pragma once

#include "program_edit/ControlTable.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class ObjProgramEditClass;
class QorCont;

// What the Common and Program FX pages of the program editors share: a 944 x 106 strip of value
// controls built from a table, loaded from one channel's program edit buffer, whose controls send
// their edits themselves. The page hands a control's request for the data-entry panel (its first
// kind-19 word) to the editor and remembers which control asked; the rest of a control's words
// are dropped after the page had a look at them.
class ProgramStripPage : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int pageWidth = 944, pageHeight = 106;
    static constexpr juce::uint32 titleColour = 0xffdddddd;

    ~ProgramStripPage() override;

    // Fills every control from the channel's edit buffer; the controls then send on that channel.
    virtual void loadFromProgram (int channel) = 0;

    int getChannel() const noexcept { return channel; }
    int getNumControls() const noexcept { return controls.size(); }
    QorCont& getControl (int index) const { return *controls[index]; }
    // The control that posted the last forwarded data-entry word (null before the first).
    QorCont* getCurrentControl() const noexcept { return controls[currentControl]; }
    int getCurrentControlIndex() const noexcept { return currentControl; }
    juce::Array<PanelEventWord> takeWords() { return events.takeAll(); }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override {}

protected:
    ProgramStripPage (MidiCntrState& hub, const ControlSpec* rows, int numRows);

    // The page's own reaction to one control's words (the kind-17 words among them: the player
    // changed the value); the forwarding has been done already.
    virtual void onControlWords (int index, const juce::Array<PanelEventWord>& words);
    // Points every control's address at the channel (zone 0).
    void pointControlsAt (int newChannel);
    // The edit buffer of the channel, or null.
    ObjProgramEditClass* editBuffer (int forChannel) const;
    // The textured panel and the page's title.
    void paintPanelAndTitle (juce::Graphics& g, const juce::String& title, int titleX);

    MidiCntrState& hub;
    const ControlSpec* rows;
    juce::OwnedArray<QorCont> controls;
    int channel = 0;
    int currentControl = -1;
    PanelEventList events;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramStripPage)
};
