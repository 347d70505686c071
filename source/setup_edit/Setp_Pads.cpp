/*
 * Fills a scrolling controller page with sixteen switch rows, made by one loop from a shared
 * layout; everything after construction is left to ControllerPage.
 */
#include "setup_edit/Setp_Pads.h"

namespace
{
ControllerPage::Layout padsLayout()
{
    ControllerPage::Layout l;
    l.pitch = Multi_Switch::rowHeight;
    l.widthInset = 60;
    l.fill = ControllerPage::Fill::dark;
    l.scrollBar = { 795, 10, 44, 460 };
    l.scrollMaximum = 1400;
    l.wheelStep = 60;
    l.velocityRequests = true;
    return l;
}

constexpr int padCount = 16;
constexpr int controllerBeforePad1 = 29; // pad n is controller 29 + n
} // namespace

Setp_Pads::Setp_Pads (MidiCntrState& h)
    : ControllerPage (h, padsLayout())
{
    // Counts from 1 so that label and controller come from the same number: n = 16 gives "Pad 16".
    for (int n = 1; n <= padCount; ++n)
        addRow (std::make_unique<Multi_Switch> (h, "Pad " + juce::String (n), controllerBeforePad1 + n));
    addScrollBar();
}

Setp_Pads::~Setp_Pads() = default;
