#pragma once

#include "objects/subObjZone.h"
#include "setup_edit/ControllerRowFrame.h"

// The row of one continuous controller (wheel, pressure, CC pedal, slider, knob) in one zone: Mode,
// Destination, Scale, Add, Curve, Entry Position and Exit Value, read from the zone's continuous-
// controller list (command 37, entry = controller index) and sent as CC 110-114 = 5, zone, 2,
// controller, field code. Mode "OFF" (-1) shows only the Mode box, "MIDI CC" (0) all seven.
// Entry Position and Exit Value are sent to all 16 zones.
class Multi_Slider : public ControllerRowFrame
{
public:
    enum Box
    {
        modeBox,
        destinationBox,
        scaleBox,
        addBox,
        curveBox,
        entryBox,
        exitBox,
        numBoxes
    };
    static constexpr int rowHeight = 76;
    static constexpr int readCommand = zonecommand::slider;

    Multi_Slider (MidiCntrState& hub, const juce::String& label, int controller);
    ~Multi_Slider() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Multi_Slider)
};
