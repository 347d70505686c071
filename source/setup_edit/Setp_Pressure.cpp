/*
 * Builds a page with a single slider row; the layout fields not set here keep the defaults of
 * ControllerPage::Layout.
 */
#include "setup_edit/Setp_Pressure.h"

namespace
{
ControllerPage::Layout pressureLayout()
{
    ControllerPage::Layout l;
    l.pitch = Multi_Slider::rowHeight;
    l.fill = ControllerPage::Fill::dark;
    return l;
}
} // namespace

Setp_Pressure::Setp_Pressure (MidiCntrState& h)
    : ControllerPage (h, pressureLayout())
{
    addRow (std::make_unique<Multi_Slider> (h, "Pressure", 3));
}

Setp_Pressure::~Setp_Pressure() = default;
