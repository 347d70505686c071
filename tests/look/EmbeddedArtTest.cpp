/*
 * Reads the pixels of the embedded pictures, and checks that the name Arial leads to the embedded
 * typeface. Images come straight from look::loadEmbeddedImage or out of FeelAndLook and GvtResor,
 * and are held against the imageSizes() table, key colours and the cell grids of the strips. Two
 * helpers reduce an area to its average colour, or two areas to their mean difference. The tests
 * share no state, but FeelAndLook must draw its frames before those images can be read back from
 * it.
 */
#include "LookTestImages.h"

#include "look/FeelAndLook.h"
#include "look/GvtResor.h"
#include "look/QJ7LookAndFeel.h"
#include "support/PictureSheet.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace looktest;

namespace
{
// Sums the channels as doubles, divides by the pixel count and adds 0.5, so that the cast rounds
// instead of cutting: 31.6 becomes 32. Alpha is left out and the result is opaque. The area must
// not be empty, or the division is 0 / 0.
juce::Colour averageColour (const juce::Image& image, juce::Rectangle<int> area)
{
    double r = 0, g = 0, b = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            r += c.getRed();
            g += c.getGreen();
            b += c.getBlue();
        }
    const auto n = (double) area.getWidth() * area.getHeight();
    return juce::Colour ((juce::uint8) (r / n + 0.5), (juce::uint8) (g / n + 0.5),
                         (juce::uint8) (b / n + 0.5));
}

// The size comes from a; b gives only its position, and its own size is not read. The four channel
// differences of a pixel are added up, so equal areas give 0 and the largest possible result is 4
// * 255 = 1020.
double meanDifference (const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    double sum = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (a.getX() + x, a.getY() + y);
            const auto q = image.getPixelAt (b.getX() + x, b.getY() + y);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) +
                   std::abs (p.getBlue() - q.getBlue()) + std::abs (p.getAlpha() - q.getAlpha());
        }
    return sum / (a.getWidth() * a.getHeight());
}
} // namespace

TEST (EmbeddedArt, EveryImageHasItsSizeAndFormat)
{
    // Images whose format is fixed: the texture strip and the pair of tall strips have no alpha
    // channel; the knob, switch and image-frame pieces need one for their round and open shapes.
    const juce::StringArray opaque{ "panel_strip.png", "widget_tall_strip1.png", "widget_tall_strip2.png" };
    const juce::StringArray withAlpha{ "widget_knob_strip.png",    "widget_knob_base.png",
                                       "widget_switch_strip.png",  "frame_corner_tl.png",
                                       "frame_corner_br.png",      "panel_overlay.png",
                                       "widget_valuebar_frame.png" };
    juce::StringArray names;
    // The ids run from 0 to numImages - 1, so a counter cast to the enum reaches all of them.
    for (int i = 0; i < FeelAndLook::numImages; ++i)
        names.add (FeelAndLook::getImageFileName ((FeelAndLook::ImageId) i));
    for (int i = 0; i < GvtResor::numImages; ++i)
        names.add (GvtResor::getImageFileName ((GvtResor::ImageId) i));
    // Comparing the counts catches an image added to a class but not to the size table, or the
    // reverse.
    ASSERT_EQ (names.size(), (int) imageSizes().size());

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        const auto image = look::loadEmbeddedImage (name);
        // This has to stop the test, since size and alpha mean nothing for an invalid image.
        ASSERT_TRUE (image.isValid());
        const auto size = imageSizes().at (name);
        EXPECT_EQ (image.getWidth(), size.w);
        EXPECT_EQ (image.getHeight(), size.h);
        // Images in neither list are checked for their size alone.
        if (opaque.contains (name))
        {
            EXPECT_FALSE (image.hasAlphaChannel());
        }
        if (withAlpha.contains (name))
        {
            EXPECT_TRUE (image.hasAlphaChannel());
        }
    }
    EXPECT_FALSE (look::loadEmbeddedImage ("no_such_image.png").isValid());
}

TEST (EmbeddedArt, PainterAndWidgetSetHoldTheEmbeddedImages)
{
    FeelAndLook painter;
    GvtResor widgets;
    auto image = canvas (400, 400);
    {
        juce::Graphics g (image);
        // FeelAndLook loads its frame pieces on the first draw that needs them, so both draws must
        // come before the getImage calls below. This one brings in the image-frame pieces, the
        // next one the background and the panel-frame set. The widget set needs no such step.
        painter.drawImageFrame (g, 20, 20, 100, 100);
        painter.drawFramedBackgroundPanel (g, 0, 0, 300, 300);
    }
    for (int i = 0; i < FeelAndLook::numImages; ++i)
    {
        const auto& held = painter.getImage ((FeelAndLook::ImageId) i);
        const auto size = imageSizes().at (FeelAndLook::getImageFileName ((FeelAndLook::ImageId) i));
        EXPECT_EQ (held.getWidth(), size.w) << i;
        EXPECT_EQ (held.getHeight(), size.h) << i;
    }
    for (int i = 0; i < GvtResor::numImages; ++i)
    {
        const auto& held = widgets.getImage ((GvtResor::ImageId) i);
        const auto size = imageSizes().at (GvtResor::getImageFileName ((GvtResor::ImageId) i));
        EXPECT_EQ (held.getWidth(), size.w) << i;
        EXPECT_EQ (held.getHeight(), size.h) << i;
    }
}

TEST (EmbeddedArt, TexturesKeepTheirKeyColour)
{
    const struct
    {
        const char* name;
        juce::uint32 key;
    } tiles[] = { { "look_tile1.png", 0xff202328 },
                  { "look_tile2.png", 0xff191a1e },
                  { "look_tile3.png", 0xff424450 } };
    for (const auto& t : tiles)
    {
        // Averaging the whole image evens out its grain, so the result can be compared with the
        // colour that selects this tile in fillPanel, within a tolerance of 8.
        const auto image = look::loadEmbeddedImage (t.name);
        EXPECT_TRUE (near (averageColour (image, image.getBounds()), juce::Colour (t.key), 8))
            << t.name << " " << averageColour (image, image.getBounds()).toDisplayString (false);
        // A texture, not a flat fill.
        EXPECT_GT (meanDifference (image, { 0, 0, 100, 100 }, { 100, 100, 100, 100 }), 2.0) << t.name;
    }
}

TEST (EmbeddedArt, EveryKnobFrameShowsThePointerAtItsAngle)
{
    const auto strip = look::loadEmbeddedImage ("widget_knob_strip.png");
    ASSERT_TRUE (strip.isValid());
    for (int frame = 0; frame < 64; ++frame)
    {
        // The pointer is the knob's only near-white part.
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < 108; ++y)
            for (int x = 0; x < 108; ++x)
            {
                const auto c = strip.getPixelAt (frame * 108 + x, y);
                // Nearly opaque as well as nearly white, so that faint edge pixels do not pull the
                // direction.
                if (c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200)
                {
                    // Adds up offsets from the frame's centre (54, 54), taken at pixel centres.
                    // The sums need no division by n, because scaling both leaves the angle
                    // unchanged.
                    sx += x + 0.5 - 54.0;
                    sy += y + 0.5 - 54.0;
                    ++n;
                }
            }
        // With too few pixels the direction would be noise, and with none it would be atan2 (0,
        // 0).
        ASSERT_GT (n, 20) << "frame " << frame;
        // Swapping the arguments and negating y, which grows downwards, makes 0 point straight up
        // and positive angles run clockwise: a pointer to the right has sx > 0 and sy = 0, which
        // gives 90.
        const auto angle = juce::radiansToDegrees (std::atan2 (sx, -sy));
        // Frame 0 stands at -135 degrees and frame 63 at 135, in steps of 270 / 63, about 4.3
        // degrees. The range stays clear of 180, where atan2 would jump to the other sign.
        EXPECT_NEAR (angle, -135.0 + 270.0 * frame / 63.0, 6.0) << "frame " << frame;
    }
    // The knob is round: the corners of a frame are clear.
    EXPECT_EQ (strip.getPixelAt (108 * 5 + 1, 1).getAlpha(), 0);
    EXPECT_EQ (strip.getPixelAt (108 * 5 + 54, 54).getAlpha(), 255);
}

// The knobs draw each frame from a file of its own: the filmstrip's pixels at x 108 n, every frame, so a
// knob shows what it showed when drawn from the filmstrip. A knob at any scale draws the frame alone,
// as it drew the filmstrip's piece, so the same pixels give the same knob.
TEST (EmbeddedArt, EveryKnobFrameFileHoldsItsPieceOfTheFilmstrip)
{
    const auto strip = look::loadEmbeddedImage ("widget_knob_strip.png");
    const GvtResor widgets;
    // The strip is 5 columns wider than its frames, so its width divided by the frame count is not
    // the frame width.
    ASSERT_EQ (strip.getWidth(), 108 * GvtResor::knobFrames + 5);
    for (int n = 0; n < GvtResor::knobFrames; ++n)
    {
        const auto& frame = widgets.getKnobFrame (n);
        // Checked before the loop, which reads 108 x 108 pixels from the frame.
        ASSERT_EQ (frame.getBounds(), juce::Rectangle<int> (108, 108)) << n;
        EXPECT_EQ (frame.getFormat(), juce::Image::ARGB) << n;
        // Counting first gives one failure line for a bad frame instead of up to 108 * 108 =
        // 11664.
        int differing = 0;
        for (int y = 0; y < 108; ++y)
            for (int x = 0; x < 108; ++x)
                differing += frame.getPixelAt (x, y) != strip.getPixelAt (108 * n + x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << "frame " << n;
    }
}

TEST (EmbeddedArt, SwitchStatesDifferVisibly)
{
    const auto strip = look::loadEmbeddedImage ("widget_switch_strip.png");
    ASSERT_TRUE (strip.isValid());
    // The cells are 86 wide but start 100 apart, which leaves gaps of 14 columns between them.
    const juce::Rectangle<int> cells[] = { { 0, 0, 86, 44 }, { 100, 0, 86, 44 }, { 200, 0, 86, 44 } };
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_GT (meanDifference (strip, cells[a], cells[b]), 40.0) << a << " " << b;
    // Each state fills its cell; the strip is clear outside the cells.
    for (const auto& c : cells)
        EXPECT_EQ (strip.getPixelAt (c.getCentreX(), c.getCentreY()).getAlpha(), 255);
    // Column 93 lies in the gap between the first two cells (86 to 99); row 100 in the next check
    // lies below the cells, which end at row 43.
    EXPECT_EQ (strip.getPixelAt (93, 20).getAlpha(), 0);
    EXPECT_EQ (strip.getPixelAt (150, 100).getAlpha(), 0);
}

TEST (EmbeddedArt, FrameCornersAreOpenTowardsTheInside)
{
    // Each corner piece carries the 4-pixel band on its outer sides and is clear where it reaches
    // over the framed content.
    const struct
    {
        const char* name;
        // The band point lies on the piece's left or right side, the inner point over the content.
        // In the left pieces the band takes columns 0 to 3, so x is 1; in the right pieces it
        // takes columns 6 to 9, so x is 8.
        int bandX, bandY, innerX, innerY;
    } corners[] = {
        { "frame_corner_tl.png", 1, 6, 8, 8 },
        { "frame_corner_tr.png", 8, 6, 1, 8 },
        { "frame_corner_br.png", 8, 3, 1, 1 },
        { "frame_corner_bl.png", 1, 3, 8, 1 },
    };
    for (const auto& c : corners)
    {
        const auto image = look::loadEmbeddedImage (c.name);
        EXPECT_EQ (image.getPixelAt (c.bandX, c.bandY).getAlpha(), 255) << c.name;
        EXPECT_EQ (image.getPixelAt (c.innerX, c.innerY).getAlpha(), 0) << c.name;
    }
}

// ----------------------------------------------------------------------------------------------

TEST (ArialFont, ResolvesToTheEmbeddedLiberationSans)
{
    // JUCE asks the default LookAndFeel for the typeface of a Font, so this object has to exist
    // before the first font is resolved and live until the end of the test.
    const testutil::ProgramLookAsDefault programLook;
    const struct
    {
        float height;
        int style;
        // Only the bold flag picks the face: the italic case expects the regular one.
        bool bold;
    } cases[] = { { 12.0f, juce::Font::bold, true },
                  { 13.0f, juce::Font::bold, true },
                  { 13.0f, juce::Font::plain, false },
                  { 20.0f, juce::Font::italic, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.height) + (c.bold ? " bold" : " plain"));
        const juce::Font arial ("Arial", c.height, c.style);
        const auto face = arial.getTypefacePtr();
        ASSERT_NE (face, nullptr);
        // Compares pointers: the font must share the very typeface object the look holds, not an
        // equal copy.
        EXPECT_EQ (face.get(), programLook.getLook().getArialTypeface (c.bold).get());
        EXPECT_EQ (face->getName(), "Liberation Sans");
        EXPECT_EQ (face->getStyle(), c.bold ? "Bold" : "Regular");

        // Text is measured with the embedded face's metrics.
        const juce::Font embedded (programLook.getLook().getArialTypeface (c.bold));
        // A font made from a typeface has a height of its own, so it is set to the case's height
        // before the widths are compared.
        EXPECT_FLOAT_EQ (arial.getStringWidthFloat ("Piano - Ballad 120"),
                         embedded.withHeight (c.height).getStringWidthFloat ("Piano - Ballad 120"));
    }
    // Other families are left to JUCE.
    const juce::Font other ("DejaVu Sans", 13.0f, juce::Font::plain);
    // Which face comes back depends on the fonts of the machine, so the test only says which one
    // it must not be.
    EXPECT_NE (other.getTypefacePtr().get(), programLook.getLook().getArialTypeface (false).get());
}
