/*
 * Keeps the chosen object and the view's place in a grid across a reload, by finding the chosen
 * row again from its object number.
 */
#include "selectors/ListRefill.h"

#include "widgets/GvtGridBase.h"

namespace listrefill
{
int firstRowAfterRefill (int firstRowBefore, int chosenRow, int visibleRows) noexcept
{
    const int before = firstRowBefore < 0 ? 0 : firstRowBefore;
    if (chosenRow < 0)
        return before;
    if (chosenRow < before)
        return chosenRow;
    const int rows = visibleRows < 1 ? 1 : visibleRows;
    // With 8 visible rows starting at 10, chosen row 20 gives 20 - 8 + 1 = 13, which puts it on
    // the last visible row.
    return chosenRow >= before + rows ? chosenRow - rows + 1 : before;
}

void refill (GvtGridBase& grid, int current, const std::function<void()>& load)
{
    // Read before load() replaces the list, since a row may hold another object afterwards.
    const int chosen = grid.getSelectedRow() >= 0 ? grid.getSelectedId() : current;
    const int firstRowBefore = grid.getFirstRow();
    load();
    // No word: the owner must not take the refill for the player's choice.
    const int row = grid.getIds().indexOf (chosen);
    grid.selectRow (row, false);
    grid.setFirstRow (firstRowAfterRefill (firstRowBefore, row, grid.visibleRows()));
}

void showChosen (GvtGridBase& grid, int id)
{
    grid.setSelectedId (id);
    if (const int row = grid.getSelectedRow(); row >= 0)
        grid.setFirstRow (firstRowAfterRefill (grid.getFirstRow(), row, grid.visibleRows()));
}
} // namespace listrefill
