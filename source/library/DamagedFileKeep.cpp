#include "library/DamagedFileKeep.h"

juce::File DamagedFileKeep::freeKeepName (const juce::File& file)
{
    return file.getSiblingFile (file.getFileNameWithoutExtension() + " (damaged)" + file.getFileExtension())
        .getNonexistentSibling (false);
}

juce::String DamagedFileKeep::describeUntilWritten (const juce::String& writtenThere, const juce::File& keep)
{
    return "The file stays as it is; if " + writtenThere + ", the whole file is first kept as " +
           keep.getFileName() + ".";
}

DamagedFileKeep::Outcome DamagedFileKeep::writeKeepingAside (const juce::File& file,
                                                             const std::function<bool()>& write)
{
    Outcome outcome;
    if (!file.existsAsFile())
    {
        outcome.written = write();
        return outcome;
    }
    // A rename, which a full disk still allows; never over another file.
    const auto keep = freeKeepName (file);
    if (!file.moveFileTo (keep))
        return outcome;
    outcome.written = write();
    if (outcome.written)
    {
        outcome.keptAs = keep;
        return outcome;
    }
    // Nothing was written: the damaged file goes back under its own name.
    if (file.exists() || !keep.moveFileTo (file))
        outcome.strandedAt = keep;
    return outcome;
}
