#pragma once

#include <juce_core/juce_core.h>

// The hub's port-choice interface: the set-up page, the scanner and the main component ask for a
// port to be opened by its index in the current device list.
class MIDI_OUTListener
{
public:
    virtual ~MIDI_OUTListener() = default;
    virtual void openPort (bool isInput, int index) = 0;
    virtual void portNotice (const juce::String& text) = 0;
};
