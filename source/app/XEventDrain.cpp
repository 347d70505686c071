#include "app/XEventDrain.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
// The framework's window system (its connection to the server) and its table of the X library's
// functions (it opens the library itself), with the headers the framework includes before them.
// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xmd.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#if JUCE_USE_XRANDR
#include <X11/extensions/Xrandr.h>
#endif
#if JUCE_USE_XINERAMA
#include <X11/extensions/Xinerama.h>
#endif
#if JUCE_USE_XSHM
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif
#if JUCE_USE_XRENDER
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xrender.h>
#endif
#if JUCE_USE_XCURSOR
#include <X11/Xcursor/Xcursor.h>
#endif
#undef SIZEOF
#undef KeyPress
#include <juce_gui_basics/native/x11/juce_linux_XWindowSystem.h>
#include <juce_gui_basics/native/x11/juce_linux_X11_Symbols.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>
// clang-format on
#define QJ7_HAS_X_QUEUE 1
#endif

XEventDrain::XEventDrain()
{
    startTimer (checkIntervalMs);
}

XEventDrain::~XEventDrain()
{
    stopTimer();
}

int XEventDrain::queuedEvents()
{
#if QJ7_HAS_X_QUEUE
    auto* windows = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windows != nullptr ? windows->getDisplay() : nullptr;
    if (display == nullptr)
        return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready);
#else
    return 0;
#endif
}

bool XEventDrain::dispatchQueuedEvents()
{
#if QJ7_HAS_X_QUEUE
    if (queuedEvents() == 0)
        return false;
    // The window system's handler for the connection takes every event the library holds, and any
    // that come in while it runs, before it returns.
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (
        juce::X11Symbols::getInstance()->xConnectionNumber (display));
    return true;
#else
    return false;
#endif
}

bool XEventDrain::dispatchAfterServerCaughtUp()
{
#if QJ7_HAS_X_QUEUE
    auto* windows = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windows != nullptr ? windows->getDisplay() : nullptr;
    if (display == nullptr)
        return false;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (display, False);
    }
    return dispatchQueuedEvents();
#else
    return false;
#endif
}

void XEventDrain::timerCallback()
{
    dispatchQueuedEvents();
}
