#pragma once

// A click as the X server itself delivers it to a window: a press and a release of the left button,
// sent to the window of the target from a connection of the test's own. When the call returns, the
// server has handed both events to the program's connection; the program reads them when its event
// loop wakes, or earlier, into the X library's queue, when it waits for a reply from the server.

#include <juce_gui_basics/juce_gui_basics.h>

namespace testutil
{
// False without an X display or when the target is on no window.
bool clickFromServer (juce::Component& target, juce::Point<int> at);
} // namespace testutil
