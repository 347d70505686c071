#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The steps of the hub that belong to the instrument root (banks, edit buffers, value texts and
// names, System Exclusive dispatch, the program path) and to the MIDI port controller. The hub sets
// the root's links to its own root when it is built; the program path and the port links stay
// empty until those are part of the hub, and the hub skips an empty step; nothing is imitated.
struct HubRootLinks
{
    std::function<void (int typeCode)> loadBank;
    std::function<void()> loadSetupOneIntoMultiBuffer;
    std::function<void (int program, int zone)> applyProgramToZone;
    std::function<juce::MemoryBlock (int typeCode)> getBankData;
    std::function<juce::String (int textId, int value)> getValueText;
    std::function<int (int textId, int minimum, int maximum)> showValueMenu;
    std::function<juce::String (int nameId)> mixerParameterName;
    std::function<juce::String (int nameId)> playModeParameterName;
    // The program path for a received program change: (position, program, post an event).
    std::function<void (int position, int program, bool postEvent)> applyReceivedProgram;
    // A complete System Exclusive message, F0 to F7, on the message thread.
    std::function<void (const juce::MemoryBlock& message)> dispatchSysex;
};

struct HubPortLinks
{
    std::function<void()> createSpools;
    std::function<void()> openSavedPorts;
    std::function<void()> closeMidiPorts;
};
