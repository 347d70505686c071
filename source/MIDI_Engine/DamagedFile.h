#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

// A file of the data folder that the program could not read is never written over: it may hold what
// the player can still recover. Before the first write in its place the file is moved aside, whole,
// to "<name> (damaged)<ext>" beside it, or to the next free name after that ("<name> (damaged) (2)<ext>"
// and so on, see freeName), so an earlier kept copy is never overwritten: a name another instance took
// meanwhile (keeping the same file aside at the same moment) is passed over, never replaced. When the write
// then fails, the damaged file moves back under its own name: a failed write still leaves the folder
// as it was.
//
// A folder that stands where the file belongs is such a file too: nothing can be read from it and
// nothing written in its place, so it is moved aside the same way, with all it holds.
namespace DamagedFile
{
// The name itself while nothing stands there, else the first free one of "<name> (2)<ext>",
// "<name> (3)<ext>" and so on (a numbered name taken meanwhile goes on from its number): the one rule
// for every file kept beside another.
juce::File freeName (const juce::File& wanted);

// The name the file is kept under: "<name> (damaged)<ext>" beside it, or the next free one.
juce::File keepName (const juce::File& file);

// What the player is told of a damaged file until it is written again: "The file stays as it is; if
// <writtenThere>, the whole file is first kept as <keep's name>.", or for a folder in the file's
// place "The folder stays as it is; if <writtenThere>, the folder is first moved aside as <keep's
// name>."
juce::String describeUntilWritten (const juce::String& writtenThere, const juce::File& file,
                                   const juce::File& keep);

// A file as it was found unreadable (or holding more than it should), to know it again: it is kept
// aside only while it is still that file. Another instance over the same data folder may have
// written its own bank there since (keeping the damaged file aside itself); that file is no damaged
// one, and is not moved aside as if it were.
// Of a file's bytes, the first hashedBytesAtMost are hashed, read a piece at a time: far more than
// any data file holds, so every data file is known by all its bytes; a larger file in a data file's
// place (nothing this program wrote) is known by those, its size and its time, and is never loaded
// whole.
constexpr juce::int64 hashedBytesAtMost = (juce::int64) 64 * 1024 * 1024;

struct Found
{
    juce::File keepAs; // where it is to be kept: keepName at the time it was found
    bool existed = false, folder = false;
    juce::int64 size = 0;
    juce::Time modified;
    juce::uint64 contentHash = 0; // of a file's bytes (up to hashedBytesAtMost); 0 for a folder
};
Found look (const juce::File& file);
// True when the file is still as found: the same kind, size, time and bytes.
bool stillAsFound (const juce::File& file, const Found& found);
// True when the bytes are those the file held when it was found.
bool heldWhenFound (const juce::MemoryBlock& bytes, const Found& found);

struct Outcome
{
    bool written = false;  // the write succeeded
    juce::File keptAs;     // written: where the damaged file now lies (none when it was gone already)
    juce::File strandedAt; // not written, and the damaged file could not go back: where it lies
};

// Moves the damaged file aside to keepAs (to the next free name when keepAs is taken meanwhile, and
// to keepName when keepAs is none), then runs write. A folder in the file's place is moved the same
// way; when nothing stands there, write runs at once.
Outcome writeOver (const juce::File& file, const juce::File& keepAs, const std::function<bool()>& write);

// The write of an owner that keeps, beside its data, where its file is kept if it could not be read:
// with keepAs none the file was read (or missing) and write runs at once; otherwise writeOver, and
// keepAs becomes none once the write succeeded, so the file is kept aside once.
Outcome writeKeeping (const juce::File& file, juce::File& keepAs, const std::function<bool()>& write);

// The write of an owner that keeps the file it could not read as it was found (none: read, or
// missing). Under the data folder's lock, the file is kept aside only while it is still that file
// (another instance may have written its own there since, which is no damaged file); found becomes
// none once the write succeeded.
Outcome writeKeepingFound (const juce::File& file, std::optional<Found>& found,
                           const std::function<bool()>& write);
} // namespace DamagedFile
