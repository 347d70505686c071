#include "setup_edit/SetupRequests.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/FIFO_Class.h"

void requestMultiZone (MidiCntrState& hub, int zone)
{
    juce::MemoryBlock request;
    FIFO_Class::buildMultiZoneRequest (request, 0, zone);
    hub.sendMakerSysex (request);
}

void requestMultiSub5 (MidiCntrState& hub, int zone)
{
    juce::MemoryBlock request;
    FIFO_Class::buildMultiSub5Request (request, 0, zone);
    hub.sendMakerSysex (request);
}
