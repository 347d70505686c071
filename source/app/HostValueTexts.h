#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The value texts that name bank objects (program, FX chain and setup names), kept for the plug-in
// host's own threads. The banks belong to the message thread, and a receive there may move their
// bytes at any moment, so a host thread never reads them: it reads texts that the message thread
// built with the system's own value-text service. A text family is built on the first turn after a
// host thread asks for it, and built again whenever a bank has changed, at most every
// rebuildSpacingMs while the banks keep changing (a bulk receive).
//
// Threads: getText from any thread; everything else on the message thread.
class HostValueTexts : private juce::Timer
{
public:
    // The values a family of texts is kept for.
    struct Range
    {
        int textId = 0, minimum = 0, maximum = -1;
    };
    // Message thread: the system's text of a value.
    using TextSource = std::function<juce::String (int textId, int value)>;
    // Message thread: a number that changes whenever any bank changes.
    using BankRevision = std::function<juce::int64()>;

    static constexpr int pollIntervalMs = 100;
    static constexpr int rebuildSpacingMs = 500;

    HostValueTexts (std::vector<Range> ranges, TextSource source, BankRevision revision);
    ~HostValueTexts() override;

    // Whether texts of this family are kept here.
    bool keeps (int textId) const noexcept { return findRange (textId) >= 0; }

    // Any thread: the kept text of the value; the value as a number while its family has not been
    // built yet or when the value lies outside the family's range.
    juce::String getText (int textId, int value) const;

    // Message thread: builds the families asked for since the last turn, and builds every kept family
    // again when the banks have changed (not sooner than rebuildSpacingMs after the last build).
    void refresh();

private:
    using Texts = std::vector<juce::String>;

    void timerCallback() override { refresh(); }
    int findRange (int textId) const noexcept;

    const std::vector<Range> ranges;
    const TextSource textSource;
    const BankRevision bankRevision;
    std::unique_ptr<std::atomic<bool>[]> wanted;

    mutable juce::SpinLock textsLock; // held only to copy or replace a pointer
    std::vector<std::shared_ptr<const Texts>> texts;

    juce::int64 builtRevision = 0;
    juce::uint32 lastBuildMs = 0;

    JUCE_DECLARE_NON_COPYABLE (HostValueTexts)
};
