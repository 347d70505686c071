#include "support/BusyProcesses.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace testutil
{
namespace
{
// The cores this process may run on (a test command pinned to two cores of a larger machine gets
// two), not the machine's.
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO (&set);
    if (sched_getaffinity (0, sizeof (set), &set) == 0)
        return std::max (1, CPU_COUNT (&set));
    return std::max (1, (int) sysconf (_SC_NPROCESSORS_ONLN));
}
} // namespace

BusyProcesses::BusyProcesses()
{
    const int cores = usableCores();
    for (int i = 0; i < 2 * cores; ++i)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            // Ends with the test program however it ends (a test killed at its time limit too), so
            // no busy process outlives it to slow the tests after it.
            prctl (PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() == 1)
                _exit (0);
            // "yes" writes as fast as it can; into /dev/null that keeps one core busy.
            if (const int devNull = open ("/dev/null", O_WRONLY); devNull >= 0)
                dup2 (devNull, STDOUT_FILENO);
            execl ("/usr/bin/yes", "yes", static_cast<char*> (nullptr));
            _exit (127);
        }
        if (child > 0)
            children.push_back (child);
    }
}

BusyProcesses::~BusyProcesses()
{
    for (const auto child : children)
        kill (child, SIGKILL);
    for (const auto child : children)
        waitpid (child, nullptr, 0);
}
} // namespace testutil
