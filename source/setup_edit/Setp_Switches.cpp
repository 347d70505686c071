/*
 * Builds a scrolling page of switch rows by walking a table of labels and controller numbers, then
 * adds the scroll bar; the behaviour after that comes from ControllerPage.
 */
#include "setup_edit/Setp_Switches.h"

namespace
{
ControllerPage::Layout switchesLayout()
{
    ControllerPage::Layout l;
    l.rowX = 2;
    l.rowY = 2;
    l.pitch = Multi_Switch::rowHeight;
    l.widthInset = 60;
    l.fill = ControllerPage::Fill::header;
    l.edges = true;
    l.scrollBar = { 793, 10, 44, 458 };
    l.scrollMaximum = 1800;
    l.wheelStep = 40;
    l.velocityRequests = true;
    return l;
}

struct SwitchRow
{
    const char* label;
    int controller;
};

// Rows are added in this order. A number cannot be worked out from its label, because the
// controllers jump: Switch 4 is 34, Switch 5 is 36 and Switch 6 is 8. A new row needs its own
// entry with both values.
const SwitchRow switchRows[] = {
    { "CC Sequencer", 1 }, { "Variation Sw.", 4 }, { "Arp Sw.", 3 },    { "Arp Latch", 2 },
    { "Switch 1", 31 },    { "Switch 2", 32 },     { "Switch 3", 33 },  { "Switch 4", 34 },
    { "Switch 5", 36 },    { "Switch 6", 8 },      { "Switch 7", 9 },   { "Switch 8", 10 },
    { "Switch 9", 11 },    { "Switch 10", 12 },    { "Switch 11", 13 }, { "Switch 12", 14 },
    { "Switch 13", 15 },   { "Switch 14", 16 },    { "Switch 15", 37 },
};
} // namespace

Setp_Switches::Setp_Switches (MidiCntrState& h)
    : ControllerPage (h, switchesLayout())
{
    for (const auto& row : switchRows)
        addRow (std::make_unique<Multi_Switch> (h, row.label, row.controller));
    addScrollBar();
}

Setp_Switches::~Setp_Switches() = default;
