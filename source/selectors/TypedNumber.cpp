#include "selectors/TypedNumber.h"

#include "widgets/LCD_Comp.h"

namespace typednumber
{
int appendDigit (int typed, int digit) noexcept
{
    if (typed <= 0)
        return digit;
    // Four digits at the most: the number stays below 10000.
    return typed < 1000 ? typed * 10 + digit : typed;
}

int typedOn (const LCD_Comp& display)
{
    return display.isInNumberMode() ? display.getShownNumberText().getIntValue() : 0;
}

int enter (LCD_Comp& display)
{
    display.markNumberEntered();
    return typedOn (display);
}

void typeDigit (LCD_Comp& display, int digit)
{
    if (digit < 0 || digit > 9)
        return;
    // A number ENTER has taken is finished: the digit begins the next one.
    const int typed = appendDigit (display.isNumberEntered() ? 0 : typedOn (display), digit);
    if (typed > 0)
        display.showBigNumber (typed);
}

void clear (LCD_Comp& display)
{
    display.setName (display.getName());
}
} // namespace typednumber
