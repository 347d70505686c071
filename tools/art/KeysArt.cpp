// Art of the on-screen keyboard (white and black keys, unlit and lit, the note-range miniature, the
// top-strip texture and the side plate), the LED switch and the wooden end cheek.

#include "ArtKit.h"

namespace art
{
namespace
{
juce::ColourGradient downwards (juce::Colour top, juce::Colour bottom, float y0, float y1)
{
    return juce::ColourGradient (top, 0.0f, y0, bottom, 0.0f, y1, false);
}

// A white key, 60 x 390: ivory with a soft shading at the sides, a rounded front edge and a dark
// gap along its left side. Lit, the face turns a warm amber.
void paintWhiteKey (juce::Image& image, bool lit)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    g.fillAll (juce::Colour (0xff101010));
    const juce::Rectangle<float> face (1.0f, 0.0f, w - 2.0f, h - 2.0f);
    const auto top = lit ? juce::Colour (0xffffd68a) : juce::Colour (0xfff4f1e8);
    const auto bottom = lit ? juce::Colour (0xffe8a040) : juce::Colour (0xffd9d4c8);
    g.setGradientFill (downwards (top, bottom, 0.0f, h));
    g.fillRoundedRectangle (face, 4.0f);
    // Side shading: a little darker towards both edges, as on a curved key top.
    juce::ColourGradient sides (juce::Colours::black.withAlpha (0.18f), face.getX(), 0.0f,
                                juce::Colours::black.withAlpha (0.18f), face.getRight(), 0.0f, false);
    sides.addColour (0.2, juce::Colours::transparentBlack);
    sides.addColour (0.8, juce::Colours::transparentBlack);
    g.setGradientFill (sides);
    g.fillRoundedRectangle (face, 4.0f);
    // The front lip of the key.
    g.setGradientFill (downwards (juce::Colours::white.withAlpha (0.0f),
                                  juce::Colours::black.withAlpha (0.3f), h - 26.0f, h - 2.0f));
    g.fillRoundedRectangle (juce::Rectangle<float> (1.0f, h - 26.0f, w - 2.0f, 24.0f), 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRoundedRectangle (face, 4.0f, 1.0f);
}

// A black key, 39 x 237: glossy ebony with a bevelled top face. Lit, the face glows amber.
void paintBlackKey (juce::Image& image, bool lit)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    g.fillAll (juce::Colour (0xff050505));
    const juce::Rectangle<float> body (1.0f, 0.0f, w - 2.0f, h - 1.0f);
    g.setGradientFill (downwards (juce::Colour (0xff2a2a2e), juce::Colour (0xff0c0c0e), 0.0f, h));
    g.fillRoundedRectangle (body, 3.0f);
    const juce::Rectangle<float> top (5.0f, 0.0f, w - 10.0f, h - 18.0f);
    const auto faceTop = lit ? juce::Colour (0xffb07020) : juce::Colour (0xff3a3a40);
    const auto faceBottom = lit ? juce::Colour (0xff6a3c08) : juce::Colour (0xff141416);
    g.setGradientFill (downwards (faceTop, faceBottom, 0.0f, top.getBottom()));
    g.fillRoundedRectangle (top, 2.0f);
    // A highlight down the middle of the top face.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.25f : 0.12f));
    g.fillRect (juce::Rectangle<float> (w * 0.5f - 3.0f, 6.0f, 6.0f, top.getBottom() - 20.0f));
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (body, 3.0f, 1.0f);
}

// The whole note range in miniature, 269 x 18: 25 pixels an octave, seven white keys of 25/7 pixels
// from note 0 at the left edge, the black keys in the upper two thirds.
void paintOctaveRange (juce::Image& image)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    g.fillAll (juce::Colour (0xff202226));
    const float whiteWidth = 25.0f / 7.0f;
    for (int k = 0; (float) k * whiteWidth < w; ++k)
    {
        const float x = (float) k * whiteWidth;
        g.setColour ((k % 7) == 0 ? juce::Colour (0xffffffff) : juce::Colour (0xffe4e2dc));
        g.fillRect (juce::Rectangle<float> (x + 0.5f, 1.0f, whiteWidth - 0.8f, h - 2.0f));
    }
    // Black keys: their left edge at the note's place in the octave (the same offsets the strip's
    // painter uses), 2 pixels wide.
    const float blackOffsets[] = { 4.0f, 9.0f, 14.0f, 20.0f, 23.0f };
    for (int octave = 0; octave < 11; ++octave)
        for (auto offset : blackOffsets)
        {
            const float x = 25.0f * (float) octave + offset - 0.5f;
            if (x + 2.0f > w)
                continue;
            g.setColour (juce::Colour (0xff101012));
            g.fillRect (juce::Rectangle<float> (x, 1.0f, 2.2f, h * 0.6f));
        }
    g.setColour (juce::Colour (0xff0a0a0c));
    g.drawRect (image.getBounds(), 1);
}

// The keyboard's top strip texture, 400 x 30: dark brushed metal that tiles side by side.
void paintTopTexture (juce::Image& image)
{
    BrushedMetal metal;
    metal.base = juce::Colour (0xff24272c);
    metal.streaks = 0.16f;
    metal.grain = 0.05f;
    metal.periodX = image.getWidth();
    metal.seed = 24;
    fillBrushedMetal (image, image.getBounds(), metal);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff3c4048));
    g.fillRect (0, 0, image.getWidth(), 1);
}

// The side plate behind the wheels, 1440 x 78: a dark anodised plate with a light upper edge.
void paintSidePlate (juce::Image& image)
{
    fillGrain (image, image.getBounds(), juce::Colour (0xff2a2e35), 0.04f, 7);
    juce::Graphics g (image);
    const float h = (float) image.getHeight();
    g.setGradientFill (downwards (juce::Colour (0x553a3f47), juce::Colour (0x66000000), 0.0f, h));
    g.fillAll();
    g.setColour (juce::Colour (0xff6a707a));
    g.fillRect (0.0f, 0.0f, (float) image.getWidth(), 1.0f);
}

// The LED switch's lamp, 14 x 9: a dark red lens when off, bright red with a glow when on.
void paintLed (juce::Image& image, bool on)
{
    juce::Graphics g (image);
    g.fillAll (juce::Colours::transparentBlack);
    const auto lens = image.getBounds().toFloat().reduced (1.0f);
    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRoundedRectangle (image.getBounds().toFloat(), 2.0f);
    juce::ColourGradient light (on ? juce::Colour (0xffffb0a0) : juce::Colour (0xff5a1a16), lens.getCentreX(),
                                lens.getY(), on ? juce::Colour (0xffe02010) : juce::Colour (0xff2a0806),
                                lens.getCentreX(), lens.getBottom(), false);
    g.setGradientFill (light);
    g.fillRoundedRectangle (lens, 1.5f);
}

// A wooden end cheek: warm brown grain running along its length, darker at both sides.
void paintWoodSide (juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    const juce::Colour wood (0xff7a4a26);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float grain =
                periodicNoise ((float) x + 3.0f * std::sin ((float) y / 37.0f), 8, (float) w, 5);
            const float fine = hashNoise (x, y / 3, 11);
            const float edge =
                1.0f - 0.45f * std::pow (std::abs ((float) x / (float) (w - 1) - 0.5f) * 2.0f, 3.0f);
            data.setPixelColour (x, y, shade (wood, (0.75f + 0.4f * grain + 0.08f * fine) * edge));
        }
}
} // namespace

void addKeysArt (Registry& r)
{
    r.add ("keys_white.png", [] (juce::Image& i) { paintWhiteKey (i, false); });
    r.add ("keys_white_lit.png", [] (juce::Image& i) { paintWhiteKey (i, true); });
    r.add ("keys_black.png", [] (juce::Image& i) { paintBlackKey (i, false); });
    r.add ("keys_black_lit.png", [] (juce::Image& i) { paintBlackKey (i, true); });
    r.add ("keys_octave_range.png", paintOctaveRange);
    r.add ("keys_top_texture.png", paintTopTexture);
    r.add ("keys_side_plate.png", paintSidePlate);
    r.add ("switchled_off.png", [] (juce::Image& i) { paintLed (i, false); });
    r.add ("switchled_on.png", [] (juce::Image& i) { paintLed (i, true); });
    r.add ("woodside.png", paintWoodSide);
}
} // namespace art
