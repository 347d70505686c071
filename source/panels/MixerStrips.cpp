#include "panels/MixerStrips.h"

#include "look/FeelAndLook.h"

namespace mixerstrips
{
namespace
{
// The row frames of a strip: Insert, AUX 1, AUX 2 and pan sections (y, height).
constexpr int sectionFrames[][2] = { { 0, 56 }, { 78, 108 }, { 185, 108 }, { 292, 83 } };
} // namespace

juce::Image paintStripFrames()
{
    juce::Image image (juce::Image::ARGB, stripWidth, stripHeight, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (frameColour));
    g.drawRoundedRectangle (
        juce::Rectangle<float> (0.0f, 0.0f, (float) stripWidth, (float) stripHeight).reduced (0.5f), 4.0f,
        1.0f);
    for (const auto& frame : sectionFrames)
        g.drawRect (0, frame[0], stripWidth, frame[1], 1);
    g.setColour (juce::Colour (rowCaptionColour));
    g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    // Three pixels above its place in the design: lower, the descender of its "p" runs under the switch.
    g.drawText ("Output", 12, 23, 34, 16, juce::Justification::centred, false);
    g.drawText ("Alloc.", 2, 61, 34, 16, juce::Justification::centred, false);
    return image;
}

juce::Image paintPicture (FeelAndLook& painter)
{
    juce::Image panel (juce::Image::ARGB, panelWidth, panelHeight, true);
    {
        juce::Graphics g (panel);
        painter.drawFramedTexturePanel (g, 0, 0, panelWidth, panelHeight, 0x44000000);
        const auto frames = paintStripFrames();
        for (int k = 0; k < count; ++k)
            g.drawImageAt (frames, k * stripPitch, panelTop);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x1ac3c3c3), 40.0f, 232.0f,
                                                 juce::Colour (0x68030403), 1168.0f, 616.0f, false));
        g.fillRect (0, 0, 976, 626);
    }
    return panel.getClippedImage ({ 0, panelTop, pictureWidth, pictureHeight }).createCopy();
}
} // namespace mixerstrips
