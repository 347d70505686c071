/*
 * Paints components into images that tests can read pixel by pixel, and saves such images as PNG
 * files.
 */
#include "WidgetRender.h"

#include "support/PictureSheet.h"

namespace widgettest
{
juce::Image render (juce::Component& c, juce::Colour background)
{
    return testutil::drawWithProgramLook (
        [&c, background]
        {
            // Lets the component pick up the look in force during this call before it is painted.
            c.sendLookAndFeelChange();
            // An unsized component still gets an image of 1 x 1.
            juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()),
                               true, juce::SoftwareImageType());
            juce::Graphics g (image);
            g.fillAll (background);
            c.paintEntireComponent (g, true);
            return image;
        });
}

juce::File saveRender (const juce::Image& image, const juce::String& name)
{
    return testutil::writePictureToBuildFolder (image, name + ".png");
}
} // namespace widgettest
