// The receive sequence waiting in vain: the stall watch of a receive of a range, the answers that
// came instead of the one waited for, and the notice that says so.

#include "instrument/BulkReceiveSequence.h"

#include "instrument/BulkReceiveSequence_Wire.h"

namespace
{
// A wait as the player reads it: "3 seconds", "1 second", "0.25 seconds".
juce::String secondsWords (int ms)
{
    auto words = juce::String (ms / 1000);
    if (ms % 1000 != 0)
        words << "." << juce::String (ms % 1000).paddedLeft ('0', 3).trimCharactersAtEnd ("0");
    return words + (ms == 1000 ? " second" : " seconds");
}
} // namespace

void BulkReceiveSequence::watchStalls (bool watch)
{
    watchingStalls = watch;
    lastStray = Stall::none;
    showStall (Stall::none);
    if (watch)
        startTimer (stallDelayMs);
    else
        stopTimer();
}

void BulkReceiveSequence::timerCallback()
{
    stopTimer();
    if (!watchingStalls || !fifo.transferActive || fifo.awaited == FIFO_Class::Awaited::nothing)
        return;
    // Answers that are in but not taken yet come first: the one waited for may be among them.
    const int sentBefore = requestsSent;
    changeListenerCallback (&fifo);
    if (requestsSent != sentBefore || !watchingStalls)
        return;
    // Nothing ends the receive here: a late answer is still taken, and only CANCEL ends it.
    showStall (lastStray != Stall::none ? lastStray : Stall::silent);
}

void BulkReceiveSequence::noteStray (Stall kind, int type, int number)
{
    if (!watchingStalls || !fifo.transferActive || fifo.awaited == FIFO_Class::Awaited::nothing)
        return;
    ++strayAnswers;
    lastStray = kind;
    strayType = type;
    strayNumber = number;
    if (stall != Stall::none)
        showStall (kind);
}

void BulkReceiveSequence::showStall (Stall kind)
{
    stall = kind;
    juce::String text;
    if (kind != Stall::none)
    {
        const auto cause = stallCause (kind);
        text = cause.substring (0, 1).toUpperCase() + cause.substring (1) + "; the receive waits for " +
               askedFor + ". CANCEL ends the receive and keeps what arrived.";
    }
    if (text == stallNotice)
        return;
    stallNotice = text;
    if (onStallNotice != nullptr)
        onStallNotice();
}

juce::String BulkReceiveSequence::waitedFor() const
{
    if (fifo.awaited == FIFO_Class::Awaited::multiInfo)
        return "the multi info of ID#: " + juce::String (fifo.multiInfoNumber);
    return "ID#: " + juce::String (fifo.transferId);
}

juce::String BulkReceiveSequence::stallCause (Stall kind) const
{
    switch (kind)
    {
        case Stall::silent:
            // Only the wait is known: the instrument may be slow, and a late answer is still taken.
            return "the instrument did not answer within " + secondsWords (stallDelayMs);
        case Stall::otherObject:
        {
            const auto name = typeName (strayType);
            const auto type = strayType == fifo.transferType ? juce::String()
                              : name.isNotEmpty()            ? name + " "
                                                             : "type " + juce::String (strayType) + " ";
            return "the instrument answered another object (" + type + "ID#: " + juce::String (strayNumber) +
                   ")";
        }
        case Stall::cutShort:
            return "the instrument's answer came cut short";
        case Stall::notAsked:
            return "the instrument's answer was not the one asked for";
        case Stall::refused:
            return "the instrument refused it (" + nackReasonWords (lastNackReason) + ")";
        case Stall::none:
            break;
    }
    return {};
}

void BulkReceiveSequence::noteStray (Stall kind, const juce::MemoryBlock& message)
{
    noteStray (kind, transferwire::groups2 (message, 8), transferwire::groups2 (message, 10));
}
