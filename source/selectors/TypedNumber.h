#pragma once

class LCD_Comp;

// The number the player types on a selector's keypad, kept by the selector's display: the digits
// show as its big number, at most four of them and never a leading 0; Clear takes the number off
// the display again. One rule for every selector page.
namespace typednumber
{
constexpr int maxDigits = 4;

// The number after a digit key: a first digit 0 is ignored (0 stays), a fifth digit is not taken.
int appendDigit (int typed, int digit) noexcept;
// The typed number on the display, 0 when none is typed.
int typedOn (const LCD_Comp& display);
// ENTER: the typed number (0 when none is typed), which stays shown until the next key; whether a
// row held it or not, the next digit begins a number of its own.
int enter (LCD_Comp& display);
// A digit key: the display shows the new number (nothing for a leading 0). After ENTER the digit
// begins a new number.
void typeDigit (LCD_Comp& display, int digit);
// Clear: the display leaves its number and shows its texts again.
void clear (LCD_Comp& display);
} // namespace typednumber
