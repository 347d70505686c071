#pragma once

#include <juce_core/juce_core.h>

// Every file of the system is written whole or not at all. The bytes go to a temporary file beside
// the target, are flushed to disk and checked, and only then is the temporary file moved over the
// target; when anything fails the temporary file is removed, the previous target is left as it
// was and the result is false. The parent folder is created when it is missing. The new file keeps
// the permissions of the file it replaces.
namespace SafeFileWriter
{
bool writeBytes (const juce::File& target, const void* data, size_t numBytes);
bool writeBlock (const juce::File& target, const juce::MemoryBlock& block);

// Writes the text as UTF-8 without a byte-order mark; line breaks become CR LF.
bool writeText (const juce::File& target, const juce::String& text);

// An empty block leaves no file: the target is deleted. True when no file remains.
bool replaceWithBlockOrDelete (const juce::File& target, const juce::MemoryBlock& block);
} // namespace SafeFileWriter
