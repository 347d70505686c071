#pragma once

#include "MIDI_Engine/HubTestSupport.h"
#include "instrument/WT5Class.h"
#include "objects/SysexPacking.h"

#include <vector>

using Bytes = std::vector<juce::uint8>;

// A fresh data folder for the life of the fixture, with files a test puts there.
class RootDataFolderTest : public DataFolderTest
{
protected:
    void writeDataFile (const juce::String& name, const juce::MemoryBlock& content) const
    {
        const auto file = dataFile (name);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (content.getData(), content.getSize()));
    }
};

// An answer of the instrument as on the wire: F0 07 46 08 00, class, number, selector, kind,
// sub-index, flag, the data packed 7-in-8 and F7.
inline juce::MemoryBlock makeAnswer (int messageClass, int number, int selector, int kind, int subIndex,
                                     int flag, const juce::MemoryBlock& data)
{
    auto m = testutil::bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, messageClass, number / 128, number % 128,
                                selector, kind, subIndex, flag });
    const auto packed = packSysex7to8 (data, true);
    m.append (packed.getData(), packed.getSize());
    return m;
}

// The same message as the dispatcher hands it to the root: without its F0.
inline juce::MemoryBlock withoutF0 (const juce::MemoryBlock& wire)
{
    return juce::MemoryBlock (static_cast<const char*> (wire.getData()) + 1, wire.getSize() - 1);
}

inline juce::MemoryBlock filled (int size, int value)
{
    juce::MemoryBlock b;
    b.setSize ((size_t) size);
    b.fillWith ((juce::uint8) value);
    return b;
}
