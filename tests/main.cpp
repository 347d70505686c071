#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>
#include <cstdio>

namespace
{
// JUCE installs its own X error handler only inside a running application; without one, Xlib's
// default handler ends the test process on the first harmless error of a fresh X server.
int ignoreXError (Display*, XErrorEvent* event)
{
    std::fprintf (stderr, "[x11] ignored X error %d (request %d)\n", event->error_code, event->request_code);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
