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

namespace
{
// Where each pad value lies in the pad block: its byte, moved on by 8 x pad + entry for the values
// every pad has, the pads program a big-endian word, the others one byte read signed or not.
struct PadPlace
{
    int id;
    int base;
    bool perPad, word, signedByte;
};

constexpr PadPlace padPlaces[] = {
    { ObjProgramEditClass::padsControl, 19, false, false, true },
    { ObjProgramEditClass::padsChannel, 27, false, false, true },
    { ObjProgramEditClass::padsProgram, 22, false, true, false },
    { ObjProgramEditClass::velocityMode, 287, false, false, true },
    { ObjProgramEditClass::singlePadMode, 291, false, false, false },
    { ObjProgramEditClass::padKey, 28, true, false, true },
    { ObjProgramEditClass::padVelocity, 164, true, false, true },
};

const PadPlace* placeOf (int id)
{
    for (const auto& place : padPlaces)
        if (place.id == id)
            return &place;
    return nullptr;
}

juce::int64 offsetOf (const PadPlace& place, int entry, int pad)
{
    return place.base + (place.perPad ? 8 * (juce::int64) pad + entry : 0);
}

// A pad block shorter than 200 bytes is taken as one of 400 zero bytes, as the page shows it.
void extendShortBlock (juce::Array<juce::uint8>& padRecord)
{
    if (padRecord.size() < 200)
        padRecord.insertMultiple (-1, 0, 400 - padRecord.size());
}
} // namespace

int ObjProgramEditClass::getPadParameter (int id, int entry, int pad)
{
    extendShortBlock (padRecord);
    const auto byteAt = [this] (juce::int64 i) -> int
    { return i < 0 || i >= padRecord.size() ? 0 : (int) padRecord.getUnchecked ((int) i); };
    const auto* place = placeOf (id);
    if (place == nullptr)
        return 0;
    const auto at = offsetOf (*place, entry, pad);
    if (place->word)
        return byteAt (at) * 256 + byteAt (at + 1);
    return place->signedByte ? smallSigned (byteAt (at)) : byteAt (at);
}

void ObjProgramEditClass::setPadParameter (int id, int entry, int pad, int value)
{
    extendShortBlock (padRecord);
    const auto* place = placeOf (id);
    if (place == nullptr)
        return;
    const auto at = offsetOf (*place, entry, pad);
    const auto width = place->word ? 2 : 1;
    if (at < 0 || at + width > padRecord.size())
        return;
    if (place->word)
    {
        padRecord.set ((int) at, (juce::uint8) ((value >> 8) & 0xff));
        padRecord.set ((int) at + 1, (juce::uint8) (value & 0xff));
    }
    else
        padRecord.set ((int) at, (juce::uint8) (value & 0xff));
    pendingAnswers.noteEdit (padBlockReceived);
}
