#include "objects/PendingAnswers.h"

void PendingAnswers::noteRequest (int partCode)
{
    if (requests.size() >= maxPending)
        requests.remove (0);
    requests.add ({ partCode, false });
}

void PendingAnswers::noteEdit (int partCode)
{
    for (auto& request : requests)
        if (request.partCode == partCode)
            request.outdated = true;
}

void PendingAnswers::outdateAll()
{
    for (auto& request : requests)
        request.outdated = true;
}

bool PendingAnswers::take (int partCode)
{
    for (int i = 0; i < requests.size(); ++i)
    {
        const auto request = requests.getReference (i);
        if (request.partCode != partCode)
            continue;
        requests.remove (i);
        return !request.outdated;
    }
    return true;
}
