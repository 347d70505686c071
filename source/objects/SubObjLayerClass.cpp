/*
 * Reads and writes single values inside one layer's block of bytes. setData fills the block, and
 * the getters then decode from it on each call, so nothing is cached that could go stale after
 * setField. The named getters for key maps, zones and level go through getField and the
 * fieldPlaces table, while the flag and the two parts of byte 4 are cut out of their bytes
 * directly.
 */
#include "objects/SubObjLayerClass.h"

#include "objects/BlockAccess.h"

int SubObjLayerClass::fieldAt (int a3, int a4, int a5) noexcept
{
    // The index found is the Field number that getField and setField take: 11, 0, 1 gives 2, which
    // is level.
    for (int f = 0; f < numFields; ++f)
        if (fieldPlaces[f].address == std::array<int, 3>{ a3, a4, a5 })
            return f;
    return -1;
}

SubObjLayerClass::SubObjLayerClass() = default;

SubObjLayerClass::~SubObjLayerClass()
{
    data.reset();
}

int SubObjLayerClass::setData (const juce::MemoryBlock& block)
{
    copyBlockFrom (data, block);
    return (int) data.getSize();
}

int SubObjLayerClass::copyDataTo (juce::MemoryBlock& out) const
{
    copyBlockFrom (out, data);
    return (int) out.getSize();
}

int SubObjLayerClass::getByte (int offset) const
{
    return readBlockByte (data, offset);
}

char SubObjLayerClass::getByteAt (int offset) const
{
    return (char) readBlockByte (data, offset);
}

int SubObjLayerClass::getWord16 (int offset) const
{
    // The cast makes the word signed, so 0xFFFF reads as -1.
    return (int) (juce::int16) readBlockWord16BE (data, offset);
}

juce::String SubObjLayerClass::getName() const
{
    juce::String name;
    // A zero byte is skipped and does not end the name, so text after a gap is still joined on.
    for (int k = 290; k < 310; ++k)
        if (const auto c = readBlockByte (data, k); c > 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

int SubObjLayerClass::getField (int field) const
{
    if (!juce::isPositiveAndBelow (field, (int) numFields))
        return 0;
    const auto& place = fieldPlaces[field];
    return place.word ? getWord16 (place.offset) : getByte (place.offset);
}

void SubObjLayerClass::setField (int field, int value)
{
    if (!juce::isPositiveAndBelow (field, (int) numFields))
        return;
    const auto& place = fieldPlaces[field];
    if (place.word)
        writeBlockWord16BE (data, place.offset, value & 0xffff);
    else
        writeBlockByte (data, place.offset, value);
}

// Key map 1 lies at 142, after key map 2 at 138; the offsets run against the numbering.
int SubObjLayerClass::getKeyMap1() const
{
    return getField (keyMap1);
}

int SubObjLayerClass::getKeyMap2() const
{
    return getField (keyMap2);
}

// getKeyMap2 returns its word whatever this bit says, so a caller has to ask here whether the
// second map counts.
int SubObjLayerClass::hasKeyMap2() const
{
    return (getByte (7) >> 5) & 1;
}

int SubObjLayerClass::getKeyZoneLow() const
{
    return getField (keyZoneLow);
}

int SubObjLayerClass::getKeyZoneHigh() const
{
    return getField (keyZoneHigh);
}

int SubObjLayerClass::getLevel() const
{
    return getField (level);
}

int SubObjLayerClass::getByte4Low() const
{
    return getByte (4) & 0x07;
}

int SubObjLayerClass::getByte4High() const
{
    // Bits 3 to 5: a byte of 0x2B gives 5 here and 3 from getByte4Low.
    return (getByte (4) >> 3) & 0x07;
}
