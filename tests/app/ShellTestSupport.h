#pragma once

// Shared helpers of the shell tests: counting change messages and a window that records what the
// window commands do to it.

#include "app/ShellWindowCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace shelltest
{
inline bool hasDisplay()
{
    return std::getenv ("DISPLAY") != nullptr;
}

// Counts the change messages of one broadcaster; the pending one is delivered before reading.
struct ChangeCounter : public juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b)
        : broadcaster (b)
    {
        broadcaster.addChangeListener (this);
    }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int delivered()
    {
        broadcaster.dispatchPendingMessages();
        return count;
    }
    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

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
