#pragma once

#include <juce_core/juce_core.h>

// The requests an editor has sent for the parts of an edit buffer and not yet had answered, each
// noted by the change code of the part it asks for, and whether the part was edited after it went
// out. The instrument answers in the order of the requests, so an answer belongs to the oldest
// waiting request of its part; when that part was edited since, the answer holds the part from
// before the edit and must not be stored. A request whose answer is one part followed by others (a
// whole program: its common block, then each layer) is one note, however many parts follow; when
// the first part says which parts follow it (a program's layer count), the note waits for exactly
// those, and the edits since the request judge them, so the parts that follow one answer are never
// taken from another request's note. Message thread only, like the buffers that keep one.
class PendingAnswers
{
public:
    // Requests kept; of more unanswered requests the oldest are forgotten.
    static constexpr int maxPending = 64;
    // The parts that may follow a request's first part: codes 0 to maxFollowing - 1, one bit each.
    static constexpr int maxFollowing = 32;

    // A request answered by the part, then by each part in `following` (bit k for code k), in order.
    void noteRequest (int partCode, juce::uint32 following = 0);
    // The bits of codes 0 to count - 1 (a whole program's layers).
    static juce::uint32 firstCodes (int count) noexcept;
    // The waiting requests of the part are outdated.
    void noteEdit (int partCode);
    // Every waiting request is outdated (another object came into the buffer).
    void outdateAll();
    // No request is waiting any more: no answer to one can come (the port changed, the instrument
    // went away), so an answer that arrives now answers none of them.
    void forgetAll() { requests.clear(); }
    // The answers waited for: every part of every request noted.
    int waitingCount() const noexcept;
    // True when the answer of a part that arrives now may be stored: it answers the oldest request
    // waiting for the part (which then no longer waits for it); an answer that no noted request
    // waits for may be stored.
    bool take (int partCode);
    // As take, for the answer of a request's first part that says which parts follow it
    // (`following`, bit k for code k): the request it answers waits for exactly those from now on,
    // whatever it was noted with; no other request's note changes.
    bool takeFirst (int partCode, juce::uint32 following);

private:
    struct Request
    {
        int partCode;
        bool firstWaiting = true; // the answer of partCode has not come
        bool outdated = false;    // partCode was edited after the request went out
        juce::uint32 following = 0;
        // The codes 0 to maxFollowing - 1 edited after the request went out, followed or not: a
        // first part may say that more parts follow than were noted.
        juce::uint32 editedSince = 0;
    };
    static juce::uint32 bitOf (int partCode) noexcept
    {
        return juce::isPositiveAndBelow (partCode, maxFollowing) ? (juce::uint32) 1 << partCode : 0u;
    }
    // The request at index answers the part: it waits no more for it. True when the answer may be
    // stored.
    bool takeAt (int index, int partCode);
    // The request at index is done once nothing of it is waited for.
    void removeIfAnswered (int index);
    juce::Array<Request> requests;
};
