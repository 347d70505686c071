#pragma once

#include <vector>

class QorCont;

// A zone's, a layer's or an arpeggiator's key range (or a zone's velocity range) changed on a page goes to
// the instrument as two values, one for each end. Sent in the wrong order, the instrument would hold, between
// the two, a range it cannot hold (a low key of 60 above a high key of 9 when High is dragged from 127 to 9
// under a Low that follows it down). One rule for every page that sends a zone's ranges.
namespace keyrangesends
{
// One end sent: the low key or the high key, and its value.
struct Send
{
    bool low;
    int value;
    bool operator== (const Send& other) const noexcept { return low == other.low && value == other.value; }
};

// The ends to send, in their order, to take a zone from the range the instrument holds to the new one
// (both with low + gap <= high: a gap of 0 for the keys, 1 for the velocities, whose low stays under
// the high) without leaving it a range it cannot hold on the way: the low end first while the new low
// stays far enough under the high end held, else the high end first. An end that keeps its value is
// not sent.
std::vector<Send> inOrder (int oldLow, int oldHigh, int newLow, int newHigh, int gap = 0);

// The end the player moved past the other takes the other along; where the other stops at its own
// end of the range, the end moved gives way by as much. The boxes then show a range with
// low + gap <= high.
void pullPartner (QorCont& low, QorCont& high, bool lowMoved, int gap = 0);

// Sends the ends of the range two boxes show that differ from the range the instrument holds, each as
// its box sends itself, in the order inOrder gives. The boxes do not send themselves
// (QorCont::sendsItself is off): their owner sends the range.
void sendShown (QorCont& low, QorCont& high, int heldLow, int heldHigh, int gap = 0);
} // namespace keyrangesends
