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
    int damaged = 0;  // a piece failed its checksum twice: the local copy stays as it was
    int unusable = 0; // the data came short, or the bank had no room: the local copy stays as it was
    // The instrument holds nothing there: it reported the object empty (the local copy stays as it
    // was) or answered "bad type or id" (the local copy is emptied, as the instrument's is).
    int empty = 0;
    bool cancelled = false;
    // A receive cancelled while it waited for an answer: what it waited for ("ID#: 4098", "the multi
    // info of ID#: 4098") and why ("the instrument did not answer within 3 seconds"; empty when nothing had
    // told it yet); empty when it did not wait. An object waited for counts as not stored; a multi info
    // belongs to a setup that was stored, so it is said of that setup and counts as no object.
    juce::String waitedFor, whyWaited;
    bool waitedForMultiInfo = false;

    bool isKnown() const noexcept { return what.isNotEmpty(); }
    bool waitedForObject() const noexcept { return waitedFor.isNotEmpty() && !waitedForMultiInfo; }
    int notStored() const noexcept { return damaged + unusable + (waitedForObject() ? 1 : 0); }

    // One sentence for the player, e.g. "Received Programs 4096 to 4097: 1 object stored, 1 not
    // stored (1 damaged on the way)."; empty while no receive has run. What was waited for in vain
    // reads "ID#: 4098 did not come: the instrument did not answer within 3 seconds" ("... did not come
    // before CANCEL" when nothing had told why), a multi info after the counts: "...: 2 objects stored; the
    // multi info of ID#: 4097 did not come: ...".
    juce::String describe() const;
};
