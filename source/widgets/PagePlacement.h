#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The steps in which the top-level pages show, hide and come back. Showing brings a page in front
// of its siblings (its always-on-top flag off and on again); hiding remembers the bounds, hides the
// page and parks it far outside the window at a place of its own; restoring puts the remembered
// bounds back. Recording the page code stays with the page (MidiCntrState::recordPage).
namespace pageplacement
{
constexpr int parkSize = 50;
// The main component gives a page the panel area down to 20 pixels above its bottom, while the
// foot bar begins 24 above it, in front of the page: a page's last 4 rows lie under the bar.
constexpr int footBarOverlap = 4;

// A page that shrinks its controls to fit never draws them below a tenth of their size: squeezed to
// nothing, they still have a transform that can be inverted.
constexpr float smallestScale = 0.1f;

// How much of a page of that height a player sees: the rows above the foot bar.
constexpr int visibleHeight (int pageHeight) noexcept
{
    return pageHeight - footBarOverlap;
}

inline void bringToFront (juce::Component& page)
{
    page.setAlwaysOnTop (false);
    page.setAlwaysOnTop (true);
}

// Hides the page, parks it at (x, y, 50, 50) and gives back the bounds it had.
inline juce::Rectangle<int> park (juce::Component& page, int x, int y)
{
    const auto bounds = page.getBounds();
    page.setVisible (false);
    page.setBounds (x, y, parkSize, parkSize);
    return bounds;
}

// Back at the remembered bounds, in front and visible.
inline void restore (juce::Component& page, juce::Rectangle<int> bounds)
{
    page.setBounds (bounds);
    bringToFront (page);
    page.setVisible (true);
}
} // namespace pageplacement
