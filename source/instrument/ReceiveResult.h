#pragma once

#include <juce_core/juce_core.h>

// What a receive from the instrument did with the objects it asked for: how many it stored and how
// many it did not, and why. The transfer dialog closes as soon as a receive ends, so the result is
// kept with the transfer state and shown on the receive chooser until the next receive starts.
struct ReceiveResult
{
    // What was asked for, as the result names it ("Programs 4096 to 4097"); empty: no receive yet.
    juce::String what;
    int stored = 0;   // stored in the bank of their type
    int refused = 0;  // the instrument refused them ("Nack" for another reason than a bad type or id)
    int damaged = 0;  // a piece failed its checksum twice: the local copy stays as it was
    int unusable = 0; // the data came short, or the bank had no room: the local copy stays as it was
    // The instrument holds nothing there: it reported the object empty (the local copy stays as it
    // was) or answered "bad type or id" (the local copy is emptied, as the instrument's is).
    int empty = 0;
    bool cancelled = false;
    // A receive cancelled while it waited in vain for an answer: what it waited for ("ID#: 4098", "the
    // multi info of ID#: 4098") and why ("the instrument stopped answering"); empty when it did not
    // wait so. That one counts as not stored.
    juce::String waitedFor, whyWaited;

    bool isKnown() const noexcept { return what.isNotEmpty(); }
    bool waitedInVain() const noexcept { return waitedFor.isNotEmpty(); }
    int notStored() const noexcept { return refused + damaged + unusable + (waitedInVain() ? 1 : 0); }

    // One sentence for the player, e.g. "Received Programs 4096 to 4097: 1 object stored, 1 not
    // stored (1 damaged on the way)."; empty while no receive has run. An object waited for in vain
    // reads "ID#: 4098 did not come: the instrument stopped answering".
    juce::String describe() const;
};
