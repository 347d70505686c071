#pragma once

#include "MIDI_Folder/MidiDeviceServices.h"

#include <vector>

// Joins the raw pieces of one System Exclusive message: a piece starting with F0 begins a new
// message, a continuation without a beginning is dropped, and the message is complete when a piece
// ends with F7.
class SysexPieceJoiner
{
public:
    // True when this piece completed a message; it is then in getMessage() until the next add.
    bool add (const juce::uint8* data, int size);
    const std::vector<juce::uint8>& getMessage() const noexcept { return pending; }

private:
    std::vector<juce::uint8> pending;
    bool complete = false;
};

// The platform's MIDI devices through juce::MidiInput and juce::MidiOutput.
//
// On Linux the framework's output encodes every message on its own, so a raw piece that does not
// start with a status byte would lose its System Exclusive context. The output therefore collects
// the pieces of a long message and sends it whole when its last piece (ending with F7) arrives.
// No virtual device is ever created here.
class JuceMidiDevices : public MidiDeviceServices
{
public:
    juce::Array<juce::MidiDeviceInfo> getInputs() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<MidiInputHandle> openInput (const juce::String& identifier,
                                                juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputHandle> openOutput (const juce::String& identifier) override;
};
