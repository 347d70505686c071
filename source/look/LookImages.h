#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Where the shared look gets its images from. The program loads them from its embedded PNG data
// through the image cache; tests hand in a loader of their own.
namespace look
{
// Gives the image stored under a file name such as "look_tile1.png"; an invalid image when there
// is none.
using ImageLoader = std::function<juce::Image (const juce::String& fileName)>;

// The embedded image of that name (such as "look_tile1.png"), one per file for the whole program
// (kept in juce::ImageCache).
// Its size and format are there at once; its pixels are decoded when it is first drawn or read.
juce::Image loadEmbeddedImage (const juce::String& fileName);

// An image of bytes that stay where they are for the program's life (PNG, or pixels as the renderer
// holds them, see RawPixels.h), decoded when first drawn or read. Bytes of neither kind are decoded
// at once (an invalid image if that fails).
juce::Image imageFromBytes (const void* data, size_t size);

// An image of the size and format whose pixels makePixels gives the first time something reads or
// draws them (pixels of another size give a blank image). makePixels runs on the thread that first
// reads the image; what it captures must live until then.
juce::Image imageMadeWhenFirstRead (juce::Image::PixelFormat format, int width, int height,
                                    std::function<juce::Image()> makePixels);

// With true, every image is decoded (or made) as it is loaded, each load its own copy: the program's road
// before images were decoded when first drawn, kept so a test can compare the pictures of both.
void setEagerDecoding (bool eager);

// The embedded face that stands in for "Arial" (Liberation Sans, regular or bold).
juce::Typeface::Ptr loadEmbeddedArialFace (bool bold);

// Draws the source rectangle (sx, sy, sw, sh) of an image scaled into (dx, dy, dw, dh). A piece
// with no area (a width or height of zero or less) is skipped. Defined here, since the art generator
// draws with the look too, without the embedded data.
inline void drawImagePiece (juce::Graphics& g, const juce::Image& image, int dx, int dy, int dw, int dh,
                            int sx, int sy, int sw, int sh)
{
    if (!image.isValid() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    g.drawImage (image, dx, dy, dw, dh, sx, sy, sw, sh);
}
} // namespace look
