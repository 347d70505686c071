#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// JUCE installs its own X error handler only inside a running application; without one, Xlib's
// default handler ends the test process on the first harmless error of a fresh X server.
int ignoreXError (Display*, XErrorEvent* event)
{
    std::fprintf (stderr, "[x11] ignored X error %d (request %d)\n", event->error_code, event->request_code);
    return 0;
}

// The test command gives each test a virtual display of its own as a CTest resource (its id is the
// display's number): CTest says which in CTEST_RESOURCE_GROUP_0_DISPLAYS ("id:<number>,slots:1").
// Without it the test runs on the display of its environment.
void useTheDisplayGiven()
{
    const char* given = std::getenv ("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    if (given == nullptr)
        return;
    const std::string entry (given);
    const auto start = entry.find ("id:");
    if (start == std::string::npos)
        return;
    const auto end = entry.find (',', start);
    const auto number =
        entry.substr (start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
    if (number.empty() || number.find_first_not_of ("0123456789") != std::string::npos)
        return;
    setenv ("DISPLAY", (":" + number).c_str(), 1);
}
} // namespace

int main (int argc, char** argv)
{
    useTheDisplayGiven();
    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
