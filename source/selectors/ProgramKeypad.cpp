#include "selectors/ProgramKeypad.h"

#include "widgets/GvtGridBase.h"
#include "widgets/LCD_Comp.h"

namespace programkeypad
{
int appendDigit (int typed, int digit) noexcept
{
    if (typed <= 0)
        return digit;
    return juce::String (typed).length() < maxTypedDigits ? typed * 10 + digit : typed;
}

int typedNumber (const LCD_Comp& display)
{
    return display.isInNumberMode() ? display.getShownNumberText().getIntValue() : 0;
}

void press (int id, LCD_Comp& display, GvtGridBase& grid, const std::function<void()>& showAll)
{
    switch (id)
    {
        case keyEnter:
        {
            // With nothing typed this looks for program 0, which no list holds: nothing is chosen.
            const int typed = typedNumber (display);
            if (showAll)
                showAll();
            grid.selectById (typed, true);
            return;
        }
        case keyClear:
            // Shows the display's texts again, which drops the typed number.
            display.setContent (display.getObjectId(), display.getCategory(), display.getSubCategory(),
                                display.getName(), display.getLine2(), display.getLine3(),
                                display.getLine4());
            return;
        case keyStepDown:
            grid.selectRelative (-1);
            return;
        case keyStepUp:
            grid.selectRelative (1);
            return;
        default:
            break;
    }
    if (id < 0 || id > 9)
        return;
    const int typed = typedNumber (display);
    if (typed > 0 || id != 0)
        display.showBigNumber (appendDigit (typed, id));
}
} // namespace programkeypad
