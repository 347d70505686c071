#include "selectors/ProgramKeypad.h"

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
            if (showAll)
                showAll();
            if (grid != nullptr)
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
