#pragma once

#include <functional>

class LCD_Comp;
class GvtGridBase;

// The keypad of the selector lists (programs, setups and the object pages): a number typed on the
// owner's display, chosen with Enter, and two step keys.
namespace programkeypad
{
enum Key
{
    keyClear = 99,
    keyEnter = 100,
    keyStepDown = 200,
    keyStepUp = 201
};

// One key: Enter lists every program (showAll) and chooses the typed number, which posts 14 then 7
// when the list holds it; a number the list does not hold chooses nothing, and the row chosen before
// (the grid's selected number) stays lit in the new list; Clear drops the typed number; "-" and "+" step
// through the list; a digit extends the typed number ("0" first does nothing) or, after ENTER, begins a new
// one; the typed-number rule is typednumber's. Other ids do nothing. A page without a list (grid null) still
// types and clears; there Enter only shows all and the steps do nothing.
void press (int id, LCD_Comp& display, GvtGridBase* grid, const std::function<void()>& showAll);
} // namespace programkeypad
