/*
 * Checks the order in which the two ends of a range are sent when it changes: inOrder's list must
 * match the expected one, and is then replayed on the old range.
 */
#include "widgets/KeyRangeSends.h"

#include <gtest/gtest.h>

#include <utility>

TEST (KeyRangeSends, EveryRangeOnTheWayIsOneTheInstrumentCanHold)
{
    using S = keyrangesends::Send;
    const struct
    {
        const char* why;
        // gap is the least distance from low to high: 0 lets them meet, 1 does not, so low can't
        // go to 90 while high is still 90.
        int oldLow, oldHigh, newLow, newHigh, gap;
        // In sending order; an end that keeps its value is left out, so the list may be empty.
        std::vector<S> sends;
    } cases[] = {
        { "moved down: low first", 60, 127, 9, 9, 0, { { true, 9 }, { false, 9 } } },
        { "moved up past the old high: high first", 10, 20, 30, 40, 0, { { false, 40 }, { true, 30 } } },
        { "moved up within the old range: low first", 10, 20, 15, 25, 0, { { true, 15 }, { false, 25 } } },
        { "new low just at the old high: low first", 10, 20, 20, 30, 0, { { true, 20 }, { false, 30 } } },
        { "only high changed", 10, 20, 10, 25, 0, { { false, 25 } } },
        { "only low changed", 10, 20, 12, 20, 0, { { true, 12 } } },
        { "nothing changed", 10, 20, 10, 20, 0, {} },
        { "velocities, Low under High: a new low at the old high goes second",
          10,
          90,
          90,
          91,
          1,
          { { false, 91 }, { true, 90 } } },
        { "velocities moved down: low first", 10, 90, 5, 6, 1, { { true, 5 }, { false, 6 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto sends = keyrangesends::inOrder (c.oldLow, c.oldHigh, c.newLow, c.newHigh, c.gap);
        EXPECT_EQ (sends, c.sends);
        // Played through, from the old range: never a low end closer to the high end than the gap,
        // and the new range at the end.
        int low = c.oldLow, high = c.oldHigh;
        for (const auto& s : sends)
        {
            (s.low ? low : high) = s.value;
            // Checked after each send: from 10-20 to 30-40, low first would give 30-20 and fail,
            // while high first passes through 10-40.
            EXPECT_LE (low + c.gap, high);
        }
        EXPECT_EQ (std::make_pair (low, high), std::make_pair (c.newLow, c.newHigh));
    }
}
