/*
 * Fills a ControllerPage with fifteen Multi_Slider rows, taking each row's controller from a table
 * because the numbers do not run in sequence.
 */
#include "setup_edit/Setp_Knobs.h"

namespace
{
ControllerPage::Layout knobsLayout()
{
    ControllerPage::Layout l;
    l.rowX = 2;
    l.rowY = 2;
    l.pitch = Multi_Slider::rowHeight;
    l.widthInset = 64;
    l.fill = ControllerPage::Fill::texture;
    l.edges = true;
    l.scrollBar = { 793, 10, 44, 458 };
    l.scrollMaximum = 700;
    l.wheelStep = 20;
    return l;
}

// Knob n's controller index, n = 1 to 15.
const int knobControllers[] = { 19, 20, 21, 22, 23, 4, 5, 6, 7, 14, 15, 16, 17, 18, 24 };
} // namespace

Setp_Knobs::Setp_Knobs (MidiCntrState& h)
    : ControllerPage (h, knobsLayout())
{
    int n = 0;
    // The table's order sets the knob number: the sixth entry makes Knob 6 on controller 4, the
    // last Knob 15 on controller 24.
    for (const int controller : knobControllers)
        addRow (std::make_unique<Multi_Slider> (h, "Knob " + juce::String (++n), controller));
    addScrollBar();
}

Setp_Knobs::~Setp_Knobs() = default;
