#pragma once

#include "setup_edit/ControllerPage.h"
#include "setup_edit/Multi_Ribbon.h"

// The ribbon page of the setup editor (page type 18): "Number of Sections" (common byte 38) and a
// Multi_Ribbon row per section; with one section only "Sector 1" is shown. The page has no zone: its
// rows always show zone 0. It is the one setup page that writes the edit buffer: the section count,
// so that the rows shown follow the new value at once (the control also sends it).
class Setp_Ribbon : public ControllerPage
{
public:
    static constexpr int sectionIndex = 15; // common byte 38, through command 3
    static constexpr int sectionTextId = 340;

    explicit Setp_Ribbon (MidiCntrState& hub);
    ~Setp_Ribbon() override;

    // Re-reads the section count, shows or hides sectors 2 and 3 and re-reads every row.
    void refresh();
    void refreshAndRepaint();

    QorCont& getSectionControl() noexcept { return sectionControl; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;

private:
    QorCont sectionControl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_Ribbon)
};
