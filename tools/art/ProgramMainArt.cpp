// Art of the program-mode main page: the picture of the ZEFT overview (a dark panel with a bevelled
// groove, of which the page stretches one strip under its top row), the picture of the organ view
// (a dark panel with a groove along its bottom edge) and the three drawbar handles (brown, white,
// black) with their shafts marked 8 to 1.

#include "ArtKit.h"

namespace art
{
namespace
{
juce::ColourGradient downwards (juce::Colour top, juce::Colour bottom, float y0, float y1)
{
    return juce::ColourGradient (top, 0.0f, y0, bottom, 0.0f, y1, false);
}

// A groove across the image from y to y + h: a dark shadowed floor between a dark upper lip and a
// light lower lip. It varies only downwards, so any part of it can be stretched sideways.
void paintGroove (juce::Image& image, int y, int h)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth();
    g.setGradientFill (
        downwards (juce::Colour (0xff07080a), juce::Colour (0xff16181c), (float) y, (float) (y + h)));
    g.fillRect (0.0f, (float) y, w, (float) h);
    g.setColour (juce::Colour (0xff000000));
    g.fillRect (0.0f, (float) y, w, 2.0f);
    g.setColour (juce::Colour (0xff3c424c));
    g.fillRect (0.0f, (float) (y + h - 2), w, 1.0f);
    g.setColour (juce::Colour (0xff5a626e));
    g.fillRect (0.0f, (float) (y + h - 1), w, 1.0f);
}

// 1006 x 604: dark grained panel with a light rim at its top and left, a dark one at its bottom and
// right, and the groove from y 142 to 166.
void paintZeftPicture (juce::Image& image)
{
    fillGrain (image, image.getBounds(), juce::Colour (0xff1f2227), 0.035f, 61);
    {
        juce::Graphics g (image);
        const float w = (float) image.getWidth(), h = (float) image.getHeight();
        g.setColour (juce::Colour (0xff3a3f48));
        g.fillRect (0.0f, 0.0f, w, 1.0f);
        g.fillRect (0.0f, 0.0f, 1.0f, h);
        g.setColour (juce::Colour (0xff0a0b0d));
        g.fillRect (0.0f, h - 1.0f, w, 1.0f);
        g.fillRect (w - 1.0f, 0.0f, 1.0f, h);
    }
    paintGroove (image, 142, 24);
}

// 976 x 221: a black lacquered panel, lighter towards its top edge, with the groove in its bottom
// 20 pixels. It varies only downwards (but for its grain), so its column at x 956 repeats sideways.
void paintOrganPicture (juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    {
        juce::Graphics g (image);
        g.setGradientFill (downwards (juce::Colour (0xff2a2c30), juce::Colour (0xff151618), 0.0f, (float) h));
        g.fillAll();
        g.setColour (juce::Colour (0xff4a4e56));
        g.fillRect (0, 0, w, 1);
    }
    {
        juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < h - 20; ++y)
            for (int x = 0; x < w; ++x)
                blendPixel (data, x, y, juce::Colours::white, 0.02f * hashNoise (x % 10, y, 17));
    }
    paintGroove (image, h - 20, 20);
}

// 32 x 151: the shaft (x 10 to 22) from the top down to y 100, marked 8 at the top to 1 above the
// handle, and the handle from y 101 to the bottom.
void paintDrawbarHandle (juce::Image& image, juce::Colour handle)
{
    image.clear (image.getBounds());
    juce::Graphics g (image);
    const juce::Rectangle<float> shaft (10.0f, 0.0f, 12.0f, 101.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd8d4c8), shaft.getX(), 0.0f,
                                             juce::Colour (0xff8c887e), shaft.getRight(), 0.0f, false));
    g.fillRect (shaft);
    g.setFont (juce::Font (9.0f, juce::Font::bold));
    for (int mark = 8; mark >= 1; --mark)
    {
        const float y = 4.0f + 12.0f * (float) (8 - mark);
        g.setColour (juce::Colour (0xff2a2622));
        g.fillRect (shaft.getX(), y - 1.0f, shaft.getWidth(), 1.0f);
        g.drawText (juce::String (mark), juce::Rectangle<float> (shaft.getX(), y, shaft.getWidth(), 11.0f),
                    juce::Justification::centred, false);
    }

    const juce::Rectangle<float> body (1.0f, 101.0f, 30.0f, 49.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (body.translated (0.0f, 1.0f), 6.0f);
    g.setGradientFill (juce::ColourGradient (shade (handle, 1.35f), body.getX(), body.getY(),
                                             shade (handle, 0.6f), body.getRight(), body.getBottom(), false));
    g.fillRoundedRectangle (body, 6.0f);
    // The rounded front face of the handle.
    g.setGradientFill (downwards (juce::Colours::white.withAlpha (0.35f),
                                  juce::Colours::white.withAlpha (0.0f), body.getY(), body.getY() + 18.0f));
    g.fillRoundedRectangle (body.reduced (3.0f, 2.0f).withHeight (18.0f), 5.0f);
    g.setColour (shade (handle, 0.45f));
    g.drawRoundedRectangle (body, 6.0f, 1.0f);
}
} // namespace

void addProgramMainArt (Registry& r)
{
    r.add ("prgsel_zeft.png", paintZeftPicture);
    r.add ("prgsel_organ.png", paintOrganPicture);
    r.add ("prgsel_drawbar_brown.png",
           [] (juce::Image& i) { paintDrawbarHandle (i, juce::Colour (0xff6b3a1e)); });
    r.add ("prgsel_drawbar_white.png",
           [] (juce::Image& i) { paintDrawbarHandle (i, juce::Colour (0xffc8c4ba)); });
    r.add ("prgsel_drawbar_black.png",
           [] (juce::Image& i) { paintDrawbarHandle (i, juce::Colour (0xff2a2a2c)); });
}
} // namespace art
