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
    int refused = 0;  // the instrument refused them ("Nack")
    int damaged = 0;  // a piece failed its checksum twice: the local copy stays as it was
    int unusable = 0; // the data came short, or the bank had no room: the local copy stays as it was
    int empty = 0;    // the instrument reported them empty: the local copy stays as it was
    bool cancelled = false;

    bool isKnown() const noexcept { return what.isNotEmpty(); }
    int notStored() const noexcept { return refused + damaged + unusable; }

    // One sentence for the player, e.g. "Received Programs 4096 to 4097: 0 objects stored, 2 not
    // stored (2 refused by the instrument)."; empty while no receive has run.
    juce::String describe() const;
};
