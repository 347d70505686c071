#pragma once

// What the owner of the MIDI set-up page implements to hear its choices and clicks: a code and a
// value (the codes are MIDI_Setup::Code: 201 POLL, 203 OK, 300 input chosen, 301 third list chosen,
// 302 output chosen, each with the chosen list index, 2012 RECEIVE DATA, 2013 TRANSMIT DATA).
class MIDI_SetupListener
{
public:
    virtual ~MIDI_SetupListener() = default;
    virtual void callback (int code, int index) = 0;
};
