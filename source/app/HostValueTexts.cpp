/*
 * Gives host threads ready-made strings while the text source is called only from refresh. getText
 * marks a family as wanted and falls back to the plain number; refresh sees the mark, builds the
 * family's whole vector and swaps it in under the lock. Marks are never cleared, so a family once
 * asked for is rebuilt after later bank changes.
 */
#include "app/HostValueTexts.h"

#include <utility>

HostValueTexts::HostValueTexts (std::vector<Range> r, TextSource source, BankRevision revision)
    : ranges (std::move (r))
    , textSource (std::move (source))
    , bankRevision (std::move (revision))
    , wanted (new std::atomic<bool>[ranges.size()])
    , texts (ranges.size())
{
    for (size_t i = 0; i < ranges.size(); ++i)
        wanted[i].store (false);
    // Without a message manager no timer runs, and texts are built only when refresh is called
    // directly.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (pollIntervalMs);
}

HostValueTexts::~HostValueTexts()
{
    stopTimer();
}

int HostValueTexts::findRange (int textId) const noexcept
{
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].textId == textId)
            return (int) i;
    return -1;
}

juce::String HostValueTexts::getText (int textId, int value) const
{
    const int index = findRange (textId);
    if (index < 0)
        return juce::String (value);
    wanted[(size_t) index].store (true, std::memory_order_relaxed);

    // The copied pointer keeps this vector alive after the lock is released, even if refresh
    // replaces it meanwhile.
    std::shared_ptr<const Texts> kept;
    {
        const juce::SpinLock::ScopedLockType sl (textsLock);
        kept = texts[(size_t) index];
    }
    const auto& range = ranges[(size_t) index];
    if (kept == nullptr || value < range.minimum || value > range.maximum)
        return juce::String (value);
    return (*kept)[(size_t) (value - range.minimum)];
}

void HostValueTexts::refresh()
{
    bool anyWanted = false;
    for (size_t i = 0; i < ranges.size(); ++i)
        anyWanted = anyWanted || wanted[i].load (std::memory_order_relaxed);
    if (textSource == nullptr || !anyWanted)
        return;
    const auto revision = bankRevision != nullptr ? bankRevision() : 0;
    const auto now = juce::Time::getMillisecondCounter();
    bool newlyWanted = false;
    {
        const juce::SpinLock::ScopedLockType sl (textsLock);
        for (size_t i = 0; i < ranges.size(); ++i)
            newlyWanted = newlyWanted || (wanted[i].load (std::memory_order_relaxed) && texts[i] == nullptr);
    }
    // Unsigned subtraction survives the counter's wrap: a build at 4294967196 and now at 200 give
    // 300 ms, so the rebuild waits. A newly wanted family skips this spacing.
    const bool banksChanged =
        revision != builtRevision && now - lastBuildMs >= (juce::uint32) rebuildSpacingMs;
    if (!newlyWanted && !banksChanged)
        return;

    // Every family kept is built from the same state of the banks.
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        if (!wanted[i].load (std::memory_order_relaxed))
            continue;
        auto built = std::make_shared<Texts>();
        built->reserve ((size_t) juce::jmax (0, ranges[i].maximum - ranges[i].minimum + 1));
        for (int value = ranges[i].minimum; value <= ranges[i].maximum; ++value)
            built->push_back (textSource (ranges[i].textId, value));
        // Declared before the lock, so destroyed after it: host threads don't spin while old
        // strings are freed.
        std::shared_ptr<const Texts> previous; // let go of outside the lock
        const juce::SpinLock::ScopedLockType sl (textsLock);
        previous = std::exchange (texts[i], std::move (built));
    }
    builtRevision = revision;
    lastBuildMs = now;
}
