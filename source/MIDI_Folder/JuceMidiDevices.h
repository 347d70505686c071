#pragma once

#include "MIDI_Folder/MidiDeviceServices.h"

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
