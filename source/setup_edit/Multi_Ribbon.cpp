/*
 * Turns a table with one line for each box into the addresses of one ribbon section and hands them
 * to the frame. The lines follow the Box enumeration, and each has its own read command, base and
 * step because the row draws on two different lists.
 */
#include "setup_edit/Multi_Ribbon.h"

namespace
{
struct RibbonBox
{
    const char* label;
    int readCommand, readBase, readStep;            // read index = base + step x section
    int address1, address3, address4Base, address5; // CC 113 = base + section
    int minimum, maximum, textId, x, y, width;
};

// clang-format off
const RibbonBox ribbonBoxes[] = {
    { "Configuration",  3,  26,  4, 4, 1,  0, 0,    0,   1, 339,  95, 32, 130 },
    { "Spring",         3,  27,  4, 4, 1,  0, 1,    0,   1, 379, 240, 32,  60 },
    { "Center",         3,  28,  4, 4, 1,  0, 2,    0, 127, 783, 315, 32,  60 },
    { "Destination",   37, 110, 10, 5, 2, 11, 0,    0, 181, 337,  95, 92, 130 },
    { "Scale",         37, 112, 10, 5, 2, 11, 1, -300, 300, 782, 250, 92,  50 },
    { "Add",           37, 113, 10, 5, 2, 11, 2,   -1, 127, 783, 325, 92,  50 },
    { "Curve",         37, 116, 10, 5, 2, 11, 7,    1,   9, 377, 400, 92,  80 },
    { "Entry",         37, 114, 10, 5, 2, 11, 5,   -1, 127, 783, 515, 92,  50 },
    { "Exit",          37, 115, 10, 5, 2, 11, 6,   -1, 127, 783, 600, 92,  50 },
};
// clang-format on
} // namespace

Multi_Ribbon::Multi_Ribbon (MidiCntrState& h, const juce::String& label, int section)
    : ControllerRowFrame (h, label, section, { false, 17, false })
{
    std::vector<ControllerRowFrame::Box> sectionBoxes;
    // For section 2, Spring reads index 27 + 4 x 2 = 35 and sends 2 in CC 113; Destination reads
    // 110 + 10 x 2 = 130 and sends 11 + 2 = 13.
    for (const auto& b : ribbonBoxes)
        sectionBoxes.push_back ({ b.label, b.readCommand, b.readBase + b.readStep * section, b.minimum,
                                  b.maximum, b.textId, b.address1, b.address3, b.address4Base + section,
                                  b.address5, b.x, b.y, b.width });
    buildBoxes (sectionBoxes);
    // No box here selects a mode, so there are no views and all nine labels are permanent.
    setViews ({}, boxes (configurationBox, exitBox));
}

Multi_Ribbon::~Multi_Ribbon() = default;

void Multi_Ribbon::refresh()
{
    readBoxes (0);
}
