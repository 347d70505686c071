/*
 * Packs panel events and object keys into 64-bit words by masking each field to 16 bits and
 * shifting it into place; the getters shift back and mask.
 */
#include "widgets/PanelEventWord.h"

namespace
{
PanelEventWord field16 (int value) noexcept
{
    return (PanelEventWord) ((juce::uint32) value & 0xFFFFu);
}
} // namespace

PanelEventWord makePanelEventWord (int code, int context, int firstValue, int secondValue, int value) noexcept
{
    // 5 and 3 give 83 (0x53), which the getters split into 5 and 3 again. That round trip needs a
    // first value of 0..4095 and a second of 0..15.
    const int pair = firstValue * 16 + secondValue;
    return (field16 (code) << 48) | (field16 (context) << 32) | (field16 (pair) << 16) | field16 (value);
}

PanelEventWord makeObjectKey (int typeCode, int number) noexcept
{
    return (field16 (typeCode) << 48) | field16 (number);
}

int getEventWordCode (PanelEventWord word) noexcept
{
    return (int) ((word >> 48) & 0xFFFFu);
}

int getEventWordContext (PanelEventWord word) noexcept
{
    return (int) ((word >> 32) & 0xFFFFu);
}

int getEventWordFirstValue (PanelEventWord word) noexcept
{
    return (int) ((word >> 20) & 0xFFFu);
}

int getEventWordSecondValue (PanelEventWord word) noexcept
{
    return (int) ((word >> 16) & 0xFu);
}

int getEventWordValue (PanelEventWord word) noexcept
{
    return (int) (word & 0xFFFFu);
}

int getEventWordSignedValue (PanelEventWord word) noexcept
{
    return (int) (juce::int16) (juce::uint16) (word & 0xFFFFu);
}
