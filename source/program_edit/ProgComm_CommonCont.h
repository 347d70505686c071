#pragma once

#include "program_edit/ProgramStripPage.h"

// The Common page of the program editor: the program-wide values of the channel's program (pitch
// bend ranges, output gain and pan, drum remap, the mono, legato and portamento group). Each edit
// goes to the instrument through its control, and the hub keeps it in the channel's edit buffer as
// it goes (MidiCntrState::applyCommandLocally).
class ProgComm_CommonCont : public ProgramStripPage
{
public:
    enum Control
    {
        pitchBendUp,
        pitchBendDown,
        rate,
        outGain,
        outPanMode,
        outPan,
        globals,
        monophonic,
        legatoPlay,
        portamento,
        attack,
        drumRemap,
        song,
        monoSampleXfade,
        numControls
    };
    static const ControlSpec controlTable[numControls];

    explicit ProgComm_CommonCont (MidiCntrState& hub);

    void loadFromProgram (int channel) override;
    // Monophonic on: Portamento, Legato Play and Mono Sample Xfade shown, Rate and Attack with
    // Portamento; Monophonic off: the whole group hidden.
    void updateVisibility();

    void paint (juce::Graphics& g) override;

private:
    void onControlWords (int index, const juce::Array<PanelEventWord>& words) override;
};
