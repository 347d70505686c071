#include "MIDI_Engine/DamagedFile.h"

#include "MIDI_Engine/DataFolderLock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace DamagedFile
{
juce::File freeName (const juce::File& wanted)
{
    // Not juce::File::getNonexistentSibling: a name ending in ")" gets its number without the blank.
    if (!wanted.exists())
        return wanted;
    // A name that is a numbered one already ("<name> (2)", taken meanwhile) goes on from its number.
    auto name = wanted.getFileNameWithoutExtension();
    const auto extension = wanted.getFileExtension();
    int number = 2;
    if (const auto open = name.lastIndexOf (" ("); open > 0 && name.endsWithChar (')'))
        if (const auto digits = name.substring (open + 2, name.length() - 1);
            digits.isNotEmpty() && digits.length() < 9 && digits.containsOnly ("0123456789"))
        {
            number = digits.getIntValue() + 1;
            name = name.substring (0, open);
        }
    for (;; ++number)
        if (const auto free = wanted.getSiblingFile (name + " (" + juce::String (number) + ")" + extension);
            !free.exists())
            return free;
}

juce::File keepName (const juce::File& file)
{
    return freeName (
        file.getSiblingFile (file.getFileNameWithoutExtension() + " (damaged)" + file.getFileExtension()));
}

namespace
{
// FNV-1a over 8-byte words, the bytes after the last whole word one by one: two files of the same
// size and time that differ are told apart. Words, so that a large file is hashed quickly; the hash is
// only ever compared within one run. Every piece but the last holds whole words.
struct WordHash
{
    juce::uint64 hash = 14695981039346656037ull;

    void add (const char* data, size_t size)
    {
        constexpr juce::uint64 prime = 1099511628211ull;
        size_t i = 0;
        for (; i + 8 <= size; i += 8)
        {
            juce::uint64 word;
            std::memcpy (&word, data + i, 8);
            hash = (hash ^ word) * prime;
        }
        for (; i < size; ++i)
            hash = (hash ^ (juce::uint8) data[i]) * prime;
    }
};

size_t hashedSize (juce::int64 size)
{
    return (size_t) juce::jlimit ((juce::int64) 0, hashedBytesAtMost, size);
}

juce::uint64 hashOf (const juce::MemoryBlock& bytes)
{
    WordHash hash;
    hash.add (static_cast<const char*> (bytes.getData()), hashedSize ((juce::int64) bytes.getSize()));
    return hash.hash;
}

// The file streamed through the hash a piece at a time, up to hashedBytesAtMost; 0 when it can not
// be read as long as it said it was.
juce::uint64 hashOfFile (const juce::File& file)
{
    constexpr size_t pieceSize = 64 * 1024;
    juce::FileInputStream in (file);
    if (!in.openedOk())
        return 0;
    WordHash hash;
    juce::HeapBlock<char> piece (pieceSize);
    for (auto left = hashedSize (in.getTotalLength()); left > 0;)
    {
        const auto wanted = std::min (left, pieceSize);
        for (size_t got = 0; got < wanted;)
        {
            const int n = in.read (piece + got, (int) (wanted - got));
            if (n <= 0)
                return 0;
            got += (size_t) n;
        }
        hash.add (piece, wanted);
        left -= wanted;
    }
    return in.getStatus().wasOk() ? hash.hash : 0;
}
} // namespace

Found look (const juce::File& file)
{
    Found found;
    found.keepAs = keepName (file);
    found.existed = file.exists();
    found.folder = file.isDirectory();
    if (!found.existed)
        return found;
    found.modified = file.getLastModificationTime();
    if (found.folder)
        return found;
    found.size = file.getSize();
    found.contentHash = hashOfFile (file);
    return found;
}

bool stillAsFound (const juce::File& file, const Found& found)
{
    if (file.exists() != found.existed || file.isDirectory() != found.folder)
        return false;
    if (!found.existed)
        return true;
    if (file.getLastModificationTime() != found.modified)
        return false;
    return found.folder || (file.getSize() == found.size && hashOfFile (file) == found.contentHash);
}

bool heldWhenFound (const juce::MemoryBlock& bytes, const Found& found)
{
    return found.existed && !found.folder && (juce::int64) bytes.getSize() == found.size &&
           hashOf (bytes) == found.contentHash;
}

juce::String describeUntilWritten (const juce::String& writtenThere, const juce::File& file,
                                   const juce::File& keep)
{
    if (file.isDirectory())
        return "The folder stays as it is; if " + writtenThere + ", the folder is first moved aside as " +
               keep.getFileName() + ".";
    return "The file stays as it is; if " + writtenThere + ", the whole file is first kept as " +
           keep.getFileName() + ".";
}

namespace
{
enum class Move
{
    moved,
    targetTaken,
    failed
};

// Renames from to to unless something stands at to already (juce::File::moveFileTo deletes it
// first): in one step where the file system can (RENAME_NOREPLACE), else by a second link for a
// file, else (a folder on such a file system) after a look, which the data folder's lock guards
// against the other instances of the program.
Move moveWithoutReplacing (const juce::File& from, const juce::File& to)
{
    const auto fromPath = from.getFullPathName(), toPath = to.getFullPathName();
    const char* const source = fromPath.toRawUTF8();
    const char* const target = toPath.toRawUTF8();
    if (renameat2 (AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return Move::moved;
    if (errno == EEXIST)
        return Move::targetTaken;
    if (errno != EINVAL && errno != ENOSYS)
        return Move::failed;
    if (!from.isDirectory())
    {
        if (link (source, target) != 0)
            return errno == EEXIST ? Move::targetTaken : Move::failed;
        if (unlink (source) == 0)
            return Move::moved;
        unlink (target);
        return Move::failed;
    }
    if (to.exists())
        return Move::targetTaken;
    return std::rename (source, target) == 0 ? Move::moved : Move::failed;
}

// Moves the file to keep, or to the next free name when keep is taken meanwhile; the name it went
// to, or none when it could not be moved.
juce::File moveAside (const juce::File& file, juce::File keep)
{
    // A free name is found long before this many: each try skips a name another took just now.
    constexpr int triesAtMost = 100;
    for (int tries = 0; tries < triesAtMost; ++tries)
    {
        keep = freeName (keep);
        switch (moveWithoutReplacing (file, keep))
        {
            case Move::moved:
                return keep;
            case Move::targetTaken:
                continue;
            case Move::failed:
                return {};
        }
    }
    return {};
}
} // namespace

Outcome writeOver (const juce::File& file, const juce::File& keepAs, const std::function<bool()>& write)
{
    Outcome outcome;
    if (!file.exists())
    {
        outcome.written = write();
        return outcome;
    }

    const auto keep = moveAside (file, keepAs == juce::File() ? keepName (file) : keepAs);
    if (keep == juce::File())
        return outcome;

    outcome.written = write();
    if (outcome.written)
        outcome.keptAs = keep;
    else if (moveWithoutReplacing (keep, file) != Move::moved)
        outcome.strandedAt = keep;
    return outcome;
}

Outcome writeKeeping (const juce::File& file, juce::File& keepAs, const std::function<bool()>& write)
{
    if (keepAs == juce::File())
    {
        Outcome outcome;
        outcome.written = write();
        return outcome;
    }
    const auto outcome = writeOver (file, keepAs, write);
    if (outcome.written)
        keepAs = juce::File();
    return outcome;
}

Outcome writeKeepingFound (const juce::File& file, std::optional<Found>& found,
                           const std::function<bool()>& write)
{
    // No other instance saves between the look at the file and the write.
    const DataFolderLock lock (file);
    Outcome outcome;
    if (found.has_value() && stillAsFound (file, *found))
        outcome = writeOver (file, found->keepAs, write);
    else
        outcome.written = write();
    if (outcome.written)
        found.reset();
    return outcome;
}
} // namespace DamagedFile
