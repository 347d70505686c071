#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Slider.h"

// The pressure page of the setup editor (page type 14): the keyboard's pressure in the shown zone,
// one Multi_Slider row (controller 3).
class Setp_Pressure : public ControllerPage
{
public:
    explicit Setp_Pressure (MidiCntrState& hub);
    ~Setp_Pressure() override;

    using ControllerPage::setZone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Pressure)
};
