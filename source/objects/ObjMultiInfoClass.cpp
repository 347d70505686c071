#include "objects/ObjMultiInfoClass.h"

#include "objects/BlockAccess.h"
#include "objects/SysexPacking.h"

#include <cstring>
#include <limits>
#include <string>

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
    // The text is read where the record lies and written into a buffer sized from the record once:
    // a record of a damaged cache file may be hundreds of kilobytes, and a string grown character
    // by character is copied whole on every character.
    const auto [record, size] = bank.viewRecord (index);
    if (record == nullptr)
        return {};
    const char* const lineBreak = atAsBlank ? " " : "\r\n";
    const auto lineBreakLength = std::strlen (lineBreak);

    std::string text;
    text.reserve ((size_t) size * lineBreakLength);
    for (int k = 0; k < size; ++k)
    {
        const auto c = record[k];
        if (c == '@')
            text.append (lineBreak, lineBreakLength);
        else if (c >= 1 && c <= 127)
            text.push_back ((char) c);
    }
    // Bytes 1 to 127 only: the text is plain ASCII, without a 0 byte.
    return juce::String (text.data(), text.size());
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
