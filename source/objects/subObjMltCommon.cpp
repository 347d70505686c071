/*
 * Keeps an editable copy of a setup's leading bytes and turns field numbers, parameter indexes and
 * command numbers into byte offsets in it. load has to come first: it stores the layout flag along
 * with the bytes, and offsets that differ between the layouts are chosen by that flag. Getter and
 * setter of a numbered value share one lookup, headerFieldOffset or paramLocation, so a number
 * without an entry there reads 0 and writes nothing. The command methods choose between the two
 * lookups, and copyCommonBlockTo hands the edited bytes out again.
 */
#include "objects/subObjMltCommon.h"

#include "objects/BlockAccess.h"

subObjMltCommon::subObjMltCommon() = default;
subObjMltCommon::~subObjMltCommon() = default;

void subObjMltCommon::load (const juce::MemoryBlock& block, bool useLongLayout)
{
    // The flag has to match the block, since nothing here checks the size: with the wrong one the
    // zone count would be taken from 67 instead of 49, or the reverse.
    longLayout = useLongLayout;
    copyBlockFrom (commonPart, block);
}

void subObjMltCommon::copyCommonBlockTo (juce::MemoryBlock& out) const
{
    copyBlockFrom (out, commonPart);
}

// ------------------------------------------------------------------------------------------------
// Name and received parts

juce::String subObjMltCommon::getName() const
{
    // Zero bytes are skipped, not taken as the end, so A, 0, B reads AB here but A in getNameText.
    // This method hides Component's own getName, which a call through a Component reference still
    // reaches.
    juce::String name;
    for (int k = 0; k < 20; ++k)
        if (const auto c = readBlockByteAt (commonPart, k) & 0xff; c != 0)
            name << juce::String::charToString ((juce::juce_wchar) c);
    return name;
}

juce::String subObjMltCommon::getNameText() const
{
    juce::String name;
    for (int k = 0; k < 20 && k < (int) commonPart.getSize(); ++k)
    {
        const auto c = readBlockByteAt (commonPart, k) & 0xff;
        if (c == 0)
            break;
        name << juce::String::charToString ((juce::juce_wchar) c);
    }
    return name;
}

void subObjMltCommon::setName (juce::MemoryBlock name)
{
    // A longer name is cut to 20 bytes and a shorter one filled with zeros, which the loop stores
    // as spaces (32). AB becomes AB and 18 spaces, so no zero is left to end getNameText early.
    name.setSize (20, true);
    for (int k = 0; k < 20; ++k)
    {
        const auto c = static_cast<const juce::uint8*> (name.getData())[k];
        writeBlockByteAt (commonPart, k, c == 0 ? 32 : c);
    }
}

void subObjMltCommon::setHeader (juce::MemoryBlock name, juce::MemoryBlock header)
{
    // The name is written whatever the header's size; bytes 20..22 belong to neither write and
    // keep their values.
    setName (std::move (name));
    if (header.getSize() == 45)
        writeBlockBytes (commonPart, 23, header);
}

void subObjMltCommon::setCommonBlock (juce::MemoryBlock block)
{
    const auto expected = longLayout ? 394u : 319u;
    if (block.getSize() == expected)
        writeBlockBytes (commonPart, longLayout ? 68 : 50, block);
}

// ------------------------------------------------------------------------------------------------
// Zone count

int subObjMltCommon::getZoneCount() const
{
    // The mask has to come before the limit: a stored 200 reads as -56, which jmin would let
    // through, while 200 becomes 16.
    return juce::jmin (maxZones, readBlockByte (commonPart, zoneCountOffset (longLayout)) & 0xff);
}

void subObjMltCommon::setZoneCount (int n)
{
    // Stored without the limit, so after a setting of 20 the byte holds 20 and getZoneCount gives
    // 16.
    writeBlockByte (commonPart, zoneCountOffset (longLayout), n);
}

// ------------------------------------------------------------------------------------------------
// Header fields by number

int subObjMltCommon::headerFieldOffset (int field)
{
    // Fields 15 and 16 lie 23 bytes beyond their number, 22 and 24 lie 24 bytes beyond, and from
    // 26 up number and offset are equal. The -1 for other numbers is what both callers test before
    // touching the part.
    switch (field)
    {
        case 15:
            return 38; // "Number of Sections"
        case 16:
            return 39; // "Mutes"
        case 22:
            return 46; // "AUX FX Channel"
        case 24:
            return 48; // "YH4 Channel"
        case 26:       // ribbon sections 1..3: "Configuration", "Spring", "Center"
        case 27:
        case 28:
        case 30:
        case 31:
        case 32:
        case 34:
        case 35:
        case 36:
        case 54: // "Pads Control"
            return field;
        default:
            return -1;
    }
}

int subObjMltCommon::getCommonField (int field) const
{
    const auto offset = headerFieldOffset (field);
    return offset < 0 ? 0 : readBlockByteAt (commonPart, offset) & 0xff;
}

void subObjMltCommon::setCommonField (int field, int value)
{
    if (const auto offset = headerFieldOffset (field); offset >= 0)
        writeBlockByteAt (commonPart, offset, value);
}

// ------------------------------------------------------------------------------------------------
// Common block parameters by index

subObjMltCommon::Location subObjMltCommon::paramLocation (int index) const
{
    const auto pick = [this] (int longOffset, int shortOffset)
    { return longLayout ? longOffset : shortOffset; };
    const auto inRange = [index] (int first) { return index >= first && index <= first + 15; };

    // Here offset carries the channel number 0..15, not a byte offset; allocationFlagOffset and
    // allocationStepOffset turn it into the two real ones.
    if (inRange (allocationFirst))
        return { Width::allocation, index - allocationFirst };
    // Values lie two bytes apart: index 3103 in the long layout is the byte at 199 + 2 x 3 = 205.
    if (inRange (3100))
        return { Width::unsignedByte, pick (199, 181) + 2 * (index - 3100) };
    if (inRange (3200))
        return { Width::unsignedByte, pick (231, 213) + 2 * (index - 3200) };
    if (inRange (3300))
        return { Width::signedWord, pick (102, 84) + 2 * (index - 3300) };
    if (inRange (3400))
        return { Width::signedWord, pick (134, 116) + 2 * (index - 3400) };
    // One offset serves both layouts. It lies past the short part's 369 bytes, so there these
    // indexes read 0 and their writes are dropped.
    if (inRange (4600))
        return { Width::unsignedByte, 429 + 2 * (index - 4600) };

    switch (index)
    {
        case 3162:
            return { Width::signedWord, pick (294, 212) };
        case 3164:
            return { Width::signedWord, pick (296, 214) };
        case 3167:
            return { Width::unsignedByte, pick (301, 217) };
        case 3169:
            return { Width::unsignedByte, pick (303, 219) };
        case 3171:
            return { Width::unsignedByte, pick (307, 221) };
        case 3173:
            return { Width::unsignedByte, pick (309, 223) };
        case 3174:
            return { Width::unsignedByte, pick (312, 224) };
        case 3175:
            return { Width::unsignedByte, pick (313, 225) };
        default:
            return {};
    }
}

int subObjMltCommon::getCommonParam (int index) const
{
    const auto where = paramLocation (index);
    switch (where.width)
    {
        case Width::unsignedByte:
            return readBlockByteAt (commonPart, where.offset) & 0xff;
        case Width::signedWord:
            // The cast restores the sign: stored bytes FF FF read -1, not 65535.
            return (int) (juce::int16) readBlockWord16BEAt (commonPart, where.offset);
        case Width::allocation:
        {
            // A flag byte and a step byte per channel: 0 while the flag is 0, else their sum.
            const auto flag = readBlockByteAt (commonPart, allocationFlagOffset (where.offset)) & 0xff;
            if (flag == 0)
                return 0;
            return flag + (readBlockByteAt (commonPart, allocationStepOffset (where.offset)) & 0xff);
        }
        case Width::none:
        default:
            return 0;
    }
}

void subObjMltCommon::setCommonParam (int index, int value)
{
    const auto where = paramLocation (index);
    switch (where.width)
    {
        case Width::unsignedByte:
            writeBlockByteAt (commonPart, where.offset, value);
            break;
        case Width::signedWord:
            writeBlockWord16BE (commonPart, where.offset, value);
            break;
        case Width::allocation: // a value has more than one split into flag and step: see setAllocation
        case Width::none:
        default:
            break;
    }
}

void subObjMltCommon::setAllocation (int channel, int value)
{
    const int index = allocationFirst + channel;
    // The channel is checked first because channel 100 would otherwise be read as index 3100,
    // another parameter. Comparing the value as read keeps other splits intact: flag 2 with step 0
    // already reads 2, so setting 2 does not turn it into flag 1 with step 1.
    if (!juce::isPositiveAndBelow (channel, 16) || getCommonParam (index) == value)
        return;
    writeBlockByteAt (commonPart, allocationFlagOffset (channel), value > 0 ? 1 : 0);
    if (value > 0)
        writeBlockByteAt (commonPart, allocationStepOffset (channel), value - 1);
}

// These are the indexes of the switch in paramLocation; one added there is reached without a
// parameter command only when it is added here too.
bool subObjMltCommon::isSingleFxParam (int index)
{
    switch (index)
    {
        case 3162:
        case 3164:
        case 3167:
        case 3169:
        case 3171:
        case 3173:
        case 3174:
        case 3175:
            return true;
        default:
            return false;
    }
}

bool subObjMltCommon::isCommonParamCommand (int command)
{
    switch (command)
    {
        case 13:
        case 15:
        case 17:
        case 19:
        case 21:
        case 23:
        case 25:
        case 46:
            return true;
        default:
            return false;
    }
}

int subObjMltCommon::getParamByCommand (int command, int index) const
{
    if (command == 3)
        return getCommonField (index);
    if (isCommonParamCommand (command) || isSingleFxParam (index))
        return getCommonParam (index);
    return 0;
}

void subObjMltCommon::setParamByCommand (int command, int index, int value)
{
    if (command == 3)
        setCommonField (index, value);
    else if (isCommonParamCommand (command))
        setCommonParam (index, value);
    // This test stands outside the else chain, so these indexes are written under every command, 3
    // included; after a parameter command the same value is simply stored twice. Allocation
    // indexes are not written on either path.
    if (isSingleFxParam (index))
        setCommonParam (index, value);
}

int subObjMltCommon::getByte33() const
{
    // Neither byte 33 nor byte 53 has a number in headerFieldOffset, so they have accessors of
    // their own. setHeader replaces both along with the rest of 23..67.
    return readBlockByteAt (commonPart, 33) & 0xff;
}

void subObjMltCommon::setByte33 (int value)
{
    writeBlockByteAt (commonPart, 33, value);
}

int subObjMltCommon::getByte53() const
{
    return readBlockByteAt (commonPart, 53) & 0xff;
}

void subObjMltCommon::setByte53 (int value)
{
    writeBlockByteAt (commonPart, 53, value);
}
