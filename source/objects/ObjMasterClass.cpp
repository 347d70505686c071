/*
 * Holds four raw settings blocks and decodes a few of their fields anew on each read. Data enters
 * through the setBlock methods, which replace one block whole and, on request, record its number
 * and notify listeners. The getters then take the tempo from block3 and the part entries from
 * block4, so they follow whatever was set last.
 */
#include "objects/ObjMasterClass.h"

#include "objects/BlockAccess.h"

namespace
{
constexpr size_t initialBlockSize = 200;
constexpr int tempoOffset = 23;
constexpr int partCount = 16;
constexpr int partEntrySize = 8;
} // namespace

ObjMasterClass::ObjMasterClass()
    : block1 (initialBlockSize, true)
    , block2 (initialBlockSize, true)
    , block3 (initialBlockSize, true)
    , block4 (initialBlockSize, true)
{
}

ObjMasterClass::~ObjMasterClass()
{
    deleteAllChildren();
    block1.reset();
    block2.reset();
    block3.reset();
    block4.reset();
}

void ObjMasterClass::setBlock (juce::MemoryBlock& block, int number, const juce::MemoryBlock& data,
                               bool notify)
{
    copyBlockFrom (block, data);
    if (notify)
    {
        // The number is set before the message goes out, so a listener finds it in place when
        // called.
        changedBlock = number;
        sendChangeMessage();
    }
}

void ObjMasterClass::setBlock1 (const juce::MemoryBlock& data, bool notify)
{
    setBlock (block1, 1, data, notify);
}

void ObjMasterClass::setBlock2 (const juce::MemoryBlock& data, bool notify)
{
    setBlock (block2, 2, data, notify);
}

void ObjMasterClass::setBlock3 (const juce::MemoryBlock& data, bool notify)
{
    setBlock (block3, 3, data, notify);
}

void ObjMasterClass::setBlock4 (const juce::MemoryBlock& data, bool notify)
{
    setBlock (block4, 4, data, notify);
}

int ObjMasterClass::getTempo() const
{
    // A word of 12050 gives 120 here and 50 from getTempoFraction.
    return readBlockWord16BE (block3, tempoOffset) / 100;
}

int ObjMasterClass::getTempoFraction() const
{
    return readBlockWord16BE (block3, tempoOffset) % 100;
}

int ObjMasterClass::getBlock3Byte26() const
{
    return readBlockByte (block3, 26);
}

// Byte position of a field of a part's 8-byte entry, or -1 for a part outside 0..15.
int ObjMasterClass::partOffset (int part, int field)
{
    return part >= 0 && part < partCount ? part * partEntrySize + field : -1;
}

int ObjMasterClass::getChannelProgram (int part) const
{
    // Part 3 reads bytes 26 and 27, since 3 * 8 + 2 is 26.
    return readBlockWord16BE (block4, partOffset (part, 2));
}

int ObjMasterClass::getPartByte4 (int part) const
{
    return readBlockByte (block4, partOffset (part, 4)) & 0xff;
}

int ObjMasterClass::getPartByte5 (int part) const
{
    return readBlockByte (block4, partOffset (part, 5)) & 0xff;
}

int ObjMasterClass::getPartSignedByte6 (int part) const
{
    // Unlike bytes 4 and 5 this one is not masked, so a negative reading stays negative;
    // getPartByte6OrZero turns it into 0.
    return readBlockByte (block4, partOffset (part, 6));
}

int ObjMasterClass::getPartByte6OrZero (int part) const
{
    return juce::jmax (0, getPartSignedByte6 (part));
}
