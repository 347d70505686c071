#include "instrument/GivenUpReads.h"

#include "instrument/BulkReceiveSequence_Wire.h"
#include "instrument/FIFO_Class.h"
#include "instrument/MakerProtocol.h"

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
    using transferwire::byteAt;
    AnswerHead head;
    const int messageClass = byteAt (m, 5);
    if (messageClass != maker::messageClass::transfer && messageClass != maker::messageClass::transferAlt)
        return head;
    head.code = byteAt (m, 6);
    head.type = transferwire::groups2 (m, 8);
    head.number = transferwire::groups2 (m, 10);
    head.namesObject = transferwire::sizeOf (m) >= 13 &&
                       (head.code == maker::transfer::info || head.code == maker::transfer::load ||
                        head.code == maker::transfer::nack);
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

GivenUpReads::GivenUpReads (const FIFO_Class& transferState)
    : fifo (transferState)
{
}

GivenUpReads::~GivenUpReads()
{
    stopTimer();
}

template <typename List> auto GivenUpReads::findIn (List& list, int type, int number)
{
    return std::find_if (list.begin(), list.end(),
                         [type, number] (const Owed& o) { return o.type == type && o.number == number; });
}

void GivenUpReads::giveUp (int type, int number, juce::uint32 askedAt)
{
    // The answer held back for the read goes with it; what waited behind it is handed on, once the
    // read's own answer is noted.
    auto hold = endHold();
    Owed entry{ type, number };
    if (auto found = findIn (owed, type, number); found != owed.end())
    {
        entry = *found;
        owed.erase (found);
    }
    if (pastBound (entry.askedAt))
        entry.count = 0; // what was owed before never comes
    ++entry.count;
    entry.askedAt = askedAt;
    remember (entry);
    handOn ({}, std::move (hold.behind));
}

void GivenUpReads::passUnheard (const juce::MemoryBlock& answer)
{
    // Nobody waits for it: it is dropped, whatever it was owed to.
    if (const auto head = headOf (answer); head.namesObject)
        consume (head.code, head.type, head.number);
}

bool GivenUpReads::pastBound (juce::uint32 asked) const
{
    return (int) (fifo.now() - asked) > maxLateMs;
}

bool GivenUpReads::owesAnswer (int type, int number) const
{
    if (holding)
        if (const auto head = headOf (held.answer); head.type == type && head.number == number)
            return true;
    const auto found = findIn (owed, type, number);
    return found != owed.end() && ((found->count > 0 && !pastBound (found->askedAt)) ||
                                   (found->strays > 0 && !pastBound (found->strayAskedAt)));
}

void GivenUpReads::remember (const Owed& entry)
{
    owed.push_back (entry);
    if ((int) owed.size() > maxObjects)
        owed.erase (owed.begin());
}

void GivenUpReads::tidy (std::vector<Owed>::iterator entry)
{
    if (entry->count <= 0 && entry->strays <= 0)
        owed.erase (entry);
}

int GivenUpReads::owedAnswers (int type, int number) const
{
    const auto found = findIn (owed, type, number);
    return found != owed.end() ? found->count : 0;
}

int GivenUpReads::strayAnswers (int type, int number) const
{
    const auto found = findIn (owed, type, number);
    return found != owed.end() ? found->strays : 0;
}

GivenUpReads::Owing GivenUpReads::consume (int code, int type, int number)
{
    auto found = findIn (owed, type, number);
    if (found == owed.end())
        return Owing::nothing;
    const bool answersOpen = code == maker::transfer::info || code == maker::transfer::nack;
    const bool answersDump = code == maker::transfer::load || code == maker::transfer::nack;
    if (found->strays > 0 && pastBound (found->strayAskedAt))
        found->strays = 0; // asked too long ago: it never comes
    if (found->count > 0 && pastBound (found->askedAt))
        found->count = 0;
    if (found->strays > 0 && (found->straysAnswerOpen ? answersOpen : answersDump))
    {
        // The answers of reads that took a held answer in their place were asked for before any
        // read given up since: they come first.
        --found->strays;
        tidy (found);
        return Owing::stray;
    }
    if (found->count <= 0)
    {
        tidy (found);
        return Owing::nothing;
    }
    --found->count;
    tidy (found);
    return Owing::givenUp;
}

bool GivenUpReads::setAside (const juce::MemoryBlock& answer, Taker& taker)
{
    const auto head = headOf (answer);
    if (holding)
    {
        const auto heldHead = headOf (held.answer);
        if (!(head.namesObject && head.type == heldHead.type && head.number == heldHead.number &&
              awaits (fifo, head)))
        {
            // Not a second answer to the request: it waits its turn.
            behind.push_back ({ answer, &taker });
            return true;
        }
        // Two answers to one request: the one held was the given-up read's.
        dropHeld();
        return setAside (answer, taker);
    }
    if (!head.namesObject)
        return false;
    juce::uint32 strayAskedAt = 0;
    if (auto found = findIn (owed, head.type, head.number); found != owed.end())
        strayAskedAt = found->strayAskedAt;
    const auto owing = consume (head.code, head.type, head.number);
    if (owing == Owing::nothing)
        return false;
    if (!awaits (fifo, head))
        return true; // nobody waits for it
    holding = true;
    holdingStray = owing == Owing::stray;
    held = { answer, &taker };
    // A stray waits as long after it as the read that waits was asked after the stray's request.
    const int spacing = holdingStray ? (int) (fifo.askedAt - strayAskedAt) : 0;
    startTimer (answerGapMs + juce::jlimit (0, maxLateMs, spacing));
    return true;
}

void GivenUpReads::forget (Taker& taker)
{
    // Its answers stay where they wait, without a taker: they came all the same, and count in turn.
    for (auto& w : behind)
        if (w.taker == &taker)
            w.taker = nullptr;
    for (auto* list : handingOn)
        for (auto& w : *list)
            if (w.taker == &taker)
                w.taker = nullptr;
    if (holding && held.taker == &taker)
        dropHeld();
}

GivenUpReads::Hold GivenUpReads::endHold()
{
    stopTimer();
    Hold hold{ std::move (held), std::move (behind) };
    holding = false;
    holdingStray = false;
    held = {};
    behind.clear();
    return hold;
}

void GivenUpReads::handOn (Waiting first, std::vector<Waiting> waiting)
{
    // Every taker is looked at just before its call, never before: the call before may have made it
    // go or deleted it.
    handingOn.push_back (&waiting);
    const juce::ScopeGuard done{ [this] { handingOn.pop_back(); } };
    if (auto* taker = first.taker.get())
        taker->takeHeldAnswer (first.answer);
    for (size_t i = 0; i < waiting.size(); ++i)
    {
        const auto answer = waiting[i].answer;
        auto* taker = waiting[i].taker.get();
        if (taker == nullptr)
            passOver (waiting[i]);
        else if (!setAside (answer, *taker))
            taker->takeHeldAnswer (answer);
    }
}

void GivenUpReads::passOver (const Waiting& untaken)
{
    // Behind a hold a taker's call started, it keeps its place: answers count in the order they came.
    if (holding)
        behind.push_back ({ untaken.answer, nullptr });
    else
        passUnheard (untaken.answer);
}

void GivenUpReads::dropHeld()
{
    handOn ({}, endHold().behind);
}

void GivenUpReads::timerCallback()
{
    if (!holding)
    {
        stopTimer();
        return;
    }
    // No second answer came: the one held is taken for the read's that waits. Held as a given-up
    // read's, no more answers of given-up reads are looked for, and the waiting read's own answer
    // may still come (the instrument answers later than the gap): it is owed as a stray. Held as a
    // stray, it was the waiting read's own: nothing more is owed.
    const bool wasStray = holdingStray;
    auto hold = endHold();
    const auto head = headOf (hold.held.answer);
    if (auto found = findIn (owed, head.type, head.number); found != owed.end())
        owed.erase (found);
    if (!wasStray)
    {
        Owed entry{ head.type, head.number };
        entry.strays = 1;
        entry.straysAnswerOpen = fifo.awaited != FIFO_Class::Awaited::piece;
        entry.strayAskedAt = fifo.askedAt;
        remember (entry);
    }
    handOn (std::move (hold.held), std::move (hold.behind));
}
