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

// Loads an embedded image through juce::ImageCache::getFromMemory.
juce::Image loadEmbeddedImage (const juce::String& fileName);

// Draws the source rectangle (sx, sy, sw, sh) of an image scaled into (dx, dy, dw, dh). A piece
// with no area (a width or height of zero or less) is skipped.
void drawImagePiece (juce::Graphics& g, const juce::Image& image, int dx, int dy, int dw, int dh, int sx,
                     int sy, int sw, int sh);
} // namespace look
