#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// An early form of the object transfer record with its own open-object step, and small builders of
// parameter addresses, 7-bit values and raw record writes.
class IO_Class : public juce::Component
{
public:
    IO_Class() = default;
    ~IO_Class() override;

    // Starts a transfer of the objects first to last of a type and gives the open step for the first.
    juce::MemoryBlock startRange (int objectType, int first, int last, int callerValue1, int callerValue2);

    // The "Open Object" payload for the number (5A 20 00, type and number as two 7-bit groups, low
    // first, F7), without room for the frame. Empty when no range runs; a number past the last one
    // ends the range and gives an empty block as well.
    juce::MemoryBlock openStep (int objectType, int number);

    static std::vector<juce::uint8> emptyAddress();
    static std::vector<juce::uint8> fiveByteAddress (int a1, int a2, int a3, int a4, int a5);
    // The address of the parameter families that carry no address of their own: 00 00 00 00 00.
    static std::vector<juce::uint8> zeroAddress (int ignored1, int ignored2);

    // The low 7 bits of value + 8192; for parameter 276 a value above 1000 is divided by 100 first.
    static int lowValueByte (int parameter, int value);
    static int lowValueBytePlain (int value);

    // Writes value into the raw record at the bytes chosen by the position range. Writes nothing and
    // returns false when any of those bytes lies outside the record.
    static bool writeByPosition (juce::MemoryBlock& record, int position, int value);

    bool isActive() const noexcept { return active; }
    int getMode() const noexcept { return mode; }

    juce::uint8 stepFlag = 0;
    juce::uint8 finishFlag = 0;

private:
    bool active = false;
    int lastNumber = 0;
    int currentNumber = 0;
    int spareCounter = 0;
    int firstNumber = 0;
    int objectType = 0;
    int callerValue1 = 0;
    int firstNumberCopy = 0;
    int typeCopy = 0;
    int callerValue2 = 0;
    int mode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IO_Class)
};
