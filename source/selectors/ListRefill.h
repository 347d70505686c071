#pragma once

#include <functional>

class GvtGridBase;

// How a selector lists its bank again after the bank changed under it (a receive from the
// instrument ended): the page's own filter loads the list, and the object chosen before stays
// chosen where the new list still holds it. One rule for the program, setup and FX chain selectors;
// showChosen lights an object chosen elsewhere the same way, without a word.
namespace listrefill
{
// The first row to show after the list was loaded again: the one shown before, moved only as far as
// it takes to show the chosen row (-1 for none) in a view of visibleRows rows. The grid keeps it
// within the new list.
int firstRowAfterRefill (int firstRowBefore, int chosenRow, int visibleRows) noexcept;

// Loads the grid's list again through load (which applies the page's filter). The object of the
// chosen row - or current, when no row was chosen (the list was empty) - is chosen again without a
// word when the new list holds it; the view keeps its place (firstRowAfterRefill).
void refill (GvtGridBase& grid, int current, const std::function<void()>& load);

// The object became the chosen one elsewhere (not in this list): its row is lit without a word and
// the view moves only as far as it takes to show it; where the list does not hold it, no row is lit
// and a step of the list starts from where it would stand.
void showChosen (GvtGridBase& grid, int id);
} // namespace listrefill
