#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Key.h"

// The key-trigger page of the setup editor (page type 12): the 12 key triggers of the shown zone as
// Multi_Key rows (key n is controller 17 + n), scrolled by a bar whose position moves the rows by
// twice as many pixels and that snaps to the row pitch of 110 pixels on release.
class Setp_KeyTrig : public ControllerPage
{
public:
    explicit Setp_KeyTrig (MidiCntrState& hub);
    ~Setp_KeyTrig() override;

    using ControllerPage::refreshVelocityTables;
    using ControllerPage::scrollRows;
    using ControllerPage::setZone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_KeyTrig)
};
