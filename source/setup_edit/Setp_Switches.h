#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Switch.h"

// The SWITCH page of the setup editor (page type 4): the 19 switch rows of the shown zone (the
// sequencer, variation and arpeggiator switches and Switch 1 to 15), in a column scrolled by a bar
// that snaps to the row pitch of 110 pixels on release. A Velocity box set to "PER KEY" asks for the
// zone's controller table, which the shell then hands to refreshVelocityTables.
class Setp_Switches : public ControllerPage
{
public:
    explicit Setp_Switches (MidiCntrState& hub);
    ~Setp_Switches() override;

    using ControllerPage::refreshVelocityTables;
    using ControllerPage::setZone;
    // Moves the rows up by offset pixels (what the scroll bar does).
    void scrollTo (int offset) { scrollRows (offset); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Switches)
};
