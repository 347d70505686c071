#include "MIDI_Engine/SafeFileWriter.h"

namespace SafeFileWriter
{
bool writeBytes (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    if (!target.getParentDirectory().createDirectory().wasOk())
        return false;

    const auto temp =
        target.getSiblingFile ("." + target.getFileName() + ".part").getNonexistentSibling (false);
    bool written = false;
    {
        juce::FileOutputStream out (temp);
        if (out.openedOk())
        {
            written = numBytes == 0 || out.write (data, numBytes);
            out.flush();
            written = written && out.getStatus().wasOk();
        }
    }

    if (written && temp.getSize() == (juce::int64) numBytes && temp.replaceFileIn (target))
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
    const auto crlf = text.replace ("\r\n", "\n").replace ("\r", "\n").replace ("\n", "\r\n");
    return writeBytes (target, crlf.toRawUTF8(), crlf.getNumBytesAsUTF8());
}

bool replaceWithBlockOrDelete (const juce::File& target, const juce::MemoryBlock& block)
{
    if (block.getSize() == 0)
    {
        if (target.existsAsFile())
            target.deleteFile();
        return !target.existsAsFile();
    }
    return writeBlock (target, block);
}
} // namespace SafeFileWriter
