/*
 * Describes a switch row to the frame: its table of boxes, the views of modes -1, 0 and 1, and
 * which boxes hold per-key velocities. The table must keep the order of the Box enumeration, since
 * the view masks and the controls list are indexed by it.
 */
#include "setup_edit/Multi_Switch.h"

namespace
{
// clang-format off
std::vector<ControllerRowFrame::FieldBox> switchBoxes()
{
    std::vector<ControllerRowFrame::FieldBox> boxes = {
        // label           read code  min  max  text    x   y  width
        { "Mode",          7, 17,  -1,   0, 382, 126, 26,  80 },
        { "Type",          6,  6,   0,   1, 378, 126, 74,  80 },
        { "Destination",   0,  0,  -1, 181, 337, 246, 26, 180 },
        { "ON Value",      2,  2,  -1, 127, 783, 486, 26,  50 },
        { "OFF Value",     3,  3,  -1, 127, 783, 486, 74,  50 },
        { "Entry State",   4,  4,  -1,   1, 379, 606, 26,  50 },
        { "Exit State",    5,  5,  -1,   1, 379, 606, 74,  50 },
        { "Velocity",     18, 20,  -1, 127, 384, 226, 26,  64 },
    };
    // Key 1-8 become boxes 8-15 and Vel 1-8 boxes 16-23, behind the eight entries above.
    ControllerRowFrame::addNoteBoxes (boxes, 308, 52, 44);
    return boxes;
}
// clang-format on

constexpr int entryStep = 100; // read index = controller x 100 + field
constexpr int switchList = 3;  // CC 112: the zone's switch-type controllers
} // namespace

Multi_Switch::Multi_Switch (MidiCntrState& h, const juce::String& label, int controllerIndex)
    : ControllerRowFrame (h, label, controllerIndex, { true, 16, true })
{
    // For controller 12, ON Value reads index 12 x 100 + 2 = 1202.
    buildBoxes (zoneEntryBoxes (switchBoxes(), readCommand, entryStep, switchList, controllerIndex));
    controls[destinationBox]->secondSend = true;
    showBoxes (boxes (destinationBox, numBoxes - 1), false);

    const auto midiCc = boxes (destinationBox, exitStateBox);
    const auto notes = boxes (velocityBox, firstVelBox - 1);
    // Mode 0 hides Vel 1-8 with the other note boxes; mode 1 leaves them to setVelocityMode.
    setViews ({ { -1, 0, boxes (destinationBox, numBoxes - 1), 0 },
                { 0, midiCc, boxes (velocityBox, numBoxes - 1), midiCc },
                { 1, notes, midiCc, notes } },
              boxes (modeBox, typeBox));
    setVelocityBoxes (boxes (firstVelBox, numBoxes - 1));
    // Comes last because it applies the views set above; false keeps construction from requesting
    // data.
    setMode (-1, false);
}

Multi_Switch::~Multi_Switch() = default;
