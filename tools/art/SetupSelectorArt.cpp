// Art of the setup selector: the two keyboard strips of the key-range strip (the full 505 x 34 one
// and the small 341 x 14 one of the zone overview) and the setup picture of the setup name grid.

#include "ArtKit.h"

namespace art
{
namespace
{
// The key-range strip's key places, C to B, and its octave width: the same tables the strip uses
// to light a range, so the lit stretch meets the keys.
struct KeyTable
{
    int octave;
    int starts[12];
};
constexpr KeyTable wideKeys{ 49, { 0, 5, 8, 12, 15, 19, 22, 29, 33, 36, 41, 43 } };
constexpr KeyTable smallKeys{ 35, { 0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30 } };
constexpr int whiteNotes[] = { 0, 2, 4, 5, 7, 9, 11 };
constexpr int blackNotes[] = { 1, 3, 6, 8, 10 };

// Ivory keys from the left edge, one octave after the other, with dark gaps between them and the
// black keys over their upper part.
void paintKeyStrip (juce::Image& image, const KeyTable& keys, float blackWidth)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    g.fillAll (juce::Colour (0xff15171a));
    for (int octave = 0; octave * keys.octave < image.getWidth(); ++octave)
    {
        const float base = (float) (octave * keys.octave);
        for (int i = 0; i < 7; ++i)
        {
            const float x0 = base + (float) keys.starts[whiteNotes[i]];
            const float x1 =
                i < 6 ? base + (float) keys.starts[whiteNotes[i + 1]] : base + (float) keys.octave;
            juce::ColourGradient ivory (juce::Colour (0xfff3f0e8), 0.0f, 0.0f, juce::Colour (0xffcfcac0),
                                        0.0f, h, false);
            g.setGradientFill (ivory);
            g.fillRect (juce::Rectangle<float> (x0 + 0.5f, 1.0f, x1 - x0 - 1.0f, h - 2.0f));
        }
        for (auto note : blackNotes)
        {
            const float x = base + (float) keys.starts[note];
            if (x >= w)
                break;
            juce::ColourGradient ebony (juce::Colour (0xff3a3c42), 0.0f, 0.0f, juce::Colour (0xff08080a),
                                        0.0f, h * 0.62f, false);
            g.setGradientFill (ebony);
            g.fillRect (juce::Rectangle<float> (x, 1.0f, blackWidth, h * 0.62f));
        }
    }
    g.setColour (juce::Colour (0xff0a0a0c));
    g.drawRect (image.getBounds(), 1);
}

// The setup picture of each row of the setup list, 49 x 24: a small dark blue-grey panel with a
// row of key-zone bars, as a split keyboard seen from above.
void paintSetupPicture (juce::Image& image)
{
    juce::Graphics g (image);
    g.fillAll (juce::Colours::transparentBlack);
    const auto body = image.getBounds().toFloat().reduced (0.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a5868), 0.0f, 0.0f, juce::Colour (0xff1e2630),
                                             0.0f, body.getBottom(), false));
    g.fillRoundedRectangle (body, 3.0f);
    g.setColour (juce::Colour (0xff7c8c9e));
    g.drawRoundedRectangle (body, 3.0f, 1.0f);
    // Three zones, each a coloured bar over its stretch of a tiny keyboard.
    const juce::Colour zoneColours[] = { juce::Colour (0xff3fa9f5), juce::Colour (0xfff5a623),
                                         juce::Colour (0xff7ed321) };
    const float zoneX[] = { 5.0f, 18.0f, 29.0f }, zoneW[] = { 15.0f, 13.0f, 15.0f };
    for (int i = 0; i < 3; ++i)
    {
        g.setColour (zoneColours[i]);
        g.fillRect (juce::Rectangle<float> (zoneX[i], 5.0f + 2.0f * (float) i, zoneW[i], 2.0f));
    }
    g.setColour (juce::Colour (0xffe8e6e0));
    g.fillRect (juce::Rectangle<float> (4.0f, 13.0f, 41.0f, 7.0f));
    g.setColour (juce::Colour (0xff1a1a1c));
    for (int k = 1; k < 10; ++k)
        g.fillRect (juce::Rectangle<float> (4.0f + 4.1f * (float) k, 13.0f, 0.6f, 7.0f));
    for (int k = 0; k < 9; ++k)
        if (k % 7 != 2 && k % 7 != 6)
            g.fillRect (juce::Rectangle<float> (6.6f + 4.1f * (float) k, 13.0f, 2.2f, 4.0f));
}
} // namespace

void addSetupSelectorArt (Registry& r)
{
    r.add ("zone_keys_wide.png", [] (juce::Image& i) { paintKeyStrip (i, wideKeys, 4.0f); });
    r.add ("zone_keys_small.png", [] (juce::Image& i) { paintKeyStrip (i, smallKeys, 3.0f); });
    r.add ("grid_setup_picture.png", paintSetupPicture);
}
} // namespace art
