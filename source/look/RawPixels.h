#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstring>

// Images stored as the renderer holds them in memory, so drawing one needs no decoding: a 16-byte
// header ("QJ7P", then the width, the height and the format as 32-bit little-endian numbers, 1 for
// RGB and 2 for ARGB), then the rows from the top, each of width pixels of 3 or 4 bytes as
// juce::Image::BitmapData holds them. The art generator writes them and the program reads them,
// built with the same framework.
namespace rawpixels
{
constexpr char magic[4] = { 'Q', 'J', '7', 'P' };
constexpr size_t headerSize = 16;
constexpr int maxSide = 0x7fff;

inline int bytesPerPixel (juce::Image::PixelFormat format)
{
    return format == juce::Image::ARGB ? 4 : 3;
}

// The image's bytes in this form; empty for a format other than RGB and ARGB.
inline juce::MemoryBlock write (const juce::Image& image)
{
    const auto format = image.getFormat();
    if (format != juce::Image::RGB && format != juce::Image::ARGB)
        return {};
    juce::MemoryOutputStream out;
    out.write (magic, sizeof (magic));
    out.writeInt (image.getWidth());
    out.writeInt (image.getHeight());
    out.writeInt (format == juce::Image::ARGB ? 2 : 1);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const auto rowBytes = (size_t) (image.getWidth() * bytesPerPixel (format));
    for (int y = 0; y < image.getHeight(); ++y)
        out.write (pixels.getLinePointer (y), rowBytes);
    return out.getMemoryBlock();
}

// The size and format the header gives; false unless the bytes hold the header and every row.
inline bool readHeader (const void* data, size_t size, int& width, int& height,
                        juce::Image::PixelFormat& format)
{
    if (data == nullptr || size < headerSize || std::memcmp (data, magic, sizeof (magic)) != 0)
        return false;
    const auto* bytes = static_cast<const char*> (data);
    const auto w = juce::ByteOrder::littleEndianInt (bytes + 4);
    const auto h = juce::ByteOrder::littleEndianInt (bytes + 8);
    const auto f = juce::ByteOrder::littleEndianInt (bytes + 12);
    if (w == 0 || h == 0 || w > (juce::uint32) maxSide || h > (juce::uint32) maxSide || (f != 1 && f != 2))
        return false;
    const auto pixelFormat = f == 2 ? juce::Image::ARGB : juce::Image::RGB;
    if (size != headerSize + (size_t) w * (size_t) h * (size_t) bytesPerPixel (pixelFormat))
        return false;
    width = (int) w;
    height = (int) h;
    format = pixelFormat;
    return true;
}

// The image the bytes hold; an invalid image unless readHeader accepts them.
inline juce::Image read (const void* data, size_t size)
{
    int width = 0, height = 0;
    auto format = juce::Image::RGB;
    if (!readHeader (data, size, width, height, format))
        return {};
    juce::Image image (format, width, height, false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const auto rowBytes = (size_t) (width * bytesPerPixel (format));
    const auto* row = static_cast<const juce::uint8*> (data) + headerSize;
    for (int y = 0; y < height; ++y, row += rowBytes)
        std::memcpy (pixels.getLinePointer (y), row, rowBytes);
    return image;
}
} // namespace rawpixels
