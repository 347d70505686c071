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

struct Request
{
    bool found = false;
    bool isDataEntry = false;
    PanelEventWord word = 0;
};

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
