#pragma once

// What the X server holds in a window: the pixels the player sees, as the program last put them
// there. A picture drawn anew from the components (PictureSheet) shows what a whole paint would
// give; this one also shows what a paint of too small an area left behind.

#include <juce_gui_basics/juce_gui_basics.h>

namespace testutil
{
// From now on the server keeps the pixels of the target's window in a picture of its own
// (composite redirection), so other windows on the display (the test programs share one) neither
// cover nor change what pictureFromServer reads. The window repaints whole afterwards: what the
// server copied in may have been another window's. False without an X display or when the target
// is on no window.
bool keepWindowPixels (juce::Component& target);

// Runs the message loop until everything the target's window was asked to repaint so far is on the
// server: a marker pixel in the target's top-left corner, repainted in a new colour behind it, shows
// there (a window paints whatever waits in one go). The marker goes again afterwards. False when
// that never happens.
bool untilPaintedOnServer (juce::Component& target);

// The area of the target (in its own coordinates) as the server holds it, read from a connection
// of the test's own. An invalid image without an X display, when the target is on no window or the
// area is not inside it.
juce::Image pictureFromServer (juce::Component& target, juce::Rectangle<int> area);
} // namespace testutil
