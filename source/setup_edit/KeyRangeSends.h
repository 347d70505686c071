#pragma once

#include <vector>

// A zone's key or velocity range changed on a page goes to the instrument as two values, one for each
// end. Sent in the wrong order, the instrument would hold, between the two, a range it cannot hold (a
// low key of 60 above a high key of 9 when High is dragged from 127 to 9 under a Low that follows it
// down). One rule for every page that sends a zone's ranges.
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
} // namespace keyrangesends
