/*
 * Draws with FeelAndLook on small canvases and probes single pixels to see what landed where. The
 * painter gets its pictures from a CountingLoader, whose images carry their own tag and
 * coordinates in their pixel colours: decode turns a screen pixel back into image and source
 * position, and readTag gives the tag to expect. Layout, cropping and scaling can thus be checked
 * with plain numbers. The loader also counts its calls, which shows when each group of images is
 * loaded, and its overrides replace single images by flat ones where blending is measured.
 */
#include "LookTestImages.h"

#include "look/FeelAndLook.h"

#include <gtest/gtest.h>

using namespace looktest;

namespace
{
// Differs from the colours the painter fills with, so a pixel that still has it was not drawn on.
const juce::Colour background (0xff3366aa);

struct PainterFixture : ::testing::Test
{
    // Declared before the painter, so it is destroyed after it: the painter goes on calling the
    // loader while it draws, and the counts arrive in this object.
    CountingLoader images;
    std::unique_ptr<FeelAndLook> painter;

    // googletest builds a new fixture for each test, so the load counts start from a fresh
    // painter.
    void SetUp() override { painter = std::make_unique<FeelAndLook> (images.asLoader()); }
};
} // namespace

// ----------------------------------------------------------------------------------------------
TEST_F (PainterFixture, PlainColoursFillFlatAndTextureColoursTileAtHalfSize)
{
    struct Case
    {
        juce::uint32 argb;
        const char* tile; // nullptr: a plain fill
    };
    const Case cases[] = {
        { 0xff2a2a2a, nullptr },          { 0xff10181e, nullptr },          { 0xff141414, nullptr },
        { 0xff202328, "look_tile1.png" }, { 0xff191a1e, "look_tile2.png" }, { 0xff424450, "look_tile3.png" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString ((juce::int64) c.argb).toStdString());
        auto image = canvas (300, 160, background);
        {
            juce::Graphics g (image);
            painter->fillPanel (g, 20, 10, 250, 120, c.argb, false);
        }
        // The panel covers x 20 to 269 and y 10 to 129; these three probes lie one pixel left of
        // it, right of it and below it.
        EXPECT_EQ (image.getPixelAt (19, 50), background);
        EXPECT_EQ (image.getPixelAt (270, 50), background);
        EXPECT_EQ (image.getPixelAt (100, 130), background);
        if (c.tile == nullptr)
        {
            // The first and last pixel of the panel and one in its middle.
            for (auto p :
                 { juce::Point<int> (20, 10), juce::Point<int> (269, 129), juce::Point<int> (140, 70) })
                EXPECT_EQ (image.getPixelAt (p.x, p.y), juce::Colour (c.argb));
            continue;
        }
        // One 200-pixel tile per 100 screen pixels: tiles start at screen x 0, 100, 200 and y 0, 100
        // of the panel, and screen offset d within a tile shows tile pixel 2 d.
        const juce::Point<int> offsets[] = { { 10, 10 },   { 110, 10 }, { 210, 10 }, { 10, 110 },
                                             { 210, 110 }, { 60, 30 },  { 140, 45 } };
        for (auto o : offsets)
        {
            const auto pixel = image.getPixelAt (20 + o.x, 10 + o.y);
            const auto d = decode (pixel);
            // The tag shows that the colour selected the right tile, and the coordinates below
            // that the tile has the right phase and scale.
            EXPECT_EQ (d.tag, readTag (c.tile)) << describe (pixel);
            // For offset 140 the second tile is 40 pixels in, so tile column 80 is expected.
            // Halving the size mixes neighbouring tile pixels, hence the tolerance of 2.
            EXPECT_NEAR (d.x, 2 * (o.x % 100), 2) << describe (pixel);
            EXPECT_NEAR (d.y, 2 * (o.y % 100), 2) << describe (pixel);
        }
    }
}

TEST_F (PainterFixture, BevelLinesAndCornerPixels)
{
    // The same probes run both ways: without the bevel they must all show the fill.
    for (const bool bevel : { false, true })
    {
        SCOPED_TRACE (bevel ? "bevel" : "no bevel");
        auto image = canvas (100, 60, background);
        {
            juce::Graphics g (image);
            painter->fillPanel (g, 10, 10, 50, 30, 0xff2a2a2a, bevel);
        }
        // The panel covers x 10 to 59 and y 10 to 39, so the bevel lines lie on its own outermost
        // pixels and take nothing from the surroundings.
        const juce::Colour fill (0xff2a2a2a), light (0xff575c63), dark (0xff000000);
        struct Probe
        {
            int x, y;
            juce::Colour withBevel;
        };
        const Probe probes[] = {
            { 30, 10, light }, // top line
            { 10, 25, light }, // left line
            { 30, 39, dark },  // bottom line
            { 59, 25, dark },  // right line
            { 59, 10, light }, // top-right corner: the top line is drawn last
            { 10, 39, light }, // bottom-left corner: the left line is drawn last
            { 10, 10, light }, // top-left corner
            { 59, 39, fill },  // bottom-right corner: both dark lines stop one pixel short
            { 30, 25, fill },  // inside
        };
        for (const auto& p : probes)
            EXPECT_EQ (image.getPixelAt (p.x, p.y), bevel ? p.withBevel : fill) << p.x << "," << p.y;
        // The first column and the first row past the panel, 10 + 50 and 10 + 30.
        EXPECT_EQ (image.getPixelAt (60, 25), background);
        EXPECT_EQ (image.getPixelAt (30, 40), background);
    }
}

TEST_F (PainterFixture, DefaultPanelIsAPlainBevelledFill)
{
    auto image = canvas (60, 40, background);
    {
        juce::Graphics g (image);
        painter->fillDefaultPanel (g, 5, 5, 40, 20);
    }
    // Same fill and bevel colours as fillPanel with 0xff2a2a2a and the bevel on. The panel covers
    // y 5 to 24, so the dark line is at 24.
    EXPECT_EQ (image.getPixelAt (20, 15), juce::Colour (0xff2a2a2a));
    EXPECT_EQ (image.getPixelAt (20, 5), juce::Colour (0xff575c63));
    EXPECT_EQ (image.getPixelAt (20, 24), juce::Colour (0xff000000));
}

TEST_F (PainterFixture, EmptyOrNegativeRectanglesDrawNothing)
{
    auto image = canvas (50, 50, background);
    {
        juce::Graphics g (image);
        // Bevel on, so that neither the fill nor the four lines may appear. Zero and negative
        // sizes are tried for both a texture colour and a plain one.
        painter->fillPanel (g, 10, 10, 0, 20, 0xff202328, true);
        painter->fillPanel (g, 10, 10, 20, -4, 0xff2a2a2a, true);
        painter->drawFramedTexturePanel (g, 10, 10, -5, 30, 0xff000000);
        // The box itself is empty while the inner area is not; the shift to centre it must not
        // produce a visible box.
        painter->fillCentredBox (g, 10, 10, 0, 0, 5, 5);
        painter->drawTitledBox (g, 10, 10, -1, 30, "x");
        painter->drawShadow (g, 10.0f, 10.0f, -20.0f, 5.0f, 2.0f, 3.0f);
        painter->drawEmpty (g, 3, 4);
    }
    for (auto p : { juce::Point<int> (10, 10), juce::Point<int> (25, 25), juce::Point<int> (40, 12) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), background);
}

// ----------------------------------------------------------------------------------------------
namespace
{
// The framed texture panel with an invisible overlay, so that the strip and the rim show plainly.
juce::Image texturePanel (FeelAndLook& painter, int w, int h, juce::uint32 argb = 0x00000000)
{
    // The panel fills the whole canvas, so in the tests using this helper panel and image
    // coordinates are the same.
    auto image = canvas (w, h, background);
    juce::Graphics g (image);
    painter.drawFramedTexturePanel (g, 0, 0, w, h, argb);
    return image;
}

// Checks that screen row y, at screen x 15, shows strip row `stripRow` (column 10).
void expectStripRow (const juce::Image& image, int y, int stripRow)
{
    // The rim is 5 pixels wide, so screen x 15 is strip column 10. This holds for panels whose
    // strip is not stretched, that is up to 1009 + 10 = 1019 wide, and lets the coordinates be
    // compared exactly.
    const auto pixel = image.getPixelAt (15, y);
    const auto d = decode (pixel);
    EXPECT_EQ (d.tag, readTag ("panel_strip.png")) << "row " << y << ": " << describe (pixel);
    EXPECT_EQ (d.x, 10) << "row " << y;
    EXPECT_EQ (d.y, stripRow) << "row " << y;
}
} // namespace

TEST_F (PainterFixture, FramedTexturePanelStacksStripRows)
{
    // Height 682: five full rows at 5, 119, 233, 347 and 461, then 102 rows from 575.
    const auto tall = texturePanel (*painter, 900, 682);
    // The rim leaves 682 - 10 = 672 rows for the strip. Five pieces of 114 rows take 570 of them,
    // and 102 remain.
    for (int top : { 5, 119, 233, 347, 461 })
    {
        expectStripRow (tall, top, 0);
        // The last row of a piece, directly above the first row of the next.
        expectStripRow (tall, top + 113, 113);
    }
    // The cut piece starts at 5 + 570 = 575 and keeps the upper part of the strip; its last row,
    // 101, is at 676. The bottom rim begins at 677.
    expectStripRow (tall, 575, 0);
    expectStripRow (tall, 676, 101);
    EXPECT_EQ (decode (tall.getPixelAt (15, 678)).tag, readTag ("panel_edge_bottom.png"));
    EXPECT_EQ (decode (tall.getPixelAt (15, 3)).tag, readTag ("panel_edge_top.png"));

    // Height 100: a single piece of 90 rows.
    const auto low = texturePanel (*painter, 900, 100);
    // 100 - 10 = 90 rows are fewer than one strip height, so the first piece is already the cut
    // one, from y 5 to 94.
    expectStripRow (low, 5, 0);
    expectStripRow (low, 94, 89);
    EXPECT_EQ (decode (low.getPixelAt (15, 95)).tag, readTag ("panel_edge_bottom.png"));

    // Height 1300: ten full rows end at 1145; below them only the rim (and the overlay) is drawn.
    const auto huge = texturePanel (*painter, 300, 1300);
    // The tenth piece starts at 5 + 9 * 114 = 1031 and ends at 1144.
    expectStripRow (huge, 1031, 0);
    expectStripRow (huge, 1144, 113);
    // Where no strip is drawn the black field under it shows, not the canvas.
    EXPECT_EQ (huge.getPixelAt (15, 1146), juce::Colour (0xff000000));
    EXPECT_EQ (huge.getPixelAt (150, 1250), juce::Colour (0xff000000));
}

TEST_F (PainterFixture, FramedTexturePanelCropsNarrowAndStretchesWideStrips)
{
    // Width 900: the first 890 strip columns, unscaled, from x 5 to 894; the right edge after it.
    const auto narrow = texturePanel (*painter, 900, 300);
    // First, middle and last strip pixel; the last is column 889.
    for (int x : { 5, 300, 894 })
    {
        const auto d = decode (narrow.getPixelAt (x, 50));
        EXPECT_EQ (d.tag, readTag ("panel_strip.png"));
        EXPECT_EQ (d.x, x - 5);
    }
    // The right rim takes x 895 to 899, and the left one 0 to 4.
    EXPECT_EQ (decode (narrow.getPixelAt (896, 50)).tag, readTag ("panel_edge_right.png"));
    EXPECT_EQ (decode (narrow.getPixelAt (2, 50)).tag, readTag ("panel_edge_left.png"));

    // Width 1200: all 1009 columns stretched over 1190 pixels.
    const auto wide = texturePanel (*painter, 1200, 300);
    // The first pixel, one inside and the last of the 1190 stretched ones.
    for (int offset : { 0, 400, 1189 })
    {
        const auto pixel = wide.getPixelAt (5 + offset, 50);
        // Maps the centre of a screen pixel back to a strip column: offset 400 gives 400.5 * 1009
        // / 1190 - 0.5, about 339.1, and offset 1189 about 1008.1, the last column. Interpolation
        // between columns is why the comparison has a tolerance.
        const auto expected = ((float) offset + 0.5f) * 1009.0f / 1190.0f - 0.5f;
        EXPECT_EQ (decode (pixel).tag, readTag ("panel_strip.png"));
        EXPECT_NEAR (decode (pixel).x, expected, 1.5) << describe (pixel);
    }
}

TEST_F (PainterFixture, FramedTexturePanelCornersAndOverlayOpacity)
{
    // With the overlay at opacity 0 the corner pieces can be decoded exactly.
    const auto image = texturePanel (*painter, 400, 200);
    const struct
    {
        // Three pieces are probed at their first pixel and the bottom-right one at its last, (6,
        // 6), which ties it to the far corner of the panel. The right and lower pieces start 7
        // pixels before the edge, at 400 - 7 = 393 and 200 - 7 = 193.
        int x, y;
        const char* name;
        int sx, sy;
    } corners[] = {
        { 0, 0, "panel_corner_tl.png", 0, 0 },
        { 393, 0, "panel_corner_tr.png", 0, 0 },
        { 0, 193, "panel_corner_bl.png", 0, 0 },
        { 399, 199, "panel_corner_br.png", 6, 6 },
    };
    for (const auto& c : corners)
    {
        const auto d = decode (image.getPixelAt (c.x, c.y));
        EXPECT_EQ (d.tag, readTag (c.name)) << c.name;
        EXPECT_EQ (d.x, c.sx) << c.name;
        EXPECT_EQ (d.y, c.sy) << c.name;
    }

    // The overlay is laid over everything at the opacity given by the colour's alpha.
    images.overrides["panel_strip.png"] = solidImage (1009, 114, false, juce::Colours::black);
    images.overrides["panel_overlay.png"] = solidImage (953, 253, true, juce::Colours::white);
    FeelAndLook painter2 (images.asLoader());
    for (const juce::uint32 argb : { 0x00000000u, 0x44000000u, 0xff000000u })
    {
        const auto shaded = texturePanel (painter2, 300, 200, argb);
        // White laid over black at opacity a gives the grey level a: 0x44 gives 68, 0 leaves black
        // and 0xff gives white.
        const auto level = (juce::uint8) (argb >> 24);
        EXPECT_TRUE (near (shaded.getPixelAt (150, 100), juce::Colour (level, level, level), 2))
            << shaded.getPixelAt (150, 100).toDisplayString (true);
    }
}

// ----------------------------------------------------------------------------------------------
TEST_F (PainterFixture, CentredBoxIsMovedByHalfTheDifferenceTruncated)
{
    struct Case
    {
        // The expected position is 50 - (w - innerW) / 2, and the same for the height. Integer
        // division cuts towards zero, so for w 25 and inner 20 the box moves by 2 to 48, and for w
        // 20 and inner 25 it moves by 2 the other way to 52; rounding down would give 53.
        int w, h, innerW, innerH, left, top;
    };
    const Case cases[] = {
        { 25, 20, 20, 20, 48, 50 }, // w - innerW = 5: two pixels left
        { 30, 30, 20, 20, 45, 45 },
        { 20, 20, 25, 20, 52, 50 }, // smaller than the inner area: -5 / 2 = -2
        { 21, 21, 20, 20, 50, 50 }, // 1 / 2 = 0
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        auto image = canvas (150, 150, juce::Colours::white);
        {
            juce::Graphics g (image);
            painter->fillCentredBox (g, 50, 50, c.w, c.h, c.innerW, c.innerH);
        }
        // The first and last pixel of the box are black and their outer neighbours still white,
        // which fixes position and size together.
        EXPECT_EQ (image.getPixelAt (c.left, c.top), juce::Colour (0xff000000));
        EXPECT_EQ (image.getPixelAt (c.left + c.w - 1, c.top + c.h - 1), juce::Colour (0xff000000));
        EXPECT_EQ (image.getPixelAt (c.left - 1, c.top), juce::Colour (0xffffffff));
        EXPECT_EQ (image.getPixelAt (c.left, c.top - 1), juce::Colour (0xffffffff));
        EXPECT_EQ (image.getPixelAt (c.left + c.w, c.top + c.h - 1), juce::Colour (0xffffffff));
    }
}

TEST_F (PainterFixture, ImageFramePiecesLieAroundTheGrownRectangle)
{
    auto image = canvas (300, 300, background);
    {
        juce::Graphics g (image);
        painter->drawImageFrame (g, 100, 100, 50, 40); // grown: X 98, Y 98, W 54, H 44
    }
    const struct
    {
        // The rectangle grows by 2 on each side, and the 10 x 10 corner pieces start 4 pixels
        // outside it: 98 - 4 = 94. On the far sides they start 6 pixels before its end: 98 + 54 -
        // 6 = 146 across and 98 + 44 - 6 = 136 down. Probing pixel (0, 0) and pixel (9, 9) of each
        // piece shows that it is drawn unscaled.
        int x, y;
        const char* name;
        int sx, sy;
    } probes[] = {
        { 94, 94, "frame_corner_tl.png", 0, 0 },   { 103, 103, "frame_corner_tl.png", 9, 9 },
        { 146, 94, "frame_corner_tr.png", 0, 0 },  { 155, 103, "frame_corner_tr.png", 9, 9 },
        { 146, 136, "frame_corner_br.png", 0, 0 }, { 155, 145, "frame_corner_br.png", 9, 9 },
        { 94, 136, "frame_corner_bl.png", 0, 0 },  { 103, 145, "frame_corner_bl.png", 9, 9 },
    };
    for (const auto& p : probes)
    {
        const auto pixel = image.getPixelAt (p.x, p.y);
        const auto d = decode (pixel);
        EXPECT_EQ (d.tag, readTag (p.name))
            << p.name << " at " << p.x << "," << p.y << ": " << describe (pixel);
        EXPECT_EQ (d.x, p.sx) << p.name;
        EXPECT_EQ (d.y, p.sy) << p.name;
    }
    // Edges: 4 pixels thick, stretched between the corners.
    const struct
    {
        // The probes sit between the corner pieces, which leave x 104 to 145 and y 104 to 135
        // free. The bands cover x 94 to 97 and 152 to 155, and y 94 to 97 and 142 to 145.
        int x, y;
        const char* name;
    } edges[] = {
        { 95, 120, "frame_edge_left.png" },
        { 153, 120, "frame_edge_right.png" },
        { 125, 95, "frame_edge_top.png" },
        { 125, 143, "frame_edge_bottom.png" },
    };
    // Stretching changes the coordinates, so only the tag is compared.
    for (const auto& e : edges)
        EXPECT_EQ (decode (image.getPixelAt (e.x, e.y)).tag, readTag (e.name)) << e.name;
    // Inside and outside stay untouched.
    for (auto p : { juce::Point<int> (125, 120), juce::Point<int> (93, 120), juce::Point<int> (157, 120),
                    juce::Point<int> (125, 147) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), background) << p.x << "," << p.y;
}

TEST_F (PainterFixture, ImageGroupsLoadOnceOnFirstUse)
{
    // These loads happen in the constructor, before anything is drawn.
    EXPECT_EQ (images.total, 3); // the three tiles
    EXPECT_TRUE (painter->getImage (FeelAndLook::tile1).isValid());
    EXPECT_FALSE (painter->isImageFrameSetLoaded());
    EXPECT_FALSE (painter->isPanelFrameSetLoaded());
    EXPECT_FALSE (painter->isBackgroundLoaded());
    // Asking for an image does not load its group; before the first draw the result is an invalid
    // image.
    EXPECT_FALSE (painter->getImage (FeelAndLook::frameEdgeTop).isValid());

    auto image = canvas (400, 400, background);
    juce::Graphics g (image);
    painter->drawImageFrame (g, 50, 50, 100, 100);
    EXPECT_TRUE (painter->isImageFrameSetLoaded());
    // Four corners and four edges.
    EXPECT_EQ (images.total, 3 + 8);
    painter->drawImageFrame (g, 60, 60, 100, 100);
    // A second frame finds the set in place and asks the loader for nothing.
    EXPECT_EQ (images.total, 3 + 8);

    // The background panel loads the background and the panel-frame set; the other framed panels
    // then find the panel-frame set loaded.
    painter->drawFramedBackgroundPanel (g, 0, 0, 200, 200);
    EXPECT_TRUE (painter->isBackgroundLoaded());
    EXPECT_TRUE (painter->isPanelFrameSetLoaded());
    // One background, and ten for the panel frame: four corners, four edges, the strip and the
    // overlay.
    EXPECT_EQ (images.total, 3 + 8 + 1 + 10);
    painter->drawFramedTexturePanel (g, 0, 0, 200, 200, 0x44000000);
    painter->drawFramedOverlayPanel (g, 0, 0, 200, 200);
    painter->drawFramedBackgroundPanel (g, 0, 0, 200, 200);
    painter->fillPanel (g, 0, 0, 100, 100, 0xff424450, true);
    EXPECT_EQ (images.total, 3 + 8 + 1 + 10);
    // The total alone would also come out right if one image were loaded twice and another not at
    // all, so the count of each name is checked too.
    for (const auto& call : images.calls)
        EXPECT_EQ (call.second, 1) << call.first;
}

TEST_F (PainterFixture, FramedBackgroundAndOverlayPanels)
{
    auto image = canvas (300, 200, background);
    {
        juce::Graphics g (image);
        painter->drawFramedBackgroundPanel (g, 0, 0, 300, 200);
    }
    // The 50 x 503 background is stretched over the whole panel, inside the rim.
    const auto mid = decode (image.getPixelAt (150, 100));
    // Screen pixel (150, 100) maps to about 150.5 * 50 / 300 - 0.5 = 24.6 across and 100.5 * 503 /
    // 200 - 0.5 = 252.3 down. One screen row covers about 2.5 background rows, hence the wider
    // tolerance for y.
    EXPECT_EQ (mid.tag, readTag ("panel_background.png"));
    EXPECT_NEAR (mid.x, 25, 1);
    EXPECT_NEAR (mid.y, 251, 2);
    // The rim is drawn after the background, so its pieces are what shows in the outer 5 pixels.
    EXPECT_EQ (decode (image.getPixelAt (150, 2)).tag, readTag ("panel_edge_top.png"));
    EXPECT_EQ (decode (image.getPixelAt (297, 100)).tag, readTag ("panel_edge_right.png"));

    // The overlay panel: a 0xff161616 field inside the rim, under the (here clear) overlay.
    images.overrides["panel_overlay.png"] = solidImage (953, 253, true, juce::Colours::transparentBlack);
    FeelAndLook painter2 (images.asLoader());
    auto overlay = canvas (300, 200, background);
    {
        juce::Graphics g (overlay);
        // Drawn away from the origin, so that the probes also show that x and y are applied: the
        // top rim starts at y 20, the corner piece at (10, 20), and x 9 is outside.
        painter2.drawFramedOverlayPanel (g, 10, 20, 280, 170);
    }
    EXPECT_EQ (overlay.getPixelAt (150, 100), juce::Colour (0xff161616));
    EXPECT_EQ (decode (overlay.getPixelAt (150, 22)).tag, readTag ("panel_edge_top.png"));
    EXPECT_EQ (decode (overlay.getPixelAt (10, 20)).tag, readTag ("panel_corner_tl.png"));
    EXPECT_EQ (overlay.getPixelAt (9, 100), background);
}

TEST_F (PainterFixture, TitledBoxHasDarkFieldLightRailsAndATitleLine)
{
    auto image = canvas (200, 260, background);
    {
        juce::Graphics g (image);
        painter->drawTitledBox (g, 10, 20, 92, 210, "Programs");
    }
    // The box covers x 10 to 101. The light rails show at 11 and 100, one pixel in from each side,
    // and at 13 the dark field has begun again.
    EXPECT_EQ (image.getPixelAt (56, 150), juce::Colour (0xff141414));
    EXPECT_EQ (image.getPixelAt (13, 150), juce::Colour (0xff141414));
    EXPECT_EQ (image.getPixelAt (11, 150), juce::Colour (0xffd9d9d9));
    EXPECT_EQ (image.getPixelAt (100, 150), juce::Colour (0xffd9d9d9));
    EXPECT_EQ (image.getPixelAt (102, 150), background);

    // The title is drawn in white within the first 18 rows, clear of the rails.
    auto whiteIn = [&image] (int top, int bottom)
    {
        // Counts bright pixels in columns 14 to 97 only, because the rails (0xd9, brightness about
        // 0.85) would pass the 0.7 limit as well. The field, at about 0.08, is far below it.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 14; x < 98; ++x)
                count += image.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
        return count;
    };
    // A lower bound rather than an exact count, as the number of bright pixels depends on the font
    // and its smoothing.
    EXPECT_GT (whiteIn (20, 38), 10);
    EXPECT_EQ (whiteIn (38, 230), 0);
}

TEST_F (PainterFixture, ShadowIsATranslucentRoundedRectangleAboveThePoint)
{
    auto image = canvas (120, 140, juce::Colours::white);
    {
        juce::Graphics g (image);
        // Top-left (21, 71), 44 x 34.
        painter->drawShadow (g, 20.0f, 100.0f, 40.0f, 30.0f, 5.0f, 4.0f);
    }
    // Black at alpha 0x6c = 108 leaves white at 255 - 108 = 147 in each channel.
    const juce::Colour shaded = juce::Colours::white.overlaidWith (juce::Colour (0x6c000000));
    // The shadow covers x 21 to 64 and y 71 to 104. The side probes use the middle row, 88, where
    // the rounded corners do not reach, so the outermost columns already have the full shade.
    EXPECT_TRUE (near (image.getPixelAt (43, 88), shaded, 2));
    EXPECT_TRUE (near (image.getPixelAt (21, 88), shaded, 2));
    EXPECT_TRUE (near (image.getPixelAt (64, 88), shaded, 2));
    EXPECT_EQ (image.getPixelAt (20, 88), juce::Colour (0xffffffff));
    EXPECT_EQ (image.getPixelAt (65, 88), juce::Colour (0xffffffff));
    EXPECT_EQ (image.getPixelAt (43, 70), juce::Colour (0xffffffff));
    EXPECT_EQ (image.getPixelAt (43, 105), juce::Colour (0xffffffff));
}

TEST (FeelAndLook, ColourConstants)
{
    // This loader returns an invalid image for any name, so the drawing calls below run with no
    // picture at all.
    FeelAndLook painter ([] (const juce::String&) { return juce::Image(); });
    EXPECT_EQ (painter.headerColour, 0xff10181eu);
    EXPECT_EQ (painter.defaultColour, 0xff2a2a2au);
    EXPECT_EQ (painter.textureColour, 0xff202328u);
    EXPECT_EQ (painter.boxColour, 0xff141414u);
    EXPECT_EQ (painter.panelColour, 0xff191919u);

    // Without images the painter still draws what it can and never fails.
    auto image = canvas (200, 200, background);
    juce::Graphics g (image);
    painter.fillPanel (g, 0, 0, 100, 100, painter.textureColour, true);
    painter.drawFramedTexturePanel (g, 0, 0, 200, 200, 0x44000000);
    painter.drawFramedOverlayPanel (g, 0, 0, 200, 200);
    painter.drawImageFrame (g, 20, 20, 50, 50);
    // The field of the overlay panel, drawn over the two panels before it. The image frame drawn
    // last reaches only to about x 76 and has no pieces to draw.
    EXPECT_EQ (image.getPixelAt (100, 100), juce::Colour (0xff161616));
}
