// Quit requests by signal reach the message thread while a QuitSignals lives, and again through a
// later one after the first went (the pipe they come through outlives each of them).

#include "app/ShellQuit.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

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
