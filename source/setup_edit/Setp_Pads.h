#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Switch.h"

// The pad page of the setup editor (page type 9): the 16 pads of the shown zone as Multi_Switch rows
// (pad n is controller 29 + n), scrolled by a bar that snaps to the row pitch of 110 pixels.
class Setp_Pads : public ControllerPage
{
public:
    explicit Setp_Pads (MidiCntrState& hub);
    ~Setp_Pads() override;

    using ControllerPage::refreshVelocityTables;
    using ControllerPage::scrollRows;
    using ControllerPage::setZone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Pads)
};
