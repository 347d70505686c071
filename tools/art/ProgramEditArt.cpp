// Art of the program editor's layer list (the keyboard strip on which a layer's key zone is shown
// and the dark frame behind a layer's name) and the drum-pad set's rubber pad.

#include "ArtKit.h"

namespace art
{
namespace
{
// 301 x 17: the 128 keys at the places the layer row uses (28 pixels an octave; white keys from
// the octave's offsets 0, 4, 8, 12, 16, 20 and 24, black keys one pixel wide at 3, 7, 15, 19, 23).
void paintLayerKeyStrip (juce::Image& image)
{
    juce::Graphics g (image);
    const int h = image.getHeight();
    g.fillAll (juce::Colour (0xff1c1c20));
    const int whiteOffsets[] = { 0, 4, 8, 12, 16, 20, 24, 28 };
    const int blackOffsets[] = { 3, 7, 15, 19, 23 };
    for (int octave = 0; octave * 28 < image.getWidth(); ++octave)
    {
        const int base = octave * 28;
        for (int k = 0; k < 7; ++k)
        {
            const int x = base + whiteOffsets[k];
            const int w = whiteOffsets[k + 1] - whiteOffsets[k] - 1;
            g.setColour (k == 0 ? juce::Colour (0xfffafaf6) : juce::Colour (0xffe6e3da));
            g.fillRect (x, 1, w, h - 2);
            g.setColour (juce::Colours::black.withAlpha (0.25f));
            g.fillRect (x, h - 4, w, 3);
        }
        g.setColour (juce::Colour (0xff101014));
        for (auto offset : blackOffsets)
            g.fillRect (base + offset - 1, 1, 2, (h * 3) / 5);
    }
}

// 216 x 48: a recessed dark box with a soft light lower rim; the row draws its top-left 160 x 38.
void paintLayerNameBox (juce::Image& image)
{
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    g.fillAll (juce::Colours::transparentBlack);
    drawWell (g, area.reduced (1.0f), 5.0f, juce::Colour (0xff0c0e12));
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 4; y < image.getHeight() - 4; ++y)
        for (int x = 4; x < image.getWidth() - 4; ++x)
            blendPixel (data, x, y, juce::Colours::white, 0.02f * hashNoise (x, y, 57));
}

// 100 x 100: a soft rubber pad in a recess of the dark set view: a rounded square lit from above,
// with a fine grain, a light upper rim and a shadowed lower one.
void paintDrumPad (juce::Image& image)
{
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff17191c));
    const auto area = image.getBounds().toFloat();
    drawWell (g, area.reduced (1.0f), 9.0f, juce::Colour (0xff0b0c0e));
    const auto pad = area.reduced (6.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4f56), pad.getX(), pad.getY(),
                                             juce::Colour (0xff2a2d32), pad.getX(), pad.getBottom(), false));
    g.fillRoundedRectangle (pad, 7.0f);
    // The rim: light along the top, fading into a shadow along the bottom.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.2f), pad.getX(), pad.getY(),
                                             juce::Colours::black.withAlpha (0.45f), pad.getX(),
                                             pad.getBottom(), false));
    g.drawRoundedRectangle (pad.reduced (0.5f), 7.0f, 1.0f);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 8; y < 92; ++y)
        for (int x = 8; x < 92; ++x)
            blendPixel (data, x, y, juce::Colours::black, 0.12f * hashNoise (x, y, 83));
}
} // namespace

void addProgramEditArt (Registry& registry)
{
    registry.add ("layer_key_strip.png", paintLayerKeyStrip);
    registry.add ("layer_name_box.png", paintLayerNameBox);
    registry.add ("drumpad_pad.png", paintDrumPad);
}
} // namespace art
