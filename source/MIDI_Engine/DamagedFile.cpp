#include "MIDI_Engine/DamagedFile.h"

namespace DamagedFile
{
juce::File keepName (const juce::File& file)
{
    return file.getSiblingFile (file.getFileNameWithoutExtension() + " (damaged)" + file.getFileExtension())
        .getNonexistentSibling (false);
}

namespace
{
// FNV-1a over the bytes: two files of the same size and time that differ are told apart.
juce::uint64 hashOf (const void* data, size_t size)
{
    juce::uint64 hash = 14695981039346656037ull;
    const auto* bytes = static_cast<const juce::uint8*> (data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

juce::uint64 hashOfFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) ? hashOf (bytes.getData(), bytes.getSize()) : 0;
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
           hashOf (bytes.getData(), bytes.getSize()) == found.contentHash;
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

Outcome writeOver (const juce::File& file, const juce::File& keepAs, const std::function<bool()>& write)
{
    Outcome outcome;
    if (!file.exists())
    {
        outcome.written = write();
        return outcome;
    }

    auto keep = keepAs == juce::File() ? keepName (file) : keepAs;
    if (keep.exists())
        keep = keep.getNonexistentSibling (false);
    if (!file.moveFileTo (keep))
        return outcome;

    outcome.written = write();
    if (outcome.written)
        outcome.keptAs = keep;
    else if (file.exists() || !keep.moveFileTo (file))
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
} // namespace DamagedFile
