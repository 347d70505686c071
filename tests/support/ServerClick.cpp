/*
 * Clicks the left button on a component by sending X events to its window, so that press and
 * release travel through the X server and not by a direct call to the peer. clickFromServer works
 * out the window and the points, and sendButton fills and sends each event over the one connection
 * kept by ownConnection.
 */
#include "support/ServerClick.h"

#include <X11/Xlib.h>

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

void sendButton (Display* display, ::Window window, juce::Point<int> at, juce::Point<int> onScreen,
                 bool press)
{
    XEvent event{};
    auto& b = event.xbutton;
    b.type = press ? ButtonPress : ButtonRelease;
    b.display = display;
    b.window = window;
    b.root = DefaultRootWindow (display);
    b.subwindow = None;
    b.time = CurrentTime;
    b.x = at.x;
    b.y = at.y;
    b.x_root = onScreen.x;
    b.y_root = onScreen.y;
    // X reports the buttons held just before the event: none for the press, button 1 for the
    // release.
    b.state = press ? 0u : (unsigned) Button1Mask;
    b.button = Button1;
    b.same_screen = True;
    XSendEvent (display, window, False, press ? ButtonPressMask : ButtonReleaseMask, &event);
}
} // namespace

bool clickFromServer (juce::Component& target, juce::Point<int> at)
{
    auto* peer = target.getPeer();
    auto* display = ownConnection();
    if (peer == nullptr || display == nullptr)
        return false;
    const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    // Scaled from the component's logical units to the window's pixels: at factor 2, (10, 5)
    // becomes (20, 10).
    const auto inWindow =
        (peer->getComponent().getLocalPoint (&target, at).toFloat() * peer->getPlatformScaleFactor())
            .roundToInt();
    const auto onScreen = target.localPointToGlobal (at);
    sendButton (display, window, inWindow, onScreen, true);
    sendButton (display, window, inWindow, onScreen, false);
    // The reply comes after the server has handled both sends.
    XSync (display, False);
    return true;
}
} // namespace testutil
