#pragma once

#include <juce_events/juce_events.h>

// The event loop wakes for the X server's events when the connection to the server has something to
// read. The X library, though, reads whatever has come in over that connection each time it waits for
// a reply, and keeps those events in its own queue. When that happens outside the window system's
// event handler (a timer or a posted message asks the server something just as a click comes in), the
// connection has nothing left to read and the loop sleeps with the click in the queue: the click does
// nothing until the next event from the server wakes the loop, and a player sees the first click lost.
//
// The drain looks at the library's queue on a short timer (a look at a count, no request to the server)
// and, when it holds events, hands them to the window system's own handler, as if they had just come
// in. Without an X display it does nothing.
class XEventDrain : private juce::Timer
{
public:
    XEventDrain();
    ~XEventDrain() override;

    // The events the X library holds read but not yet handled (0 without an X display).
    static int queuedEvents();

    // Hands the held events to the window system now; true when there were any.
    static bool dispatchQueuedEvents();

    // Waits until the server has carried out every request sent so far (a raise, a map, a focus
    // change) and hands on the events that brought (crossings, focus, exposures); true when there
    // were any. Without an X display it does nothing.
    static bool dispatchAfterServerCaughtUp();

    static constexpr int checkIntervalMs = 10;

private:
    void timerCallback() override;
};
