#pragma once

#include <juce_core/juce_core.h>

// Where the values of a program record lie: the parts of the record, and one row per value (its
// record offset, how many bytes it takes and how they read). The program bank, each channel's edit
// buffer and the hub read and write the record's values through these rows and nowhere else, so
// every owner reads a byte as the others wrote it.
namespace progrecord
{
// The parts of the record.
constexpr int commonStart = 25;
constexpr int commonSize = 133;
constexpr int organStart = 157;
constexpr int organSize = 92;
constexpr int layerStart = 249;
constexpr int layerSize = 318;
constexpr int maxLayers = 32;
constexpr int layerCountByte = 60;

// Where layer `layer` starts; -1 for a number far outside the record, so the arithmetic stays in range.
constexpr int layerOffset (int layer) noexcept
{
    return layer < -1000 || layer > 1000 ? -1 : layerStart + layerSize * layer;
}

// Where the parameter-name section starts: after the layers, and after the zero byte that follows
// fewer than 32 of them.
constexpr int paramNameSectionOffset (int layerCount) noexcept
{
    const int n = layerCount < -1000 ? -1000 : (layerCount > 1000 ? 1000 : layerCount);
    return layerStart + layerSize * n + (n == maxLayers ? 0 : 1);
}

// The parameter-name section's length: its 4-byte head (byte 3 the entry count), then each entry's
// 8-byte head and name, whose length is the entry head's last byte. `unsignedByteAt` reads a record
// byte (0-255, 0 outside the record).
template <typename UnsignedByteAt>
int paramNameSectionLength (int sectionOffset, UnsignedByteAt unsignedByteAt)
{
    const int entries = unsignedByteAt (sectionOffset + 3);
    if (entries == 0)
        return 4;
    int p = 3;
    for (int k = 0; k < entries; ++k)
        p = p + 8 + unsignedByteAt (sectionOffset + p + 8);
    return p + 1;
}

// The assignment section's length: its 4-byte head, then 4 bytes for each row its head's word 2 counts.
constexpr int assignmentSectionLength (int rowCount) noexcept
{
    return 4 + 4 * rowCount;
}

// The values, in the order of their rows.
enum class Field
{
    category,
    subCategory,
    song,
    monophonic,
    portamento,
    globals,
    portamentoAttack, // also the Mono Sample Xfade switch
    legatoPlay,
    pitchBendRangeUp,
    portamentoRate,
    drumRemap,
    pitchBendRangeDown, // kept as the positive range, shown negated
    outGain,
    outPanMode,
    outPan,
    insertOutput,
    aux1Type,
    aux2Type,
    insertFxChain,
    aux1SendLevel,
    aux1PrePost,
    aux2SendLevel,
    aux2PrePost,
    aux1ModSource,
    aux2ModSource,
    aux1Output,
    aux1FxChain,
    aux2Output,
    aux2FxChain,
    numFields
};

// How a value's bytes read: a whole byte read signed (0xFF is -1) or unsigned, some bits of one
// byte, or a big-endian word read signed or unsigned.
enum class Form
{
    signedByte,
    unsignedByte,
    bits,
    signedWord,
    unsignedWord
};

struct Shape
{
    Form form;
    int shift = 0, count = 8; // bits: the lowest bit and how many
};

constexpr Shape s8{ Form::signedByte };
constexpr Shape u8{ Form::unsignedByte };
constexpr Shape s16{ Form::signedWord, 0, 16 };
constexpr Shape u16{ Form::unsignedWord, 0, 16 };
constexpr Shape bits (int shift, int count = 1)
{
    return { Form::bits, shift, count };
}

struct Place
{
    Field field;
    int offset; // record byte (the first of a word)
    Shape shape;

    constexpr int width() const { return shape.count > 8 ? 2 : 1; }
    constexpr bool isWord() const { return width() == 2; }
    // Whether other values share the byte.
    constexpr bool sharesItsByte() const { return shape.form == Form::bits && shape.count < 8; }
};

const Place& placeOf (Field field) noexcept;

// The value a field holds, from what the record stores at its place: the byte (0-255), or the
// word (0-65535).
int valueOf (const Place& place, int stored) noexcept;

// What the record stores at a field's place once it holds the value: the value's low bits go into
// the field's bits, and the bits beside them stay as `stored` has them.
int storedWith (const Place& place, int stored, int value) noexcept;

// A field of the record; 0 when its bytes do not all lie inside.
int read (Field field, const juce::uint8* record, size_t size) noexcept;
int read (Field field, const juce::MemoryBlock& record) noexcept;
} // namespace progrecord
