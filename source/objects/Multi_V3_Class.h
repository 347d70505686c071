#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Reads one zone block of a short-layout setup record from front to back and keeps every field it
// meets, so that a zone can be held field by field instead of as raw bytes. Multi-byte values are
// big-endian; bytes are kept as read (signed), 16-bit values as 0..65535, 32-bit values signed.
// Reads outside the block give 0. An entry list whose count runs past the end of the block stops
// there, so a damaged count neither hangs the parse nor grows the lists without bound.
class Multi_V3_Class
{
public:
    explicit Multi_V3_Class (juce::pointer_sized_int owner);
    ~Multi_V3_Class();

    // Parses the zone block whose first byte is at start and returns the position of its last byte;
    // the next zone of a setup record begins one byte after it.
    int parseZone (int start, const juce::MemoryBlock& block);

    static int readWord16 (int position, const juce::MemoryBlock& block);
    static int readWord16Alt (int position, const juce::MemoryBlock& block);
    static int readLong32 (int position, const juce::MemoryBlock& block);
    static int readByte (int position, const juce::MemoryBlock& block);

    juce::pointer_sized_int getOwner() const { return owner; }

    // --- fields -------------------------------------------------------------------------------

    // Fixed part: one byte per position 0..35; the four 16-bit fields at 11, 21, 27 and 29 are kept
    // in their own members (their byte places stay 0).
    std::array<juce::int8, 36> fixedBytes{};
    juce::uint16 midiBank = 0, transpose = 0, velocityScale = 0, velocityOffset = 0;

    juce::int32 controllerHead = 0, controllerCount = 0;
    struct ControllerEntry
    {
        juce::uint16 id = 0;
        juce::int8 mode = 0;
        bool full = false; // the fields below are read only for a full entry (mode 0)
        juce::uint16 destination = 0;
        juce::int32 long6 = 0, long10 = 0;
        juce::uint16 scale = 0, add = 0;
        std::array<juce::int8, 8> singles{};
        std::array<juce::int8, 8> group{};
        juce::int8 byte34 = 0;
        juce::uint16 word35 = 0;
        std::array<juce::int8, 5> bytes37{};
        std::array<juce::uint16, 6> words42{};
    };
    juce::Array<ControllerEntry> controllers;

    juce::int32 switchHead = 0, switchCount = 0;
    struct SwitchEntry
    {
        juce::uint16 id = 0;
        juce::int8 type = 0, mode = 0;
        bool full = false; // the fields below are read only when mode is not 0xFF
        juce::uint16 destination = 0;
        juce::int32 long7 = 0, long11 = 0;
        juce::uint16 word15 = 0;
        juce::int32 long17 = 0, long21 = 0;
        std::array<juce::int8, 3> group25{};
        std::array<juce::int8, 7> bytes28{};
        juce::uint16 word35 = 0;
        juce::int32 long37 = 0;
        std::array<juce::int8, 8> group41{};
        std::array<juce::int8, 3> group49{};
        juce::int8 byte52 = 0;
        juce::uint16 word53 = 0;
        std::array<juce::int8, 5> bytes55{};
        std::array<juce::uint16, 7> words60{};
        std::array<juce::int32, 15> longs74{};
        std::array<juce::uint16, 10> words134{};
    };
    juce::Array<SwitchEntry> switches;

    struct TypedEntry
    {
        juce::int8 byte1 = 0, byte2 = 0;
        juce::int32 type = 0;
        juce::uint16 word7 = 0;             // type 2
        std::array<juce::int32, 7> longs{}; // in the order they stand
        std::array<juce::int8, 11> bytes{}; // in the order they stand (type 2: its eight-byte group)
    };
    std::array<TypedEntry, 8> typed{};

    std::array<juce::int8, 4> arpLead{};
    juce::uint16 arpWord1 = 0;
    std::array<juce::int8, 8> arpBytes3{};
    std::array<juce::uint16, 4> arpWords11{};
    std::array<juce::int8, 7> arpBytes19{};
    std::array<juce::uint16, 3> arpWords26{};
    juce::int8 arpByte32 = 0;
    std::array<juce::uint16, 7> arpWords33{};

    struct Chunk
    {
        juce::int8 byte1 = 0, byte2 = 0, flag = 0, byte4 = 0;
        juce::uint16 countOrValue = 0;
        juce::Array<juce::int8> data; // the flagged chunk's bytes
    };
    std::array<Chunk, 4> chunks;

    std::array<juce::int8, 3> riffBytes1{};
    juce::int32 riffLong4 = 0;
    std::array<juce::int8, 12> riffBytes8{};
    juce::int32 riffLong20 = 0;
    juce::int8 riffByte24 = 0;
    juce::int32 riffLong25 = 0, riffLong29 = 0;
    juce::int8 riffByte33 = 0, riffByte34 = 0;
    juce::int32 riffLong35 = 0, riffLong39 = 0;
    juce::int8 riffByte43 = 0, riffByte44 = 0;

    juce::uint16 programAssign = 0;
    std::array<juce::int8, 3> programBytes47{};
    juce::uint16 programWord50 = 0;

    juce::uint16 finalCount = 0;
    struct FinalEntry
    {
        juce::uint16 id = 0;
        juce::int8 byte3 = 0, byte4 = 0;
    };
    juce::Array<FinalEntry> finalEntries;
    juce::uint16 finalWord = 0;

    // Section positions of the last parse (the byte before each section's first byte).
    int controllerSection = 0, switchSection = 0, typedSection = 0, arpPosition = 0, riffPosition = 0,
        finalList = 0;

private:
    juce::pointer_sized_int owner = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Multi_V3_Class)
};
