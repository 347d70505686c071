/*
 * Makes synthetic images whose pixels encode their own source position and a small image tag, and
 * turns a painted colour back into those numbers. The size table drives it all: an entry's place
 * in the map becomes its tag, coordinateImage packs position and tag into the colour channels, and
 * decode unpacks them, so the bit layout of those two must change together. CountingLoader serves
 * these images by file name and records each request. The remaining helpers make plain images and
 * compare colours.
 */
#include "LookTestImages.h"

#include <cstdlib>

namespace looktest
{
// Built on the first call and kept until the program ends, so the reference and iterators into it
// stay valid. A third value of false marks an image without alpha.
const std::map<juce::String, Size>& imageSizes()
{
    static const std::map<juce::String, Size> sizes{
        { "look_tile1.png", { 200, 200, false } },
        { "look_tile2.png", { 200, 200, false } },
        { "look_tile3.png", { 200, 200, false } },
        { "frame_corner_tl.png", { 10, 10 } },
        { "frame_corner_tr.png", { 10, 10 } },
        { "frame_corner_br.png", { 10, 10 } },
        { "frame_corner_bl.png", { 10, 10 } },
        { "frame_edge_top.png", { 267, 4 } },
        { "frame_edge_right.png", { 4, 425 } },
        { "frame_edge_left.png", { 4, 425 } },
        { "frame_edge_bottom.png", { 267, 4 } },
        { "panel_strip.png", { 1009, 114, false } },
        { "panel_edge_top.png", { 50, 7 } },
        { "panel_edge_bottom.png", { 50, 7 } },
        { "panel_edge_left.png", { 7, 50 } },
        { "panel_edge_right.png", { 7, 50 } },
        { "panel_corner_tl.png", { 7, 7 } },
        { "panel_corner_tr.png", { 7, 7 } },
        { "panel_corner_bl.png", { 7, 7 } },
        { "panel_corner_br.png", { 7, 7 } },
        { "panel_overlay.png", { 953, 253 } },
        { "panel_background.png", { 50, 503 } },
        { "widget_valuebar_frame.png", { 200, 50 } },
        { "widget_valuebar_fill1.png", { 200, 50 } },
        { "widget_bar_image1.png", { 200, 50 } },
        { "widget_bar_image2.png", { 200, 50 } },
        { "widget_valuebar_fill2.png", { 200, 50 } },
        { "widget_wide_strip1.png", { 1440, 78 } },
        { "widget_wide_strip2.png", { 1651, 25 } },
        { "widget_small_piece.png", { 8, 4 } },
        { "widget_panel_piece.png", { 240, 79 } },
        { "widget_bar_body.png", { 200, 22 } },
        { "widget_bar_cap.png", { 14, 22 } },
        { "widget_bar_overlay.png", { 113, 17 } },
        { "widget_knob_strip.png", { 7133, 108 } },
        { "widget_knob_base.png", { 48, 48 } },
        { "widget_switch_strip.png", { 300, 128 } },
        { "widget_tall_strip1.png", { 25, 152, false } },
        { "widget_tall_strip2.png", { 25, 152, false } },
        { "widget_narrow_strip1.png", { 16, 100 } },
        { "widget_narrow_strip2.png", { 16, 100 } },
    };
    return sizes;
}

// The tag is the position in the map's key order, not the order written above, so a new name
// shifts the tags of those sorted after it. Eight places apart, two names read back as the same
// tag.
int tagOf (const juce::String& fileName)
{
    int i = 0;
    for (const auto& entry : imageSizes())
    {
        if (entry.first == fileName)
            return i;
        ++i;
    }
    return -1;
}

// With x 300, y 40 and tag 10, red is 44, green is 40 and blue is 1 + 32 * 2 = 65. Five bits hold
// x / 256, enough for widths up to 8192.
juce::Image coordinateImage (int w, int h, bool alpha, int tag)
{
    juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, w, h, true, juce::SoftwareImageType());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data.setPixelColour (x, y,
                                 juce::Colour ((juce::uint8) (x & 0xff), (juce::uint8) (y & 0xff),
                                               (juce::uint8) ((x >> 8) + 32 * (tag & 7)), (juce::uint8) 255));
    return image;
}

Decoded decode (juce::Colour c)
{
    Decoded d;
    // Blue 65 splits into 65 & 31 = 1 and 65 >> 5 = 2, so red 44 gives x 300 and the tag reads 2.
    d.x = c.getRed() + 256 * (c.getBlue() & 31);
    d.y = c.getGreen();
    d.tag = c.getBlue() >> 5;
    return d;
}

int readTag (const juce::String& fileName)
{
    return tagOf (fileName) & 7;
}

juce::String describe (juce::Colour c)
{
    const auto d = decode (c);
    return c.toDisplayString (true) + " (x " + juce::String (d.x) + ", y " + juce::String (d.y) + ", tag " +
           juce::String (d.tag) + ")";
}

juce::Image CountingLoader::load (const juce::String& fileName)
{
    // Counted before any lookup, so overrides and unknown names count too.
    ++total;
    ++calls[fileName];
    // An override wins over every rule below. The returned image shares its pixels with the stored
    // one.
    auto it = overrides.find (fileName);
    if (it != overrides.end())
        return it->second;
    // A knob frame's file holds the filmstrip's pixels at x 108 n, as the art generator cuts it: a probe
    // reads the filmstrip's tag and its x there.
    const juce::String framePrefix ("widget_knob_frame");
    if (fileName.startsWith (framePrefix) && fileName.endsWith (".png"))
    {
        // getIntValue stops at the dot, so "widget_knob_frame12.png" gives 12 and a cut starting
        // at x 1296.
        const auto n = fileName.fromFirstOccurrenceOf (framePrefix, false, false).getIntValue();
        const auto strip = imageSizes().at ("widget_knob_strip.png");
        // A clipped image still refers to the whole strip; the copy gives the frame its own 108 by
        // 108 pixels.
        return coordinateImage (strip.w, strip.h, strip.alpha, tagOf ("widget_knob_strip.png"))
            .getClippedImage ({ 108 * n, 0, 108, 108 })
            .createCopy();
    }
    auto size = imageSizes().find (fileName);
    if (size == imageSizes().end())
        return {};
    return coordinateImage (size->second.w, size->second.h, size->second.alpha, tagOf (fileName));
}

std::function<juce::Image (const juce::String&)> CountingLoader::asLoader()
{
    // Captures this, so the loader must outlive the function and stay where it is.
    return [this] (const juce::String& name) { return load (name); };
}

juce::Image solidImage (int w, int h, bool alpha, juce::Colour c)
{
    juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, w, h, true, juce::SoftwareImageType());
    image.clear (image.getBounds(), c);
    return image;
}

juce::Image canvas (int w, int h, juce::Colour fill)
{
    juce::Image image (juce::Image::RGB, w, h, true, juce::SoftwareImageType());
    image.clear (image.getBounds(), fill);
    return image;
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    // Channel values promote to int before the subtraction, so differences may be negative. Alpha
    // is not compared.
    return std::abs (a.getRed() - b.getRed()) <= tolerance &&
           std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace looktest
