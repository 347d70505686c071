#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Slider.h"

// The CC PEDAL page of the setup editor (page type 13): the continuous pedal of the shown zone, one
// Multi_Slider row (controller 8).
class Setp_CCPedal : public ControllerPage
{
public:
    explicit Setp_CCPedal (MidiCntrState& hub);
    ~Setp_CCPedal() override;

    using ControllerPage::setZone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_CCPedal)
};
