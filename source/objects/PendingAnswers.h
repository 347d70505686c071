#pragma once

#include <juce_core/juce_core.h>

// The requests an editor has sent for the parts of an edit buffer and not yet had answered, each
// noted by the change code of the part it asks for, and whether the part was edited after it went
// out. The instrument answers in the order of the requests, so an answer belongs to the oldest
// waiting request of its part; when that part was edited since, the answer holds the part from
// before the edit and must not be stored. Message thread only, like the buffers that keep one.
class PendingAnswers
{
public:
    static constexpr int maxPending = 64;
    // Of more than maxPending unanswered requests the oldest are forgotten.
    void noteRequest (int partCode);
    // The waiting requests of the part are outdated.
    void noteEdit (int partCode);
    // Every waiting request is outdated (another object came into the buffer).
    void outdateAll();
    // No request is waiting any more: no answer to one can come (the port changed, the instrument
    // went away), so an answer that arrives now answers none of them.
    void forgetAll() { requests.clear(); }
    int waitingCount() const noexcept { return requests.size(); }
    // True when the answer of a part that arrives now may be stored: it answers the oldest request
    // of the part still waiting (which is then no longer waiting); an answer that no noted request
    // waits for may be stored.
    bool take (int partCode);

private:
    struct Request
    {
        int partCode;
        bool outdated; // the part was edited after the request went out
    };
    juce::Array<Request> requests;
};
