// Art of the wheel filmstrip, the level meter's bar, the window caption strip and the product
// picture of the about box.

#include "ArtKit.h"

namespace art
{
namespace
{
// 35 frames of 65 x 260 at x = n * 68 + 1: a ribbed dark wheel whose bright band climbs from the
// bottom (frame 0) to the top (frame 34).
void paintWheelStrip (juce::Image& image)
{
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff0e0d0d));
    for (int n = 0; n < 35; ++n)
    {
        const float x = (float) (n * 68 + 1);
        const juce::Rectangle<float> frame (x, 0.0f, 65.0f, 260.0f);
        juce::ColourGradient body (juce::Colour (0xff1c1c1f), x, 0.0f, juce::Colour (0xff1c1c1f), x + 65.0f,
                                   0.0f, false);
        body.addColour (0.5, juce::Colour (0xff4a4a50));
        g.setGradientFill (body);
        g.fillRoundedRectangle (frame.reduced (3.0f, 2.0f), 6.0f);

        // Ribs: their spacing shrinks towards the ends, as on a turning cylinder.
        const float turn = (float) n * 3.0f;
        for (int r = 0; r < 40; ++r)
        {
            const float a = juce::MathConstants<float>::pi * ((float) r + turn / 6.0f) / 40.0f;
            const float y = 130.0f - std::cos (a) * 124.0f;
            if (y < 6.0f || y > 254.0f)
                continue;
            g.setColour (juce::Colour (0xff0a0a0c).withAlpha (0.8f));
            g.fillRect (x + 6.0f, y, 53.0f, 1.0f);
            g.setColour (juce::Colour (0xff6a6a72).withAlpha (0.5f * std::abs (std::sin (a))));
            g.fillRect (x + 6.0f, y + 1.0f, 53.0f, 1.0f);
        }

        const float bandY = 240.0f - (float) n * (220.0f / 34.0f);
        juce::ColourGradient band (juce::Colour (0x00e6c86c), x, bandY - 10.0f, juce::Colour (0x00e6c86c), x,
                                   bandY + 10.0f, false);
        band.addColour (0.5, juce::Colour (0xffe6c86c));
        g.setGradientFill (band);
        g.fillRect (x + 6.0f, bandY - 10.0f, 53.0f, 20.0f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (frame.reduced (3.0f, 2.0f), 6.0f, 1.5f);
    }
}

// Green at the bottom through yellow to red at the top.
void paintMeterBar (juce::Image& image)
{
    juce::Graphics g (image);
    juce::ColourGradient gradient (juce::Colour (0xffe02020), 0.0f, 0.0f, juce::Colour (0xff20c040), 0.0f,
                                   107.0f, false);
    gradient.addColour (0.3, juce::Colour (0xffe8d020));
    g.setGradientFill (gradient);
    g.fillAll();
}

// Minimise (0-19), maximise (20-36) and close (37-53) faces in rows 0-14, lit faces from row 16.
void paintCaptionStrip (juce::Image& image)
{
    image.clear (image.getBounds());
    juce::Graphics g (image);
    for (int lit = 0; lit < 2; ++lit)
    {
        const float top = lit == 0 ? 0.0f : 16.0f;
        const float h = lit == 0 ? 15.0f : 14.0f;
        const auto face = lit == 0 ? juce::Colour (0xff2c2d33) : juce::Colour (0xff45474f);
        const auto mark = lit == 0 ? juce::Colour (0xffa0a2aa) : juce::Colours::white;
        const juce::Rectangle<float> zones[] = { { 1.0f, top, 18.0f, h },
                                                 { 21.0f, top, 14.0f, h },
                                                 { 38.0f, top, 15.0f, h } };
        for (int z = 0; z < 3; ++z)
        {
            g.setColour (z == 2 && lit == 1 ? juce::Colour (0xffc0392b) : face);
            g.fillRoundedRectangle (zones[z], 2.0f);
            g.setColour (juce::Colour (0xff0c0c0e));
            g.drawRoundedRectangle (zones[z], 2.0f, 1.0f);
        }
        g.setColour (mark);
        const auto c0 = zones[0].getCentre(), c1 = zones[1].getCentre(), c2 = zones[2].getCentre();
        g.fillRect (juce::Rectangle<float> (8.0f, 2.0f).withCentre (c0.translated (0.0f, 3.0f)));
        g.drawRect (juce::Rectangle<float> (8.0f, 7.0f).withCentre (c1), 1.5f);
        g.drawLine (c2.x - 3.5f, c2.y - 3.5f, c2.x + 3.5f, c2.y + 3.5f, 1.6f);
        g.drawLine (c2.x - 3.5f, c2.y + 3.5f, c2.x + 3.5f, c2.y - 3.5f, 1.6f);
    }
}

// The product picture: a dark stage with the instrument's silhouette and its keyboard, drawn at
// 2048 x 1536.
void paintAboutPictureFull (juce::Image& image)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1a2230), w * 0.5f, h * 0.35f,
                                             juce::Colour (0xff050608), 0.0f, h, true));
    g.fillAll();

    // The piano body and keyboard.
    const juce::Rectangle<float> body (w * 0.12f, h * 0.52f, w * 0.76f, h * 0.16f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3d44), 0.0f, body.getY(),
                                             juce::Colour (0xff121316), 0.0f, body.getBottom(), false));
    g.fillRoundedRectangle (body, 24.0f);
    g.setColour (juce::Colour (0xffc8242a));
    g.fillRoundedRectangle (body.withHeight (18.0f).translated (0.0f, 30.0f).reduced (40.0f, 0.0f), 6.0f);
    const juce::Rectangle<float> keys (body.getX() + 60.0f, body.getY() + 90.0f, body.getWidth() - 120.0f,
                                       body.getHeight() - 110.0f);
    g.setColour (juce::Colour (0xfff2efe8));
    g.fillRect (keys);
    const int whites = 52;
    const float kw = keys.getWidth() / (float) whites;
    for (int k = 0; k <= whites; ++k)
    {
        g.setColour (juce::Colour (0xff808080));
        g.fillRect (keys.getX() + (float) k * kw, keys.getY(), 1.5f, keys.getHeight());
        const int inOctave = k % 7;
        if (k < whites && inOctave != 2 && inOctave != 6)
        {
            g.setColour (juce::Colour (0xff101010));
            g.fillRect (keys.getX() + ((float) k + 0.68f) * kw, keys.getY(), kw * 0.64f,
                        keys.getHeight() * 0.62f);
        }
    }
    // Stage light and floor reflection.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x30ffffff), w * 0.5f, 0.0f,
                                             juce::Colour (0x00ffffff), w * 0.5f, h * 0.55f, false));
    g.fillRect (juce::Rectangle<float> (w * 0.3f, 0.0f, w * 0.4f, h * 0.55f));
    // A gold arc over the stage.
    juce::Path arc;
    arc.addCentredArc (w * 0.5f, h * 0.5f, w * 0.36f, h * 0.3f, 0.0f, -1.1f, 1.1f, true);
    g.setColour (juce::Colour (0xffe6c86c));
    g.strokePath (arc, juce::PathStrokeType (10.0f));
}

// The product picture at the size the start-up box draws it: the full-size picture scaled into it
// as the box drew it, so the box draws it pixel for pixel alike, without decoding four times the
// pixels at every start. Stored as the renderer holds it, it needs no decoding at all.
void paintAboutPicture (juce::Image& image)
{
    juce::Image full (image.getFormat(), 2048, 1536, true);
    paintAboutPictureFull (full);
    juce::Graphics g (image);
    g.drawImage (full, 0, 0, image.getWidth(), image.getHeight(), 0, 0, full.getWidth(), full.getHeight());
}
} // namespace

void addShellArt (Registry& r)
{
    r.add ("wheel_strip.png", paintWheelStrip);
    r.add ("meter_bar.png", paintMeterBar);
    r.add ("caption_strip.png", paintCaptionStrip);
    r.add ("about_picture.pixels", paintAboutPicture);
}
} // namespace art
