#pragma once

// Ways the simulated instrument's transfer answers go wrong, shared by the receive tests.

#include "support/SimulatedTransfer.h"

namespace testutil
{
// The instrument answers everything but the request for the multi info of one setup.
inline SimulatedTransfer::Tamper withoutMultiInfoOf (int setup)
{
    return [setup] (const Bytes& request, std::vector<Bytes> answers)
    {
        if (SimulatedTransfer::isMultiInfoRequest (request) &&
            SimulatedTransfer::requestNumber (request) == setup)
            answers.clear();
        return answers;
    };
}
} // namespace testutil
