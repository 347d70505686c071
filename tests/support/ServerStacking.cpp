/*
 * Asks the X server, over a connection opened on first use, whether a component's window is
 * viewable, how two windows are stacked and where the keyboard focus lies. Each question starts
 * from the native handle of the component's peer. Stacking and focus then climb to the direct
 * child of the root, because a window manager's frame may lie between.
 */
#include "support/ServerStacking.h"

#include <X11/Xlib.h>

#include <vector>

namespace testutil
{
namespace
{
Display* ownConnection()
{
    // One connection for the whole run, closed with the process.
    static Display* const display = XOpenDisplay (nullptr);
    return display;
}

::Window windowOf (const juce::Component& component)
{
    auto* peer = component.getPeer();
    return peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : None;
}

// The child of the root that holds the window (a window manager frames top-level windows).
::Window topLevelOf (Display* display, ::Window window)
{
    const auto root = DefaultRootWindow (display);
    // Climbs one parent per query. The root has no parent, so starting from it, or from None, ends
    // in None.
    while (window != None)
    {
        ::Window rootReturn = None, parent = None;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &rootReturn, &parent, &children, &count) == 0)
            return None;
        // The query allocates the child list even though just the parent is wanted here.
        if (children != nullptr)
            XFree (children);
        if (parent == root)
            return window;
        window = parent;
    }
    return None;
}
} // namespace

bool isViewableOnServer (const juce::Component& component)
{
    auto* display = ownConnection();
    const auto window = windowOf (component);
    if (display == nullptr || window == None)
        return false;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes (display, window, &attributes) == 0)
        return false;
    // IsViewable also needs mapped ancestors: a mapped window inside an unmapped frame does not
    // count.
    return attributes.map_state == IsViewable;
}

bool isInFrontOnServer (const juce::Component& front, const juce::Component& behind)
{
    auto* display = ownConnection();
    if (display == nullptr)
        return false;
    const auto frontWindow = topLevelOf (display, windowOf (front));
    const auto behindWindow = topLevelOf (display, windowOf (behind));
    if (frontWindow == None || behindWindow == None)
        return false;
    ::Window rootReturn = None, parent = None;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, DefaultRootWindow (display), &rootReturn, &parent, &children, &count) == 0)
        return false;
    // Bottom first, in stacking order.
    int frontAt = -1, behindAt = -1;
    for (unsigned int i = 0; i < count; ++i)
    {
        if (children[i] == frontWindow)
            frontAt = (int) i;
        if (children[i] == behindWindow)
            behindAt = (int) i;
    }
    if (children != nullptr)
        XFree (children);
    // An index of -1 means the window was not among the root's children when listed. With children
    // {5, 9, 12}, front 12 and behind 9 compare as 2 > 1; one window given as both compares equal
    // and yields false.
    return frontAt >= 0 && behindAt >= 0 && frontAt > behindAt;
}

bool hasInputFocusOnServer (const juce::Component& component)
{
    auto* display = ownConnection();
    const auto window = windowOf (component);
    if (display == nullptr || window == None)
        return false;
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus (display, &focus, &revert);
    // The focus may sit on a child window or on the frame, so both sides are reduced to their
    // top-level window first.
    return focus != None && topLevelOf (display, focus) == topLevelOf (display, window);
}
} // namespace testutil
