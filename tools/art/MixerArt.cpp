// Art of the mixer: the program name slot above each channel strip and the small category slot at the
// bottom of each strip (both opaque, since the slots paint over nothing), and the picture the strips
// stand on.

#include "ArtKit.h"

#include "look/FeelAndLook.h"
#include "look/QJ7LookAndFeel.h"
#include "panels/MixerStrips.h"

namespace art
{
namespace
{
// A dark glass panel with a thin light rim at the top and a darker rim at the bottom, and a fine
// grain, so that the white number and the pale name lines stand out.
void paintSlotGlass (juce::Image& image, juce::Colour top, juce::Colour bottom, int seed)
{
    const int w = image.getWidth(), h = image.getHeight();
    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, (float) h, false));
        g.fillAll();
    }
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            blendPixel (data, x, y, juce::Colours::white, 0.025f * hashNoise (x, y, seed));
    for (int x = 0; x < w; ++x)
    {
        blendPixel (data, x, 0, juce::Colour (0xff8a98a4), 0.55f);
        blendPixel (data, x, h - 1, juce::Colours::black, 0.7f);
    }
    for (int y = 0; y < h; ++y)
    {
        blendPixel (data, 0, y, juce::Colour (0xff5a6670), 0.5f);
        blendPixel (data, w - 1, y, juce::Colours::black, 0.5f);
    }
}

// 58 x 70: the header slot with a recessed well at the bottom for the category picture (drawn by
// the slot at (5, 42) in 50 x 25).
void paintNameSlot (juce::Image& image)
{
    paintSlotGlass (image, juce::Colour (0xff26323c), juce::Colour (0xff10161b), 31);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff3a4854));
    g.fillRect (6.0f, 15.0f, 46.0f, 1.0f);
    drawWell (g, juce::Rectangle<float> (4.0f, 41.0f, 52.0f, 27.0f), 3.0f, juce::Colour (0xff06090b));
}

// 58 x 18: the strip's category slot.
void paintCategorySlot (juce::Image& image)
{
    paintSlotGlass (image, juce::Colour (0xff1e2830), juce::Colour (0xff0b1014), 37);
}

// The strips' picture, painted by the program's own code from the panel images as the program decodes
// them, with the program's face for "Arial": the pixels the program would paint itself. A picture of
// another size than the list gives stops the generator.
void paintStripsPicture (juce::Image& image, const ProgramParts& program)
{
    FeelAndLook painter (program.drawnImage);
    QJ7LookAndFeel look (program.arialRegular, program.arialBold);
    // The framework keeps faces and glyphs by font name, not face: emptied, so that no text drawn
    // before in another face comes back, and none of these outlives the look.
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    juce::Typeface::clearTypefaceCache();
    const auto picture = mixerstrips::paintPicture (painter);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
    image = picture;
}
} // namespace

void addMixerArt (Registry& r, const ProgramParts& program)
{
    r.add ("mixer_name_slot.png", paintNameSlot);
    r.add ("mixer_category_slot.png", paintCategorySlot);
    r.add (mixerstrips::fileName, [program] (juce::Image& i) { paintStripsPicture (i, program); });
}
} // namespace art
