// Art of the panel painter: texture tiles, the image frame, the framed panel and its background.

#include "ArtKit.h"

#include <cmath>

namespace art
{
namespace
{
// The thin frame drawn around pictures and boxes (4 pixels, outer side first).
const Band frameLit{ juce::Colour (0xff0b0c0e), juce::Colour (0xff80868f), juce::Colour (0xff4b5058),
                     juce::Colour (0xff17191c) };
const Band frameShaded{ juce::Colour (0xff0b0c0e), juce::Colour (0xff4a4e56), juce::Colour (0xff2d3036),
                        juce::Colour (0xff101113) };

// The raised rim of framed panels (7 pixels, outer side first); light falls from the top left.
const Band rimLit{ juce::Colour (0xff07080a), juce::Colour (0xff3b3f46), juce::Colour (0xff9aa0a9),
                   juce::Colour (0xff666b74), juce::Colour (0xff43474e), juce::Colour (0xff272a2f),
                   juce::Colour (0xff111214) };
const Band rimShaded{ juce::Colour (0xff07080a), juce::Colour (0xff2a2d32), juce::Colour (0xff565a61),
                      juce::Colour (0xff3b3e44), juce::Colour (0xff2b2d32), juce::Colour (0xff1c1e22),
                      juce::Colour (0xff0e0f11) };

float smoothStep (float edge0, float edge1, float v)
{
    const auto t = juce::jlimit (0.0f, 1.0f, (v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

void paintBrushedTile (juce::Image& image, juce::uint32 key, float streaks, int seed)
{
    BrushedMetal metal;
    metal.base = juce::Colour (key);
    metal.streaks = streaks;
    metal.grain = 0.07f;
    metal.periodX = image.getWidth();
    metal.periodY = image.getHeight();
    metal.seed = seed;
    fillBrushedMetal (image, image.getBounds(), metal);
}

void paintGrainTile (juce::Image& image, juce::uint32 key, int seed)
{
    fillGrain (image, image.getBounds(), juce::Colour (key), 0.34f, seed);
    // Sparse brighter flecks, as on a powder-coated sheet; they wrap at the tile's edges.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int i = 0; i < 260; ++i)
    {
        const auto x = (int) (hashNoise (i, 1, seed) * (float) image.getWidth());
        const auto y = (int) (hashNoise (i, 2, seed) * (float) image.getHeight());
        const auto strength = 0.25f + 0.35f * hashNoise (i, 3, seed);
        blendPixel (data, x, y, juce::Colour (0xff9ea4ae), strength);
        blendPixel (data, (x + 1) % image.getWidth(), y, juce::Colour (0xff9ea4ae), strength * 0.4f);
    }
}

void paintOverlay (juce::Image& image)
{
    // Shading laid over a whole panel (stretched to its size): the rim and the lower part fall
    // slightly into shadow and a soft light runs along the top. Light enough that the rim below
    // still shows when the overlay is drawn fully opaque.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    const auto w = (float) image.getWidth();
    const auto h = (float) image.getHeight();
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto u = ((float) x + 0.5f) / w;
            const auto v = ((float) y + 0.5f) / h;
            const auto edge = juce::jmin (juce::jmin (u, 1.0f - u) * 2.6f, juce::jmin (v, 1.0f - v) * 1.4f);
            const auto dark =
                0.34f * (1.0f - smoothStep (0.0f, 0.22f, edge)) + 0.14f * smoothStep (0.45f, 1.0f, v);
            const auto light = 0.09f * (1.0f - smoothStep (0.02f, 0.09f, v)) * smoothStep (0.0f, 0.06f, edge);
            auto c = juce::Colours::black.withAlpha (juce::jlimit (0.0f, 1.0f, dark));
            c = c.overlaidWith (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, light)));
            data.setPixelColour (x, y, c);
        }
}

void paintBackground (juce::Image& image)
{
    // Stretched sideways by the painter, so only its vertical course matters: a dark gradient with
    // faint horizontal lines and a light line at the top.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    const auto h = image.getHeight();
    for (int y = 0; y < h; ++y)
    {
        const auto t = (float) y / (float) (h - 1);
        auto c = mix (juce::Colour (0xff30343a), juce::Colour (0xff121316), std::pow (t, 0.8f));
        c = shade (c, 1.0f + 0.09f * (hashNoise (y, 3, 41) - 0.5f) + (y < 2 ? 0.35f : 0.0f));
        for (int x = 0; x < image.getWidth(); ++x)
            data.setPixelColour (x, y, c);
    }
}
} // namespace

void addPanelArt (Registry& r)
{
    r.add ("look_tile1.png", [] (juce::Image& i) { paintBrushedTile (i, 0xff202328, 0.30f, 11); });
    r.add ("look_tile2.png", [] (juce::Image& i) { paintGrainTile (i, 0xff191a1e, 12); });
    r.add ("look_tile3.png", [] (juce::Image& i) { paintBrushedTile (i, 0xff424450, 0.22f, 13); });

    r.add ("frame_corner_tl.png", [] (juce::Image& i) { paintBandCorner (i, frameLit, frameLit, 0, 4.0f); });
    r.add ("frame_corner_tr.png",
           [] (juce::Image& i) { paintBandCorner (i, frameLit, frameShaded, 1, 4.0f); });
    r.add ("frame_corner_br.png",
           [] (juce::Image& i) { paintBandCorner (i, frameShaded, frameShaded, 2, 4.0f); });
    r.add ("frame_corner_bl.png",
           [] (juce::Image& i) { paintBandCorner (i, frameShaded, frameLit, 3, 4.0f); });
    r.add ("frame_edge_top.png", [] (juce::Image& i) { paintBandEdge (i, frameLit, 0); });
    r.add ("frame_edge_right.png", [] (juce::Image& i) { paintBandEdge (i, frameShaded, 1); });
    r.add ("frame_edge_bottom.png", [] (juce::Image& i) { paintBandEdge (i, frameShaded, 2); });
    r.add ("frame_edge_left.png", [] (juce::Image& i) { paintBandEdge (i, frameLit, 3); });

    r.add ("panel_strip.png",
           [] (juce::Image& i)
           {
               BrushedMetal metal;
               metal.base = juce::Colour (0xff1f2227);
               metal.streaks = 0.34f;
               metal.grain = 0.06f;
               metal.periodY = i.getHeight(); // rows of the strip are stacked without a seam
               metal.seed = 21;
               fillBrushedMetal (i, i.getBounds(), metal);
           });
    r.add ("panel_edge_top.png", [] (juce::Image& i) { paintBandEdge (i, rimLit, 0); });
    r.add ("panel_edge_right.png", [] (juce::Image& i) { paintBandEdge (i, rimShaded, 1); });
    r.add ("panel_edge_bottom.png", [] (juce::Image& i) { paintBandEdge (i, rimShaded, 2); });
    r.add ("panel_edge_left.png", [] (juce::Image& i) { paintBandEdge (i, rimLit, 3); });
    r.add ("panel_corner_tl.png", [] (juce::Image& i) { paintBandCorner (i, rimLit, rimLit, 0, 2.0f); });
    r.add ("panel_corner_tr.png", [] (juce::Image& i) { paintBandCorner (i, rimLit, rimShaded, 1, 2.0f); });
    r.add ("panel_corner_br.png",
           [] (juce::Image& i) { paintBandCorner (i, rimShaded, rimShaded, 2, 2.0f); });
    r.add ("panel_corner_bl.png", [] (juce::Image& i) { paintBandCorner (i, rimShaded, rimLit, 3, 2.0f); });
    r.add ("panel_overlay.png", paintOverlay);
    r.add ("panel_background.png", paintBackground);
}
} // namespace art
