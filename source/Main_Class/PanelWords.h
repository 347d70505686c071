#pragma once

#include "widgets/PanelEventWord.h"

// How the main component handles a panel's queued words: it moves them all out of the panel first
// (the panel's list is empty afterwards), then handles them oldest first, because handling a word
// may close or delete the panel that sent them. A handler answers whether the batch goes on: the
// write dialog's closing words and an editor's request that opens the FX chain selector end it,
// and the words after them are dropped.
namespace panelwords
{
enum class Batch
{
    goOn,
    end
};

// Handles the words in order until a handler ends the batch; returns how many were handled.
template <typename Handle> int handleBatch (const juce::Array<PanelEventWord>& words, Handle&& handle)
{
    int handled = 0;
    for (auto word : words)
    {
        ++handled;
        if (handle (word) == Batch::end)
            break;
    }
    return handled;
}

// Takes the panel's words (its takeWords()), then handles them.
template <typename Panel, typename Handle> int takeThenHandle (Panel& panel, Handle&& handle)
{
    const auto words = panel.takeWords();
    return handleBatch (words, handle);
}
} // namespace panelwords
