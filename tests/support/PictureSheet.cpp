#include "support/PictureSheet.h"

#include "look/QJ7LookAndFeel.h"

namespace testutil
{
juce::Image drawWithProgramLook (const std::function<juce::Image()>& draw)
{
    QJ7LookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    juce::Typeface::clearTypefaceCache();
    auto image = draw();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
    return image;
}

juce::Image pictureWithProgramLook (juce::Component& component)
{
    return drawWithProgramLook ([&component]
                                { return component.createComponentSnapshot (component.getLocalBounds()); });
}

juce::File writePictureToBuildFolder (const juce::Image& image, const juce::String& fileName)
{
    const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                          .getParentDirectory()
                          .getChildFile (fileName);
    file.deleteFile();
    bool written = false;
    {
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        written = out.openedOk() && png.writeImageToStream (image, out);
    }
    if (!written)
        file.deleteFile();
    return file;
}
} // namespace testutil
