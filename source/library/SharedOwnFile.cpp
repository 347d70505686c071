/*
 * Decides how a shared file is replaced, from what the caller has already found standing in its
 * place, and words the message about a kept save. Nothing here looks at the file or takes the
 * lock, so the caller does both around write.
 */
#include "library/SharedOwnFile.h"

namespace SharedOwnFile
{
// The extension replaces the file's own, dot included: "qj7PresetBank.dat" with ".fxb" gives
// "qj7PresetBank (another instance).fxb".
juce::File anotherSaveKeepName (const juce::File& file, const juce::String& extension)
{
    return DamagedFile::freeName (
        file.getSiblingFile (file.getFileNameWithoutExtension() + " (another instance)" + extension));
}

DamagedFile::Outcome write (const juce::File& file, const Found& found, const std::function<bool()>& write)
{
    // Damage is tested first: with both flags set, anotherSaveKeep goes unused.
    if (found.damaged)
        return DamagedFile::writeOver (file, found.damagedKeep, write);
    if (found.anotherSave)
        return DamagedFile::writeOver (file, found.anotherSaveKeep, write);
    DamagedFile::Outcome outcome;
    outcome.written = write();
    return outcome;
}

juce::String describeKeptAnotherSave (const Words& words, const juce::String& path, const juce::File& keptAs)
{
    const juce::String what (words.what), shortWhat (words.shortWhat), afterLoad (words.afterLoad);
    return "Another instance of the program saved its " + what + " to " + path +
           " after this one read it. That " + shortWhat + " is kept whole as " + keptAs.getFullPathName() +
           ", and this instance's " + what + " was written to " + path + ". To use the other " + shortWhat +
           ", press " + words.load + ", open the folder \"" + keptAs.getParentDirectory().getFileName() +
           "\" and choose " + keptAs.getFileName() + (afterLoad.isEmpty() ? "." : "; " + afterLoad + ".");
}
} // namespace SharedOwnFile
