/*
 * Orders and sends the two ends of a key or velocity range so that the instrument passes through
 * no impossible range between them.
 */
#include "widgets/KeyRangeSends.h"

#include "widgets/QorCont.h"

namespace keyrangesends
{
std::vector<Send> inOrder (int oldLow, int oldHigh, int newLow, int newHigh, int gap)
{
    const Send low{ true, newLow }, high{ false, newHigh };
    std::vector<Send> order;
    // Held 0 to 50, new 60 to 100: 60 lies above 50, so high goes first, then low.
    for (const auto& send :
         newLow + gap <= oldHigh ? std::vector<Send>{ low, high } : std::vector<Send>{ high, low })
        if (send.value != (send.low ? oldLow : oldHigh))
            order.push_back (send);
    return order;
}

void pullPartner (QorCont& low, QorCont& high, bool lowMoved, int gap)
{
    if (low.getValue() + gap <= high.getValue())
        return;
    auto& partner = lowMoved ? high : low;
    auto& moved = lowMoved ? low : high;
    partner.setValue (lowMoved ? low.getValue() + gap : high.getValue() - gap);
    // Reads back what the partner accepted: with a gap of 1, Low at 127 and High stopping at 127
    // puts Low at 126.
    moved.setValue (lowMoved ? partner.getValue() - gap : partner.getValue() + gap);
}

void sendShown (QorCont& low, QorCont& high, int heldLow, int heldHigh, int gap)
{
    for (const auto& send : inOrder (heldLow, heldHigh, low.getValue(), high.getValue(), gap))
        (send.low ? low : high).sendToInstrument();
}
} // namespace keyrangesends
