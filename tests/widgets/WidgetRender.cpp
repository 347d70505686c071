#include "WidgetRender.h"

#include "look/QJ7LookAndFeel.h"

namespace widgettest
{
juce::Image render (juce::Component& c, juce::Colour background)
{
    QJ7LookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    c.sendLookAndFeelChange();

    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true,
                       juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (background);
        c.paintEntireComponent (g, true);
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    c.sendLookAndFeelChange();
    return image;
}

juce::File saveRender (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("renders");
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
    {
        juce::PNGImageFormat png;
        png.writeImageToStream (image, out);
    }
    return file;
}
} // namespace widgettest
