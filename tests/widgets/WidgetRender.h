#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace widgettest
{
// Paints the component (with its children) on a software image, with the program's look and feel,
// so "Arial" texts use the embedded face.
juce::Image render (juce::Component& c, juce::Colour background = juce::Colours::transparentBlack);

// Writes the image as "<name>.png" into the "renders" folder beside the test program, so a person
// can look at it; returns the file.
juce::File saveRender (const juce::Image& image, const juce::String& name);
} // namespace widgettest
