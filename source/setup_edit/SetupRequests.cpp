#include "setup_edit/SetupRequests.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/FIFO_Class.h"

namespace
{
// Every setup request addresses the instrument's edit buffer: object number 0.
constexpr int editBuffer = 0;

template <typename Build> void sendRequest (MidiCntrState& hub, Build&& build)
{
    juce::MemoryBlock request;
    build (request);
    hub.sendMakerSysex (request);
}
} // namespace

void requestMultiZone (MidiCntrState& hub, int zone)
{
    sendRequest (hub, [zone] (auto& r) { FIFO_Class::buildMultiZoneRequest (r, editBuffer, zone); });
}

void requestMultiSub5 (MidiCntrState& hub, int zone)
{
    sendRequest (hub, [zone] (auto& r) { FIFO_Class::buildMultiSub5Request (r, editBuffer, zone); });
}

void requestMulti (MidiCntrState& hub)
{
    sendRequest (hub, [] (auto& r) { FIFO_Class::buildMultiRequest (r, editBuffer); });
}

void requestMultiSub1 (MidiCntrState& hub)
{
    sendRequest (hub, [] (auto& r) { FIFO_Class::buildMultiSub1Request (r, editBuffer); });
}

void requestMultiInfo (MidiCntrState& hub)
{
    sendRequest (hub, [] (auto& r) { FIFO_Class::buildMultiInfoRequest (r, editBuffer); });
}

void requestMaster (MidiCntrState& hub)
{
    sendRequest (hub, [] (auto& r) { FIFO_Class::buildMasterRequest (r); });
}

void requestZoneData (MidiCntrState& hub, int zone)
{
    requestMultiZone (hub, zone);
    requestMultiSub5 (hub, zone);
    requestMultiSub1 (hub);
    requestMultiInfo (hub);
}
