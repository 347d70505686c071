// Quit requests by signal reach the message thread while a QuitSignals lives, and again through a
// later one after the first went (the pipe they come through outlives each of them).

#include "app/ShellQuit.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// A write of a thread that asks for it is held until the test lets it go: a signal handler on that
// thread is caught between reading the pipe's descriptor and writing into it. Read and set inside a
// signal handler: a thread_local of the program and lock-free atomics.
thread_local bool holdWritesOfThisThread = false;
std::atomic<int> heldWriteDescriptor{ -1 };
std::atomic<bool> letHeldWriteGo{ false };
} // namespace

// Every write of this test program comes here in place of the system library's: a held thread's write
// waits until the test lets it go; every other write goes straight to the system.
extern "C" ssize_t write (int fd, const void* data, size_t size)
{
    if (holdWritesOfThisThread)
    {
        heldWriteDescriptor = fd;
        while (!letHeldWriteGo.load())
            sched_yield();
    }
    return (ssize_t) syscall (SYS_write, fd, data, size);
}

namespace
{
struct Heard
{
    int interrupts = 0, terminates = 0;
};

std::unique_ptr<ShellQuit::QuitSignals> listenFor (Heard& heard)
{
    return std::make_unique<ShellQuit::QuitSignals> ([&heard] { ++heard.interrupts; },
                                                     [&heard] { ++heard.terminates; });
}
} // namespace

TEST (QuitSignals, EachSignalReachesTheMessageThreadAndALaterListenerHearsOnlyItsOwn)
{
    Heard first;
    auto listener = listenFor (first);
    ASSERT_EQ (std::raise (SIGINT), 0);
    ASSERT_EQ (std::raise (SIGTERM), 0);
    ASSERT_TRUE (testutil::pumpUntil ([&first] { return first.interrupts == 1 && first.terminates == 1; }));

    // A signal that came and was not yet taken when the first went is not the next one's.
    ASSERT_EQ (std::raise (SIGINT), 0);
    listener.reset();
    Heard second;
    listener = listenFor (second);
    ASSERT_EQ (std::raise (SIGTERM), 0);
    ASSERT_TRUE (testutil::pumpUntil ([&second] { return second.terminates == 1; }));
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (second.interrupts, 0);
    EXPECT_EQ (second.terminates, 1);
    EXPECT_EQ (first.interrupts, 1) << "nothing reaches a listener that went";
    listener.reset();
}

// Ctrl+C on another thread, whose handler has read the pipe's descriptor and not yet written, as the
// listener goes and the program opens files (the quit's, say): the byte goes into the pipe, never into
// a file opened under a number the pipe had.
TEST (QuitSignals, AHandlerThatWritesAsTheListenerGoesWritesIntoNoFileOpenedAfter)
{
    testutil::TempFolder folder;
    Heard heard;
    auto listener = listenFor (heard);
    letHeldWriteGo = false;
    heldWriteDescriptor = -1;
    std::thread handler (
        []
        {
            holdWritesOfThisThread = true;
            std::raise (SIGINT); // handled on this thread
            holdWritesOfThisThread = false;
        });
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) testutil::eventWaitMs;
    while (heldWriteDescriptor.load() < 0 && juce::Time::getMillisecondCounter() < until)
        std::this_thread::yield();
    const bool caught = heldWriteDescriptor.load() >= 0;
    listener.reset();

    // The lowest free descriptors go to the files opened next: enough of them to take every number
    // the pipe could have let go.
    std::vector<int> opened;
    for (int i = 0; i < 8; ++i)
        opened.push_back (
            ::open (folder.get().getChildFile ("file " + juce::String (i)).getFullPathName().toRawUTF8(),
                    O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    letHeldWriteGo = true;
    handler.join();
    ASSERT_TRUE (caught) << "the handler never wrote";
    for (size_t i = 0; i < opened.size(); ++i)
    {
        ASSERT_GE (opened[i], 0);
        ::close (opened[i]);
        EXPECT_EQ (folder.get().getChildFile ("file " + juce::String ((int) i)).getSize(), 0) << "file " << i;
    }
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (heard.interrupts, 0) << "the listener had gone";
}
