// The arpeggiator page's road to the instrument: the request and the decoding of the answer.

#include "arp/Arp_Cont.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "arp/ArpRecord.h"
#include "arp/SeqArp_Cont.h"
#include "objects/ObjProgramEditClass.h"
#include "program_edit/ProgramRequests.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/QorCont.h"

using namespace arpcontrols;

void Arp_Cont::requestArpData()
{
    // Each request reads the edit context anew: the owner writes it before it shows the editor. A
    // setup zone's request is noted in the setup edit buffer, a program's in the channel's program
    // edit buffer: an answer a later program may outdate is told apart.
    if (hub.arpEditContext == setupZoneContext)
        return requestMultiZone (hub, hub.arpEditIndex);
    if (hub.arpEditContext == programContext)
        return requestProgramPart (hub, hub.arpEditIndex, ObjProgramEditClass::arpBlockReceived);
    juce::MemoryBlock request;
    if (arprecord::buildRequest (hub.arpEditContext, hub.arpEditIndex, request))
        hub.sendMakerSysex (request);
}

void Arp_Cont::loadFromObjectData (const juce::MemoryBlock& block)
{
    const auto decoded = arprecord::decode (block);
    for (int i = 1; i < count; ++i)
        if (const auto& value = decoded.values[(size_t) i]; value.has_value() && i != numberSteps)
            controls[i]->setValue (*value);

    switch (valueOf (mode))
    {
        case modeOff:
            layoutModeOff();
            return;
        case modeClassic:
            layoutModeClassic();
            return;
        default:
            break;
    }
    // A step-sequencer record too short for its step count leaves the layout and the rows as they were.
    if (!decoded.hasSteps)
        return;

    // One count, held to 1..48, for Number Steps, the rows and the sequencer alike.
    const int n = ArpSeqRow::heldStepCount (decoded.stepCount);
    controls[numberSteps]->setValue (n);
    layoutModeStepSequencer();

    auto& sequencer = *stepSequencer;
    sequencer.getNoteRow().loadSteps (n, decoded.notes);
    sequencer.getVelocityRow().loadSteps (n, decoded.velocities);
    sequencer.getDurationRow().loadSteps (n, decoded.durations);
    sequencer.getBeatRow().loadSteps (n, decoded.beats);
    sequencer.setStepCount (n);
    sequencer.setBounds (sequencerX, sequencerY, visibleSteps * stepWidth, sequencerHeight);
    sequencer.setVisible (true);
    placeScrollBar();
}
