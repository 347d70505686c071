// Art of the main component: the product logo in the top band and the strip along the bottom edge.

#include "ArtKit.h"

namespace art
{
namespace
{
// The product name in light letters on a transparent ground, with a red bar underneath.
void paintMainLogo (juce::Image& image)
{
    juce::Graphics g (image);
    g.fillAll (juce::Colours::transparentBlack);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    g.setColour (juce::Colour (0xffe8e8ec));
    g.setFont (juce::Font ("Arial", h * 0.62f, juce::Font::bold));
    g.drawText ("QJ 7 CONTROLLER", juce::Rectangle<float> (0.0f, 0.0f, w, h * 0.78f),
                juce::Justification::centredRight, false);
    g.setColour (juce::Colour (0xffc8242a));
    g.fillRoundedRectangle (juce::Rectangle<float> (w * 0.3f, h * 0.82f, w * 0.7f, h * 0.1f), 3.0f);
}

// A dark brushed band; rows 48 to 67 are the part the main component draws along its bottom.
void paintMainBottomStrip (juce::Image& image)
{
    juce::Graphics g (image);
    const float h = (float) image.getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2e34), 0.0f, 0.0f, juce::Colour (0xff0c0e10),
                                             0.0f, h, false));
    g.fillAll();
    g.setColour (juce::Colour (0xff5a6068));
    g.fillRect (0.0f, 48.0f, (float) image.getWidth(), 1.0f);
}
} // namespace

void addMainArt (Registry& r)
{
    r.add ("main_logo.png", paintMainLogo);
    r.add ("main_bottom_strip.png", paintMainBottomStrip);
}
} // namespace art
