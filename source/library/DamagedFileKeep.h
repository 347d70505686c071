#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// A file of the data folder that the program could not read whole (damaged, cut short, not of its
// kind, unreadable) still holds what the program could not take from it, so it is never written
// over. It stays as it is until the program writes that file again; then the old file is first
// moved beside it under a free name, "<name> (damaged)<extension>", or "<name> (damaged)(2)..."
// when that is taken, never over an earlier copy. When the write then fails, the old file goes back
// under its own name, so that a failed write leaves the file where it was.
namespace DamagedFileKeep
{
// The name the file would be kept under now: the first free one.
juce::File freeKeepName (const juce::File& file);

// What the player is told of a damaged file until it is written again: "The file stays as it is; if
// <writtenThere>, the whole file is first kept as <keep's name>."
juce::String describeUntilWritten (const juce::String& writtenThere, const juce::File& keep);

struct Outcome
{
    bool written = false;
    // Where the damaged file was kept, when the write succeeded; none when there was no file to keep.
    juce::File keptAs;
    // Where the damaged file stayed when the write failed and it could not go back under its own
    // name; none otherwise.
    juce::File strandedAt;
};

// Moves the file to the first free keep name, then lets write write it. A file that is no longer
// there is simply written. Nothing is written when the file cannot be moved aside.
Outcome writeKeepingAside (const juce::File& file, const std::function<bool()>& write);
} // namespace DamagedFileKeep
