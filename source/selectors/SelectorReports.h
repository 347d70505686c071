#pragma once

#include "widgets/LastFirstListenerList.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

// How the selectors that report through listeners of their own (program and setup selector) hand
// a word on: the listeners are taken under the list's lock and called without it, the last
// registered first; a listener may close or delete the page, which ends the walk. Returns false
// when the page is gone.
namespace selectorreports
{
template <typename Listener>
bool callListeners (LastFirstListenerList<Listener>& listeners, juce::Component& page, PanelEventWord word)
{
    juce::Array<Listener*> order;
    listeners.call ([&order] (Listener& l) { order.add (&l); });
    juce::Component::SafePointer<juce::Component> self (&page);
    for (auto* listener : order)
    {
        if (self == nullptr)
            return false;
        listener->callback (word);
    }
    return self != nullptr;
}

// Hands every waiting word of the page's grid on, in order, until the page is gone.
template <typename Listener, typename Grid>
void forwardGridWords (LastFirstListenerList<Listener>& listeners, juce::Component& page, Grid& grid)
{
    for (auto word : grid.takeWords())
        if (!callListeners (listeners, page, word))
            return;
}
} // namespace selectorreports
