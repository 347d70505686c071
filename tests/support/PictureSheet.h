#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace testutil
{
// Runs draw with the program's look and feel as the default (so "Arial" is the embedded face) and
// returns what it drew.
juce::Image drawWithProgramLook (const std::function<juce::Image()>& draw);

// Writes image as a PNG beside the test programs (the build folder), so a person can look at it.
// Returns the file, or a non-existent file when writing failed.
juce::File writePictureToBuildFolder (const juce::Image& image, const juce::String& fileName);
} // namespace testutil
