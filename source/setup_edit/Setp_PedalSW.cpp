/*
 * Builds a page of pedal switch rows without a scroll bar, from a layout and four addRow calls;
 * ControllerPage does the rest.
 */
#include "setup_edit/Setp_PedalSW.h"

namespace
{
ControllerPage::Layout pedalSwitchLayout()
{
    ControllerPage::Layout l;
    l.rowX = 2;
    l.rowY = 2;
    l.pitch = Multi_Switch::rowHeight;
    l.widthInset = 4;
    l.fill = ControllerPage::Fill::texture;
    l.bevel = true;
    l.velocityRequests = true;
    return l;
}
} // namespace

Setp_PedalSW::Setp_PedalSW (MidiCntrState& h)
    : ControllerPage (h, pedalSwitchLayout())
{
    addRow (std::make_unique<Multi_Switch> (h, "Pedal SW 1a", 5));
    addRow (std::make_unique<Multi_Switch> (h, "Pedal SW 1b", 17));
    // The instrument's second switch pedal is not edited here.
    addRow (std::make_unique<Multi_Switch> (h, "Pedal SW 2a", 6)).setVisible (false);
    // addRow hands back the row it has just added, so the row can be hidden in the same statement.
    addRow (std::make_unique<Multi_Switch> (h, "Pedal SW 2b", 7)).setVisible (false);
}

Setp_PedalSW::~Setp_PedalSW() = default;
