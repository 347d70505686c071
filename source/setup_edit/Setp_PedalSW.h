#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Switch.h"

// The SW PEDAL page of the setup editor (page type 8): the switch pedals of the shown zone as
// Multi_Switch rows. Only "Pedal SW 1a" and "Pedal SW 1b" are shown; the rows of pedal 2 (controllers
// 6 and 7) exist but stay hidden.
class Setp_PedalSW : public ControllerPage
{
public:
    explicit Setp_PedalSW (MidiCntrState& hub);
    ~Setp_PedalSW() override;

    using ControllerPage::refreshVelocityTables;
    using ControllerPage::setZone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_PedalSW)
};
