#pragma once

// What the MIDI set-up page reports: 201 POLL, 203 OK, 300 input chosen (index), 301 third list
// chosen (index), 302 output chosen (index), 2012 RECEIVE DATA, 2013 TRANSMIT DATA.
class MIDI_SetupListener
{
public:
    virtual ~MIDI_SetupListener() = default;
    virtual void callback (int code, int index) = 0;
};
