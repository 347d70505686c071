/*
 * Writes the data to a temporary file beside the target and lets it take the target's place only
 * when complete, so a failed write leaves the old content alone. Text and blocks both go through
 * writeBytes.
 */
#include "MIDI_Engine/SafeFileWriter.h"

#include <sys/stat.h>

namespace SafeFileWriter
{
namespace
{
// The new file takes the permissions of the file it replaces: a file the player made read-only (or
// private) stays so. True when there is no such file, or the permissions were given.
bool keepPermissions (const juce::File& target, const juce::File& temp)
{
    struct stat old = {};
    if (::stat (target.getFullPathName().toRawUTF8(), &old) != 0 || !S_ISREG (old.st_mode))
        return true;
    return ::chmod (temp.getFullPathName().toRawUTF8(), old.st_mode & 07777) == 0;
}
} // namespace

bool writeBytes (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    if (!target.getParentDirectory().createDirectory().wasOk())
        return false;

    // A sibling lies in the target's own folder, and an unused name spares any leftover part file.
    const auto temp =
        target.getSiblingFile ("." + target.getFileName() + ".part").getNonexistentSibling (false);
    bool written = false;
    {
        // The inner scope closes the stream before the size is checked and the file moved.
        juce::FileOutputStream out (temp);
        if (out.openedOk())
        {
            written = numBytes == 0 || out.write (data, numBytes);
            out.flush();
            written = written && out.getStatus().wasOk();
        }
    }

    if (written && temp.getSize() == (juce::int64) numBytes && keepPermissions (target, temp) &&
        temp.replaceFileIn (target))
        return true;

    temp.deleteFile();
    return false;
}

bool writeBlock (const juce::File& target, const juce::MemoryBlock& block)
{
    return writeBytes (target, block.getData(), block.getSize());
}

bool writeText (const juce::File& target, const juce::String& text)
{
    // Line ends are first reduced to \n, otherwise an existing \r\n would become \r\r\n.
    const auto crlf = text.replace ("\r\n", "\n").replace ("\r", "\n").replace ("\n", "\r\n");
    return writeBytes (target, crlf.toRawUTF8(), crlf.getNumBytesAsUTF8());
}

bool replaceWithBlockOrDelete (const juce::File& target, const juce::MemoryBlock& block)
{
    // An empty block means no file: success is that none remains, even if none existed.
    if (block.getSize() == 0)
    {
        if (target.existsAsFile())
            target.deleteFile();
        return !target.existsAsFile();
    }
    return writeBlock (target, block);
}
} // namespace SafeFileWriter
