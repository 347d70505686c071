#pragma once

#include <juce_core/juce_core.h>

// ShortEventWord: one entry of the hub's short-event queue.
//   bits 31-24 status or notice code, 23-16 channel 0-15, 15-8 data 1, 7-0 data 2.
// For the pitch wheel data 1 is 0 and bits 15-0 carry the 14-bit wheel value. At receiveEnded data 1
// is 1 when the setup edit buffer took the current setup at the end (MidiCntrState::endReceive).
using ShortEventWord = int;

namespace ShortEventCode
{
constexpr int noteOff = 0x80;
constexpr int noteOn = 0x90;
constexpr int controller = 0xB0;
constexpr int programChange = 0xC0;
constexpr int pitchWheel = 0xE0;
constexpr int onLine = 3;        // an identity reply was handled
constexpr int offLine = 4;       // an identity request was sent
constexpr int refreshAll = 11;   // an arrangement was applied
constexpr int receiveEnded = 12; // a receive from the instrument ended: the banks hold what came
} // namespace ShortEventCode

// status x 2^24 + (channel & 0xFF) x 2^16 + (data1 & 0xFF) x 256 + data2. Data 2 is added unmasked,
// which is how the pitch wheel's 14-bit value fills bits 15-0.
constexpr ShortEventWord makeShortEventWord (int status, int channel, int data1, int data2) noexcept
{
    return (int) (((juce::uint32) status << 24) + ((juce::uint32) (channel & 0xFF) << 16) +
                  ((juce::uint32) (data1 & 0xFF) << 8) + (juce::uint32) data2);
}

constexpr int getShortEventStatus (ShortEventWord w) noexcept
{
    return (int) (((juce::uint32) w >> 24) & 0xFFu);
}
constexpr int getShortEventChannel (ShortEventWord w) noexcept
{
    return (int) (((juce::uint32) w >> 16) & 0xFFu);
}
constexpr int getShortEventData1 (ShortEventWord w) noexcept
{
    return (int) (((juce::uint32) w >> 8) & 0xFFu);
}
constexpr int getShortEventData2 (ShortEventWord w) noexcept
{
    return (int) ((juce::uint32) w & 0xFFu);
}
constexpr int getShortEventWheelValue (ShortEventWord w) noexcept
{
    return (int) ((juce::uint32) w & 0xFFFFu);
}

// ParameterEventWord: one entry of the hub's parameter-event queue.
//   bits 63-48 event type, 47-32 parameter position, 31-16 the origin, 15-0 the value's low 16 bits.
// The origin tells a setup select the window sent (fromWindowOrigin) from one made elsewhere (an
// arrangement applied, the host: 0), so the window never takes another's select for its own.
using ParameterEventWord = juce::int64;

constexpr int parameterChangedEvent = 1;
constexpr int fromWindowOrigin = 1;

constexpr ParameterEventWord makeParameterEventWord (int type, int position, int value,
                                                     int origin = 0) noexcept
{
    return (ParameterEventWord) (((juce::uint64) (juce::uint32) type << 48) +
                                 ((juce::uint64) (juce::uint32) position << 32) +
                                 (((juce::uint64) (juce::uint32) origin & 0xFFFFu) << 16) +
                                 (juce::uint64) ((juce::uint32) value & 0xFFFFu));
}

constexpr int getParameterEventType (ParameterEventWord w) noexcept
{
    return (int) (((juce::uint64) w >> 48) & 0xFFFFu);
}
constexpr int getParameterEventPosition (ParameterEventWord w) noexcept
{
    return (int) (((juce::uint64) w >> 32) & 0xFFFFu);
}
constexpr int getParameterEventOrigin (ParameterEventWord w) noexcept
{
    return (int) (((juce::uint64) w >> 16) & 0xFFFFu);
}
// The value as stored: the low 16 bits read as a signed number.
constexpr int getParameterEventValue (ParameterEventWord w) noexcept
{
    return (int) (juce::int16) (juce::uint16) ((juce::uint64) w & 0xFFFFu);
}

// PageId: the page codes the hub keeps as current and previous page.
using PageId = int;

namespace PageIds
{
constexpr PageId frontPanelControls = 111;
constexpr PageId mixer = 113;
constexpr PageId setupEditor = 114;
constexpr PageId programEditor = 115;
constexpr PageId organEditor = 1151;
constexpr PageId firstSelector = 116;
constexpr PageId algorithmSelector = 116;
constexpr PageId fxChainSelector = 117;
constexpr PageId keyMapSelector = 118;
constexpr PageId intonationSelector = 119;
constexpr PageId shiftPatternSelector = 120;
constexpr PageId velocityPatternSelector = 121;
constexpr PageId programSelector = 122;
constexpr PageId setupSelector = 123;
constexpr PageId songSelector = 124;
constexpr PageId lastSelector = 124;
constexpr PageId fxPopup = 1171;
} // namespace PageIds
