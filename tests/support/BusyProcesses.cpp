#include "support/BusyProcesses.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace testutil
{
BusyProcesses::BusyProcesses()
{
    const auto cores = std::max (1u, std::thread::hardware_concurrency());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // "yes" writes as fast as it can; into /dev/null that keeps one core busy.
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "yes";
    char* argv[] = { program, nullptr };
    for (unsigned i = 0; i < 2 * cores; ++i)
    {
        pid_t child = 0;
        if (posix_spawnp (&child, program, &actions, nullptr, argv, environ) == 0)
            children.push_back (child);
    }
    posix_spawn_file_actions_destroy (&actions);
}

BusyProcesses::~BusyProcesses()
{
    for (const auto child : children)
        kill (child, SIGKILL);
    for (const auto child : children)
        waitpid (child, nullptr, 0);
}
} // namespace testutil
