#pragma once

#include "MIDI_Engine/ParameterAddress.h"
#include "objects/subObjZone.h"
#include "widgets/PanelEventWord.h"
#include "widgets/QorCont.h"
#include "widgets/ZoneKeyClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The riff page of the setup editor (page type 5): whether a zone plays a riff, which song and how.
// Its 22 controls read the zone's riff fields (command 35) and send their own edits as CC 110-114 =
// 5, zone, 6, 0, field code on MIDI channel 1; the page never writes the edit buffer. The riff's
// controls are shown only while "Active" is on, and three key strips follow the trigger, release
// and root boxes (a drag on a strip is sent like an edit of its boxes). The page sends the trigger and
// release ranges itself: an end moved past the other takes it along, and the ends go in an order that
// never leaves the instrument a low key above its high key.
//
// The shell places it with setPanelBounds, gives it the zone with setZone, listens to its change
// messages and takes `events`: a data-entry word names controls[dataEntryIndex].
class Setp_Riff : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    enum Control
    {
        active,
        song,
        loop,
        recChannel,
        transpose,
        rootNote,
        triggerLow,
        triggerHigh,
        releaseLow,
        releaseHigh,
        condRel,
        local,
        syncZone,
        syncType,
        relSyncZone,
        relSyncType,
        tempoSource,
        srcTrack,
        velocity,
        duration,
        tickOffset,
        tempo,
        numControls
    };
    static constexpr int riffCommand = zonecommand::riff;
    static constexpr int tempoSourceBpm = 1;
    static constexpr int wireMinimum = paramvalue::minimum;
    static constexpr int wireMaximum = paramvalue::maximum;
    static constexpr int originX = 30;
    static constexpr int originY = 10;
    static constexpr juce::uint32 titleColour = 0xffdddddd;
    static constexpr juce::uint32 frameColour = 0x33aaaaaa;
    static constexpr float labelFontHeight = 12.0f;
    static constexpr int labelLift = 16;

    explicit Setp_Riff (MidiCntrState& hub);
    ~Setp_Riff() override;

    // Sets the page's bounds; the controls keep their fixed places and the scale is not used.
    void setPanelBounds (float scale, int x, int y, int w, int h);
    void setZone (int zone);

    QorCont& getControl (Control c) const { return *controls[c]; }
    ZoneKeyClass& getTriggerStrip() noexcept { return triggerStrip; }
    ZoneKeyClass& getReleaseStrip() noexcept { return releaseStrip; }
    ZoneKeyClass& getRootStrip() noexcept { return rootStrip; }
    int getShownZone() const noexcept { return zone; }
    bool isActive() const { return getControl (active).getValue() != 0; }
    // The rounded frame around the playing controls, drawn while the riff is active.
    static juce::Rectangle<int> frameBounds() { return { originX + 20, originY + 266, 750, 150 }; }
    // Whether the page (not the control) draws the control's label.
    static bool pageDrawsLabel (int control);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // The controls in list order, owned by the page.
    juce::OwnedArray<QorCont> controls;
    // Words waiting for the shell, oldest first; the shell clears the list.
    juce::Array<PanelEventWord> events;
    int dataEntryIndex = 0;

private:
    void buildControls();
    void readZone (int zone);
    void applyActiveVisibility();
    void onValueChanged (int control);
    // A key range's end moved past the other takes the other along; the range is sent.
    void keepRangeInOrder (Control low, Control high, ZoneKeyClass& strip, bool lowMoved);
    // Sends the ends of the range the boxes show that differ from the range the instrument holds, in
    // an order that never leaves it a low key above its high key; the strip shows the range.
    void sendRange (Control low, Control high, ZoneKeyClass& strip, int heldLow, int heldHigh);
    void takeStrip (ZoneKeyClass& strip, Control low, Control high);

    MidiCntrState& hub;
    int zone = 0;
    float scale = 1.0f;
    ZoneKeyClass triggerStrip, releaseStrip, rootStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Riff)
};
