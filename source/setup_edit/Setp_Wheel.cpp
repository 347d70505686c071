/*
 * Builds a bevelled page of three slider rows, added in the order in which they stand, and leaves
 * zone changes and edits to ControllerPage; no scroll bar is added.
 */
#include "setup_edit/Setp_Wheel.h"

namespace
{
ControllerPage::Layout wheelLayout()
{
    ControllerPage::Layout l;
    l.rowX = 2;
    l.rowY = 2;
    l.pitch = Multi_Slider::rowHeight;
    l.widthInset = 4;
    l.fill = ControllerPage::Fill::header;
    l.bevel = true;
    return l;
}
} // namespace

Setp_Wheel::Setp_Wheel (MidiCntrState& h)
    : ControllerPage (h, wheelLayout())
{
    addRow (std::make_unique<Multi_Slider> (h, "Pitch Up", 0));
    addRow (std::make_unique<Multi_Slider> (h, "Pitch Down", 1));
    addRow (std::make_unique<Multi_Slider> (h, "Mod Wheel", 2));
}

Setp_Wheel::~Setp_Wheel() = default;
