#pragma once

#include "objects/subObjZone.h"
#include "setup_edit/ControllerRowFrame.h"

// The row of one switch, switch pedal or pad in one zone: Mode, Type, Destination, ON and OFF
// values, Entry and Exit states, and for the note mode Velocity, Key 1-8 and Vel 1-8. Read from the
// zone's switch list (command 39, entry = controller index), sent as CC 110-114 = 5, zone, 3,
// controller, field code. The Mode box offers "OFF" (-1) and "MIDI CC" (0); the row also handles the
// note view of mode 1. Vel 1-8 come from the edit buffer's velocity table (loadVelTable). The
// Destination box sends twice: the second time with field code 1 for the controllers the
// instrument keeps a second destination for.
class Multi_Switch : public ControllerRowFrame
{
public:
    enum Box
    {
        modeBox,
        typeBox,
        destinationBox,
        onValueBox,
        offValueBox,
        entryStateBox,
        exitStateBox,
        velocityBox,
        firstKeyBox,
        firstVelBox = firstKeyBox + 8,
        numBoxes = firstVelBox + 8
    };
    static constexpr int rowHeight = 110;
    static constexpr int readCommand = zonecommand::switchEntry;

    Multi_Switch (MidiCntrState& hub, const juce::String& label, int controller);
    ~Multi_Switch() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Multi_Switch)
};
