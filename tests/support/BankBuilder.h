#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace testutil
{
// Writes marker-framed bank data the way the instrument's banks and the cache files hold it.
class BankBuilder
{
public:
    explicit BankBuilder (int typeCode);

    // Appends the frame of object number with its record (an empty record is an empty slot).
    BankBuilder& frame (int number, const juce::MemoryBlock& record);
    // Appends empty frames for every number from first to last.
    BankBuilder& emptyFrames (int first, int last);
    // Appends raw bytes between frames (used to damage a bank on purpose).
    BankBuilder& raw (const juce::MemoryBlock& bytes);

    // The bank head, every frame and the bank tail.
    juce::MemoryBlock build() const;

    juce::String startMarker (int number) const;
    juce::String endMarker (int number) const;
    juce::String innerStartTag() const;
    juce::String innerEndTag() const;

    // A bank of a first record and empty frames up to number last, cut short inside the frame of last:
    // that frame's end marker and the bank's end are gone.
    static juce::MemoryBlock cutInside (int typeCode, int last);

    // A record of size bytes whose first 20 bytes are name padded with blanks, the rest fill.
    static juce::MemoryBlock record (const juce::String& name, int size, int fill = 0);

private:
    int typeCode;
    juce::String stem, kind;
    void append (const void* data, size_t size);

    std::vector<char> frames; // grows geometrically: banks of thousands of frames build fast
};
} // namespace testutil
