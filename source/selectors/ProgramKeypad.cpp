#include "selectors/ProgramKeypad.h"

#include "selectors/ListRefill.h"
#include "selectors/TypedNumber.h"
#include "widgets/GvtGridBase.h"
#include "widgets/LCD_Comp.h"

namespace programkeypad
{
void press (int id, LCD_Comp& display, GvtGridBase* grid, const std::function<void()>& showAll)
{
    switch (id)
    {
        case keyEnter:
        {
            // With nothing typed this looks for program 0, which no list holds: nothing is chosen.
            const int typed = typednumber::enter (display);
            // The number chosen keeps its row lit in the new list, so a number no row holds leaves
            // the list as it was chosen, not with no row lit.
            const int chosen = grid != nullptr ? grid->getSelectedId() : 0;
            if (showAll)
                showAll();
            if (grid == nullptr)
                return;
            if (grid->getSelectedRow() < 0)
                listrefill::showChosen (*grid, chosen);
            grid->selectById (typed, true);
            return;
        }
        case keyClear:
            typednumber::clear (display);
            return;
        case keyStepDown:
        case keyStepUp:
            if (grid != nullptr)
                grid->selectRelative (id == keyStepUp ? 1 : -1);
            return;
        default:
            break;
    }
    typednumber::typeDigit (display, id);
}
} // namespace programkeypad
