#include "instrument/GivenUpReads.h"

#include "instrument/FIFO_Class.h"
#include "instrument/MakerProtocol.h"
#include "objects/BlockAccess.h"

#include <algorithm>

namespace
{
// What an answer of the object transfer says of itself (wire form, F0 first).
struct AnswerHead
{
    int code = -1;
    int type = 0, number = 0;
    // An "Info", "Load" or "Nack" long enough to name its object.
    bool namesObject = false;
};

AnswerHead headOf (const juce::MemoryBlock& m)
{
    const auto byte = [&m] (int k) { return readBlockByte (m, k) & 0xFF; };
    AnswerHead head;
    const int messageClass = byte (5);
    if (messageClass != maker::messageClass::transfer && messageClass != maker::messageClass::transferAlt)
        return head;
    head.code = byte (6);
    head.type = byte (8) + 128 * byte (9);
    head.number = byte (10) + 128 * byte (11);
    head.namesObject =
        (int) m.getSize() >= 13 && (head.code == maker::transfer::info ||
                                    head.code == maker::transfer::load || head.code == maker::transfer::nack);
    return head;
}

// Whether the transfer state waits for just this answer: its object, and an answer to the request
// that is out ("Info" or "Nack" for "Open Object", "Load" or "Nack" for "Dump").
bool awaits (const FIFO_Class& fifo, const AnswerHead& head)
{
    if (!fifo.transferActive || fifo.transferType != head.type || fifo.transferId != head.number)
        return false;
    if (head.code == maker::transfer::nack)
        return fifo.awaited == FIFO_Class::Awaited::info || fifo.awaited == FIFO_Class::Awaited::piece;
    return (head.code == maker::transfer::info && fifo.awaited == FIFO_Class::Awaited::info) ||
           (head.code == maker::transfer::load && fifo.awaited == FIFO_Class::Awaited::piece);
}
} // namespace

GivenUpReads::GivenUpReads (const FIFO_Class& transferState, Taker take)
    : fifo (transferState)
    , taker (std::move (take))
{
}

GivenUpReads::~GivenUpReads()
{
    stopTimer();
}

void GivenUpReads::giveUp (int type, int number)
{
    stopTimer();
    holding = false;
    held.reset();
    behind.clear();
    auto found =
        std::find_if (owed.begin(), owed.end(),
                      [type, number] (const Owed& o) { return o.type == type && o.number == number; });
    Owed entry{ type, number, 1 };
    if (found != owed.end())
    {
        entry.count = found->count + 1;
        owed.erase (found);
    }
    owed.push_back (entry);
    if ((int) owed.size() > maxObjects)
        owed.erase (owed.begin());
}

int GivenUpReads::owedAnswers (int type, int number) const
{
    for (const auto& o : owed)
        if (o.type == type && o.number == number)
            return o.count;
    return 0;
}

bool GivenUpReads::consume (int type, int number)
{
    auto found =
        std::find_if (owed.begin(), owed.end(),
                      [type, number] (const Owed& o) { return o.type == type && o.number == number; });
    if (found == owed.end())
        return false;
    if (--found->count <= 0)
        owed.erase (found);
    return true;
}

bool GivenUpReads::setAside (const juce::MemoryBlock& answer)
{
    const auto head = headOf (answer);
    if (holding)
    {
        const auto heldHead = headOf (held);
        if (!(head.namesObject && head.type == heldHead.type && head.number == heldHead.number &&
              awaits (fifo, head)))
        {
            // Not a second answer to the request: it waits its turn.
            behind.push_back (answer);
            return true;
        }
        // Two answers to one request: the one held was the given-up read's.
        dropHeld();
        return setAside (answer);
    }
    if (!head.namesObject || !consume (head.type, head.number))
        return false;
    if (!awaits (fifo, head))
        return true; // the given-up read's, and nobody waits for it
    holding = true;
    held = answer;
    startTimer (answerGapMs);
    return true;
}

void GivenUpReads::dropHeld()
{
    stopTimer();
    holding = false;
    held.reset();
    auto waiting = std::move (behind);
    behind.clear();
    for (const auto& answer : waiting)
        if (!setAside (answer))
            taker (answer);
}

void GivenUpReads::timerCallback()
{
    stopTimer();
    if (!holding)
        return;
    // No second answer came: the one held is the later read's, and nothing more is owed for the
    // object.
    const auto answer = held;
    const auto head = headOf (answer);
    owed.erase (std::remove_if (owed.begin(), owed.end(),
                                [&head] (const Owed& o)
                                { return o.type == head.type && o.number == head.number; }),
                owed.end());
    holding = false;
    held.reset();
    auto waiting = std::move (behind);
    behind.clear();
    taker (answer);
    for (const auto& next : waiting)
        if (!setAside (next))
            taker (next);
}
