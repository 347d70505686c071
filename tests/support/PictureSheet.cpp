/*
 * Draws components under the program's look, counts pixels in images and saves images as PNG
 * files. pictureWithProgramLook goes through drawWithProgramLook, which holds a
 * ProgramLookAsDefault while the drawing runs. The default look and the typeface cache belong to
 * the whole process, so both are changed on the way in and again on the way out.
 */
#include "support/PictureSheet.h"

#include "look/QJ7LookAndFeel.h"

namespace testutil
{
ProgramLookAsDefault::ProgramLookAsDefault()
    : look (std::make_unique<QJ7LookAndFeel>())
{
    juce::LookAndFeel::setDefaultLookAndFeel (look.get());
    juce::Typeface::clearTypefaceCache();
}

ProgramLookAsDefault::~ProgramLookAsDefault()
{
    // Done before the member look is destroyed, which follows this body, so the default never
    // points at a dead object; null brings back JUCE's own look.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

juce::Image drawWithProgramLook (const std::function<juce::Image()>& draw)
{
    const ProgramLookAsDefault programLook;
    return draw();
}

juce::Image pictureWithProgramLook (juce::Component& component)
{
    return drawWithProgramLook ([&component]
                                { return component.createComponentSnapshot (component.getLocalBounds()); });
}

int pixelsUnlike (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 colour)
{
    int unlike = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            unlike += image.getPixelAt (x, y).getARGB() != colour ? 1 : 0;
    return unlike;
}

int brightPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int bright = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            bright += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    return bright;
}

juce::File writePictureToBuildFolder (const juce::Image& image, const juce::String& fileName)
{
    const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                          .getParentDirectory()
                          .getChildFile (fileName);
    // FileOutputStream appends to a file that exists, so an old picture has to go first.
    file.deleteFile();
    bool written = false;
    {
        // The inner block closes the stream before a failed file is deleted.
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        written = out.openedOk() && png.writeImageToStream (image, out);
    }
    if (!written)
        file.deleteFile();
    return file;
}
} // namespace testutil
