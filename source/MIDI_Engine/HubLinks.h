#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class ObjMasterClass;

// The steps of the hub that belong to the instrument root (banks, edit buffers, value texts and
// names, the maker messages it stores, the transfer state). The hub sets these links to its own root
// when it is built; tests may replace them. The hub skips an empty step; nothing is imitated.
struct HubRootLinks
{
    // Loads the bank from its cache file; true when a file was there but could not be read.
    std::function<bool (int typeCode)> loadBank;
    std::function<void()> loadSetupOneIntoMultiBuffer;
    std::function<juce::MemoryBlock (int typeCode)> getBankData;
    std::function<juce::String (int textId, int value)> getValueText;
    std::function<int (int textId, int minimum, int maximum)> showValueMenu;
    std::function<juce::String (int nameId)> mixerParameterName;
    std::function<juce::String (int nameId)> playModeParameterName;
    // A maker message without its F0 (byte k is wire byte k + 1), on the message thread: stored
    // into the banks and edit buffers by the instrument root, or, while receiveMode is on, handed
    // to the transfer state.
    std::function<void (const juce::MemoryBlock& messageWithoutF0)> handleInstrumentSysex;
    std::function<void (const juce::MemoryBlock& messageWithoutF0)> storeTransferReply;
    // The master object the root keeps the instrument's master answers in.
    std::function<const ObjMasterClass*()> getMaster;
    // Starts the transfer of one object (type code, object number) in the transfer state.
    std::function<void (int typeCode, int object)> startSingleTransfer;
};
