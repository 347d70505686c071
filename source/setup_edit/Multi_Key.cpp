/*
 * Builds a key trigger's row from a table of boxes, gives the frame one view for each mode and
 * relays requests from the row's own boxes. When a box reports a change, the first request among
 * its queued words goes into events and the row sends its own change message. The table must keep
 * the order of the Box enumeration, because the view masks and entryControl go by box index.
 */
#include "setup_edit/Multi_Key.h"

#include "setup_edit/PageWords.h"

namespace
{
// clang-format off
std::vector<ControllerRowFrame::FieldBox> keyBoxes()
{
    std::vector<ControllerRowFrame::FieldBox> boxes = {
        // label           read code  min  max  text    x   y  width
        { "Mode",          7, 17,  -1,   1, 382,  76, 26,  80 },
        { "Type",          6,  6,   0,   1, 378,  76, 74,  80 },
        { "Do",            9, 18,   0,   1, 383, 166, 26,  70 },
        { "Key",           8, 19,  -1, 127, 363, 166, 74,  70 },
        { "Destination",   0,  0,  -1, 181, 337, 266, 26, 180 },
        { "ON Value",      2,  2,  -1, 127, 783, 491, 26,  50 },
        { "OFF Value",     3,  3,  -1, 127, 783, 491, 74,  50 },
        { "Entry State",   4,  4,  -1,   1, 379, 591, 26,  50 },
        { "Exit State",    5,  5,  -1,   1, 379, 591, 74,  50 },
        { "Velocity",     18, 20,  -1, 127, 384, 251, 26,  70 },
    };
    // Adds boxes 10 to 25, so firstKeyBox and firstVelBox match only while ten entries stand
    // above.
    ControllerRowFrame::addNoteBoxes (boxes, 338, 50, 40);
    return boxes;
}
// clang-format on

constexpr int entryStep = 100; // read index = controller x 100 + field
constexpr int switchList = 3;  // CC 112: the zone's switch-type controllers
} // namespace

Multi_Key::Multi_Key (MidiCntrState& h, const juce::String& label, int keyTrigger)
    : ControllerRowFrame (h, label, keyTrigger, { false, 16, true })
{
    // For key trigger 18 the Type box reads index 18 x 100 + 6 = 1806.
    buildBoxes (zoneEntryBoxes (keyBoxes(), readCommand, entryStep, switchList, keyTrigger));
    for (auto* control : controls)
        control->addChangeListener (this);

    const auto doAndKey = boxes (doBox, keyBox);
    const auto midiCcOnly = boxes (destinationBox, exitStateBox);
    const auto notes = boxes (velocityBox, firstVelBox - 1);
    // Mode 1 names Vel 1-8 in neither mask, so they keep their visibility and setVelocityMode
    // decides it.
    setViews (
        { { -1, 0, boxes (doBox, numBoxes - 1), boxes (modeBox, typeBox) },
          { 0, doAndKey | midiCcOnly, boxes (velocityBox, numBoxes - 1), boxes (modeBox, exitStateBox) },
          { 1, doAndKey | notes, midiCcOnly, boxes (modeBox, keyBox) | notes } },
        0);
    setVelocityBoxes (boxes (firstVelBox, numBoxes - 1));
    setMode (-1, false);
}

Multi_Key::~Multi_Key()
{
    // The boxes belong to the frame and are still alive here, so the row must leave their listener
    // lists now.
    for (auto* control : controls)
        control->removeChangeListener (this);
}

void Multi_Key::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A source that is not a box casts to null, is not found and is ignored.
    const int index = controls.indexOf (dynamic_cast<QorCont*> (source));
    if (index < 0)
        return;
    const auto request = pagewords::firstRequest (controls[index]->takeWords());
    if (!request.found)
        return;
    events.add (request.word);
    if (request.isDataEntry)
        entryControl = index;
    sendChangeMessage();
}
