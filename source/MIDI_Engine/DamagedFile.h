#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// A file of the data folder that the program could not read is never written over: it may hold what
// the player can still recover. Before the first write in its place the file is moved aside, whole,
// to "<name> (damaged)<ext>" beside it, or to the next free name after that ("<name> (damaged)(2)<ext>"
// and so on), so an earlier kept copy is never overwritten. When the write then fails, the damaged
// file moves back under its own name: a failed write still leaves the folder as it was.
namespace DamagedFile
{
// The name the file is kept under: "<name> (damaged)<ext>" beside it, or the next free one.
juce::File keepName (const juce::File& file);

// What the player is told of a damaged file until it is written again: "The file stays as it is; if
// <writtenThere>, the whole file is first kept as <keep's name>."
juce::String describeUntilWritten (const juce::String& writtenThere, const juce::File& keep);

struct Outcome
{
    bool written = false;  // the write succeeded
    juce::File keptAs;     // written: where the damaged file now lies (none when it was gone already)
    juce::File strandedAt; // not written, and the damaged file could not go back: where it lies
};

// Moves the damaged file aside to keepAs (to the next free name when keepAs is taken meanwhile, and
// to keepName when keepAs is none), then runs write. Only a file is moved: when nothing or a folder
// stands in its place, write runs at once.
Outcome writeOver (const juce::File& file, const juce::File& keepAs, const std::function<bool()>& write);
} // namespace DamagedFile
