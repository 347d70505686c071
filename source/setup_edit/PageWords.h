#pragma once

#include "widgets/PanelEventWord.h"

#include <juce_core/juce_core.h>

// How the setup pages and rows pass their boxes' requests up: of the words a box queued, only the
// first data-entry request (19) or object-picker request (18) travels on; every other word stays
// with the page (a value change has already been sent by the box).
namespace pagewords
{
constexpr int kindObjectPicker = 18;
constexpr int kindDataEntry = 19;
constexpr int kindValueChanged = 17;

struct Request
{
    bool found = false;
    bool isDataEntry = false;
    PanelEventWord word = 0;
};

// Walks a box's words in order: value changes (17) call onValueChanged until the first request,
// which is returned; the words after it are dropped with the rest.
template <typename OnValueChanged>
Request walkBoxWords (const juce::Array<PanelEventWord>& words, OnValueChanged&& onValueChanged)
{
    for (auto word : words)
    {
        const int code = getEventWordCode (word);
        if (code == kindDataEntry || code == kindObjectPicker)
            return { true, code == kindDataEntry, word };
        if (code == kindValueChanged)
            onValueChanged();
    }
    return {};
}

// A page's waiting words, taken (the list is empty afterwards).
inline juce::Array<PanelEventWord> takeAll (juce::Array<PanelEventWord>& events)
{
    juce::Array<PanelEventWord> taken;
    taken.swapWith (events);
    return taken;
}

inline Request firstRequest (const juce::Array<PanelEventWord>& words)
{
    for (auto word : words)
    {
        const int code = getEventWordCode (word);
        if (code == kindDataEntry || code == kindObjectPicker)
            return { true, code == kindDataEntry, word };
    }
    return {};
}
} // namespace pagewords
