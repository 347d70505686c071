// Embedded images are decoded when first drawn or read: what they give then is what decoding them
// at once gave, and damaged bytes give a blank image of the promised size, or none.
#include "look/LookImages.h"
#include "look/RawPixels.h"

#include <EmbeddedData.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The rows in which two images differ (every row when their size or format does).
int rowsDiffering (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return juce::jmax (1, a.getHeight(), b.getHeight());
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        differing += std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y),
                                  (size_t) (a.getWidth() * pa.pixelStride)) != 0
                         ? 1
                         : 0;
    return differing;
}

} // namespace

TEST (ImagesWhenDrawn, EveryEmbeddedImageGivesThePixelsOfDecodingItAtOnce)
{
    int images = 0;
    for (int i = 0; i < EmbeddedData::namedResourceListSize; ++i)
    {
        const juce::String file (EmbeddedData::originalFilenames[i]);
        if (!file.endsWith (".png") && !file.endsWith (".pixels"))
            continue;
        SCOPED_TRACE (file);
        look::setEagerDecoding (true);
        const auto atOnce = look::loadEmbeddedImage (file);
        look::setEagerDecoding (false);
        const auto whenDrawn = look::loadEmbeddedImage (file);
        ASSERT_TRUE (atOnce.isValid());
        // Size and format before any pixel is read, then the pixels.
        EXPECT_EQ (whenDrawn.getBounds(), atOnce.getBounds());
        EXPECT_EQ (whenDrawn.getFormat(), atOnce.getFormat());
        EXPECT_EQ (rowsDiffering (whenDrawn, atOnce), 0);
        ++images;
    }
    EXPECT_GT (images, 100);
    EXPECT_FALSE (look::loadEmbeddedImage ("no_such_image.png").isValid());
}

TEST (ImagesWhenDrawn, PixelsAsTheRendererHoldsThemComeBackAsWrittenAndAreNeverDrawnInto)
{
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        SCOPED_TRACE ((int) format);
        juce::Image image (format, 37, 5, true);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 37; ++x)
                image.setPixelAt (x, y,
                                  juce::Colour ((juce::uint8) (x * 7), (juce::uint8) (y * 40),
                                                (juce::uint8) (x + y),
                                                (juce::uint8) (format == juce::Image::ARGB ? 60 + x : 255)));
        const auto bytes = rawpixels::write (image);
        EXPECT_EQ (bytes.getSize(), rawpixels::headerSize + 37 * 5 * (format == juce::Image::ARGB ? 4u : 3u));
        auto back = look::imageFromBytes (bytes.getData(), bytes.getSize());
        EXPECT_EQ (rowsDiffering (back, image), 0);

        // Drawing into the image draws into a copy of its own: the stored bytes stay as they were.
        const auto stored = bytes;
        {
            juce::Graphics g (back);
            g.fillAll (juce::Colours::red);
        }
        EXPECT_EQ (back.getPixelAt (3, 2), juce::Colours::red);
        EXPECT_EQ (bytes, stored);
        EXPECT_EQ (rowsDiffering (look::imageFromBytes (bytes.getData(), bytes.getSize()), image), 0);
    }
}

// (No damaged PNG here: the framework's decoder over Debian's libpng ends the program on one. The
// program decodes only the PNG files it carries.)
TEST (ImagesWhenDrawn, DamagedPixelsGiveNoImage)
{
    juce::Image opaque (juce::Image::RGB, 4, 3, true);
    const auto pixels = rawpixels::write (opaque);
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        int width, height; // 0: no image
    };
    const auto cut = [] (const juce::MemoryBlock& b, size_t n) { return juce::MemoryBlock (b.getData(), n); };
    auto wide = pixels;
    wide[4] = 5; // a width the rows do not fill
    auto unknown = pixels;
    unknown[12] = 3; // neither RGB nor ARGB
    const Case cases[] = {
        { "whole pixels", pixels, 4, 3 },
        { "pixels with a row missing", cut (pixels, pixels.getSize() - 12), 0, 0 },
        { "pixels of a wider image than the rows hold", wide, 0, 0 },
        { "pixels of an unknown format", unknown, 0, 0 },
        { "a header alone", cut (pixels, rawpixels::headerSize), 0, 0 },
        { "noise", juce::MemoryBlock ("0123456789abcdefghijklmnopqrstuvwxyz", 36), 0, 0 },
        { "nothing", juce::MemoryBlock(), 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto image = look::imageFromBytes (c.bytes.getData(), c.bytes.getSize());
        ASSERT_EQ (image.isValid(), c.width > 0);
        if (!image.isValid())
            continue;
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
    }
}
