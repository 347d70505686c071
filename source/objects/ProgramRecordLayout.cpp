/*
 * Turns a field name into a record position and converts between the bytes there and the field's
 * value. A caller's field goes through placeOf to its row in a constant table; read then
 * bounds-checks that row against the record, joins the bytes and lets valueOf cut out the value.
 * Writing is left to the caller, who passes the present byte or word to storedWith and stores the
 * result. Nothing here keeps state.
 */
#include "objects/ProgramRecordLayout.h"

namespace progrecord
{
namespace
{
using F = Field;

// Bytes read signed go below 0 on the instrument: the pitch-bend ranges, the output gain in dB, the
// output pan (left below 0). The FX chains are object numbers, 0 to 65535.
// clang-format off
constexpr Place places[] = {
    { F::category,            30, s8 },
    { F::subCategory,         31, s8 },
    { F::song,                32, s16 },
    { F::monophonic,          61, bits (0) },
    { F::portamento,          61, bits (1) },
    { F::globals,             61, bits (2) },
    { F::portamentoAttack,    61, bits (3) },
    { F::legatoPlay,          61, bits (4) },
    { F::pitchBendRangeUp,    62, s8 },
    { F::portamentoRate,      63, u8 },
    { F::drumRemap,           65, u8 },
    { F::pitchBendRangeDown,  78, s8 },
    { F::outGain,             80, s8 },
    { F::outPanMode,          82, u8 },
    { F::outPan,              83, s8 },
    { F::insertOutput,       108, bits (0) },
    { F::aux1Type,           108, bits (1) },
    { F::aux2Type,           108, bits (2) },
    { F::insertFxChain,      109, u16 },
    { F::aux1SendLevel,      111, bits (0, 7) },
    { F::aux1PrePost,        111, bits (7) },
    { F::aux2SendLevel,      112, bits (0, 7) },
    { F::aux2PrePost,        112, bits (7) },
    { F::aux1ModSource,      115, u8 },
    { F::aux2ModSource,      116, u8 },
    { F::aux1Output,         120, bits (0) },
    { F::aux1FxChain,        121, u16 },
    { F::aux2Output,         132, bits (0) },
    { F::aux2FxChain,        133, u16 },
};
// clang-format on

constexpr bool rowsInFieldOrder()
{
    // placeOf uses the field's number as a row index, so a row added, dropped or moved without the
    // same change in the enum must stop the build.
    int row = 0;
    for (const auto& p : places)
        if ((int) p.field != row++)
            return false;
    return row == (int) Field::numFields;
}
static_assert (rowsInFieldOrder(), "one row per field, in the order of the fields");

constexpr int maskOf (const Shape& s)
{
    // A count of 7 gives 0x7F, and 16 gives 0xFFFF for a word.
    return (1 << s.count) - 1;
}
} // namespace

const Place& placeOf (Field field) noexcept
{
    // A number outside the enum is clamped to the first or last row, so the table is not read out
    // of bounds.
    const auto row = juce::jlimit (0, (int) Field::numFields - 1, (int) field);
    return places[row];
}

int valueOf (const Place& place, int stored) noexcept
{
    const auto& s = place.shape;
    switch (s.form)
    {
        case Form::signedByte:
            // The cast carries the sign: a stored 0xF4 (244) becomes -12.
            return (int) (juce::int8) (stored & 0xFF);
        case Form::unsignedByte:
            return stored & 0xFF;
        case Form::bits:
            // With 0xC5 stored at byte 111, bits (0, 7) give 69 and bits (7) gives 1.
            return (stored >> s.shift) & maskOf (s);
        case Form::signedWord:
            return (int) (juce::int16) (stored & 0xFFFF);
        case Form::unsignedWord:
            return stored & 0xFFFF;
    }
    return 0;
}

int storedWith (const Place& place, int stored, int value) noexcept
{
    const auto& s = place.shape;
    // The mask covers just this field's bits, so a value too large for them cannot spill into its
    // neighbours. Setting bit 7 to 1 in a stored 0x45 gives 0xC5.
    const int mask = maskOf (s) << s.shift;
    return (stored & ~mask & (place.isWord() ? 0xFFFF : 0xFF)) | ((value << s.shift) & mask);
}

int read (Field field, const juce::uint8* record, size_t size) noexcept
{
    const auto& place = placeOf (field);
    // Both bytes of a word must fit: the word at 109 needs a record of at least 111 bytes.
    if (record == nullptr || (size_t) (place.offset + place.width()) > size)
        return 0;
    const auto* at = record + place.offset;
    return valueOf (place, place.isWord() ? (at[0] << 8) | at[1] : at[0]);
}

int read (Field field, const juce::MemoryBlock& record) noexcept
{
    return read (field, static_cast<const juce::uint8*> (record.getData()), record.getSize());
}
} // namespace progrecord
