#pragma once

class MidiCntrState;

// Asks the instrument for the virtual-parameter block of a channel's program edit buffer (class 2,
// object 0, block kind 4).
void sendProgramVirtualParamRequest (MidiCntrState& hub, int channel);

// Asks the instrument for a part of a channel's program edit buffer, noted in the buffer by the
// part's change code (ObjProgramEditClass::noteRequest), so that an answer an edit made since has
// outdated is told apart: commonBlockWritten the whole program (its answer is the common block and
// then each layer: one note that waits for the buffer's layers too), a layer by its number,
// organBlockReceived, virtualParamBlockReceived, arpBlockReceived, padBlockReceived; nothing for
// another code.
void requestProgramPart (MidiCntrState& hub, int channel, int partCode);
