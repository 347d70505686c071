/*
 * Keeps a list of unanswered requests, oldest first, and decides for each arriving answer whether
 * it may still be stored. Edits mark the requests already in the list; take and takeFirst search
 * from the front, clear the part that was answered and report whether an edit came in between. A
 * request leaves the list once its first part and its following parts have all arrived.
 */
#include "objects/PendingAnswers.h"

void PendingAnswers::noteRequest (int partCode, juce::uint32 following)
{
    if (requests.size() >= maxPending)
        requests.remove (0);
    Request request;
    request.partCode = partCode;
    request.following = following;
    requests.add (request);
}

juce::uint32 PendingAnswers::firstCodes (int count) noexcept
{
    const int n = juce::jlimit (0, maxFollowing, count);
    // A count of 3 gives 0b111. A full 32 is handled apart, since shifting a 32-bit value by 32 is
    // undefined.
    return n >= 32 ? ~0u : ((juce::uint32) 1 << n) - 1;
}

void PendingAnswers::noteEdit (int partCode)
{
    for (auto& request : requests)
    {
        if (request.firstWaiting && request.partCode == partCode)
            request.outdated = true;
        request.editedSince |= bitOf (partCode);
    }
}

void PendingAnswers::outdateAll()
{
    for (auto& request : requests)
    {
        request.outdated = true;
        request.editedSince = ~0u;
    }
}

int PendingAnswers::waitingCount() const noexcept
{
    int count = 0;
    for (const auto& request : requests)
        count += (request.firstWaiting ? 1 : 0) + juce::countNumberOfBits (request.following);
    return count;
}

bool PendingAnswers::take (int partCode)
{
    for (int i = 0; i < requests.size(); ++i)
    {
        const auto& request = requests.getReference (i);
        if ((request.firstWaiting && request.partCode == partCode) ||
            (request.following & bitOf (partCode)) != 0)
            return takeAt (i, partCode);
    }
    return true;
}

bool PendingAnswers::takeFirst (int partCode, juce::uint32 following)
{
    for (int i = 0; i < requests.size(); ++i)
    {
        auto& request = requests.getReference (i);
        if (request.firstWaiting && request.partCode == partCode)
        {
            request.firstWaiting = false;
            // Only the awaited parts are replaced. editedSince stays, so a part edited before this
            // answer came is still refused.
            request.following = following;
            // Must be read before removeIfAnswered, which may remove the request this reference
            // points to.
            const bool current = !request.outdated;
            removeIfAnswered (i);
            return current;
        }
    }
    return true;
}

bool PendingAnswers::takeAt (int index, int partCode)
{
    auto& request = requests.getReference (index);
    bool current = true;
    if (request.firstWaiting && request.partCode == partCode)
    {
        request.firstWaiting = false;
        current = !request.outdated;
    }
    else
    {
        const auto bit = bitOf (partCode);
        request.following &= ~bit;
        current = (request.editedSince & bit) == 0;
    }
    removeIfAnswered (index);
    return current;
}

void PendingAnswers::removeIfAnswered (int index)
{
    const auto& request = requests.getReference (index);
    if (!request.firstWaiting && request.following == 0)
        requests.remove (index);
}
