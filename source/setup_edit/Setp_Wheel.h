#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Slider.h"

// The WHEEL page of the setup editor (page type 2): pitch wheel up and down and the modulation
// wheel of the shown zone, one Multi_Slider row each (controllers 0, 1 and 2), stacked without
// scrolling.
class Setp_Wheel : public ControllerPage
{
public:
    explicit Setp_Wheel (MidiCntrState& hub);
    ~Setp_Wheel() override;

    using ControllerPage::setZone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Wheel)
};
