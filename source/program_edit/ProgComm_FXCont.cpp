#include "program_edit/ProgComm_FXCont.h"

#include "MIDI_Engine/MidiCntrState.h"

#include "objects/ObjProgramEditClass.h"
#include "widgets/QorCont.h"

// The aux 2 modulation and chain fields have no instrument address: they never send. A modulation
// source is one byte of the program, 0..255, as the control sources are named.
const ControlSpec ProgComm_FXCont::controlTable[numControls] = {
    { "Insert FX", 84, 0, 8192, 2200, { 1, 122, 0, 0, 5, 0, 1 }, 60, 30, 160, 38, controlstyle::wideBox },
    { "Send", 86, 0, 120, 119, { 1, 122, 0, 0, 5, 0, 2 }, 310, 10, 60, 80, controlstyle::knob },
    { "Send", 87, 0, 120, 118, { 1, 122, 0, 0, 5, 0, 3 }, 620, 10, 60, 80, controlstyle::knob },
    { "Mod:", 90, 0, 255, 381, { 1, 122, 0, 0, 5, 0, 6 }, 375, 50, 160, 38, controlstyle::valueBox },
    { "Mod:", 91, 0, 255, 381, { 0, 0, 0, 0, 0, 0, 0 }, 685, 50, 160, 38, controlstyle::valueBox },
    { "Aux 1", 96, 0, 8192, 2200, { 1, 122, 0, 0, 5, 1, 1 }, 375, 10, 160, 38, controlstyle::wideBox },
    { "Aux 2", 108, 0, 8192, 2200, { 0, 0, 0, 0, 0, 0, 0 }, 685, 10, 160, 38, controlstyle::wideBox },
    { "Type", 176, 0, 1, 126, { 1, 122, 0, 0, 5, 0, 0 }, -1000, 50, 40, 38, controlstyle::dragBox },
    { "Type", 177, 0, 1, 126, { 1, 122, 0, 0, 5, 0, 0 }, -1000, 50, 40, 38, controlstyle::dragBox },
    { "Insert Output Main/Sec.",
      83,
      0,
      1,
      121,
      { 1, 122, 0, 0, 5, 0, 0 },
      230,
      50,
      34,
      11,
      controlstyle::mainSecButton },
    { "Aux 1 Output Main/Sec.",
      95,
      0,
      1,
      121,
      { 1, 122, 0, 0, 5, 1, 0 },
      545,
      30,
      34,
      11,
      controlstyle::mainSecButton },
    { "Aux 2 Output Main/Sec.",
      107,
      0,
      1,
      121,
      { 1, 122, 0, 0, 5, 2, 0 },
      855,
      30,
      34,
      11,
      controlstyle::mainSecButton },
    { "Aux 1 Output Pre/Post",
      186,
      0,
      1,
      120,
      { 1, 122, 0, 0, 5, 0, 2 },
      545,
      30,
      34,
      11,
      controlstyle::prePostButton },
    { "Aux 2 Output Pre/Post",
      187,
      0,
      1,
      120,
      { 1, 122, 0, 0, 5, 0, 3 },
      855,
      30,
      34,
      11,
      controlstyle::prePostButton },
};

namespace
{
// Local steps of the hub: a send knob writes the level, a pre/post switch the bit.
constexpr int sendLevelStep = 1;
constexpr int prePostStep = 2;
} // namespace

int ProgComm_FXCont::chainSlotOf (int modelIndex) noexcept
{
    constexpr std::pair<Control, int> chainFields[] = { { insertFx, DATA_OPER::insertChainParam },
                                                        { aux1Chain, DATA_OPER::aux1ChainParam },
                                                        { aux2Chain, DATA_OPER::aux2ChainParam } };
    for (const auto& [field, slot] : chainFields)
        if (controlTable[field].modelIndex == modelIndex)
            return slot;
    return -1;
}

ProgComm_FXCont::ProgComm_FXCont (MidiCntrState& h)
    : ProgramStripPage (h, controlTable, numControls)
{
    for (auto index : { aux1Send, aux2Send })
        controls[index]->localKind = sendLevelStep;
    for (auto index : { aux1PrePost, aux2PrePost })
        controls[index]->localKind = prePostStep;
    for (auto index : { insertFx, aux1Chain, aux2Chain })
        controls[index]->setColourScheme (1);
    for (auto index : { insertOutput, aux1Output, aux2Output, aux1Type, aux2Type })
        controls[index]->setVisible (false);
}

void ProgComm_FXCont::loadSend (Control send, int modelIndex, int auxType, int level)
{
    const auto range = sendRangeFor (auxType);
    auto& knob = *controls[send];
    knob.setParameter (modelIndex, "Send", 0, range.maximum, range.textId);
    knob.setRange (0, range.maximum);
    // setParameter put the knob at its minimum without a redraw: the level is drawn anew.
    knob.setValue (level);
    knob.repaint();
}

void ProgComm_FXCont::loadFromProgram (int newChannel)
{
    pointControlsAt (newChannel);
    auto* edit = editBuffer (newChannel);
    if (edit == nullptr)
        return;
    const auto& e = *edit;
    controls[insertFx]->setValue (e.getInsertFxChain());
    controls[insertOutput]->setValue (e.getInsertOutputSec());

    controls[aux1Type]->setValue (e.getAux1Type());
    loadSend (aux1Send, controlTable[aux1Send].modelIndex, e.getAux1Type(), e.getAux1SendLevel());
    controls[aux1PrePost]->setValue (e.getAux1PrePost());
    controls[aux1Chain]->setValue (e.getAux1FxChain());
    controls[aux1Mod]->setValue (e.getAux1ModSource());
    controls[aux1Output]->setValue (e.getAux1OutputSec());

    controls[aux2Type]->setValue (e.getAux2Type());
    loadSend (aux2Send, controlTable[aux2Send].modelIndex, e.getAux2Type(), e.getAux2SendLevel());
    controls[aux2PrePost]->setValue (e.getAux2PrePost());
    controls[aux2Chain]->setValue (e.getAux2FxChain());
    controls[aux2Mod]->setValue (e.getAux2ModSource());
    controls[aux2Output]->setValue (e.getAux2OutputSec());
}

void ProgComm_FXCont::onControlWords (int index, const juce::Array<PanelEventWord>& words)
{
    const int slot = chainSlotOf (controlTable[index].modelIndex);
    if (slot < 0)
        return;
    for (auto word : words)
    {
        if (getEventWordCode (word) != QorCont::kindValueChanged)
            continue;
        // The hub takes the chain into the channel's FX slot and announces it. A field with an
        // address of its own has sent it already; the AUX 2 field has none, so the chain goes out
        // as the mixer sends it, and the instrument plays what the window shows.
        const int chain = getEventWordSignedValue (word);
        const bool sentByField = controlTable[index].address[controltable::address1] != 0;
        const int position = DATA_OPER::channelParamPosition (channel, slot);
        hub.storeChannelValueInProgram (position, chain);
        hub.setParameter (position, chain, !sentByField, true);
    }
}

void ProgComm_FXCont::paint (juce::Graphics& g)
{
    paintPanelAndTitle (g, "Program FX", 42);
}
