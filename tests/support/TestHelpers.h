#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <csignal>
#include <functional>
#include <initializer_list>
#include <vector>

#include <sys/resource.h>

namespace testutil
{
// Runs the message loop until pred holds or timeoutMs passes; returns whether it held.
bool pumpUntil (const std::function<bool()>& pred, int timeoutMs = 2000);

// Runs the message loop for about ms milliseconds.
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
