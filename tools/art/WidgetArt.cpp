// Art of the widget image set: knob, switch, value bars, strips and small panel pieces. The small-knob
// strip and the channel display's plate are drawn with the channel display's art (WidgetArt2.cpp).

#include "ArtKit.h"

#include <cmath>
#include <memory>

namespace art
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Light falls from the top left everywhere.
juce::ColourGradient topDown (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> r)
{
    // Both ends sit at x 0, so the colour changes only with height. Of r only the top and bottom
    // count, and a shape filled with it may be wider than r or lie beside it.
    return juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false);
}

juce::Path ring (juce::Rectangle<float> outer, float outerCorner, juce::Rectangle<float> inner,
                 float innerCorner)
{
    juce::Path p;
    p.addRoundedRectangle (outer, outerCorner);
    p.addRoundedRectangle (inner, innerCorner);
    // With the even-odd rule the area inside both rectangles counts as outside, which leaves the
    // window unpainted. With non-zero winding the two outlines, running the same way, would fill
    // it as well.
    p.setUsingNonZeroWinding (false);
    return p;
}

void glossOver (juce::Graphics& g, juce::Rectangle<float> r, float corner, float strength)
{
    // The gloss covers the upper half only and has faded to nothing at its lower edge, so the
    // rounded lower corners of this half do not show in the middle of the shape.
    auto top = r.withHeight (r.getHeight() * 0.5f);
    g.setGradientFill (
        topDown (juce::Colours::white.withAlpha (strength), juce::Colours::white.withAlpha (0.0f), top));
    g.fillRoundedRectangle (top, corner);
}

// ----------------------------------------------------------------------------------------------
// Knob: one 108 x 108 frame per pointer position, shown at half size.
constexpr int knobFrame = 108;
constexpr int knobPositions = 64;
// The centre of a 108-pixel frame lies on the corner between pixels 53 and 54, not on a pixel.
// Loops over pixels therefore add 0.5 before measuring from it.
const juce::Point<float> knobCentre (54.0f, 54.0f);

float knobAngle (int frame)
{
    // Frames past the last position keep its angle. Frame 0 gives -135 degrees and frame 63 gives
    // +135, with steps of 270 / 63, about 4.29 degrees; frames 64 and 65 also give +135.
    const auto n = juce::jlimit (0, knobPositions - 1, frame);
    return juce::degreesToRadians (-135.0f + 270.0f * (float) n / (float) (knobPositions - 1));
}

juce::Point<float> onKnob (float angle, float radius)
{
    // Angles count clockwise from straight up. As y grows downwards, the cosine is negated: angle
    // 0 with radius 40 gives (54, 14), and a quarter turn gives (94, 54).
    return knobCentre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius;
}

// Paints the parts that look the same in every frame: skirt, shoulder and cap. The light stays
// fixed while the knob turns, so paintKnobStrip makes this picture once and draws only the grip
// and the pointer anew.
juce::Image knobBody()
{
    juce::Image body (juce::Image::ARGB, knobFrame, knobFrame, true, juce::SoftwareImageType());
    {
        // The inner block ends this Graphics before the pixel data is opened below, so the cap is
        // blended over a finished skirt and shoulder.
        juce::Graphics g (body);
        // The radii nest: skirt 46, shoulder 37, cap 30. The grip ridges of paintKnobStrip run
        // from 38.5 to 45 and so stay on the visible ring of the skirt; a change to one size needs
        // the others checked.
        auto skirt = juce::Rectangle<float> (92.0f, 92.0f).withCentre (knobCentre);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4f57), skirt.getX(), skirt.getY(),
                                                 juce::Colour (0xff0c0d0f), skirt.getRight(),
                                                 skirt.getBottom(), false));
        g.fillEllipse (skirt);
        g.setColour (juce::Colour (0xff050506));
        g.drawEllipse (skirt.reduced (0.5f), 1.2f);

        auto shoulder = juce::Rectangle<float> (74.0f, 74.0f).withCentre (knobCentre);
        g.setColour (juce::Colour (0xa0000000));
        // The shadow is shifted down and to the right, away from the light, and is drawn before
        // the shoulder so that only its rim shows.
        g.fillEllipse (shoulder.translated (1.0f, 2.5f).expanded (1.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6a7079), shoulder.getX(), shoulder.getY(),
                                                 juce::Colour (0xff17191c), shoulder.getRight(),
                                                 shoulder.getBottom(), false));
        g.fillEllipse (shoulder);
        g.setColour (juce::Colour (0xff08090a));
        g.drawEllipse (shoulder, 1.0f);
    }
    // The cap: spun metal with two opposite highlights and fine concentric turning marks.
    juce::Image::BitmapData data (body, juce::Image::BitmapData::readWrite);
    const auto capRadius = 30.0f;
    // This angle follows atan2 with y downwards, unlike onKnob's: -135 degrees points to the top
    // left.
    const auto light = -pi * 0.75f;
    for (int y = 0; y < knobFrame; ++y)
        for (int x = 0; x < knobFrame; ++x)
        {
            const auto dx = (float) x + 0.5f - knobCentre.x;
            const auto dy = (float) y + 0.5f - knobCentre.y;
            const auto r = std::hypot (dx, dy);
            // Pixels beyond the cap's soft edge keep the shoulder painted before.
            if (r > capRadius + 0.5f)
                continue;
            const auto a = std::atan2 (dy, dx);
            // The absolute value gives the same highlight on the side facing the light and on the
            // opposite one. The sixth power narrows both: 45 degrees away from the light only
            // 0.125 is left.
            const auto sheen = std::pow (std::abs (std::cos (a - light)), 6.0f);
            // The noise depends on the radius alone, so a value holds all the way round and forms
            // a ring 0.4 pixels wide: radii 10.0 and 10.3 both give index 25.
            const auto rings = hashNoise ((int) (r * 2.5f), 1, 77) - 0.5f;
            // Leaving the rings out, the factor is close to 1.47 in a highlight near the centre,
            // and 0.66 at radius 15 square to the light.
            auto f = 0.72f + 0.75f * sheen + 0.10f * rings - 0.12f * (r / capRadius);
            auto c = shade (juce::Colour (0xff4b5059), f);
            if (r > capRadius - 1.2f)
                c = juce::Colour (0xff1b1d20); // the cap's edge
            // Softens the cap's outline over one pixel: cover is 1 up to radius 29.5, 0.5 at 30
            // and 0 at 30.5.
            const auto cover = juce::jlimit (0.0f, 1.0f, capRadius + 0.5f - r);
            blendPixel (data, x, y, c, cover);
        }
    return body;
}

void paintKnobStrip (juce::Image& image)
{
    const auto body = knobBody();
    juce::Graphics g (image);
    // The whole division drops a remainder at the right end: a strip 7133 wide holds 66 frames,
    // and its last 5 pixels stay unpainted.
    const auto frames = image.getWidth() / knobFrame;
    for (int n = 0; n < frames; ++n)
    {
        // Restores the clip and the origin after each frame. Without it the origins would add up
        // and the clips would shrink to nothing from the second frame on.
        juce::Graphics::ScopedSaveState state (g);
        // The clip is given in strip coordinates and so must come before setOrigin. It keeps the
        // strokes of one frame out of its neighbours.
        g.reduceClipRegion (n * knobFrame, 0, knobFrame, knobFrame);
        g.setOrigin (n * knobFrame, 0);
        g.drawImageAt (body, 0, 0);
        const auto angle = knobAngle (n);

        // Knurled grip on the skirt, turning with the pointer; each ridge is lit by its facing.
        for (int k = 0; k < 36; ++k)
        {
            // The 36 ridges stand 10 degrees apart, counted from the pointer's angle, so the grip
            // turns with the pointer.
            const auto a = angle + 2.0f * pi * (float) k / 36.0f;
            // Largest, 1, at -45 degrees, which is the top left in onKnob's angles, and 0 at the
            // bottom right. The white line's opacity thus runs from 0.38 down to 0.06, whatever
            // the knob's position.
            const auto facing = 0.5f + 0.5f * std::cos (a + pi * 0.25f);
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            // The dark line lies slightly clockwise of the ridge's angle and the light one
            // slightly before it, about 3 pixels apart at this radius, which makes the pair look
            // raised.
            g.drawLine ({ onKnob (a + 0.04f, 38.5f), onKnob (a + 0.04f, 45.0f) }, 2.2f);
            g.setColour (juce::Colours::white.withAlpha (0.06f + 0.32f * facing));
            g.drawLine ({ onKnob (a - 0.03f, 38.5f), onKnob (a - 0.03f, 45.0f) }, 1.4f);
        }

        // Pointer: a light line with a drop shadow, from the cap's centre area out over the skirt.
        const auto inner = onKnob (angle, 13.0f);
        const auto outer = onKnob (angle, 43.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawLine ({ inner.translated (0.8f, 1.6f), outer.translated (0.8f, 1.6f) }, 6.0f);
        g.setColour (juce::Colour (0xfff4f1ea));
        g.drawLine ({ inner, outer }, 4.4f);
        g.setColour (juce::Colour (0xffff9a2e));
        // The dot spans radii 38 to 43 and so ends level with the pointer's outer end.
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (onKnob (angle, 40.5f)));
    }
}

void paintKnobBase (juce::Image& image)
{
    // The soft shadow the knob casts below it; the knob is drawn over it slightly higher.
    juce::Graphics g (image);
    // A radial gradient: the second point lies 23.5 from the centre and sets the radius. The
    // shadow reaches zero just at the ellipse's edge, so no outline shows.
    juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.75f), 23.5f, 23.5f,
                                 juce::Colours::black.withAlpha (0.0f), 47.0f, 23.5f, true);
    // Holds the shadow dark for longer: it still has opacity 0.5 at radius 15.3 and loses the rest
    // in the outer third.
    shadow.addColour (0.65, juce::Colours::black.withAlpha (0.5f));
    g.setGradientFill (shadow);
    g.fillEllipse (0.0f, 0.0f, 47.0f, 47.0f);
}

// ----------------------------------------------------------------------------------------------
// Three-position slide switch: each state is an 86 x 44 cell, shown at 1 / 2.6 of its size.
void paintSwitchCell (juce::Graphics& g, float cellX, float thumbX, juce::Colour glow, bool lit)
{
    auto cell = juce::Rectangle<float> (cellX, 0.0f, 86.0f, 44.0f);
    auto bezel = cell.reduced (0.5f);
    g.setGradientFill (topDown (juce::Colour (0xff5a5f68), juce::Colour (0xff141518), bezel));
    g.fillRoundedRectangle (bezel, 11.0f);
    g.setColour (juce::Colour (0xff050506));
    g.drawRoundedRectangle (bezel, 11.0f, 1.0f);

    auto slot = cell.reduced (5.0f);
    // The glow colour counts only when lit; an unlit cell has a fixed dark floor, whatever colour
    // is passed.
    drawWell (g, slot, 8.0f, lit ? glow : juce::Colour (0xff1c1e22));
    if (lit)
    {
        // Light from inside the slot, brightest in its middle.
        juce::ColourGradient light (glow.brighter (0.6f).withAlpha (0.9f), slot.getCentreX(),
                                    slot.getCentreY(), glow.withAlpha (0.0f), slot.getRight(),
                                    slot.getCentreY(), true);
        // The gradient's radius is half the slot's width, 38, but the slot is only 34 high. The
        // light therefore fades out towards the left and right ends and still shows at the top and
        // bottom.
        g.setGradientFill (light);
        g.fillRoundedRectangle (slot.reduced (1.0f), 7.0f);
    }

    // The thumb is 34 wide in a cell of 86, so thumbX 7 and 45 leave 7 pixels free at the left and
    // right, and 26 centres it (26 + 17 = 43).
    auto thumb = juce::Rectangle<float> (cellX + thumbX, 7.0f, 34.0f, 30.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (thumb.translated (1.0f, 2.0f), 6.0f);
    g.setGradientFill (topDown (juce::Colour (0xffd8dce2), juce::Colour (0xff5a5f67), thumb));
    g.fillRoundedRectangle (thumb, 6.0f);
    g.setColour (juce::Colour (0xff0d0e10));
    g.drawRoundedRectangle (thumb, 6.0f, 1.2f);
    // Grip ridges.
    for (int i = -1; i <= 1; ++i)
    {
        // Each ridge is a dark line with a light one directly to its right. With the thumb's
        // centre at 24 they stand at 17.5, 24 and 30.5.
        const auto x = thumb.getCentreX() + 6.5f * (float) i;
        g.setColour (juce::Colour (0xff3a3e45));
        g.fillRect (juce::Rectangle<float> (x - 1.5f, thumb.getY() + 7.0f, 2.0f, 16.0f));
        g.setColour (juce::Colour (0xffeef0f3));
        g.fillRect (juce::Rectangle<float> (x + 0.5f, thumb.getY() + 7.0f, 1.2f, 16.0f));
    }
}

void paintSwitchStrip (juce::Image& image)
{
    juce::Graphics g (image);
    // Cell at x 200: first position (thumb left, unlit); x 100: middle position (amber);
    // x 0: last position (thumb right, green).
    paintSwitchCell (g, 200.0f, 7.0f, juce::Colour (0xff1c1e22), false);
    // Cells start 100 apart and are 86 wide, which leaves 14 empty pixels between them.
    paintSwitchCell (g, 100.0f, 26.0f, juce::Colour (0xffd88a12), true);
    paintSwitchCell (g, 0.0f, 45.0f, juce::Colour (0xff1fc46a), true);
}

// ----------------------------------------------------------------------------------------------
// Value bars (200 x 50): a bezel with a clear window, and the fills shown through it.
void paintValueBarFrame (juce::Image& image)
{
    juce::Graphics g (image);
    auto outer = image.getBounds().toFloat().reduced (0.5f);
    auto window = image.getBounds().toFloat().reduced (4.0f);
    g.setGradientFill (topDown (juce::Colour (0xff5b6069), juce::Colour (0xff17181b), outer));
    // Only the ring is filled, so the window keeps the image's own transparency and a fill can
    // show through.
    g.fillPath (ring (outer, 8.0f, window, 5.0f));
    g.setColour (juce::Colour (0xff050506));
    g.drawRoundedRectangle (outer, 8.0f, 1.0f);
    // The one-pixel line is centred half a pixel outside the window, so it lies wholly on the
    // bezel and takes nothing from the opening.
    g.drawRoundedRectangle (window.expanded (0.5f), 5.5f, 1.0f);
    // Inner shadow along the window's top.
    juce::Graphics::ScopedSaveState state (g);
    juce::Path clip;
    clip.addRoundedRectangle (window, 5.0f);
    // The shadow is filled as a plain rectangle; the clip keeps its square corners off the bezel
    // at the window's rounded ones.
    g.reduceClipRegion (clip);
    g.setGradientFill (topDown (juce::Colours::black.withAlpha (0.55f), juce::Colours::black.withAlpha (0.0f),
                                window.withHeight (8.0f)));
    g.fillRect (window.withHeight (8.0f));
}

void paintBarFill (juce::Image& image, juce::Colour top, juce::Colour bottom, float gloss)
{
    juce::Graphics g (image);
    // The inset is 3 where the frame's window has 4, so with images of equal size the fill's edge
    // lies one pixel under the bezel and no gap shows.
    auto r = image.getBounds().toFloat().reduced (3.0f);
    g.setGradientFill (topDown (top, bottom, r));
    g.fillRoundedRectangle (r, 6.0f);
    // Fine vertical segments, as on a lit meter.
    for (float x = r.getX() + 6.0f; x < r.getRight() - 2.0f; x += 6.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (0.16f));
        // In an image 200 wide r runs from 3 to 197, so the lines fall at 9, 15 and so on up to
        // 189, clear of both ends.
        g.fillRect (juce::Rectangle<float> (x, r.getY() + 2.0f, 1.0f, r.getHeight() - 4.0f));
    }
    // Comes last, so that the gloss also lies over the segment lines.
    glossOver (g, r, 6.0f, gloss);
}

// ----------------------------------------------------------------------------------------------
// Plates and strips.
void paintPlate (juce::Image& image, juce::Colour base, int seed, bool screws)
{
    // An image without alpha cannot have clear corners, so it gets a square plate; one with alpha
    // gets corners rounded by 6 pixels.
    const auto opaque = !image.hasAlphaChannel();
    BrushedMetal metal;
    metal.base = base;
    metal.streaks = 0.26f;
    metal.grain = 0.05f;
    metal.seed = seed;
    if (opaque)
        fillBrushedMetal (image, image.getBounds(), metal);
    else
    {
        // fillBrushedMetal works on an image and not through a Graphics, so a clip cannot shape
        // it. The metal is painted on a plate of its own, which is then drawn through the rounded
        // clip.
        juce::Image plate (juce::Image::RGB, image.getWidth(), image.getHeight(), true,
                           juce::SoftwareImageType());
        fillBrushedMetal (plate, plate.getBounds(), metal);
        juce::Graphics g (image);
        juce::Path shape;
        shape.addRoundedRectangle (image.getBounds().toFloat(), 6.0f);
        g.reduceClipRegion (shape);
        g.drawImageAt (plate, 0, 0);
    }
    juce::Graphics g (image);
    auto r = image.getBounds().toFloat();
    // The rims are shortened by this much at both ends, so that on a rounded plate they do not run
    // into the clear corners.
    const auto corner = opaque ? 0.0f : 6.0f;
    // Bevel: a light top and left rim, a dark bottom and right rim.
    g.setColour (juce::Colours::white.withAlpha (0.32f));
    g.fillRect (r.withHeight (1.0f).reduced (corner, 0.0f));
    g.fillRect (r.withWidth (1.0f).reduced (0.0f, corner));
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRect (r.withTop (r.getBottom() - 1.0f).reduced (corner, 0.0f));
    g.fillRect (r.withLeft (r.getRight() - 1.0f).reduced (0.0f, corner));
    if (screws)
    {
        // Low plates get smaller screws nearer the edge. A height of 17 gives inset 8.5 and radius
        // 3.4; from 25 upwards both stay at 12 and 5.
        const auto inset = juce::jmin (12.0f, r.getHeight() * 0.5f);
        const auto radius = juce::jmin (5.0f, r.getHeight() * 0.2f);
        // Below a height of 40 there is one screw at each end, at mid-height; from 40 on there are
        // four, one near each corner.
        const auto top = r.getHeight() < 40.0f ? r.getCentreY() : inset;
        drawScrew (g, { inset, top }, radius, 0.6f);
        drawScrew (g, { r.getRight() - inset, top }, radius, 2.1f);
        if (r.getHeight() >= 40.0f)
        {
            drawScrew (g, { inset, r.getBottom() - inset }, radius, 1.3f);
            drawScrew (g, { r.getRight() - inset, r.getBottom() - inset }, radius, 0.2f);
        }
    }
}

// The lit and unlit pictures share the metal, the seed and all positions, so they differ only in
// the segments and their halos.
void paintLedColumn (juce::Image& image, bool lit)
{
    BrushedMetal metal;
    metal.base = juce::Colour (0xff1d1f23);
    metal.streaks = 0.25f;
    metal.vertical = true;
    metal.seed = 61;
    fillBrushedMetal (image, image.getBounds(), metal);
    juce::Graphics g (image);
    auto groove = juce::Rectangle<float> (7.0f, 5.0f, 11.0f, 142.0f);
    drawWell (g, groove, 3.0f, juce::Colour (0xff0e0f11));
    const int segments = 12;
    for (int i = 0; i < segments; ++i)
    {
        // Segments are 8.5 high and 11.5 apart. The first starts at 8 and the last ends at 8 +
        // 126.5 + 8.5 = 143, inside the groove, which ends at 147.
        auto seg = juce::Rectangle<float> (9.0f, 8.0f + 11.5f * (float) i, 7.0f, 8.5f);
        // From the top: red, then amber, then green towards the bottom.
        const auto hue = i < 2   ? juce::Colour (0xffff4a3a)
                         : i < 5 ? juce::Colour (0xffffb02e)
                                 : juce::Colour (0xff46e07a);
        if (lit)
        {
            g.setColour (hue.withAlpha (0.35f));
            // The halo reaches 1.5 pixels beyond the segment, half the gap of 3, so neighbouring
            // halos meet without covering each other's segments.
            g.fillRoundedRectangle (seg.expanded (1.5f), 2.5f);
            g.setGradientFill (topDown (hue.brighter (0.5f), hue, seg));
        }
        else
            g.setGradientFill (topDown (shade (hue, 0.28f), shade (hue, 0.18f), seg));
        // Uses the gradient set last in either branch; the halo must therefore be filled before
        // the segment's gradient is set.
        g.fillRoundedRectangle (seg, 1.5f);
    }
}

void paintNarrowSlot (juce::Image& image, bool lit)
{
    juce::Graphics g (image);
    auto slot = juce::Rectangle<float> (3.5f, 2.5f, 9.0f, 95.0f);
    g.setGradientFill (topDown (juce::Colour (0xff4a4e56), juce::Colour (0xff1a1b1e), slot.expanded (2.0f)));
    g.fillRoundedRectangle (slot.expanded (2.0f), 5.0f);
    drawWell (g, slot, 4.0f, lit ? juce::Colour (0xff1c4f8a) : juce::Colour (0xff131417));
    if (lit)
    {
        // The core is 3 pixels wide and its halo 6, both well inside the slot's 9, so the light
        // never reaches the bezel.
        auto core = slot.reduced (3.0f, 4.0f);
        g.setColour (juce::Colour (0x6038a8ff));
        g.fillRoundedRectangle (core.expanded (1.5f), 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff9fd8ff), core.getCentreX(), core.getY(),
                                                 juce::Colour (0xff2f86e0), core.getCentreX(),
                                                 core.getBottom(), false));
        g.fillRoundedRectangle (core, 1.5f);
    }
}
} // namespace

void addWidgetArt (Registry& r)
{
    r.add ("widget_valuebar_frame.png", paintValueBarFrame);
    r.add ("widget_valuebar_fill1.png", [] (juce::Image& i)
           { paintBarFill (i, juce::Colour (0xffffc266), juce::Colour (0xffc06400), 0.35f); });
    r.add ("widget_bar_image1.png",
           [] (juce::Image& i)
           {
               juce::Graphics g (i);
               // The same inset and corner as in paintBarFill, so this empty well and the fill of
               // widget_bar_image2.png have the same outline in images of equal size.
               drawWell (g, i.getBounds().toFloat().reduced (3.0f), 6.0f, juce::Colour (0xff202328));
           });
    r.add ("widget_bar_image2.png", [] (juce::Image& i)
           { paintBarFill (i, juce::Colour (0xffe6e9ee), juce::Colour (0xff7d838c), 0.3f); });
    r.add ("widget_valuebar_fill2.png", [] (juce::Image& i)
           { paintBarFill (i, juce::Colour (0xff8fd9ff), juce::Colour (0xff1769b0), 0.35f); });
    r.add ("widget_wide_strip1.png",
           [] (juce::Image& i) { paintPlate (i, juce::Colour (0xff2b2e34), 41, true); });
    r.add ("widget_small_piece.png",
           [] (juce::Image& i)
           {
               juce::Graphics g (i);
               auto led = i.getBounds().toFloat();
               g.setGradientFill (topDown (juce::Colour (0xffffd080), juce::Colour (0xffe07800), led));
               g.fillRoundedRectangle (led, 1.0f);
               g.setColour (juce::Colours::white.withAlpha (0.5f));
               g.fillRect (led.reduced (1.0f, 0.0f).withHeight (1.0f));
           });
    r.add ("widget_bar_body.png",
           [] (juce::Image& i)
           {
               juce::Graphics g (i);
               drawWell (g, { 0.0f, 1.0f, 200.0f, 16.0f }, 4.0f, juce::Colour (0xff1a1c20));
           });
    r.add ("widget_bar_cap.png",
           [] (juce::Image& i)
           {
               juce::Graphics g (i);
               // Spans y 1 to 17, the same height as the well of widget_bar_body.png.
               auto cap = juce::Rectangle<float> (0.5f, 1.0f, 13.0f, 16.0f);
               g.setGradientFill (topDown (juce::Colour (0xffa9afb8), juce::Colour (0xff383c43), cap));
               g.fillRoundedRectangle (cap, 4.0f);
               g.setColour (juce::Colour (0xff0a0b0c));
               g.drawRoundedRectangle (cap, 4.0f, 1.0f);
           });
    r.add ("widget_bar_overlay.png",
           [] (juce::Image& i)
           {
               juce::Graphics g (i);
               auto r2 = juce::Rectangle<float> (0.0f, 1.0f, 113.0f, 15.0f);
               g.setGradientFill (topDown (juce::Colours::white.withAlpha (0.38f),
                                           juce::Colours::white.withAlpha (0.0f), r2.withHeight (8.0f)));
               // The gradient and the shape both use the top 8 pixels, so the gloss has gone by
               // the shape's lower edge.
               g.fillRoundedRectangle (r2.withHeight (8.0f), 3.0f);
               g.setColour (juce::Colours::black.withAlpha (0.25f));
               g.fillRect (r2.withTop (r2.getBottom() - 1.0f));
           });
    r.add ("widget_knob_strip.png", paintKnobStrip);
    // The filmstrip's frames, one a file, for the knobs (GvtResor.h): cut from the filmstrip, painted once
    // for all of them.
    auto filmstrip = std::make_shared<juce::Image>();
    // 66 is the number of whole frames in 7133 pixels. The last two repeat the end position, as
    // knobAngle stops at 63.
    for (int n = 0; n < 66; ++n)
        r.add ("widget_knob_frame" + juce::String (n) + ".png",
               [filmstrip, n] (juce::Image& i)
               {
                   // The first of these painters to run fills the shared image and the later ones
                   // find it ready. Each lambda holds its own shared_ptr to it, so the image
                   // outlives this function.
                   if (filmstrip->isNull())
                   {
                       *filmstrip =
                           juce::Image (juce::Image::ARGB, 7133, knobFrame, true, juce::SoftwareImageType());
                       paintKnobStrip (*filmstrip);
                   }
                   // Frame n starts at n * 108, so frame 10 is cut from x 1080; this must match
                   // the spacing in paintKnobStrip.
                   copyPiece (*filmstrip, n * knobFrame, 0, i);
               });
    r.add ("widget_knob_base.png", paintKnobBase);
    r.add ("widget_switch_strip.png", paintSwitchStrip);
    r.add ("widget_tall_strip1.png", [] (juce::Image& i) { paintLedColumn (i, false); });
    r.add ("widget_tall_strip2.png", [] (juce::Image& i) { paintLedColumn (i, true); });
    r.add ("widget_narrow_strip1.png", [] (juce::Image& i) { paintNarrowSlot (i, false); });
    r.add ("widget_narrow_strip2.png", [] (juce::Image& i) { paintNarrowSlot (i, true); });
}
} // namespace art
