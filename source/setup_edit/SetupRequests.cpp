/*
 * Asks the instrument for parts of its setup edit buffer and for the master block, and keeps page
 * edits from being overwritten by late answers. A request for a setup part goes through
 * sendRequest, which notes the part's change code in the buffer and then sends the message through
 * the hub. requestPart turns such a code back into its request, so SetupEdit::refreshAfterData can
 * ask again when an answer was outdated.
 */
#include "setup_edit/SetupRequests.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/FIFO_Class.h"
#include "objects/ObjMultiClass.h"
#include "widgets/QorCont.h"

namespace
{
// Every setup request addresses the instrument's edit buffer: object number 0.
constexpr int editBuffer = 0;

// The request goes out noted by the part it asks for, so that its answer can be told from one that
// an edit sent after it has outdated (ObjMultiClass::takeAnswer).
template <typename Build> void sendRequest (MidiCntrState& hub, int partCode, Build&& build)
{
    juce::MemoryBlock request;
    build (request);
    // Noted before the send, so the buffer already holds the entry when an answer comes.
    hub.getSetupEdit().noteRequest (partCode);
    hub.sendMakerSysex (request);
}
} // namespace

void requestMultiZone (MidiCntrState& hub, int zone)
{
    sendRequest (hub, zone, [zone] (auto& r) { FIFO_Class::buildMultiZoneRequest (r, editBuffer, zone); });
}

void requestMultiSub5 (MidiCntrState& hub, int zone)
{
    sendRequest (hub, ObjMultiClass::changeVelocityTableBase + zone,
                 [zone] (auto& r) { FIFO_Class::buildMultiSub5Request (r, editBuffer, zone); });
}

void requestMulti (MidiCntrState& hub)
{
    sendRequest (hub, ObjMultiClass::changeCommonHeader,
                 [] (auto& r) { FIFO_Class::buildMultiRequest (r, editBuffer); });
}

void requestMultiSub1 (MidiCntrState& hub)
{
    sendRequest (hub, ObjMultiClass::changeCommonBlock,
                 [] (auto& r) { FIFO_Class::buildMultiSub1Request (r, editBuffer); });
}

void requestMultiInfo (MidiCntrState& hub)
{
    sendRequest (hub, ObjMultiClass::changePart51,
                 [] (auto& r) { FIFO_Class::buildMultiInfoRequest (r, editBuffer); });
}

// The master block is not part of the setup edit buffer, so this request skips sendRequest and
// notes nothing there.
void requestMaster (MidiCntrState& hub)
{
    juce::MemoryBlock request;
    FIFO_Class::buildMasterRequest (request);
    hub.sendMakerSysex (request);
}

void requestZoneData (MidiCntrState& hub, int zone)
{
    requestMultiZone (hub, zone);
    requestMultiSub5 (hub, zone);
    requestMultiSub1 (hub);
    requestMultiInfo (hub);
}

void requestPart (MidiCntrState& hub, int partCode)
{
    // isPositiveAndBelow also refuses negative numbers, so one subtraction sorts the codes: 103 is
    // no zone, but 103 - 100 = 3 asks for the table of zone 3, while 16 gives -84 and falls
    // through to the header.
    if (juce::isPositiveAndBelow (partCode, ObjMultiClass::maxZones))
        requestMultiZone (hub, partCode);
    else if (juce::isPositiveAndBelow (partCode - ObjMultiClass::changeVelocityTableBase,
                                       ObjMultiClass::maxZones))
        requestMultiSub5 (hub, partCode - ObjMultiClass::changeVelocityTableBase);
    else if (partCode == ObjMultiClass::changeCommonHeader)
        requestMulti (hub);
    else if (partCode == ObjMultiClass::changeCommonBlock)
        requestMultiSub1 (hub);
    else if (partCode == ObjMultiClass::changePart51)
        requestMultiInfo (hub);
}

void keepEdit (MidiCntrState& hub, QorCont& control, int zone)
{
    hub.getSetupEdit().keepEdit (control.getCommand(), zone, control.getModelIndex(), control.getValue());
}
