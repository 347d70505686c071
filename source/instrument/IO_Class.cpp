/*
 * Builds the payload that opens an object of a numbered transfer range, and offers static helpers
 * for address bytes, 7-bit values and writes into a raw record. startRange stores the range and
 * hands over to openStep, which gives the payload or closes the range once the number passes the
 * last one. The static helpers use no member, so they need no running range.
 */
#include "instrument/IO_Class.h"

#include "instrument/MakerProtocol.h"

namespace
{
constexpr int getBankMode = 786;

juce::uint8 low7 (int v)
{
    return (juce::uint8) (v & 0x7F);
}
} // namespace

IO_Class::~IO_Class() = default;

juce::MemoryBlock IO_Class::startRange (int type, int first, int last, int value1, int value2)
{
    active = true;
    firstNumber = first;
    currentNumber = first;
    lastNumber = last;
    objectType = type;
    callerValue1 = value1;
    callerValue2 = value2;
    mode = getBankMode;
    // openStep reads active and lastNumber, so both must be set by now; with first above last the
    // range closes again at once and the result is empty.
    return openStep (type, first);
}

juce::MemoryBlock IO_Class::openStep (int type, int number)
{
    stepFlag = 0;
    if (!active)
        return {};

    if (number > lastNumber)
    {
        finishFlag = 0;
        active = false;
        spareCounter = 0;
        return {};
    }

    firstNumberCopy = firstNumber;
    typeCopy = type;
    // Data bytes between F0 and F7 must stay below 128, hence the two groups: number 300 travels
    // as 2C 02 (44 + 2 * 128). Bits above the fourteenth are dropped.
    const juce::uint8 payload[] = { (juce::uint8) maker::messageClass::transfer,
                                    (juce::uint8) maker::transfer::openObject,
                                    0x00,
                                    low7 (type),
                                    low7 (type >> 7),
                                    low7 (number),
                                    low7 (number >> 7),
                                    0xF7 };
    return { payload, sizeof (payload) };
}

std::vector<juce::uint8> IO_Class::emptyAddress()
{
    return {};
}

std::vector<juce::uint8> IO_Class::fiveByteAddress (int a1, int a2, int a3, int a4, int a5)
{
    return { (juce::uint8) a1, (juce::uint8) a2, (juce::uint8) a3, (juce::uint8) a4, (juce::uint8) a5 };
}

std::vector<juce::uint8> IO_Class::zeroAddress (int, int)
{
    return { 0, 0, 0, 0, 0 };
}

int IO_Class::lowValueByte (int parameter, int value)
{
    if (parameter == 276 && value > 1000)
        value /= 100;
    return lowValueBytePlain (value);
}

int IO_Class::lowValueBytePlain (int value)
{
    // 8192 is a multiple of 128 and leaves the low 7 bits alone: 25 gives 25, -1 gives 127. The
    // 64-bit sum cannot overflow.
    return (int) (((juce::int64) value + 8192) & 0x7F);
}

bool IO_Class::writeByPosition (juce::MemoryBlock& record, int position, int value)
{
    const auto size = (juce::int64) record.getSize();
    // Both ends count as written bytes; 64-bit positions keep position + 1 from overflowing.
    auto inside = [size] (juce::int64 from, juce::int64 to) { return from >= 0 && to < size; };
    auto* data = static_cast<juce::uint8*> (record.getData());
    const auto p = (size_t) juce::jmax (0, position);

    if ((position >= 35 && position <= 96) || (position >= 98 && position <= 160))
    {
        if (!inside (position, (juce::int64) position + 1))
            return false;
        const bool negative = position <= 96 && value < 0;
        data[p] = negative ? 0xFF : 0x00;
        data[p + 1] = negative ? 0xFF : (juce::uint8) (value & 0xFF);
        return true;
    }

    if (position == 162 || position == 164)
    {
        if (!inside (position, (juce::int64) position + 1))
            return false;
        const auto high = (juce::uint8) ((value / 256) & 0xFF);
        const int low = value - 256 * (int) (juce::int8) high;
        data[p] = high;
        data[p + 1] = (juce::uint8) (low & 0xFF);
        return true;
    }

    // Here position names the low byte and the sign byte goes before it: -2 at 189 writes FF to
    // 188 and FE to 189.
    if (position >= 189 && position <= 279)
    {
        if (!inside ((juce::int64) position - 1, position))
            return false;
        data[p - 1] = value < 0 ? 0xFF : 0x00;
        data[p] = (juce::uint8) (value & 0xFF);
        return true;
    }

    if (!inside (position, position))
        return false;
    data[p] = (juce::uint8) (value & 0xFF);
    return true;
}
