#pragma once

#include "widgets/PanelEventWord.h"
#include "widgets/QorCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The COMMON page of the setup editor (page type 1): what a setup has once rather than per zone:
// the AUX FX channel, the YH4 channel, what the pads control, and the tempo of zone 0 with its
// clock source. The controls read the setup's common bytes (command 3) and zone 0's tempo word
// (command 4). Each edit is sent and written into the edit buffer as it goes out, so whatever
// re-reads the buffer (a click beside the controls, a zone button, the page opened again) shows
// what the instrument has. Tempo and Fraction are shown only while the clock is internal. Clock
// Source and Tempo share one address: the instrument's tempo, in which 0 stands for the external
// clock, so Clock Source goes out through the hub's local step (External as 0, Internal as the
// master tempo) and the buffer's tempo word takes the same: 0, or the tempo the hub sent.
//
// The shell places it with setPageBounds, calls refresh, listens to its change messages and takes
// `events`: a data-entry word names controls[entryControl].
class Setp_Common : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // Positions in the control list.
    enum Control
    {
        mutes,
        auxFxChannel,
        yh4Channel,
        padsControl,
        tempo,
        clockSource,
        fraction,
        numControls
    };
    static constexpr int clockInternal = 0;
    // The zone whose tempo word is the setup's tempo.
    static constexpr int tempoZone = 0;
    static constexpr juce::uint32 frameColour = 0x33aaaaaa;
    static constexpr juce::uint32 titleColour = 0xffdddddd;

    explicit Setp_Common (MidiCntrState& hub);
    ~Setp_Common() override;

    // Sets the page's bounds; the controls keep their fixed places and the scale is not used.
    void setPageBounds (float scale, int x, int y, int w, int h);
    void setPanelBounds (float s, int x, int y, int w, int h) { setPageBounds (s, x, y, w, h); }
    // Every control re-reads its value from the edit buffer; the tempo controls follow the clock.
    void refresh();

    QorCont& getControl (Control c) const { return *controls[c]; }
    QorCont* getDataEntryControl() const { return controls[entryControl]; }
    bool areTempoControlsShown() const noexcept { return tempoShown; }
    // The rounded frame around the controls.
    juce::Rectangle<int> frameBounds() const;

    void mouseDown (const juce::MouseEvent&) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    juce::Array<PanelEventWord> takeWords();

    juce::OwnedArray<QorCont> controls;
    juce::Array<PanelEventWord> events;
    int entryControl = 0;

private:
    void buildControls();
    // Writes the control's value into the edit buffer as the instrument takes it.
    void storeEdit (Control c);
    void updateTempoVisibility();
    void showTempoControls (bool show);

    MidiCntrState& hub;
    float scale = 1.0f;
    bool tempoShown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Common)
};
