/*
 * Gives the page a layout whose pitch is one slider row and adds a single row, whose boxes read
 * from index 8 x 10 = 80 onward.
 */
#include "setup_edit/Setp_CCPedal.h"

namespace
{
ControllerPage::Layout pedalLayout()
{
    ControllerPage::Layout l;
    l.rowX = 2;
    l.rowY = 2;
    l.pitch = Multi_Slider::rowHeight;
    l.widthInset = 4;
    l.fill = ControllerPage::Fill::texture;
    l.bevel = true;
    return l;
}
} // namespace

Setp_CCPedal::Setp_CCPedal (MidiCntrState& h)
    : ControllerPage (h, pedalLayout())
{
    addRow (std::make_unique<Multi_Slider> (h, "CC Pedal", 8));
}

Setp_CCPedal::~Setp_CCPedal() = default;
