#pragma once

// The setup messages as the instrument receives them, for the window tests of the setup roads.

#include "instrument/MakerProtocol.h"
#include "support/SimulatedInstrument.h"

namespace setupwire
{
// F0 07 46 08 00 11 <setup / 128> <setup % 128> F7: the setup select a click in the setup list sends.
inline bool isSetupSelect (const Bytes& m)
{
    return m.size() == 9 && m[0] == 0xF0 && m[1] == 0x07 && m[5] == 0x11;
}

inline Bytes setupSelect (int setup)
{
    return { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, (juce::uint8) (setup / 128), (juce::uint8) (setup % 128),
             0xF7 };
}

// A request for a part of the instrument's setup edit buffer (object 0).
inline bool isEditBufferRequest (const Bytes& m)
{
    return m.size() == 13 && m[5] == maker::messageClass::setup && m[6] == 0 && m[7] == 0 && m[8] == 0;
}
} // namespace setupwire
