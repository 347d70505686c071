#include "app/ShellQuit.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace ShellQuit
{
bool quitIfStandaloneApp()
{
    if (!juce::JUCEApplicationBase::isStandaloneApp() || juce::JUCEApplicationBase::getInstance() == nullptr)
        return false;
    juce::JUCEApplicationBase::quit();
    return true;
}

namespace
{
// The pipe's write end while a QuitSignals lives, else -1; read inside the signal handler, so a
// lock-free atomic.
std::atomic<int> signalPipe{ -1 };
static_assert (std::atomic<int>::is_always_lock_free);

struct sigaction previousInterrupt, previousTerminate;

// Runs inside the signal: one byte into the pipe, and errno left as the interrupted code had it.
// A full pipe drops the byte; the ones in it already wake the message thread.
void noteQuitSignal (int signalNumber)
{
    const int savedErrno = errno;
    if (const int fd = signalPipe.load(); fd >= 0)
    {
        const auto byte = (unsigned char) signalNumber;
        [[maybe_unused]] const auto written = ::write (fd, &byte, 1);
    }
    errno = savedErrno;
}

void catchSignal (int signalNumber, struct sigaction& previous)
{
    struct sigaction action = {};
    action.sa_handler = noteQuitSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction (signalNumber, &action, &previous);
}

// The pipe is made once and stays open as long as the process: a handler running on another thread
// may have read the write end just before a QuitSignals went, and writes after it; a closed
// descriptor's number could by then name another file, which the byte would go into.
const int* processPipe()
{
    static int ends[2] = { -1, -1 };
    static const bool made = ::pipe2 (ends, O_CLOEXEC | O_NONBLOCK) == 0;
    return made ? ends : nullptr;
}

// What a handler wrote after the last QuitSignals went is not for the next one.
void dropLateSignals (int readEnd)
{
    unsigned char late[16];
    while (::read (readEnd, late, sizeof (late)) > 0)
    {
    }
}
} // namespace

QuitSignals::QuitSignals (std::function<void()> onInterrupt, std::function<void()> onTerminate)
    : interrupt (std::move (onInterrupt))
    , terminate (std::move (onTerminate))
{
    JUCE_ASSERT_MESSAGE_THREAD
    jassert (signalPipe.load() < 0); // one at a time
    const auto* ends = processPipe();
    if (ends == nullptr)
        return;
    pipeEnds[0] = ends[0];
    pipeEnds[1] = ends[1];
    dropLateSignals (pipeEnds[0]);
    juce::LinuxEventLoop::registerFdCallback (pipeEnds[0], [this] (int fd) { takeSignals (fd); });
    signalPipe = pipeEnds[1];
    catchSignal (SIGINT, previousInterrupt);
    catchSignal (SIGTERM, previousTerminate);
}

QuitSignals::~QuitSignals()
{
    if (pipeEnds[0] < 0)
        return;
    sigaction (SIGINT, &previousInterrupt, nullptr);
    sigaction (SIGTERM, &previousTerminate, nullptr);
    signalPipe = -1;
    juce::LinuxEventLoop::unregisterFdCallback (pipeEnds[0]);
    // The pipe stays open (see processPipe).
}

void QuitSignals::takeSignals (int fd)
{
    // Every signal that came, in order; the callbacks decide what a second one of a kind does.
    unsigned char signals[16];
    for (ssize_t got; (got = ::read (fd, signals, sizeof (signals))) > 0;)
        for (ssize_t i = 0; i < got; ++i)
        {
            const auto& act = signals[i] == SIGTERM ? terminate : interrupt;
            if (act)
                act();
        }
}
} // namespace ShellQuit
