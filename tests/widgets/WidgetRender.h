#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace widgettest
{
// Paints the component (with its children) on a software image with the program's look and feel.
juce::Image render (juce::Component& c, juce::Colour background = juce::Colours::transparentBlack);

// Writes the image as "<name>.png" into the build folder, so a person can look at it.
juce::File saveRender (const juce::Image& image, const juce::String& name);
} // namespace widgettest
