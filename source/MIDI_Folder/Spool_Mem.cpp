/*
 * Stores byte messages back to back in one block and finds each again through two parallel arrays
 * of start and end offsets.
 */
#include "MIDI_Folder/Spool_Mem.h"

void Spool_Mem::append (const juce::MemoryBlock& bytes, bool clearFirst, bool notify)
{
    if (clearFirst)
        clear();
    // The block's size before and after the copy bounds the message: 3 bytes after 5 give start 5,
    // end 8.
    startOffsets.add ((juce::int32) data.getSize());
    data.append (bytes.getData(), bytes.getSize());
    endOffsets.add ((juce::int32) data.getSize());
    if (notify)
        sendChangeMessage();
}

juce::MemoryBlock Spool_Mem::getMessage (int index) const
{
    if (index < 0 || index + 1 > startOffsets.size())
        return {};
    const auto start = (size_t) startOffsets.getUnchecked (index);
    const auto end = (size_t) endOffsets.getUnchecked (index);
    return { static_cast<const char*> (data.getData()) + start, end - start };
}

void Spool_Mem::clear()
{
    startOffsets.clearQuick();
    endOffsets.clearQuick();
    data.reset();
}
