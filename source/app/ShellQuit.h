#pragma once

#include <functional>

// The window's close command quits only the desktop application. Inside a plug-in host the
// framework's message loop belongs to the host, so the command does nothing there.
namespace ShellQuit
{
// True when the application was asked to quit.
bool quitIfStandaloneApp();

// Quit requests from outside the window, by signal: Ctrl+C in the terminal (SIGINT) and the system's
// request to end (SIGTERM, as at logout or shutdown). Left to themselves, the framework's handler
// quits at once on SIGINT, past the quit's box, and SIGTERM ends the program before the quit has
// written anything.
//
// While an object lives, both signals come to a handler that only writes the signal's number into a
// pipe (about all that is safe inside a signal handler); the message thread wakes on the pipe and
// runs onInterrupt or onTerminate there. The handlers that were there before come back when it goes.
// For the desktop application only (a plug-in's signals belong to its host); one at a time.
class QuitSignals
{
public:
    QuitSignals (std::function<void()> onInterrupt, std::function<void()> onTerminate);
    ~QuitSignals();

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;

private:
    void takeSignals (int fd);

    std::function<void()> interrupt, terminate;
    int pipeEnds[2] = { -1, -1 }; // read, write: the process's one pipe, which stays open
};
} // namespace ShellQuit
