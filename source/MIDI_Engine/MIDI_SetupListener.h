#pragma once

// What the owner of the MIDI set-up page implements to hear its choices and clicks: a code and a
// value (see MIDI_Setup for the codes).
class MIDI_SetupListener
{
public:
    virtual ~MIDI_SetupListener() = default;
    virtual void onMidiSetupCommand (int code, int value) = 0;
};
