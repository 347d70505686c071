#pragma once

#include <juce_core/juce_core.h>

// The 64-bit word with which panels, selectors and widgets report to their owner:
//   bits 63-48 code, 47-32 context, 31-16 first value x 16 + second value, 15-0 value.
// Every field is reduced to 16 bits before it is placed, so no field borrows from or carries into
// its neighbour; a negative value travels in two's complement.
using PanelEventWord = juce::uint64;

PanelEventWord makePanelEventWord (int code, int context, int firstValue, int secondValue,
                                   int value) noexcept;

// The object key of the selectors and object lists: type code in bits 63-48, number in bits 15-0.
PanelEventWord makeObjectKey (int typeCode, int number) noexcept;

int getEventWordCode (PanelEventWord word) noexcept;        // bits 63-48, unsigned
int getEventWordContext (PanelEventWord word) noexcept;     // bits 47-32, unsigned
int getEventWordFirstValue (PanelEventWord word) noexcept;  // bits 31-20
int getEventWordSecondValue (PanelEventWord word) noexcept; // bits 19-16
int getEventWordValue (PanelEventWord word) noexcept;       // bits 15-0, unsigned 0..65535
int getEventWordSignedValue (PanelEventWord word) noexcept; // bits 15-0, signed -32768..32767

// The word list of one sender: words are appended in order and the owner takes them all at once
// (the list is empty afterwards). Used on the message thread.
class PanelEventList
{
public:
    void post (PanelEventWord word) { words.add (word); }
    juce::Array<PanelEventWord> takeAll()
    {
        juce::Array<PanelEventWord> taken;
        taken.swapWith (words);
        return taken;
    }
    int size() const noexcept { return words.size(); }

private:
    juce::Array<PanelEventWord> words;
};
