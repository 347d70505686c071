#pragma once

#include "setup_edit/ControllerRowFrame.h"

// The row of one of the three ribbon sections: the section's configuration in the setup's common
// block (Configuration, Spring, Center: command 3, bytes 26, 27 and 28 + 4 x section; sent as
// CC 110-114 = 4, 0, 1, section, 0-2) and the continuous-controller entry 11 + section of the first
// zone (Destination, Scale, Add, Curve, Entry, Exit, with the field codes of Multi_Slider). A ribbon
// row has no mode and always reads and sends zone 0.
class Multi_Ribbon : public ControllerRowFrame
{
public:
    enum Box
    {
        configurationBox,
        springBox,
        centerBox,
        destinationBox,
        scaleBox,
        addBox,
        curveBox,
        entryBox,
        exitBox,
        numBoxes
    };
    static constexpr int rowHeight = 130;

    Multi_Ribbon (MidiCntrState& hub, const juce::String& label, int section);
    ~Multi_Ribbon() override;

    // Every box re-reads its value from zone 0 and shows it without an event.
    void refresh();
    int getSection() const noexcept { return getController(); }

    // A ribbon row never changes its zone.
    void setZone (int) = delete;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Multi_Ribbon)
};
