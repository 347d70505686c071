// The rule by which a selector's list keeps its place when it is listed again after a receive.

#include "selectors/ListRefill.h"

#include <gtest/gtest.h>

// Checks against a table how the list's first visible row is worked out from the old first row,
// the chosen row and the number of rows in view.
TEST (ListRefill, TheViewMovesOnlyAsFarAsTheChosenRowNeeds)
{
    // From row 10, eight rows show 10 to 17. Row 18 therefore needs 18 - 8 + 1 = 11 as the first
    // row, and row 40 needs 33.
    const struct
    {
        int firstBefore, chosenRow, visibleRows, expected;
        const char* why;
    } cases[] = {
        { 0, -1, 8, 0, "nothing chosen: the view stays" },
        { 12, -1, 8, 12, "nothing chosen, scrolled: the view stays (the grid limits it to the list)" },
        { 0, 2, 8, 0, "the chosen row in view: the view stays" },
        { 10, 17, 8, 10, "the chosen row on the view's last row" },
        { 10, 18, 8, 11, "one row below the view: the view moves down by one" },
        { 10, 40, 8, 33, "far below: the chosen row becomes the view's last" },
        { 10, 4, 8, 4, "above the view: the chosen row becomes the view's first" },
        { -3, 2, 8, 0, "a first row below 0 counts as 0" },
        { 5, 9, 0, 9, "a grid too small for a row still shows the chosen row" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (listrefill::firstRowAfterRefill (c.firstBefore, c.chosenRow, c.visibleRows), c.expected)
            << c.why;
}
