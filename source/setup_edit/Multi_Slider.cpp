#include "setup_edit/Multi_Slider.h"

namespace
{
// clang-format off
const std::vector<ControllerRowFrame::FieldBox> sliderBoxes = {
    // label             read code   min  max  text    x   y  width
    { "Mode",            7, 14,   -1,   0, 382,  96, 32,  60 },
    { "Destination",     0,  0,   -1, 181, 337, 176, 32, 180 },
    { "Scale",           2,  1, -300, 300, 782, 376, 32,  50 },
    { "Add",             3,  2,   -1, 127, 783, 446, 32,  50 },
    { "Curve",           6,  7,    1,   9, 377, 516, 32,  80 },
    { "Entry Position",  4,  5,   -1, 127, 783, 626, 32,  50 },
    { "Exit Value",      5,  6,   -1, 127, 783, 706, 32,  50 },
};
// clang-format on

constexpr int entryStep = 10;     // read index = controller x 10 + field
constexpr int controllerList = 2; // CC 112: the zone's continuous controllers
} // namespace

Multi_Slider::Multi_Slider (MidiCntrState& h, const juce::String& label, int controllerIndex)
    : ControllerRowFrame (h, label, controllerIndex, { true, 17, true })
{
    buildBoxes (zoneEntryBoxes (sliderBoxes, readCommand, entryStep, controllerList, controllerIndex));
    // Entry and exit values are the same in every zone of the setup.
    controls[entryBox]->allParts = true;
    controls[exitBox]->allParts = true;

    setViews ({ { -1, 0, boxes (destinationBox, exitBox), 0 },
                { 0, boxes (destinationBox, exitBox), 0, boxes (destinationBox, exitBox) } },
              boxes (modeBox, modeBox));
    setMode (-1, false);
}

Multi_Slider::~Multi_Slider() = default;
