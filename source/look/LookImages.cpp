#include "look/LookImages.h"

#include "look/RawPixels.h"

#include <EmbeddedData.h>

#include <cstring>

namespace look
{
namespace
{
constexpr unsigned char pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr int pngColourTypeAlphaBit = 4;

juce::uint32 bigEndian32 (const unsigned char* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

// What a PNG file's header promises: its size, and whether the decoder gives it an alpha channel (a
// colour type with alpha, or a transparency chunk before the pixel data). Fails on anything that is
// not a PNG file with a header.
bool readPngHeader (const unsigned char* data, size_t size, int& width, int& height, bool& alpha)
{
    if (size < 33 || std::memcmp (data, pngSignature, sizeof (pngSignature)) != 0 ||
        std::memcmp (data + 12, "IHDR", 4) != 0)
        return false;
    const auto w = bigEndian32 (data + 16);
    const auto h = bigEndian32 (data + 20);
    if (w == 0 || h == 0 || w > 0x7fff || h > 0x7fff)
        return false;
    width = (int) w;
    height = (int) h;
    alpha = (data[25] & pngColourTypeAlphaBit) != 0;
    for (size_t chunk = 8; chunk + 8 <= size && !alpha;)
    {
        const auto length = (size_t) bigEndian32 (data + chunk);
        const auto* type = data + chunk + 4;
        if (std::memcmp (type, "IDAT", 4) == 0 || std::memcmp (type, "IEND", 4) == 0)
            break;
        alpha = std::memcmp (type, "tRNS", 4) == 0;
        if (size - chunk < 12 || length > size - chunk - 12)
            break;
        chunk += length + 12; // length, type and CRC around the chunk's data
    }
    return true;
}

// An image whose pixels are made the first time something reads or draws them. Its size and format
// are known at once, so layouts and checks that only ask for them cost nothing; a window draws only
// a few of the program's images at start.
class PixelsWhenFirstRead : public juce::ImagePixelData
{
public:
    PixelsWhenFirstRead (juce::Image::PixelFormat format, int w, int h,
                         std::function<juce::Image()> makePixels)
        : ImagePixelData (format, w, h)
        , make (std::move (makePixels))
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return made()->createLowLevelContext();
    }

    Ptr clone() override { return made()->clone(); }

    // The pixels are native images, as the decoder and the painters make them.
    std::unique_ptr<juce::ImageType> createType() const override
    {
        return std::make_unique<juce::NativeImageType>();
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        made()->initialiseBitmapData (bitmap, x, y, mode);
    }

private:
    juce::ImagePixelData* made()
    {
        const juce::SpinLock::ScopedLockType lock (making);
        if (pixels.isNull())
        {
            auto image = make ? make() : juce::Image();
            make = nullptr;
            // Pixels of another size than promised (a damaged file) show as a blank image of the
            // promised size.
            if (image.getWidth() != width || image.getHeight() != height)
                image = juce::Image (pixelFormat, width, height, true);
            else if (image.getFormat() != pixelFormat)
                image = image.convertedToFormat (pixelFormat);
            pixels = image;
        }
        return pixels.getPixelData();
    }

    std::function<juce::Image()> make;
    juce::SpinLock making;
    juce::Image pixels;
};

// Pixels stored as the renderer holds them (RawPixels.h), read where they lie in the program's
// data: drawing them costs no decoding and no copy. Anything that would write into them gets a copy
// of its own first, and keeps it.
class PixelsInPlace : public juce::ImagePixelData
{
public:
    PixelsInPlace (const void* d, size_t n, juce::Image::PixelFormat format, int w, int h)
        : ImagePixelData (format, w, h)
        , data (static_cast<const juce::uint8*> (d) + rawpixels::headerSize)
        , size (n)
        , pixelStride (rawpixels::bytesPerPixel (format))
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return copied()->createLowLevelContext();
    }

    Ptr clone() override { return rawpixels::read (data - rawpixels::headerSize, size).getPixelData(); }

    std::unique_ptr<juce::ImageType> createType() const override
    {
        return std::make_unique<juce::NativeImageType>();
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        if (auto* own = mode != juce::Image::BitmapData::readOnly ? copied() : copiedAlready())
        {
            own->initialiseBitmapData (bitmap, x, y, mode);
            return;
        }
        const auto lineStride = width * pixelStride;
        const auto offset = (size_t) x * (size_t) pixelStride + (size_t) y * (size_t) lineStride;
        // Read only: the renderer reads through the same pointer type it writes through.
        bitmap.data = const_cast<juce::uint8*> (data) + offset;
        bitmap.size = (size_t) (height * lineStride) - offset;
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = lineStride;
        bitmap.pixelStride = pixelStride;
    }

private:
    juce::ImagePixelData* copied()
    {
        const juce::SpinLock::ScopedLockType lock (copying);
        if (copy.isNull())
            copy = rawpixels::read (data - rawpixels::headerSize, size);
        return copy.getPixelData();
    }

    juce::ImagePixelData* copiedAlready()
    {
        const juce::SpinLock::ScopedLockType lock (copying);
        return copy.getPixelData();
    }

    const juce::uint8* data;
    size_t size;
    int pixelStride;
    juce::SpinLock copying;
    juce::Image copy;
};

bool eagerDecoding = false;
} // namespace

juce::Image imageFromBytes (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};
    int width = 0, height = 0;
    bool alpha = false;
    if (auto format = juce::Image::RGB; rawpixels::readHeader (data, size, width, height, format))
        return eagerDecoding ? rawpixels::read (data, size)
                             : juce::Image (new PixelsInPlace (data, size, format, width, height));
    if (!readPngHeader (static_cast<const unsigned char*> (data), size, width, height, alpha))
        return juce::ImageFileFormat::loadFrom (data, size);
    return imageMadeWhenFirstRead (alpha ? juce::Image::ARGB : juce::Image::RGB, width, height,
                                   [data, size] { return juce::ImageFileFormat::loadFrom (data, size); });
}

juce::Image imageMadeWhenFirstRead (juce::Image::PixelFormat format, int width, int height,
                                    std::function<juce::Image()> makePixels)
{
    if (width <= 0 || height <= 0)
        return {};
    if (eagerDecoding)
        return makePixels ? makePixels() : juce::Image();
    return juce::Image (new PixelsWhenFirstRead (format, width, height, std::move (makePixels)));
}

juce::Image loadEmbeddedImage (const juce::String& fileName)
{
    int size = 0;
    const auto resourceName = fileName.replaceCharacter ('.', '_');
    const auto* data = EmbeddedData::getNamedResource (resourceName.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    if (eagerDecoding)
        return imageFromBytes (data, (size_t) size);
    // One image per embedded file, however many components hold it: decoded once, for all of them.
    const auto key = (juce::int64) (juce::pointer_sized_int) data;
    auto image = juce::ImageCache::getFromHashCode (key);
    if (image.isNull())
    {
        image = imageFromBytes (data, (size_t) size);
        if (image.isValid())
            juce::ImageCache::addImageToCache (image, key);
    }
    return image;
}

void setEagerDecoding (bool eager)
{
    eagerDecoding = eager;
}

juce::Typeface::Ptr loadEmbeddedArialFace (bool bold)
{
    return bold ? juce::Typeface::createSystemTypefaceFor (EmbeddedData::LiberationSansBold_ttf,
                                                           (size_t) EmbeddedData::LiberationSansBold_ttfSize)
                : juce::Typeface::createSystemTypefaceFor (
                      EmbeddedData::LiberationSansRegular_ttf,
                      (size_t) EmbeddedData::LiberationSansRegular_ttfSize);
}
} // namespace look
