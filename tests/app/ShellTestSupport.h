#pragma once

// Shared helpers of the shell tests: a window that records what the window commands do to it (the
// change counter and the display check come with the shared test helpers).

#include "app/ShellWindowCommands.h"

#include "support/TestHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace shelltest
{
struct FakeWindow : public ShellWindow
{
    void minimise() override { ++minimised; }
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen (bool on) override
    {
        fullScreen = on;
        ++fullScreenChanges;
    }
    juce::Point<int> getTopLeft() const override { return topLeft; }
    void setTopLeft (juce::Point<int> p) override { topLeft = p; }

    int minimised = 0, fullScreenChanges = 0;
    bool fullScreen = false;
    juce::Point<int> topLeft{ 100, 50 };
};
} // namespace shelltest
