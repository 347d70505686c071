#pragma once

// Where the X server itself has the program's top-level windows: whether one is on the screen
// (mapped and viewable) and which lies in front of which, read from a connection of the test's own.
// A box the program believes up but that the server shows behind another window, or not at all, is
// one the player never sees.

#include <juce_gui_basics/juce_gui_basics.h>

namespace testutil
{
// The window of the component is mapped and viewable on the server; false without an X display.
bool isViewableOnServer (const juce::Component& component);

// The window of front lies above the window of behind in the server's stacking order; false when
// either is on no window or without an X display.
bool isInFrontOnServer (const juce::Component& front, const juce::Component& behind);

// The server sends the keyboard to the window of the component (or a window inside it).
bool hasInputFocusOnServer (const juce::Component& component);
} // namespace testutil
