#include "objects/ObjProgramEditClass.h"

#include "objects/ObjProgramEditClass_Layout.h"

namespace
{
int smallSigned (int byte)
{
    return byte > 128 ? byte - 256 : byte;
}
} // namespace

using namespace progrecord;

// ------------------------------------------------------------------------------------------------
// Drum pads

int ObjProgramEditClass::getPadParameter (int id, int entry, int pad)
{
    if (padRecord.size() < 200)
        padRecord.insertMultiple (-1, 0, 400 - padRecord.size());

    const auto byteAt = [this] (juce::int64 i) -> int
    { return i < 0 || i >= padRecord.size() ? 0 : (int) padRecord.getUnchecked ((int) i); };
    const auto padByte = [&] (int base)
    { return byteAt ((juce::int64) base + 8 * (juce::int64) pad + entry); };

    switch (id)
    {
        case padsControl:
            return smallSigned (byteAt (19));
        case padsChannel:
            return smallSigned (byteAt (27));
        case velocityMode:
            return smallSigned (byteAt (287));
        case padKey:
            return smallSigned (padByte (28));
        case padVelocity:
            return smallSigned (padByte (164));
        case singlePadMode:
            return byteAt (291);
        case padsProgram:
            return byteAt (22) * 256 + byteAt (23);
        default:
            return 0;
    }
}
