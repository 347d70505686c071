#pragma once

#include <juce_core/juce_core.h>

// The looks of the value controls, by the number their owners set them up with. GvtCont and QorCont
// share the numbers; each draws the styles it knows and leaves any other blank.
namespace controlstyle
{
enum Style : int
{
    valueBox = 0,        // a box showing the value; a click asks for the value menu or the data entry
    ledSwitch = 1,       // an LED with the label beside it; a click toggles
    knob = 3,            // dragged
    fader = 4,           // a vertical fader with the value below
    toggle = 5,          // toggles, draws nothing of its own
    stepBox = 8,         // a bar-shaped box; a click steps the value
    stillKnob = 9,       // a knob shown at a fixed picture
    handleFader = 10,    // a fader with a separate handle picture
    lampSwitch = 13,     // a lamp with a caption; toggles between minimum and maximum
    slider = 40,         // a horizontal slider
    dragBox = 50,        // a small box stepped by dragging (by a click with a short range)
    mainSecButton = 51,  // a small two-state button "SEC." / "MAIN"
    prePostButton = 52,  // a small two-state button "POST" / "PRE"
    textBox = 53,        // the value text alone
    wideBox = 54,        // a wide box with the highlighted picture look
    valueBoxFramed = 55, // drawn and pressed as valueBox
    drawbar = 77,
    ledUnderLabel = 101, // an LED below its label; a click toggles
    tinySwitch = 200,
    markSwitch = 201,
    chainBox = 202,   // label at the top, value at the bottom; reacts to the wheel only
    textSwitch = 203, // shows the caption of its list at its value; steps on release
};

enum class Widget
{
    gvt,
    qor,
};

// The images of a style as the widget draws it, in the order its paint uses them (none
// for a style that draws without pictures).
juce::StringArray imageNames (Widget widget, int style);
} // namespace controlstyle
