#pragma once

// Probes of a picture sheet: places where a known drawing shows, so that a sheet which lost its
// drawings fails although its size is right.

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace sheettest
{
struct Probe
{
    int x, y;
    const char* what;
    // The drawing's named colour at the place; without one, the place shows neither the sheet's
    // background nor an unpainted (black) pixel.
    std::optional<juce::Colour> colour;
};

inline bool shows (const juce::Image& image, const Probe& probe, juce::Colour background)
{
    const auto pixel = image.getPixelAt (probe.x, probe.y);
    if (probe.colour.has_value())
        return pixel == *probe.colour;
    return pixel != background && pixel != juce::Colours::black;
}

// Every probe holds on the sheet, and none on a blank sheet of its size: one that shows only its
// background, or one on which nothing was painted at all.
inline void expectDrawn (const juce::Image& sheet, juce::Colour background,
                         std::initializer_list<Probe> probes)
{
    const juce::Image unpainted (juce::Image::RGB, sheet.getWidth(), sheet.getHeight(), true);
    juce::Image plain (juce::Image::RGB, sheet.getWidth(), sheet.getHeight(), false);
    plain.clear (plain.getBounds(), background);
    for (const auto& probe : probes)
    {
        EXPECT_TRUE (shows (sheet, probe, background))
            << probe.what << " at " << probe.x << ", " << probe.y << ": "
            << sheet.getPixelAt (probe.x, probe.y).toDisplayString (true);
        EXPECT_FALSE (shows (plain, probe, background)) << probe.what << ": a blank sheet would pass";
        EXPECT_FALSE (shows (unpainted, probe, background))
            << probe.what << ": an unpainted sheet would pass";
    }
}
} // namespace sheettest
