#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The marker framing of a whole object bank, as the bank core reads it and as the cache files and
// the factory banks hold it: the bank tag with ">", then for every object number in ascending order
// the record tag with ">" and the four-digit number, the record (between inner tags for programs,
// setups and FX chains), "<" with the record tag and the same number, and last "<" with the bank tag.
namespace BankFraming
{
struct Tags
{
    int typeCode;
    const char* bankTag;   // 9 characters, such as "Prog*Bank"
    const char* recordTag; // 9 characters, such as "Prog*Dat*"
    const char* innerTag;  // 9 characters, or nullptr for the types without inner tags
};

// The tags of a type code, or nullptr when the type has no framed bank.
const Tags* findTags (int typeCode);

// The frame of one record: start marker, inner tags where the type has them, the record, end marker.
void appendFrame (juce::MemoryOutputStream& out, const Tags& tags, int number, const void* record,
                  size_t recordSize);

// A whole bank of the type with a frame for every number from first to last; recordFor gives the
// record of a number (an empty block for an empty frame). Empty when the type has no framed bank or
// a number lies outside 0..9999.
juce::MemoryBlock buildBank (int typeCode, int first, int last,
                             const std::function<juce::MemoryBlock (int)>& recordFor = nullptr);

// The same bank, also giving where each record starts: recordStarts[n] is the position of the first
// record byte of number n (0 for the numbers below first), as a bank core loading it would find.
// sizeHint is the room to reserve for the whole bank.
juce::MemoryBlock buildBank (int typeCode, int first, int last,
                             const std::function<juce::MemoryBlock (int)>& recordFor,
                             juce::Array<int>& recordStarts, size_t sizeHint);

// Bytes from a frame's start marker to its record: 24 with inner tags, 14 without.
int recordStartInFrame (const Tags& tags);
// Bytes from a record's end to its frame's end: the closing inner tag ("<" and the tag, 10) where
// the type has one, then the end marker ("<", the record tag and the four-digit number, 14).
int frameTailAfterRecord (const Tags& tags);
} // namespace BankFraming
