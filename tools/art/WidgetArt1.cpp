// Art of the buttons and the scroll bar: key bodies and ends, LEDs, the lamp button's bezel and
// its lamps, keypad faces, scroll-bar end caps and thumbs. The buttons draw these at half size.

#include "ArtKit.h"

#include <cmath>

namespace art
{
namespace
{
juce::ColourGradient vertical (juce::Colour top, juce::Colour bottom, float y0, float y1)
{
    return juce::ColourGradient (top, 0.0f, y0, bottom, 0.0f, y1, false);
}

// Fine horizontal brush lines that depend on the row only, so that any horizontal slice of an
// image joins any other without a seam.
void rowStreaks (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> area, int seed,
                 float strength)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (shape);
    for (int y = (int) area.getY(); y < (int) area.getBottom(); ++y)
    {
        const auto n = hashNoise (y, 3, seed) - 0.5f;
        g.setColour (n > 0.0f ? juce::Colours::white.withAlpha (n * strength)
                              : juce::Colours::black.withAlpha (-n * strength));
        g.fillRect (area.getX(), (float) y, area.getWidth(), 1.0f);
    }
}

// ----------------------------------------------------------------------------------------------
// Image button (style 6): a dark key whose body and right end are separate pictures. `shape` is
// the whole key in the coordinates of the picture being painted; only its part inside the
// picture shows.
void paintKey (juce::Image& image, juce::Rectangle<float> shapeArea, bool down)
{
    juce::Graphics g (image);
    const auto corner = 5.0f;
    juce::Path key;
    key.addRoundedRectangle (shapeArea.reduced (0.5f), corner);

    // Rim, then the face inside it.
    g.setColour (juce::Colour (0xff08090b));
    g.fillPath (key);
    auto faceArea = shapeArea.reduced (2.0f);
    juce::Path face;
    face.addRoundedRectangle (faceArea, corner - 1.5f);
    if (down)
        g.setGradientFill (vertical (juce::Colour (0xff17191c), juce::Colour (0xff2c3036), faceArea.getY(),
                                     faceArea.getBottom()));
    else
        g.setGradientFill (vertical (juce::Colour (0xff575c66), juce::Colour (0xff24272c), faceArea.getY(),
                                     faceArea.getBottom()));
    g.fillPath (face);
    rowStreaks (g, face, faceArea, down ? 91 : 90, 0.09f);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (face);
    if (down)
    {
        // Pressed in: an inner shadow along the top, a faint light line along the bottom.
        g.setGradientFill (vertical (juce::Colours::black.withAlpha (0.7f),
                                     juce::Colours::black.withAlpha (0.0f), faceArea.getY(),
                                     faceArea.getY() + 9.0f));
        g.fillRect (faceArea.withHeight (9.0f));
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.fillRect (faceArea.withTop (faceArea.getBottom() - 2.0f));
    }
    else
    {
        // Raised: a bright top edge, a soft sheen over the upper half, a dark lower lip.
        g.setColour (juce::Colours::white.withAlpha (0.42f));
        g.fillRect (faceArea.withHeight (2.0f));
        g.setGradientFill (vertical (juce::Colours::white.withAlpha (0.14f),
                                     juce::Colours::white.withAlpha (0.0f), faceArea.getY() + 2.0f,
                                     faceArea.getCentreY()));
        g.fillRect (faceArea.withHeight (faceArea.getHeight() * 0.5f));
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRect (faceArea.withTop (faceArea.getBottom() - 3.0f));
    }
}

void paintLed (juce::Image& image, bool lit)
{
    juce::Graphics g (image);
    auto lens = image.getBounds().toFloat().reduced (1.0f);
    // Bezel.
    g.setColour (juce::Colour (0xff050506));
    g.fillRoundedRectangle (lens.expanded (0.5f), 3.0f);
    auto glass = lens.reduced (1.0f);
    if (lit)
    {
        g.setColour (juce::Colour (0x80ffa21e));
        g.fillRoundedRectangle (lens, 3.0f);
        juce::ColourGradient light (juce::Colour (0xfffff2c0), glass.getCentreX(), glass.getCentreY(),
                                    juce::Colour (0xffe06a00), glass.getRight(), glass.getCentreY(), true);
        g.setGradientFill (light);
    }
    else
        g.setGradientFill (
            vertical (juce::Colour (0xff5a3a10), juce::Colour (0xff2a1a06), glass.getY(), glass.getBottom()));
    g.fillRoundedRectangle (glass, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.6f : 0.3f));
    g.fillRoundedRectangle (glass.reduced (2.0f, 0.0f).withHeight (2.0f).translated (0.0f, 0.5f), 1.0f);
}

// ----------------------------------------------------------------------------------------------
// Lamp button (style 23): a bezel with a clear window over a lamp picture.
void paintLampFrame (juce::Image& image)
{
    juce::Graphics g (image);
    auto outer = image.getBounds().toFloat().reduced (0.5f);
    auto window = image.getBounds().toFloat().reduced (5.0f);
    juce::Path ring;
    ring.addRoundedRectangle (outer, 6.0f);
    ring.addRoundedRectangle (window, 3.0f);
    ring.setUsingNonZeroWinding (false);
    g.setGradientFill (
        vertical (juce::Colour (0xff6a707a), juce::Colour (0xff1b1d21), outer.getY(), outer.getBottom()));
    g.fillPath (ring);
    rowStreaks (g, ring, outer, 94, 0.08f);
    g.setColour (juce::Colour (0xff050506));
    g.drawRoundedRectangle (outer, 6.0f, 1.0f);
    g.drawRoundedRectangle (window.expanded (0.5f), 3.5f, 1.2f);
    // The bezel's top catches the light.
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillRect (juce::Rectangle<float> (6.0f, 1.5f, outer.getWidth() - 11.0f, 1.0f));
}

void paintLamp (juce::Image& image, juce::Colour colour, bool lit)
{
    juce::Graphics g (image);
    auto r = image.getBounds().toFloat();
    if (lit)
    {
        g.setGradientFill (
            vertical (colour.brighter (0.35f), colour.darker (0.55f), r.getY(), r.getBottom()));
        g.fillRect (r);
        // The light behind the diffuser is brightest in the middle.
        juce::ColourGradient glow (colour.brighter (0.9f).withAlpha (0.75f), r.getCentreX(), r.getCentreY(),
                                   colour.withAlpha (0.0f), r.getRight() * 0.62f, r.getCentreY(), true);
        g.setGradientFill (glow);
        g.fillRect (r);
        // Keep the middle soft enough for a white caption.
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        g.fillRect (r);
    }
    else
    {
        g.setGradientFill (
            vertical (juce::Colour (0xff23262b), juce::Colour (0xff0b0c0e), r.getY(), r.getBottom()));
        g.fillRect (r);
    }
    // Glass: a gloss band over the top and fine grain.
    g.setGradientFill (vertical (juce::Colours::white.withAlpha (lit ? 0.30f : 0.12f),
                                 juce::Colours::white.withAlpha (0.0f), r.getY(), r.getCentreY()));
    g.fillRect (r.withHeight (r.getHeight() * 0.5f));
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            blendPixel (data, x, y, juce::Colours::black, 0.10f * hashNoise (x, y, lit ? 41 : 40));
}

// ----------------------------------------------------------------------------------------------
// Keypad faces (styles 24 and 25): the left part and the right end come from one picture; the
// middle is even along x so that any width can be cut from it.
void paintFace (juce::Image& image, juce::Colour top, juce::Colour bottom, juce::Colour rim, int seed)
{
    juce::Graphics g (image);
    auto r = image.getBounds().toFloat();
    juce::Path face;
    face.addRoundedRectangle (r.reduced (0.5f), 5.0f);
    g.setColour (rim);
    g.fillPath (face);
    auto inner = r.reduced (2.0f);
    juce::Path top2;
    top2.addRoundedRectangle (inner, 4.0f);
    g.setGradientFill (vertical (top, bottom, inner.getY(), inner.getBottom()));
    g.fillPath (top2);
    rowStreaks (g, top2, inner, seed, 0.06f);
    // A slightly dished top: light upper edge, shade below the middle.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (top2);
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    g.fillRect (inner.withHeight (1.5f));
    g.setGradientFill (vertical (juce::Colours::black.withAlpha (0.0f),
                                 juce::Colours::black.withAlpha (0.22f), inner.getCentreY(),
                                 inner.getBottom()));
    g.fillRect (inner.withTop (inner.getCentreY()));
}

// ----------------------------------------------------------------------------------------------
// Scroll bar: painted upright; the horizontal pictures are the upright ones mirrored over the
// diagonal, so the light that falls from the left on the upright bar falls from the top there.
void paintCap (juce::Image& image, bool atStart)
{
    juce::Graphics g (image);
    auto r = image.getBounds().toFloat();
    juce::Path cap;
    // Rounded on the outer end only: the square side joins the track.
    cap.addRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, r.getWidth() - 1.0f, r.getHeight() - 1.0f,
                             6.0f, 6.0f, atStart, atStart, !atStart, !atStart);
    juce::ColourGradient metal (juce::Colour (0xff7a808a), r.getX(), 0.0f, juce::Colour (0xff24272c),
                                r.getRight(), 0.0f, false);
    metal.addColour (0.3, juce::Colour (0xff5d626b));
    g.setGradientFill (metal);
    g.fillPath (cap);
    g.setColour (juce::Colour (0xff060708));
    g.strokePath (cap, juce::PathStrokeType (1.0f));

    // An engraved arrow: dark cut, light lower edge.
    juce::Path arrow;
    const auto cx = r.getCentreX();
    const auto cy = r.getCentreY() + (atStart ? 1.0f : -1.0f);
    const auto tip = atStart ? -3.0f : 3.0f;
    arrow.addTriangle (cx - 4.0f, cy - tip * 0.6f, cx + 4.0f, cy - tip * 0.6f, cx, cy + tip);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillPath (arrow, juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (juce::Colour (0xff121316));
    g.fillPath (arrow);
}

void paintThumb (juce::Image& image)
{
    juce::Graphics g (image);
    auto r = image.getBounds().toFloat().reduced (1.0f, 0.5f);
    juce::ColourGradient metal (juce::Colour (0xff8d939c), r.getX(), 0.0f, juce::Colour (0xff33363c),
                                r.getRight(), 0.0f, false);
    metal.addColour (0.35, juce::Colour (0xffb4bac2));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (r.translated (0.5f, 0.5f), 4.0f);
    g.setGradientFill (metal);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (juce::Colour (0xff0a0b0c));
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    // Grip ridges across the thumb's middle.
    const auto cy = r.getCentreY();
    for (int i = -2; i <= 2; ++i)
    {
        const auto y = cy + 3.0f * (float) i;
        g.setColour (juce::Colour (0xff2a2d32));
        g.fillRect (juce::Rectangle<float> (r.getX() + 3.0f, y - 1.0f, r.getWidth() - 6.0f, 1.0f));
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        g.fillRect (juce::Rectangle<float> (r.getX() + 3.0f, y, r.getWidth() - 6.0f, 1.0f));
    }
}

// Paints an upright picture and stores it mirrored over the diagonal.
void transposed (juce::Image& image, const std::function<void (juce::Image&)>& painter)
{
    juce::Image upright (juce::Image::ARGB, image.getHeight(), image.getWidth(), true,
                         juce::SoftwareImageType());
    painter (upright);
    juce::Image::BitmapData from (upright, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            to.setPixelColour (x, y, from.getPixelColour (y, x));
}
} // namespace

void addWidgetArt1 (Registry& r)
{
    // The key continues past the picture: the body shows its rounded left end, the end piece its
    // rounded right end.
    r.add ("button_body_up.png", [] (juce::Image& i) { paintKey (i, { 0.0f, 0.0f, 240.0f, 40.0f }, false); });
    r.add ("button_body_down.png",
           [] (juce::Image& i) {
               paintKey (i, { 0.0f, 0.0f, 240.0f, 40.0f }, true);
           });
    r.add ("button_end_up.png",
           [] (juce::Image& i) {
               paintKey (i, { -230.0f, 0.0f, 240.0f, 40.0f }, false);
           });
    r.add ("button_end_down.png",
           [] (juce::Image& i) {
               paintKey (i, { -230.0f, 0.0f, 240.0f, 40.0f }, true);
           });
    r.add ("button_led_off.png", [] (juce::Image& i) { paintLed (i, false); });
    r.add ("button_led_on.png", [] (juce::Image& i) { paintLed (i, true); });

    r.add ("button_frame.png", paintLampFrame);
    r.add ("button_lamp_off.png", [] (juce::Image& i) { paintLamp (i, {}, false); });
    r.add ("button_lamp_on0.png", [] (juce::Image& i) { paintLamp (i, juce::Colour (0xff2f7fe8), true); });
    r.add ("button_lamp_on1.png", [] (juce::Image& i) { paintLamp (i, juce::Colour (0xffe08a1a), true); });
    r.add ("button_lamp_on2.png", [] (juce::Image& i) { paintLamp (i, juce::Colour (0xff2fb35e), true); });

    r.add ("button_key_face.png",
           [] (juce::Image& i) {
               paintFace (i, juce::Colour (0xff5a5f68), juce::Colour (0xff2a2d33), juce::Colour (0xff0c0d0f),
                          95);
           });
    r.add ("button_step_face.png",
           [] (juce::Image& i) {
               paintFace (i, juce::Colour (0xffeeece6), juce::Colour (0xffb7b4ab), juce::Colour (0xff55524c),
                          96);
           });

    r.add ("scroll_v_start.png", [] (juce::Image& i) { paintCap (i, true); });
    r.add ("scroll_v_end.png", [] (juce::Image& i) { paintCap (i, false); });
    r.add ("scroll_v_thumb.png", paintThumb);
    r.add ("scroll_h_start.png",
           [] (juce::Image& i) { transposed (i, [] (juce::Image& u) { paintCap (u, true); }); });
    r.add ("scroll_h_end.png",
           [] (juce::Image& i) { transposed (i, [] (juce::Image& u) { paintCap (u, false); }); });
    r.add ("scroll_h_thumb.png", [] (juce::Image& i) { transposed (i, paintThumb); });
}
} // namespace art
