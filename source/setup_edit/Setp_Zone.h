#pragma once

#include "objects/subObjZone.h"
#include "widgets/LscrollClass.h"
#include "widgets/PanelEventWord.h"
#include "widgets/QorCont.h"
#include "widgets/ZoneKeyClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The ZONE page of the setup editor (page type 0): the main values of one zone: status, destination,
// channel, the bank and program sent on entry, key range, note map, transpose, volume, pan, velocity
// range and curve, pitch-bend ranges, output gain and input channel. Its 30 controls read the zone
// (command 43; Output the common value 4600 + zone, command 50) and send their own edits as
// CC 110 = 5 (Output 6), CC 111 = zone, CC 112 = group, CC 113 = 0, CC 114 = index on MIDI channel 1;
// each edit sent is kept in the edit buffer (keepEdit). A key strip shows and drags the key range, a range
// bar the velocity range; the partner of a range end is kept in order on the screen only.
//
// The shell places it with setPanelBounds, gives it the zone with setZone, listens to its change
// messages and takes `events`: a data-entry word names controls[dataEntryIndex].
class Setp_Zone : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    enum Slot
    {
        status,
        channel,
        destination,
        midiBank,
        midiProgram,
        entryProgChange,
        bankMode,
        keyLow,
        keyHigh,
        noteMap,
        transpose,
        volume,
        pan,
        programAssign,
        pitchBendUp,
        pitchBendDown,
        velocityMode,
        velocityModeValue, // the unlabelled box shown in velocity mode 1
        velocityScale,
        velocityOffset,
        velocityCurve,
        velocityLow,
        velocityHigh,
        arpOnOff,
        singlePad,
        auxPitchBendUp,
        auxPitchBendDown,
        outputGain,
        inputChannel,
        output,
        numSlots
    };

    static constexpr int zoneCommand = zonecommand::page;
    static constexpr int outputCommand = 50;
    static constexpr int statusActive = 2;
    static constexpr juce::uint32 pageFill = 0xff191919;
    static constexpr juce::uint32 frameColour = 0x33aaaaaa;
    static constexpr juce::uint32 titleColour = 0xffdddddd;
    static constexpr int keyStripWidth = 505;
    static constexpr int keyStripHeight = 35;
    static constexpr int velocityMaximum = 127;

    explicit Setp_Zone (MidiCntrState& hub);
    ~Setp_Zone() override;

    // Sets the page's bounds; the controls keep their fixed places and the scale is not used.
    void setPanelBounds (float scale, int x, int y, int w, int h);
    // Shows zone 0-15: every value but Single Pad and Output read from the edit buffer.
    void setZone (int zone);
    // Single Pad from the byte the buffer keeps of zone's last controller table.
    void refreshSinglePad (int zone);
    // Output of the shown zone from the common block.
    void refreshOutput();

    QorCont& getControl (Slot s) const { return *controls[s]; }
    QorCont* getDataEntryControl() const { return controls[dataEntryIndex]; }
    ZoneKeyClass& getKeyRangeView() noexcept { return keyRangeView; }
    LscrollClass& getVelocityRangeBar() noexcept { return velocityRangeBar; }
    int getShownZone() const noexcept { return zone; }
    bool isZoneActive() const noexcept { return zoneActive; }
    // Whether the page (not the control) draws the slot's label.
    static bool pageDrawsLabel (int slot);
    // The rounded frame around Volume and Pan, drawn while the zone is active.
    static juce::Rectangle<int> volumeFrame() { return { 30, 102, 151, 342 }; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // The words the shell takes (the list is empty afterwards).
    juce::Array<PanelEventWord> takeWords();

    // The controls in slot order, owned by the page.
    juce::OwnedArray<QorCont> controls;
    // Words waiting for the shell, oldest first.
    juce::Array<PanelEventWord> events;
    int dataEntryIndex = 0;

private:
    void buildControls();
    void readSlot (Slot s);
    void applyStatus();
    void updateVelocityControls();
    void linkRanges (int slot);
    // An end of the key range (gap 0) or the velocity range (gap 1, Low stays under High) moved past
    // its partner: the partner moves along (the end moved gives way where the partner meets its limit).
    void pullPartner (int slot, Slot lowSlot, Slot highSlot, int gap);
    // The range the boxes show, to the strip or bar and, from the range shown before, to the
    // instrument in the order keyrangesends gives.
    void sendRange (Slot lowSlot, Slot highSlot, int oldLow, int oldHigh, int gap);
    void takeKeyStrip();
    void takeVelocityBar();
    // The key strip or the velocity bar moved the range: both boxes show it, and it is sent.
    void takeRange (Slot lowSlot, Slot highSlot, int newLow, int newHigh, int gap);

    MidiCntrState& hub;
    int zone = 0;
    bool zoneActive = false;
    float scale = 1.0f;
    ZoneKeyClass keyRangeView;
    LscrollClass velocityRangeBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Zone)
};
