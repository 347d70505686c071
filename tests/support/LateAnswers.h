#pragma once

// An instrument that answers seconds late, on a clock the test moves itself: the simulated
// instrument's answers are kept back and leave, in order, once the test's time has passed their due
// time. The transfers read the same clock (FIFO_Class::clock), so no test waits in real time.

#include "support/SimulatedTransfer.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace testutil
{
class LateAnswers
{
public:
    // The clock at the test's time 0.
    static constexpr juce::uint32 start = 100000;
    // The answers to every request that reached the instrument while lost was set never come.
    static constexpr int lost = -1;

    // The clock, for the transfer state (FIFO_Class::clock).
    std::function<juce::uint32()> clockReader()
    {
        return [this] { return clock.load(); };
    }

    // From now on, each answer to a request that `delays` (all, when none is given) leaves lateMs
    // after its request, or never (lost); 0 lets the answers go at once.
    void answerLate (SimulatedTransfer& instrument, int ms,
                     std::function<bool (const Bytes& request)> delays = {})
    {
        {
            const std::lock_guard<std::mutex> l (lock);
            lateMs = ms;
        }
        instrument.setTamper (
            [this, delays] (const Bytes& request, std::vector<Bytes> answers)
            {
                const std::lock_guard<std::mutex> l (lock);
                if (lateMs == 0 || (delays && !delays (request)))
                    return answers;
                for (auto& answer : answers)
                    if (lateMs != lost)
                        due.push_back ({ clock.load() + (juce::uint32) lateMs, std::move (answer) });
                return std::vector<Bytes>();
            });
    }

    // The test's time is `ms` now: the answers due by then, in the order they were kept back.
    std::vector<Bytes> passTo (juce::uint32 ms)
    {
        clock = start + ms;
        std::vector<Bytes> leaving;
        const std::lock_guard<std::mutex> l (lock);
        for (auto it = due.begin(); it != due.end();)
            if ((int) (it->first - clock.load()) <= 0)
            {
                leaving.push_back (std::move (it->second));
                it = due.erase (it);
            }
            else
                ++it;
        return leaving;
    }

    void reset (juce::uint32 ms = 0) { clock = start + ms; }

private:
    std::atomic<juce::uint32> clock{ start };
    std::mutex lock;
    int lateMs = 0;
    std::vector<std::pair<juce::uint32, Bytes>> due;
};
} // namespace testutil
