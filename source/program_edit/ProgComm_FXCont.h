#pragma once

#include "objects/ObjProgramEditClass.h"
#include "program_edit/ProgramStripPage.h"

// The Program FX page of the program editors: the effect routing of the channel's program (the
// insert chain, the two aux sends with their chain, modulation source and pre/post switch). The
// send knobs and the pre/post switches share one address per aux: the hub writes the new level or
// bit into the edit buffer and sends the whole byte. A chain field asks its editor for the FX
// chain selector through a data-entry word; a chain it changes itself (a wheel notch) becomes the
// channel's chain in that slot, as one chosen in the selector: sent, in the channel's program, in
// the hub's FX slots, and announced, so the mixer and the program-mode page show it.
class ProgComm_FXCont : public ProgramStripPage
{
public:
    enum Control
    {
        insertFx,
        aux1Send,
        aux2Send,
        aux1Mod,
        aux2Mod,
        aux1Chain,
        aux2Chain,
        aux1Type,
        aux2Type,
        insertOutput,
        aux1Output,
        aux2Output,
        aux1PrePost,
        aux2PrePost,
        numControls
    };
    static const ControlSpec controlTable[numControls];

    // The send range of an aux type: type 1 in percent, type 0 in decibels.
    using SendRange = ObjProgramEditClass::SendReading;
    static SendRange sendRangeFor (int auxType) noexcept
    {
        return ObjProgramEditClass::sendReadingFor (auxType);
    }
    // The FX chain slot (the channel parameter of the chain: 0 insert, 3 AUX 1, 6 AUX 2) whose chain
    // the field of that model index picks, or -1 for any other field.
    static int chainSlotOf (int modelIndex) noexcept;

    explicit ProgComm_FXCont (MidiCntrState& hub);

    void loadFromProgram (int channel) override;
    void paint (juce::Graphics& g) override;

protected:
    void onControlWords (int index, const juce::Array<PanelEventWord>& words) override;

private:
    void loadSend (Control send, int modelIndex, int auxType, int level);
};
