#pragma once

// Stand-in images for painter tests: every pixel tells where it came from, so a probe of the
// painted result shows which image and which source pixel landed there.

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace looktest
{
struct Size
{
    int w = 0;
    int h = 0;
    bool alpha = true;
};

// The pixel sizes and formats of the images that the panel painter and widget set are built around.
const std::map<juce::String, Size>& imageSizes();

// Image tags: a small number per image, kept in the blue channel.
int tagOf (const juce::String& fileName);

// A coordinate image: red = x mod 256, green = y mod 256, blue = x / 256 + 32 * (tag mod 8).
// Fully opaque, so that probes read exact values where the image is drawn unscaled.
juce::Image coordinateImage (int w, int h, bool alpha, int tag);

struct Decoded
{
    int x = 0;   // source x (mod 256 when the high bits are ambiguous)
    int y = 0;   // source y mod 256
    int tag = 0; // tag mod 8
};
Decoded decode (juce::Colour c);
// The tag decode reads back where the named image was drawn (tagOf mod 8).
int readTag (const juce::String& fileName);
// A probed colour with what decode reads from it, for a failure's message.
juce::String describe (juce::Colour c);

// A loader that counts its calls and gives coordinate images, or an override where one is set.
struct CountingLoader
{
    std::map<juce::String, juce::Image> overrides;
    std::map<juce::String, int> calls;
    int total = 0;

    juce::Image load (const juce::String& fileName);
    std::function<juce::Image (const juce::String&)> asLoader();
};

juce::Image solidImage (int w, int h, bool alpha, juce::Colour c);

// A software RGB canvas filled with one colour.
juce::Image canvas (int w, int h, juce::Colour fill = juce::Colours::white);

// True when the two colours differ by at most `tolerance` in every channel.
bool near (juce::Colour a, juce::Colour b, int tolerance = 1);
} // namespace looktest
