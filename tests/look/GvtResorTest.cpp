/*
 * Draws the widgets of GvtResor into small in-memory images and reads single pixels back to see
 * which source image, and which spot of it, landed where. The fixture supplies a counting loader
 * whose test images carry a tag and their own coordinates in their colours; decode recovers both
 * from a drawn pixel, so a wrong source offset, scale or drawing order shows up as a wrong number.
 * Background pixels just outside each shape pin its edges. The final test needs no fixture and
 * checks that two plain components leave an image untouched.
 */
#include "LookTestImages.h"

#include "look/BrushedAl.h"
#include "look/GvtResor.h"
#include "look/VexaRes.h"

#include <gtest/gtest.h>

using namespace looktest;

namespace
{
struct WidgetFixture : ::testing::Test
{
    // Declared before widgets, so it is constructed first and destroyed last, and the loader
    // handed out in SetUp stays usable for as long as the widgets exist.
    CountingLoader images;
    std::unique_ptr<GvtResor> widgets;

    void SetUp() override { widgets = std::make_unique<GvtResor> (images.asLoader()); }

    // The canvas starts white, so a pixel that is still white was not drawn on. juce::Image is a
    // shared handle, so the returned one refers to the pixels that draw has written.
    juce::Image paint (int w, int h, const std::function<void (juce::Graphics&)>& draw)
    {
        auto image = canvas (w, h, juce::Colours::white);
        juce::Graphics g (image);
        draw (g);
        return image;
    }
};

const juce::Colour white (0xffffffff);
// Black at alpha 0x33 is one fifth, so white darkens to about 204 per channel; the tests allow a
// difference of 1 for rounding.
const juce::Colour switchShadow = juce::Colours::white.overlaidWith (juce::Colour (0x33000000));
} // namespace

TEST_F (WidgetFixture, LoadsAllNineteenImagesAndEveryKnobFrameOnce)
{
    // Nothing has been drawn or fetched yet, so all 85 loads happened while the widgets were
    // constructed. With the total fixed, one call per name also rules out loads of other files.
    EXPECT_EQ (images.total, 19 + 66);
    for (int i = 0; i < GvtResor::numImages; ++i)
    {
        const auto name = GvtResor::getImageFileName ((GvtResor::ImageId) i);
        EXPECT_EQ (images.calls[name], 1) << name;
        EXPECT_TRUE (widgets->getImage ((GvtResor::ImageId) i).isValid()) << name;
    }
    for (int n = 0; n < GvtResor::knobFrames; ++n)
    {
        const auto name = GvtResor::getKnobFrameFileName (n);
        EXPECT_EQ (images.calls[name], 1) << name;
        EXPECT_EQ (widgets->getKnobFrame (n).getBounds(), juce::Rectangle<int> (108, 108)) << name;
    }
    // Valid frames run from 0 to 65; either side of that gives an invalid image, whereas drawKnob
    // clamps the number instead.
    EXPECT_FALSE (widgets->getKnobFrame (-1).isValid());
    EXPECT_FALSE (widgets->getKnobFrame (66).isValid());
}

TEST_F (WidgetFixture, KnobAtScaleOneAndTwo)
{
    // Scale 1, frame 10, at (40, 60): the filmstrip's frame at source x 1080 shows at half size in
    // (40, 40, 54, 54); the base's 47 x 47 pixels lie unscaled at (46, 50).
    const auto one =
        paint (200, 200, [this] (juce::Graphics& g) { widgets->drawKnob (g, 40, 60, 10, false, 1.0f); });
    // Frame 10 starts at 10 * 108 = 1080, and each drawn pixel steps two source pixels: (66, 66)
    // should read 1132, 52. Halving the size blends neighbours, hence the tolerance of 2.
    for (auto p : { juce::Point<int> (40, 40), juce::Point<int> (66, 66), juce::Point<int> (93, 93) })
    {
        const auto pixel = one.getPixelAt (p.x, p.y);
        const auto d = decode (pixel);
        EXPECT_EQ (d.tag, readTag ("widget_knob_strip.png")) << describe (pixel);
        EXPECT_NEAR (d.x, 1080 + 2 * (p.x - 40), 2) << describe (pixel);
        EXPECT_NEAR (d.y, 2 * (p.y - 40), 2) << describe (pixel);
    }
    // The frame covers rows 40 to 93 and lies over the base, so the base shows only in its rows 94
    // to 96. It is not resized, so its coordinates must match exactly.
    for (auto p : { juce::Point<int> (60, 95), juce::Point<int> (92, 96), juce::Point<int> (46, 94) })
    {
        const auto pixel = one.getPixelAt (p.x, p.y);
        const auto d = decode (pixel);
        EXPECT_EQ (d.tag, readTag ("widget_knob_base.png")) << describe (pixel);
        EXPECT_EQ (d.x, p.x - 46);
        EXPECT_EQ (d.y, p.y - 50);
    }
    EXPECT_EQ (one.getPixelAt (39, 60), white);
    EXPECT_EQ (one.getPixelAt (45, 95), white);
    EXPECT_EQ (one.getPixelAt (60, 97), white);
    EXPECT_EQ (one.getPixelAt (94, 60), white);

    // Scale 2: the filmstrip frame lands unscaled at (80, 80) in 108 x 108; the base at (92, 100) in 94.
    const auto two =
        paint (300, 300, [this] (juce::Graphics& g) { widgets->drawKnob (g, 40, 60, 10, true, 2.0f); });
    // No resampling at this scale, so the match is exact: the frame's last pixel, (187, 187),
    // reads 1080 + 107 = 1187 and 107.
    const struct
    {
        int x, y, sx, sy;
    } strip[] = { { 80, 80, 1080, 0 }, { 187, 187, 1187, 107 }, { 130, 100, 1130, 20 } };
    for (const auto& p : strip)
    {
        const auto d = decode (two.getPixelAt (p.x, p.y));
        EXPECT_EQ (d.tag, readTag ("widget_knob_strip.png"));
        EXPECT_EQ (d.x, p.sx);
        EXPECT_EQ (d.y, p.sy);
    }
    // Row 190 lies below the frame, which ends at 187, and within the base, which ends at 193.
    EXPECT_EQ (decode (two.getPixelAt (140, 190)).tag, readTag ("widget_knob_base.png"));
    EXPECT_EQ (two.getPixelAt (79, 120), white);
    EXPECT_EQ (two.getPixelAt (140, 194), white);
}

TEST_F (WidgetFixture, KnobFramesOutsideTheFilmstripAreKeptWithinIt)
{
    // A frame starts at 108 times its number, so the last one, 65, is at 7020; 66 and 1000 fall
    // back to it and -1 to frame 0.
    const struct
    {
        int frame, sourceX;
    } cases[] = { { 0, 0 }, { 63, 6804 }, { 65, 7020 }, { 66, 7020 }, { 1000, 7020 }, { -1, 0 } };
    for (const auto& c : cases)
    {
        const auto image = paint (
            200, 200, [&] (juce::Graphics& g) { widgets->drawKnob (g, 50, 50, c.frame, false, 2.0f); });
        // With scale 2 the frame of a knob at (50, 50) has its top left corner at (100, 60), so
        // the decoded x is the frame's start itself.
        const auto d = decode (image.getPixelAt (100, 60));
        EXPECT_EQ (d.x, c.sourceX) << "frame " << c.frame;
    }
}

TEST_F (WidgetFixture, SwitchStatesPickTheirThirdOfTheStrip)
{
    // State 0 shows the strip's cell at source x 200, state 1 at 100, state 2 at 0, each 86 x 44
    // squeezed into 33 x 16 at (x, y).
    const struct
    {
        int state, sourceX;
    } cases[] = { { 0, 200 }, { 1, 100 }, { 2, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.state);
        const auto image = paint (
            120, 80, [&] (juce::Graphics& g) { widgets->drawSwitch (g, 20, 30, false, 1.0f, c.state); });
        // Pixel (36, 38) is 16 right and 8 down in the cell: 16.5 / 33 * 86 is about 43 and 8.5 /
        // 16 * 44 about 23. One drawn pixel spans more than two source pixels, which is why a few
        // are tolerated.
        const auto middle = decode (image.getPixelAt (36, 38));
        EXPECT_EQ (middle.tag, readTag ("widget_switch_strip.png"));
        EXPECT_NEAR (middle.x, c.sourceX + 42, 3);
        EXPECT_NEAR (middle.y, 23, 2);
        // First and last pixel of the image: 20 + 33 - 1 = 52 and 30 + 16 - 1 = 45.
        EXPECT_EQ (decode (image.getPixelAt (20, 30)).tag, readTag ("widget_switch_strip.png"));
        EXPECT_EQ (decode (image.getPixelAt (52, 45)).tag, readTag ("widget_switch_strip.png"));
        // Right of and below the 33 x 16 image: the shadow.
        EXPECT_TRUE (near (image.getPixelAt (53, 38), switchShadow, 1))
            << image.getPixelAt (53, 38).toDisplayString (true);
        EXPECT_TRUE (near (image.getPixelAt (36, 46), switchShadow, 1));
        EXPECT_EQ (image.getPixelAt (19, 38), white);
        EXPECT_EQ (image.getPixelAt (36, 29), white);
    }
}

TEST_F (WidgetFixture, SwitchShadowAloneAndShifted)
{
    // These states have no cell in the strip. Without the image on top, the shadow's left and
    // upper edges can be checked as well.
    for (const int state : { 3, -1, 7 })
    {
        // Any other state draws only the shadow: (x + 1, y + 2) in 34 x 15 at scale 1.
        const auto plain =
            paint (120, 80, [&] (juce::Graphics& g) { widgets->drawSwitch (g, 20, 30, false, 1.0f, state); });
        // The shadow fills columns 21 to 54 and rows 32 to 46; the pixels tested lie on both sides
        // of its left, right and top edges.
        EXPECT_EQ (plain.getPixelAt (20, 39), white);
        EXPECT_TRUE (near (plain.getPixelAt (21, 39), switchShadow, 1));
        EXPECT_TRUE (near (plain.getPixelAt (36, 32), switchShadow, 1));
        EXPECT_TRUE (near (plain.getPixelAt (54, 39), switchShadow, 1));
        EXPECT_EQ (plain.getPixelAt (55, 39), white);
        EXPECT_EQ (plain.getPixelAt (36, 31), white);

        // With shift the shadow starts one pixel further right.
        const auto shifted =
            paint (120, 80, [&] (juce::Graphics& g) { widgets->drawSwitch (g, 20, 30, true, 1.0f, state); });
        EXPECT_EQ (shifted.getPixelAt (21, 39), white);
        EXPECT_TRUE (near (shifted.getPixelAt (22, 39), switchShadow, 1));
        EXPECT_TRUE (near (shifted.getPixelAt (55, 39), switchShadow, 1));
        EXPECT_EQ (shifted.getPixelAt (56, 39), white);
    }
}

TEST_F (WidgetFixture, SwitchAtScaleTwoScalesYButNotX)
{
    // Image at (20, 60) in 66 x 33.
    const auto image =
        paint (200, 160, [this] (juce::Graphics& g) { widgets->drawSwitch (g, 20, 30, false, 2.0f, 1); });
    // x stays at 20 while y doubles to 60. The last pixel is 20 + 66 - 1 = 85 across and 60 + 33 -
    // 1 = 92 down.
    EXPECT_EQ (decode (image.getPixelAt (20, 60)).tag, readTag ("widget_switch_strip.png"));
    EXPECT_EQ (decode (image.getPixelAt (85, 92)).tag, readTag ("widget_switch_strip.png"));
    EXPECT_NEAR (decode (image.getPixelAt (53, 76)).x, 142, 3);
    EXPECT_TRUE (near (image.getPixelAt (86, 70), switchShadow, 1));
    EXPECT_EQ (image.getPixelAt (19, 70), white);
    EXPECT_EQ (image.getPixelAt (50, 59), white);
}

TEST_F (WidgetFixture, BarAndStrips)
{
    // Bar of width 150 at row 10: body (0, 10, 200, 16), cap at (136, 10), overlay (0, 10) over 150
    // pixels and its 17 stored rows.
    const auto bar = paint (220, 40, [this] (juce::Graphics& g) { widgets->drawBar (g, 10, 150, 1.0f); });
    // The overlay covers the body, and its 17 rows reach row 26, one below the body's last row,
    // 25. Column 170 is past the overlay, and 205 is past the 200-pixel body.
    EXPECT_EQ (decode (bar.getPixelAt (10, 15)).tag, readTag ("widget_bar_overlay.png"));
    EXPECT_EQ (decode (bar.getPixelAt (10, 26)).tag, readTag ("widget_bar_overlay.png"));
    EXPECT_EQ (decode (bar.getPixelAt (170, 15)).tag, readTag ("widget_bar_body.png"));
    EXPECT_EQ (bar.getPixelAt (10, 27), white);
    EXPECT_EQ (bar.getPixelAt (205, 15), white);

    // The tall and narrow strips are drawn unstretched at the scale, from the origin.
    const struct
    {
        bool narrow, flag;
        const char* name;
        int w, h;
    } strips[] = {
        { false, false, "widget_tall_strip1.png", 25, 152 },
        { false, true, "widget_tall_strip2.png", 25, 152 },
        { true, false, "widget_narrow_strip1.png", 16, 100 },
        { true, true, "widget_narrow_strip2.png", 16, 100 },
    };
    for (const auto& s : strips)
    {
        for (const float scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (juce::String (s.name) + " x" + juce::String (scale));
            const auto image = paint (80, 400,
                                      [&] (juce::Graphics& g)
                                      {
                                          if (s.narrow)
                                              widgets->drawNarrowStrip (g, scale, s.flag);
                                          else
                                              widgets->drawTallStrip (g, scale, s.flag);
                                      });
            const auto k = (int) scale;
            // The bottom right pixel must come from the strip's last source pixel: a 25 x 152
            // strip at scale 2 ends at (49, 303), which maps back to (24, 151). One pixel of slack
            // allows for the enlargement.
            const auto last = decode (image.getPixelAt (s.w * k - 1, s.h * k - 1));
            EXPECT_EQ (last.tag, readTag (s.name));
            EXPECT_NEAR (last.x, s.w - 1, 1);
            EXPECT_NEAR (last.y, s.h - 1, 1);
            EXPECT_EQ (image.getPixelAt (s.w * k, 5), white);
            EXPECT_EQ (image.getPixelAt (2, s.h * k), white);
        }
    }
}

TEST_F (WidgetFixture, UnusableScalesDrawNothing)
{
    // NaN needs its own case because every ordered comparison with it is false, so a test such as
    // scale <= 0 would let it through.
    for (const float scale : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        const auto image = paint (100, 100,
                                  [&] (juce::Graphics& g)
                                  {
                                      widgets->drawKnob (g, 20, 40, 5, false, scale);
                                      widgets->drawSwitch (g, 20, 40, false, scale, 1);
                                      widgets->drawBar (g, 10, 50, scale);
                                      widgets->drawTallStrip (g, scale, true);
                                      widgets->drawNarrowStrip (g, scale, false);
                                  });
        // At scale 1 the strips would cover (0, 0), and the knob both other points.
        for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (30, 30), juce::Point<int> (25, 45) })
            EXPECT_EQ (image.getPixelAt (p.x, p.y), white);
    }
}

TEST_F (WidgetFixture, CaptionIsWhiteTextInItsRow)
{
    auto image = canvas (200, 60, juce::Colours::black);
    {
        juce::Graphics g (image);
        // The 99 does not stretch the text area: lit pixels are expected only in the 18 rows from
        // 10 to 27.
        widgets->drawCaption (g, 20, 10, 120, 99, "Caption");
    }
    int inRow = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
        {
            // Half brightness counts the solid parts of the letters and ignores faint smoothed
            // edges.
            const auto lit = image.getPixelAt (x, y).getBrightness() > 0.5f;
            const auto inside = x >= 20 && x < 140 && y >= 10 && y < 28;
            (inside ? inRow : outside) += lit ? 1 : 0;
        }
    // A loose lower bound, since the exact number of lit pixels depends on the font in use.
    EXPECT_GT (inRow, 10);
    EXPECT_EQ (outside, 0);
}

TEST (LookComponents, EmptyComponents)
{
    BrushedAl brushed;
    EXPECT_EQ (brushed.getWidth(), 600);
    EXPECT_EQ (brushed.getHeight(), 400);

    VexaRes vexa;
    EXPECT_FALSE (vexa.isVisible());
    EXPECT_EQ (vexa.getNumChildComponents(), 0);
    // Gives the component an area that contains the pixel read below.
    vexa.setSize (50, 50);
    // Starts fully transparent, so a component that filled its area with a visible colour would
    // leave a non-zero alpha at (25, 25).
    juce::Image image (juce::Image::ARGB, 50, 50, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        vexa.paintEntireComponent (g, false);
        brushed.paintEntireComponent (g, false);
    }
    EXPECT_EQ (image.getPixelAt (25, 25).getAlpha(), 0);
}
