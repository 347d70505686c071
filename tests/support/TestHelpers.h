#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

#include <sys/resource.h>

// Skips the test where no window can be opened (the test command runs the window tests under
// xvfb-run; a plain run leaves them out).
#define QJ7_SKIP_WITHOUT_DISPLAY()                                                                           \
    if (!testutil::hasDisplay())                                                                             \
    GTEST_SKIP() << "needs an X display (the test command runs under xvfb-run)"

namespace testutil
{
inline bool hasDisplay()
{
    return std::getenv ("DISPLAY") != nullptr;
}

// Counts the change messages of one broadcaster. Change messages come through the message loop:
// delivered() hands over the pending one before it reads the count.
struct ChangeCounter : public juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b)
        : broadcaster (b)
    {
        broadcaster.addChangeListener (this);
    }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int delivered()
    {
        broadcaster.dispatchPendingMessages();
        return count;
    }
    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

// How long a test waits for an event before it gives up. Only a failing test waits this long: a
// passing one goes on as soon as the event comes, however loaded the machine is.
constexpr int eventWaitMs = 20000;

// A wait of the program's own that a test ends itself (by calling the timer's callback when the
// test says the time has run out): set this long, it never runs out first, however slow the machine.
constexpr int waitOutOfReachMs = 60 * 60 * 1000;

// Runs the message loop until pred holds or timeoutMs passes; returns whether it held.
bool pumpUntil (const std::function<bool()>& pred, int timeoutMs = eventWaitMs);

// Runs the message loop until every message posted before the call (change messages, asynchronous
// updates and calls, deferred deletions) has been handled; returns false when that never happens.
// Messages those post in turn may still wait: each further turn lets the next link of such a chain
// run (a dialog's posted answer, the dialog it opens, that one's answer).
bool runPendingMessages (int turns = 1);

// Runs the message loop for about ms milliseconds. Only for a time that is the point of the test (a
// press held past its delay, a check that nothing comes): an event is waited for with pumpUntil.
void pumpFor (int ms);

juce::MemoryBlock bytes (std::initializer_list<int> values);
juce::MemoryBlock bytes (const std::vector<juce::uint8>& values);
std::vector<juce::uint8> toVector (const juce::MemoryBlock& block);
juce::MemoryBlock text (const juce::String& s);

// While it lives, every write that would make a file larger than 0 bytes fails (EFBIG) instead of
// raising SIGXFSZ.
class FailingWrites
{
public:
    FailingWrites()
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit none = previous;
        none.rlim_cur = 0;
        setrlimit (RLIMIT_FSIZE, &none);
    }
    ~FailingWrites()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler) (int) = nullptr;
};

// A folder under the system's temporary folder, deleted with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};
} // namespace testutil
