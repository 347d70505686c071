#include "support/TestHelpers.h"

#include <atomic>
#include <memory>

#include <unistd.h>

namespace testutil
{
bool pumpUntil (const std::function<bool()>& pred, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!pred())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        // One turn of the loop: what is waiting is handed out and the call comes back at once (after
        // a millisecond's sleep when nothing was waiting), so pred is looked at again as soon as
        // anything happened. A longer turn would run on for its whole time after the event came.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    }
    return true;
}

bool runPendingMessages (int turns)
{
    // The loop hands out its messages in the order they were posted, so a marker posted now runs
    // after everything already waiting.
    for (int turn = 0; turn < turns; ++turn)
    {
        auto handled = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([handled] { handled->store (true); });
        if (!pumpUntil ([handled] { return handled->load(); }))
            return false;
    }
    return true;
}

void pumpFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (auto v : values)
    {
        const auto b = (juce::uint8) v;
        block.append (&b, 1);
    }
    return block;
}

juce::MemoryBlock bytes (const std::vector<juce::uint8>& values)
{
    return { values.data(), values.size() };
}

std::vector<juce::uint8> toVector (const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const juce::uint8*> (block.getData());
    return { p, p + block.getSize() };
}

juce::MemoryBlock text (const juce::String& s)
{
    return { s.toRawUTF8(), (size_t) s.getNumBytesAsUTF8() };
}

TempFolder::TempFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  // The process id keeps test processes that run side by side apart.
                  .getNonexistentChildFile ("qj7-test-" + juce::String ((int) getpid()) + "-", "", false))
{
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}
} // namespace testutil
