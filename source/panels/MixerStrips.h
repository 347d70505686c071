#pragma once

#include <juce_graphics/juce_graphics.h>

class FeelAndLook;

// The picture the mixer's sixteen strips stand on: the mixer's framed, textured panel with each
// strip's row frames and captions, under a soft shading. The art generator paints it with this code
// at build time and the program embeds it as the renderer holds it ("mixer_strips.pixels"), so the
// mixer's first drawing neither paints nor decodes it; each strip draws its piece of it.
namespace mixerstrips
{
constexpr int count = 16;
constexpr int stripWidth = 58, stripHeight = 570, stripPitch = 61;
// The panel painted is 984 x 682; the strips stand in it from y 88 (under the header row).
constexpr int panelWidth = 984, panelHeight = 682, panelTop = 88;
// The picture: the band of the panel that the strips cover, from the first strip's left edge to the
// last one's right.
constexpr int pictureWidth = (count - 1) * stripPitch + stripWidth, pictureHeight = stripHeight;
constexpr const char* fileName = "mixer_strips.pixels";

constexpr juce::uint32 frameColour = 0xff5b5b5b;
constexpr juce::uint32 rowCaptionColour = 0xffbbbbbb;

// Strip k's piece of the picture.
inline juce::Rectangle<int> stripArea (int k) noexcept
{
    return { k * stripPitch, 0, stripWidth, stripHeight };
}

// One strip's row frames and its two row captions ("Output", "Alloc.") on a clear image.
juce::Image paintStripFrames();

// The picture, painted with the given panel painter; its captions are in the default look and feel's
// "Arial".
juce::Image paintPicture (FeelAndLook& painter);
} // namespace mixerstrips
