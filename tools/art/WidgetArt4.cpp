// Art of the parameter control: the three pieces of its value box, the emphasised box bar, the
// small two-state button and the horizontal slider's thumb.

#include "ArtKit.h"

namespace art
{
namespace
{
const juce::Colour boxTop (0xff3a3d44);
const juce::Colour boxBottom (0xff15171b);
const juce::Colour boxEdge (0xff5e636d);

juce::ColourGradient topDown (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> r)
{
    return juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false);
}

// One piece of the 24-pixel value box: 0 left end, 1 middle, 2 right end. The pieces line up when
// the middle is stretched between the ends.
void paintBoxPiece (juce::Image& image, int piece)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth();
    const float h = (float) image.getHeight();
    // The ends draw a rounded box wider than themselves, so only their own side's corners show.
    const juce::Rectangle<float> box (piece == 0   ? 0.5f
                                      : piece == 2 ? -w
                                                   : -1.0f,
                                      0.5f, piece == 1 ? w + 2.0f : 2.0f * w - 0.5f, h - 1.0f);
    g.setGradientFill (topDown (boxTop, boxBottom, box));
    g.fillRoundedRectangle (box, 4.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path inside;
        inside.addRoundedRectangle (box.reduced (1.0f), 3.0f);
        g.reduceClipRegion (inside);
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.fillRect (juce::Rectangle<float> (0.0f, 2.0f, w, 8.0f));
    }
    g.setColour (boxEdge);
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
}

void paintEmphasisBar (juce::Image& image)
{
    juce::Graphics g (image);
    const auto r = image.getBounds().toFloat().reduced (0.5f);
    g.setGradientFill (topDown (juce::Colour (0xff24272d), juce::Colour (0xff08090b), r));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (juce::Colour (0xff2f8fd8));
    g.drawRoundedRectangle (r, 3.0f, 1.0f);
}

void paintSmallButton (juce::Image& image)
{
    juce::Graphics g (image);
    const auto r = image.getBounds().toFloat().reduced (0.5f);
    g.setGradientFill (topDown (juce::Colour (0xff4a4d55), juce::Colour (0xff1c1e22), r));
    g.fillRoundedRectangle (r, 2.0f);
    g.setColour (juce::Colour (0xff0b0c0e));
    g.drawRoundedRectangle (r, 2.0f, 1.0f);
}

void paintSliderThumb (juce::Image& image)
{
    juce::Graphics g (image);
    const auto r = image.getBounds().toFloat().reduced (1.0f);
    g.setGradientFill (topDown (juce::Colour (0xffe8eaee), juce::Colour (0xff8d929b), r));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (juce::Colour (0xff33363c));
    g.drawRoundedRectangle (r, 3.0f, 1.0f);
    g.fillRect (juce::Rectangle<float> (r.getCentreX() - 1.0f, r.getY() + 3.0f, 2.0f, r.getHeight() - 6.0f));
}
} // namespace

void addWidgetArt4 (Registry& r)
{
    r.add ("qor_box_left.png", [] (juce::Image& i) { paintBoxPiece (i, 0); });
    r.add ("qor_box_middle.png", [] (juce::Image& i) { paintBoxPiece (i, 1); });
    r.add ("qor_box_right.png", [] (juce::Image& i) { paintBoxPiece (i, 2); });
    r.add ("qor_box_emphasis.png", paintEmphasisBar);
    r.add ("qor_small_button.png", paintSmallButton);
    r.add ("qor_slider_thumb.png", paintSliderThumb);
}
} // namespace art
