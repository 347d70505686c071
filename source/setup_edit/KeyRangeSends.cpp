/*
 * Works out the order for both ends first, then drops the unchanged ones.
 */
#include "setup_edit/KeyRangeSends.h"

namespace keyrangesends
{
std::vector<Send> inOrder (int oldLow, int oldHigh, int newLow, int newHigh, int gap)
{
    const Send low{ true, newLow }, high{ false, newHigh };
    std::vector<Send> order;
    // From 0-9 to 60-127, the new low of 60 lies above the held 9, so High goes first.
    for (const auto& send :
         newLow + gap <= oldHigh ? std::vector<Send>{ low, high } : std::vector<Send>{ high, low })
        if (send.value != (send.low ? oldLow : oldHigh))
            order.push_back (send);
    return order;
}
} // namespace keyrangesends
