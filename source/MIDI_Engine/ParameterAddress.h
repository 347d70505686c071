#pragma once

// A parameter's five-byte instrument address travels in CC 110 to 114: a1 the object (1 a program,
// 5 the master), a2 the zone, then a3, a4 and a5 the parameter within it. A group names an address
// whatever its zone.
struct AddressGroup
{
    int a1, a3, a4, a5;

    bool matches (int b1, int b3, int b4, int b5) const
    {
        return a1 == b1 && a3 == b3 && a4 == b4 && a5 == b5;
    }
};

// The controllers of the parameter message, sent on the MIDI channel of the edit buffer it
// addresses: the five address bytes, then the value + 8192 in two seven-bit halves, high first. The
// zone command carries its bytes on the same controllers and on 115 to 117.
namespace paramcc
{
constexpr int address1 = 110;
constexpr int address2 = 111;
constexpr int address3 = 112;
constexpr int address4 = 113;
constexpr int address5 = 114;
constexpr int zoneCommandFirst = 115; // the zone command's first byte
constexpr int zoneWordHigh = 116;     // the zone command's middle word, in two halves
constexpr int zoneWordLow = 117;
constexpr int valueHigh = 118;
constexpr int valueLow = 119;
// A channel's pan parameter also goes out as the plain pan controller.
constexpr int pan = 10;
} // namespace paramcc

// The value of the parameter message travels as value + offset in the two seven-bit halves; a value
// beyond what they carry is held to the nearest one they do, and that one is what the instrument takes.
namespace paramvalue
{
constexpr int offset = 8192;
constexpr int minimum = -offset;
constexpr int maximum = 127 * 128 + 127 - offset;

constexpr int carried (int value) noexcept
{
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}
} // namespace paramvalue

// The addresses the hub applies to the edit buffer itself before it sends them.
namespace address
{
constexpr AddressGroup programNegatedValue{ 1, 1, 0, 19 }; // sent with its sign turned
constexpr AddressGroup programFxOutputBits{ 1, 5, 0, 0 };  // record byte 108
constexpr AddressGroup programPlayBits{ 1, 1, 0, 2 };      // record byte 61
constexpr AddressGroup programAux1Send{ 1, 5, 0, 2 };      // record byte 111
constexpr AddressGroup programAux2Send{ 1, 5, 0, 3 };      // record byte 112
constexpr AddressGroup masterTempo{ 5, 5, 0, 24 };
} // namespace address
