#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace testutil
{
// Runs draw with the program's look and feel as the default (so "Arial" is the embedded face) and
// returns what it drew.
juce::Image drawWithProgramLook (const std::function<juce::Image()>& draw);

// The component and its children as drawn with the program's look.
juce::Image pictureWithProgramLook (juce::Component& component);

// Writes image as a PNG beside the test programs (the build folder), so a person can look at it.
// Returns the file, or a non-existent file when writing failed.
juce::File writePictureToBuildFolder (const juce::Image& image, const juce::String& fileName);
} // namespace testutil
