#pragma once

// What the X server itself does with the top-level windows, as the window manager would see it: from
// a connection of the test's own, the creation, every change of size and position, and the mapping
// of each window the server puts on the screen, read in the order the server did them.

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <optional>

namespace testutil
{
class TopLevelWatch
{
public:
    // Starts watching at once; without an X display it watches nothing.
    TopLevelWatch();
    ~TopLevelWatch();

    bool isWatching() const noexcept { return display != nullptr; }

    // The bounds the window had when the server first mapped it (shown it on the screen), from the
    // events read so far; nothing while it has not been mapped.
    std::optional<juce::Rectangle<int>> boundsWhenFirstMapped (const juce::Component& window);

private:
    void readEvents();

    struct Seen
    {
        juce::Rectangle<int> bounds;
        std::optional<juce::Rectangle<int>> firstMapped;
    };
    void* display = nullptr;
    std::map<unsigned long, Seen> windows;

    JUCE_DECLARE_NON_COPYABLE (TopLevelWatch)
};
} // namespace testutil
