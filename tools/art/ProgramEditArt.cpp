// Art of the program editor's layer list: the keyboard strip on which a layer's key zone is shown
// and the dark frame behind a layer's name.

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
} // namespace

void addProgramEditArt (Registry& registry)
{
    registry.add ("layer_key_strip.png", paintLayerKeyStrip);
    registry.add ("layer_name_box.png", paintLayerNameBox);
}
} // namespace art
