#include "objects/SubObjLayerClass.h"

#include "objects/BlockAccess.h"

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
    return (int) (juce::int16) readBlockWord16BE (data, offset);
}

juce::String SubObjLayerClass::getName() const
{
    juce::String name;
    for (int k = 290; k < 310; ++k)
        if (const auto c = readBlockByte (data, k); c > 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

int SubObjLayerClass::getKeyMap1() const
{
    return getWord16 (142);
}

int SubObjLayerClass::getKeyMap2() const
{
    return getWord16 (138);
}

int SubObjLayerClass::hasKeyMap2() const
{
    return (getByte (7) >> 5) & 1;
}

int SubObjLayerClass::getKeyZoneLow() const
{
    return getByte (2);
}

int SubObjLayerClass::getKeyZoneHigh() const
{
    return getByte (3);
}

int SubObjLayerClass::getLevel() const
{
    return getByte (208);
}

int SubObjLayerClass::getByte4Low() const
{
    return getByte (4) & 0x07;
}

int SubObjLayerClass::getByte4High() const
{
    return (getByte (4) >> 3) & 0x07;
}
