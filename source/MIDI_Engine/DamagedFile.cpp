#include "MIDI_Engine/DamagedFile.h"

namespace DamagedFile
{
juce::File keepName (const juce::File& file)
{
    return file.getSiblingFile (file.getFileNameWithoutExtension() + " (damaged)" + file.getFileExtension())
        .getNonexistentSibling (false);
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
