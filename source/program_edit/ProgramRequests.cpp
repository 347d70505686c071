#include "program_edit/ProgramRequests.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/FIFO_Class.h"
#include "objects/ObjProgramEditClass.h"

void sendProgramVirtualParamRequest (MidiCntrState& hub, int channel)
{
    requestProgramPart (hub, channel, ObjProgramEditClass::virtualParamBlockReceived);
}

void requestProgramPart (MidiCntrState& hub, int channel, int partCode)
{
    using Build = void (*) (juce::MemoryBlock&, int, int);
    static constexpr std::pair<int, Build> builders[] = {
        { ObjProgramEditClass::commonBlockWritten, &FIFO_Class::buildProgramRequest },
        { ObjProgramEditClass::organBlockReceived, &FIFO_Class::buildProgramSub2Request },
        { ObjProgramEditClass::virtualParamBlockReceived, &FIFO_Class::buildProgramVirtualParamRequest },
        { ObjProgramEditClass::arpBlockReceived, &FIFO_Class::buildProgramArpRequest },
        { ObjProgramEditClass::padBlockReceived, &FIFO_Class::buildProgramPadsRequest },
    };
    for (const auto& [code, build] : builders)
    {
        if (code != partCode)
            continue;
        juce::MemoryBlock request;
        build (request, 0, channel);
        if (auto* buffer = hub.getProgramEdit (channel))
            buffer->noteRequest (partCode);
        hub.sendMakerSysex (request);
        return;
    }
}
