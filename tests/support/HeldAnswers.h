#pragma once

#include "support/VirtualMidiDevices.h"

#include <mutex>
#include <vector>

namespace testutil
{
// Answers a simulated instrument holds back until the test lets them go, in the order they were
// made: an answer made while held waits (each made as its request arrives, from what the instrument
// held then), and release() hands them all over for sending. Any thread.
class HeldAnswers
{
public:
    void hold()
    {
        const std::lock_guard<std::mutex> sl (lock);
        holding = true;
    }

    // True when the answer is kept until release(); false: it goes out now.
    bool keep (const Bytes& answer)
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (holding)
            answers.push_back (answer);
        return holding;
    }

    // Holding ends; the answers kept, in order, for the caller to send.
    std::vector<Bytes> release()
    {
        std::vector<Bytes> taken;
        const std::lock_guard<std::mutex> sl (lock);
        holding = false;
        taken.swap (answers);
        return taken;
    }

    size_t count() const
    {
        const std::lock_guard<std::mutex> sl (lock);
        return answers.size();
    }

private:
    mutable std::mutex lock;
    bool holding = false;
    std::vector<Bytes> answers;
};
} // namespace testutil
