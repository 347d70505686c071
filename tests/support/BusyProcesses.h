#pragma once

// Processes that keep every core busy for as long as the object lives: the load beside which the
// program's windows and boxes must still behave (twice as many busy processes as cores). Each is a
// child of the test program, ended by its own id when the object goes, and with the test program
// when that ends first.

#include <sys/types.h>

#include <vector>

namespace testutil
{
class BusyProcesses
{
public:
    // Twice as many as the cores the test program may run on.
    BusyProcesses();
    ~BusyProcesses();

    int count() const noexcept { return (int) children.size(); }

    BusyProcesses (const BusyProcesses&) = delete;
    BusyProcesses& operator= (const BusyProcesses&) = delete;

private:
    std::vector<pid_t> children;
};
} // namespace testutil
