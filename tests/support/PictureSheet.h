#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class QJ7LookAndFeel;

namespace testutil
{
// The program's look and feel as the default for as long as it lives, as the application sets it
// before anything draws (so "Arial" is the embedded face). The framework keeps the layouts of fitted
// texts between paints, keyed by the font's name and not its face: a window that once drew without
// the program's look would go on drawing those layouts, so a window test of how text is laid out makes
// this before its window, and keeps it until the window has gone.
class ProgramLookAsDefault
{
public:
    ProgramLookAsDefault();
    ~ProgramLookAsDefault();

    QJ7LookAndFeel& getLook() const noexcept { return *look; }

private:
    std::unique_ptr<QJ7LookAndFeel> look;
    JUCE_DECLARE_NON_COPYABLE (ProgramLookAsDefault)
};

// Runs draw with the program's look and feel as the default (so "Arial" is the embedded face) and
// returns what it drew.
juce::Image drawWithProgramLook (const std::function<juce::Image()>& draw);

// The component and its children as drawn with the program's look.
juce::Image pictureWithProgramLook (juce::Component& component);

// How many pixels of the area of the image are not of the colour (0xAARRGGBB): what was painted over
// a background.
int pixelsUnlike (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 colour);

// How many pixels of the area of the image are bright (brightness above 0.6): text or a lit mark on
// a dark page.
int brightPixels (const juce::Image& image, juce::Rectangle<int> area);

// Writes image as a PNG beside the test programs (the build folder), so a person can look at it.
// Returns the file, or a non-existent file when writing failed.
juce::File writePictureToBuildFolder (const juce::Image& image, const juce::String& fileName);
} // namespace testutil
