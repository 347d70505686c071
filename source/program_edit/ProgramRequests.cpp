/*
 * Asks the instrument for parts of a channel's program edit buffer over SysEx. The part code picks
 * the builder, the channel's buffer notes what was asked, and the hub sends the message. The note
 * is made before sending, so it is in place before an answer can arrive.
 */
#include "program_edit/ProgramRequests.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/FIFO_Class.h"
#include "objects/ObjProgramBankClass.h"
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
    auto* buffer = hub.getProgramEdit (channel);
    // Codes from 0 to maxLayers - 1 are layer numbers and are tried before the table, so 0 asks
    // for the first layer; a table code is reached only if it lies outside that range.
    if (juce::isPositiveAndBelow (partCode, ObjProgramBankClass::maxLayers))
    {
        juce::MemoryBlock request;
        FIFO_Class::buildProgramLayerRequest (request, 0, channel, partCode);
        // Without a buffer the request still goes out, just unnoted.
        if (buffer != nullptr)
            buffer->noteRequest (partCode);
        hub.sendMakerSysex (request);
        return;
    }
    for (const auto& [code, build] : builders)
    {
        if (code != partCode)
            continue;
        juce::MemoryBlock request;
        build (request, 0, channel);
        // The whole program comes as its common block followed by each of its layers: one note.
        if (buffer != nullptr)
            buffer->noteRequest (partCode, partCode == ObjProgramEditClass::commonBlockWritten
                                               ? PendingAnswers::firstCodes (buffer->getLayerCount())
                                               : 0u);
        hub.sendMakerSysex (request);
        return;
    }
}
