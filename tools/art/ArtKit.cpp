/*
 * Gives the image painters their common tools: a lookup of painters by name, repeatable noise,
 * colour arithmetic, and routines that draw textures, frame pieces, screws and wells. The textures
 * rest on hashNoise, which depends only on its arguments, so the same call gives the same pixels
 * in every run. Frame edges and corners both read their colours through bandColour, counting from
 * the outer side inwards, which lets them join. The texture and frame routines write pixels
 * directly, while screws and wells are drawn through a Graphics.
 */
#include "ArtKit.h"

#include <cmath>
#include <cstring>

namespace art
{
// Adding a second painter under the same name replaces the first without notice.
void Registry::add (const juce::String& name, Painter painter)
{
    painters[name] = std::move (painter);
}

// The result points into the registry and must not outlive it; an unknown name gives nullptr, on
// which the generator stops with an error.
const Painter* Registry::find (const juce::String& name) const
{
    auto it = painters.find (name);
    return it == painters.end() ? nullptr : &it->second;
}

// Returns a value from 0 up to, but not including, 1: the low 24 bits divided by 2^24, which a
// float holds exactly. Negative coordinates work too, as the casts wrap them to unsigned values.
float hashNoise (int x, int y, int seed)
{
    auto h =
        (juce::uint32) x * 374761393u + (juce::uint32) y * 668265263u + (juce::uint32) seed * 2246822519u;
    // The sum above grows by a fixed amount from pixel to pixel; without this mixing it would show
    // as a regular pattern.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (float) (h & 0xffffffu) / 16777216.0f;
}

// Smooth noise that repeats after one period, which must not be 0. With 4 cells over a period of
// 48, t = 42 gives u = 3.5: halfway between the values of cells 3 and 0, so the end runs into the
// beginning.
float periodicNoise (float t, int cells, float period, int seed)
{
    cells = juce::jmax (1, cells);
    const auto u = t / period * (float) cells;
    const auto cell = (int) std::floor (u);
    const auto f = u - (float) cell;
    // The second remainder brings negative cells into range: cell -1 of 4 becomes 3.
    const auto a = hashNoise (((cell % cells) + cells) % cells, 0, seed);
    const auto b = hashNoise ((((cell + 1) % cells) + cells) % cells, 0, seed);
    // Eases the blend so that its slope is zero at each cell border, which avoids visible creases
    // there.
    const auto s = f * f * (3.0f - 2.0f * f);
    return a + (b - a) * s;
}

// Scales the colour and keeps its alpha. The limit matters when brightening: 200 times 1.5 gives
// 255, where a bare cast of 300 would wrap to 44.
juce::Colour shade (juce::Colour c, float f)
{
    auto scale = [f] (juce::uint8 v)
    { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) v * f)); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}

juce::Colour mix (juce::Colour a, juce::Colour b, float t)
{
    return a.interpolatedWith (b, juce::jlimit (0.0f, 1.0f, t));
}

void fillBrushedMetal (juce::Image& image, juce::Rectangle<int> area, const BrushedMetal& metal)
{
    // Cut to the image because the pixel writes below need coordinates inside it. The pattern
    // counts from the corner of the cut area, so cutting at the left or top shifts it.
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const auto along = metal.vertical ? area.getHeight() : area.getWidth();
    const auto across = metal.vertical ? area.getWidth() : area.getHeight();
    const auto periodAlong = metal.vertical ? metal.periodY : metal.periodX;
    const auto periodAcross = metal.vertical ? metal.periodX : metal.periodY;

    // Brightness of every line across the brush direction: random lines, lightly blurred (wrapping
    // when the image repeats), give the streaks.
    std::vector<float> lines ((size_t) across);
    for (int i = 0; i < across; ++i)
    {
        float sum = 0.0f;
        for (int k = -1; k <= 1; ++k)
        {
            auto j = i + k;
            if (periodAcross > 0)
                j = ((j % periodAcross) + periodAcross) % periodAcross;
            // The weights 0.25, 0.5 and 0.25 add up to 1, so a line stays between 0 and 1 with its
            // middle at 0.5.
            sum += hashNoise (j, 7, metal.seed) * (k == 0 ? 0.5f : 0.25f);
        }
        lines[(size_t) i] = sum;
    }

    // Without a period the fade is stretched over four times the length, so it does not repeat
    // within the area: 100 pixels give a period of 400 and 8 cells.
    const auto period = periodAlong > 0 ? (float) periodAlong : (float) juce::jmax (along, 1) * 4.0f;
    for (int a = 0; a < along; ++a)
    {
        for (int c = 0; c < across; ++c)
        {
            const auto line = lines[(size_t) c] - 0.5f;
            // Each line fades in and out along the brush direction.
            const auto fade = periodicNoise (
                (float) a, juce::jmax (1, (int) (period / 48.0f)), period,
                metal.seed * 131 + c % juce::jmax (1, periodAcross > 0 ? periodAcross : across));
            const auto grainX = periodAlong > 0 ? a % periodAlong : a;
            const auto grainY = periodAcross > 0 ? c % periodAcross : c;
            const auto grain = hashNoise (grainX, grainY, metal.seed + 17) - 0.5f;
            // The fade scales a streak by 0.6 to 1.4 and a line departs from the middle by at most
            // 0.5, so streaks of 0.2 alone change the brightness by at most 14 percent.
            const auto f = 1.0f + metal.streaks * line * (0.6f + 0.8f * fade) + metal.grain * grain;
            const auto x = area.getX() + (metal.vertical ? c : a);
            const auto y = area.getY() + (metal.vertical ? a : c);
            data.setPixelColour (x, y, shade (metal.base, f));
        }
    }
}

// The noise is taken at image coordinates, so neighbouring areas filled with the same base, grain
// and seed join without a seam.
void fillGrain (juce::Image& image, juce::Rectangle<int> area, juce::Colour base, float grain, int seed)
{
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // Two scales of grain: single pixels and soft 2 x 2 flecks.
            const auto fine = hashNoise (x, y, seed) - 0.5f;
            const auto coarse = hashNoise (x / 2, y / 2, seed + 5) - 0.5f;
            data.setPixelColour (x, y, shade (base, 1.0f + grain * (fine + 0.6f * coarse)));
        }
}

// Points outside the image are skipped, so callers may draw across its edges.
void blendPixel (juce::Image::BitmapData& data, int x, int y, juce::Colour c, float opacity)
{
    if (x < 0 || y < 0 || x >= data.width || y >= data.height || opacity <= 0.0f)
        return;
    const auto old = data.getPixelColour (x, y);
    const auto over = c.withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, opacity));
    // A fully clear pixel has no colour to mix in, so it takes the new colour together with its
    // alpha.
    data.setPixelColour (x, y, old.getAlpha() == 0 ? over : old.overlaidWith (over));
}

juce::Colour bandColour (const Band& band, float depth)
{
    const auto n = (int) band.size();
    // The range is tested before the cast, which would turn a depth of -0.5 into entry 0. A depth
    // of 2.7 reads entry 2.
    if (n == 0 || depth < 0.0f || depth >= (float) n)
        return juce::Colours::transparentBlack;
    const auto i = juce::jlimit (0, n - 1, (int) depth);
    return band[(size_t) i];
}

// Sides count clockwise from the top: 0 top, 1 right, 2 bottom, anything else left. Every pixel is
// written, and those deeper than the band become transparent.
void paintBandEdge (juce::Image& image, const Band& band, int side)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            int depth = 0;
            switch (side)
            {
                case 0:
                    depth = y;
                    break;
                case 1:
                    depth = image.getWidth() - 1 - x;
                    break;
                case 2:
                    depth = image.getHeight() - 1 - y;
                    break;
                default:
                    depth = x;
                    break;
            }
            data.setPixelColour (x, y, bandColour (band, (float) depth));
        }
}

// Corners count clockwise from the top left, 0 to 3. Only pixels nearer than the radius to both
// outer sides follow the arc; the rest continue the straight bands.
void paintBandCorner (juce::Image& image, const Band& horizontal, const Band& vertical, int corner,
                      float radius)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const auto w = image.getWidth();
    const auto h = image.getHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Distances of the pixel centre from the two outer sides that meet in this corner.
            const auto dx = (corner == 0 || corner == 3) ? (float) x + 0.5f : (float) (w - x) - 0.5f;
            const auto dy = (corner == 0 || corner == 1) ? (float) y + 0.5f : (float) (h - y) - 0.5f;
            float depth = juce::jmin (dx, dy);
            float coverage = 1.0f;
            if (dx < radius && dy < radius)
            {
                // Depth is now measured inwards from the arc. With a radius of 10, the outermost
                // pixel centre lies about 13.4 from the arc's centre, so its depth is -3.4 and its
                // coverage 0; within half a pixel of the arc the coverage runs from 0 to 1 and
                // smooths the edge.
                const auto dist = std::hypot (radius - dx, radius - dy);
                depth = radius - dist;
                coverage = juce::jlimit (0.0f, 1.0f, depth + 0.5f);
            }
            // Mitred: the band of the nearer outer side colours the pixel.
            const auto& band = dy <= dx ? horizontal : vertical;
            // Pixel centres lie half a pixel in, so taking that off makes the outermost row read
            // entry 0, as paintBandEdge does.
            auto c = bandColour (band, juce::jmax (0.0f, depth - 0.5f));
            // Skipped pixels keep what the image held before, so it has to arrive cleared if the
            // outside of the corner is to be transparent.
            if (c.getAlpha() == 0 || coverage <= 0.0f)
                continue;
            data.setPixelColour (x, y, c.withMultipliedAlpha (coverage));
        }
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
{
    auto r = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setColour (juce::Colour (0x80000000));
    g.fillEllipse (r.translated (0.6f, 0.9f).expanded (0.6f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb8bcc4), r.getX(), r.getY(),
                                             juce::Colour (0xff3c4046), r.getRight(), r.getBottom(), false));
    g.fillEllipse (r);
    g.setColour (juce::Colour (0xff202226));
    g.drawEllipse (r, 0.6f);
    // The angle is in radians, and the slot reaches three quarters of the radius to each side of
    // the centre.
    const auto dir = juce::Point<float> (std::cos (angle), std::sin (angle)) * (radius * 0.75f);
    g.setColour (juce::Colour (0xff1a1c20));
    g.drawLine ({ centre - dir, centre + dir }, juce::jmax (0.8f, radius * 0.35f));
}

void drawWell (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour inside)
{
    // Each layer covers most of the one before: the light shape, one pixel lower, remains as a lip
    // along the bottom, and the dark one as a rim one pixel wide.
    g.setColour (juce::Colour (0x60ffffff));
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);
    g.setColour (juce::Colour (0xff050607));
    g.fillRoundedRectangle (area, corner);
    auto inner = area.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (shade (inside, 0.6f), 0.0f, inner.getY(), shade (inside, 1.15f),
                                             0.0f, inner.getBottom(), false));
    g.fillRoundedRectangle (inner, juce::jmax (0.0f, corner - 1.0f));
}

// Copies the piece of the source whose top left corner is (x, y), as large as the target. Both
// images must have the same pixel format and the piece must lie wholly inside the source, since
// raw bytes are copied without conversion or clipping.
void copyPiece (const juce::Image& from, int x, int y, juce::Image& image)
{
    jassert (from.getFormat() == image.getFormat() &&
             from.getBounds().contains (image.getBounds() + juce::Point<int> (x, y)));
    const juce::Image::BitmapData source (from, x, y, image.getWidth(), image.getHeight());
    juce::Image::BitmapData to (image, juce::Image::BitmapData::writeOnly);
    // Copied row by row, because the distance between rows in memory can differ between the two
    // images.
    for (int row = 0; row < image.getHeight(); ++row)
        std::memcpy (to.getLinePointer (row), source.getLinePointer (row),
                     (size_t) (image.getWidth() * to.pixelStride));
}
} // namespace art
