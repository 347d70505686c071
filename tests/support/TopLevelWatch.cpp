/*
 * Keeps one record per X window, built from the events of a private server connection. The
 * constructor asks for the events of the root window's children; they wait in the queue until
 * boundsWhenFirstMapped has readEvents apply them in order, so the bounds held at a mapping are
 * those in force then.
 */
#include "support/TopLevelWatch.h"

#include <X11/Xlib.h>

namespace testutil
{
namespace
{
Display* connection (void* d)
{
    return static_cast<Display*> (d);
}
} // namespace

TopLevelWatch::TopLevelWatch()
{
    auto* d = XOpenDisplay (nullptr);
    if (d == nullptr)
        return;
    display = d;
    XSelectInput (d, DefaultRootWindow (d), SubstructureNotifyMask);
    // From the reply on, every change of a top-level window reaches this connection.
    XSync (d, False);
}

TopLevelWatch::~TopLevelWatch()
{
    if (display != nullptr)
        XCloseDisplay (connection (display));
}

void TopLevelWatch::readEvents()
{
    auto* d = connection (display);
    // Whatever the server did before the reply has been queued here, in its order.
    XSync (d, False);
    while (XPending (d) > 0)
    {
        XEvent event{};
        XNextEvent (d, &event);
        if (event.type == CreateNotify)
        {
            const auto& e = event.xcreatewindow;
            windows[e.window].bounds = { e.x, e.y, e.width, e.height };
        }
        else if (event.type == ConfigureNotify)
        {
            const auto& e = event.xconfigure;
            windows[e.window].bounds = { e.x, e.y, e.width, e.height };
        }
        else if (event.type == MapNotify)
        {
            auto& seen = windows[event.xmap.window];
            // Later mappings leave the first value alone: a window first mapped at 300 x 200, then
            // hidden, resized and mapped again, still reports 300 x 200.
            if (!seen.firstMapped.has_value())
                seen.firstMapped = seen.bounds;
        }
    }
}

std::optional<juce::Rectangle<int>> TopLevelWatch::boundsWhenFirstMapped (const juce::Component& window)
{
    auto* peer = window.getPeer();
    if (display == nullptr || peer == nullptr)
        return std::nullopt;
    // Comes after the null check because readEvents uses the connection without testing it.
    readEvents();
    const auto found = windows.find ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
    return found != windows.end() ? found->second.firstMapped : std::nullopt;
}
} // namespace testutil
