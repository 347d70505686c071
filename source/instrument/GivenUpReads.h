#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

class FIFO_Class;

// The answers still owed to single-object reads that were given up while their request was out (no
// answer in time, or stopped), so that such an answer is never taken for a later read's.
//
// The instrument answers in the order it was asked: the first answer that names the object after
// its read was given up is that read's answer, however late it comes. But a request can also be lost
// on the way, and then no answer is owed at all. So an answer owed to a given-up read is dropped when
// nobody waits for it, and held back a moment when a later read of the same object waits for just
// such an answer: a second answer to that request within answerGapMs shows that the held one was the
// given-up read's (it goes, and the second one counts); when none comes, the held one is the later
// read's own (the given-up request was lost) and is taken. Answers that come while one is held wait
// behind it, so the order stays as it came.
//
// Message thread only, like the transfer state it reads.
class GivenUpReads : private juce::Timer
{
public:
    // How soon the instrument answers a request that waited behind one it has just answered.
    static constexpr int answerGapMs = 500;
    // How many objects with owed answers are remembered; the oldest is forgotten first.
    static constexpr int maxObjects = 16;

    // take: handles an answer (wire form, F0 first) that was held back and now counts.
    using Taker = std::function<void (const juce::MemoryBlock& answer)>;
    GivenUpReads (const FIFO_Class& transferState, Taker take);
    ~GivenUpReads() override;

    // The read of (type, number) was given up with its request out: its answer is owed. Whatever
    // was held back for it goes.
    void giveUp (int type, int number);
    // True when an answer of the object transfer (wire form) is set aside: dropped as a given-up
    // read's, or held back; false when the caller takes it now.
    bool setAside (const juce::MemoryBlock& answer);

    int owedAnswers (int type, int number) const;
    bool isHolding() const noexcept { return holding; }

private:
    struct Owed
    {
        int type, number, count;
    };
    void timerCallback() override;
    // True when one answer was owed to the object (and is no longer).
    bool consume (int type, int number);
    // Drops the held answer, and hands on what waited behind it.
    void dropHeld();

    const FIFO_Class& fifo;
    Taker taker;
    std::vector<Owed> owed;
    bool holding = false;
    juce::MemoryBlock held;
    std::vector<juce::MemoryBlock> behind;

    JUCE_DECLARE_NON_COPYABLE (GivenUpReads)
};
