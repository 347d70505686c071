#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Slider.h"

// The KNOB page of the setup editor (page type 17): the 15 knobs of the shown zone as Multi_Slider
// rows, scrolled by a bar that snaps to the row pitch of 76 pixels on release. Knobs 6 to 14 share
// their entries (controllers 4-7 and 14-18) with the sliders.
class Setp_Knobs : public ControllerPage
{
public:
    explicit Setp_Knobs (MidiCntrState& hub);
    ~Setp_Knobs() override;

    using ControllerPage::scrollRows;
    using ControllerPage::setZone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Knobs)
};
