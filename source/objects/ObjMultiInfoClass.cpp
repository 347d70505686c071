#include "objects/ObjMultiInfoClass.h"

#include "objects/BlockAccess.h"
#include "objects/SysexPacking.h"

#include <limits>

namespace
{
constexpr int payloadStart = 11;
constexpr int textStart = 10;
} // namespace

ObjMultiInfoClass::ObjMultiInfoClass()
    : ObjSecondaryBank (typeCode)
{
}

ObjMultiInfoClass::~ObjMultiInfoClass() = default;

juce::String ObjMultiInfoClass::getInfoText (int index, bool atAsBlank) const
{
    const auto record = bank.getRawObject (index);
    const auto* bytes = static_cast<const juce::uint8*> (record.getData());
    juce::String text;
    for (size_t k = 0; k < record.getSize(); ++k)
    {
        const auto c = bytes[k];
        if (c == '@')
            text << (atAsBlank ? " " : "\r\n");
        else if (c >= 1 && c <= 127)
            text << juce::String::charToString ((juce::juce_wchar) c);
    }
    return text;
}

juce::MemoryBlock ObjMultiInfoClass::buildRecord (const juce::MemoryBlock& unpacked)
{
    if (readBlockByte (unpacked, 8) == 0 && readBlockByte (unpacked, 9) == 0)
        return {};
    return readPrintableNameBlock (unpacked, textStart, std::numeric_limits<int>::max());
}

bool ObjMultiInfoClass::storeFromSysex (const juce::MemoryBlock& message)
{
    if ((int) message.getSize() < payloadStart)
        return false;
    const auto number = (readBlockByte (message, 5) & 0x7f) * 128 + (readBlockByte (message, 6) & 0x7f);
    const auto record = buildRecord (unpackSysex8to7 (sliceBlock (message, payloadStart)));
    return bank.storeObject (number, record);
}
