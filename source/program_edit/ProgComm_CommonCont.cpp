/*
 * Shows and edits the program-wide values of one channel's program, with one table row describing
 * each control. The base class receives the table, and the constructor then sets how edits are
 * kept and which labels are left to the page. Loading copies the edit buffer into the controls,
 * and updateVisibility then reads the switches back from them to decide which of the mono and
 * portamento controls appear. Later changes of those switches arrive through onControlWords and
 * run the same step.
 */
#include "program_edit/ProgComm_CommonCont.h"

#include "objects/ObjProgramEditClass.h"
#include "widgets/QorCont.h"

// The model index of a byte value is its offset in the common block (record byte = index + 25).
const ControlSpec ProgComm_CommonCont::controlTable[numControls] = {
    { "Pitch Bend Range Up",
      37,
      -123,
      123,
      104,
      { 1, 122, 0, 0, 1, 0, 3 },
      810,
      27,
      60,
      20,
      controlstyle::valueBox },
    { "Pitch Bend Range Dn",
      53,
      -123,
      123,
      104,
      { 1, 122, 0, 0, 1, 0, 19 },
      810,
      72,
      60,
      20,
      controlstyle::valueBox },
    { "Rate", 38, 0, 127, 103, { 1, 110, 0, 0, 1, 0, 4 }, 664, 55, 90, 20, controlstyle::valueBox },
    { "Out Gain", 55, -96, 24, 784, { 1, 122, 0, 0, 1, 0, 20 }, 310, 10, 60, 80, controlstyle::knob },
    { "Out Pan Mode", 57, 0, 1, 106, { 1, 122, 0, 0, 1, 0, 21 }, 470, 27, 60, 20, controlstyle::valueBox },
    { "Out Pan", 58, -64, 64, 107, { 1, 122, 0, 0, 1, 0, 22 }, 390, 10, 60, 80, controlstyle::knob },
    { "Globals", 100, 0, 1, 778, { 1, 100, 0, 0, 1, 0, 2 }, -230, 41, 70, 34, controlstyle::ledUnderLabel },
    { "Monophonic", 102, 0, 1, 778, { 1, 110, 0, 0, 1, 0, 24 }, 564, 7, 100, 20, controlstyle::ledSwitch },
    { "Legato Play", 103, 0, 1, 778, { 1, 110, 0, 0, 1, 0, 27 }, 664, 7, 100, 20, controlstyle::ledSwitch },
    { "Portamento", 104, 0, 1, 778, { 1, 110, 0, 0, 1, 0, 25 }, 564, 55, 100, 20, controlstyle::ledSwitch },
    { "Attack", 105, 0, 1, 778, { 1, 110, 0, 0, 1, 0, 26 }, 564, 76, 63, 20, controlstyle::ledSwitch },
    { "Drum Remap", 40, 0, 2, 109, { 1, 110, 0, 0, 1, 0, 6 }, 470, 72, 60, 20, controlstyle::valueBox },
    { "Song", 8, 1, 8191, 2300, { 1, 122, 0, 0, 0, 0, 2 }, 570, 10, 170, 38, controlstyle::wideBox },
    { "Mono Sample Xfade",
      103,
      0,
      1,
      778,
      { 1, 110, 0, 0, 1, 0, 28 },
      564,
      31,
      140,
      20,
      controlstyle::ledSwitch },
};

namespace
{
// The controls whose labels the page draws itself (Rate shows none).
constexpr ProgComm_CommonCont::Control pageLabelled[] = { ProgComm_CommonCont::pitchBendUp,
                                                          ProgComm_CommonCont::pitchBendDown,
                                                          ProgComm_CommonCont::outPanMode,
                                                          ProgComm_CommonCont::drumRemap };
// Asks the hub to keep the value sent in the channel's edit buffer: a re-shown page, a WRITE and an
// answer asked for before the edit (which is then not stored) leave the edit as sent. The down range
// asks the hub to send, and keep, it negated.
constexpr int keptInProgram = 1;
constexpr int negatedStep = 6;
// The controls the buffer keeps: every one the page shows (Globals lies outside the page, and Song
// is hidden).
constexpr ProgComm_CommonCont::Control keptControls[] = {
    ProgComm_CommonCont::pitchBendUp, ProgComm_CommonCont::pitchBendDown, ProgComm_CommonCont::rate,
    ProgComm_CommonCont::outGain,     ProgComm_CommonCont::outPanMode,    ProgComm_CommonCont::outPan,
    ProgComm_CommonCont::monophonic,  ProgComm_CommonCont::legatoPlay,    ProgComm_CommonCont::portamento,
    ProgComm_CommonCont::attack,      ProgComm_CommonCont::drumRemap,     ProgComm_CommonCont::monoSampleXfade
};
} // namespace

ProgComm_CommonCont::ProgComm_CommonCont (MidiCntrState& h)
    : ProgramStripPage (h, controlTable, numControls)
{
    for (auto index : keptControls)
        controls[index]->localKind = keptInProgram;
    // Must come after the loop: pitchBendDown is also in keptControls, so the loop has just given
    // it kind 1, which this replaces with 6.
    controls[pitchBendDown]->localKind = negatedStep;
    controls[song]->setColourScheme (1);
    // paint walks the same list, so an entry added there loses its own label and gains a drawn
    // caption together.
    for (auto index : pageLabelled)
        controls[index]->labelHidden = true;
    // Kept out of pageLabelled because paint would draw a caption for it.
    controls[rate]->labelHidden = true;
    controls[song]->setVisible (false);
}

// Without an edit buffer the controls keep their earlier values, though they already point at the
// new channel.
void ProgComm_CommonCont::loadFromProgram (int newChannel)
{
    pointControlsAt (newChannel);
    if (auto* edit = editBuffer (newChannel))
    {
        const auto& e = *edit;
        // The order must match the Control enum, as the loop below pairs them by index: values[7]
        // is getMonophonic and goes to controls[monophonic]. A getter left out would shift the
        // later ones and leave a 0 at the end.
        const int values[numControls] = {
            e.getPitchBendRangeUp(), e.getPitchBendRangeDown(), e.getPortamentoRate(),
            e.getOutGain(),          e.getOutPanMode(),         e.getOutPan(),
            e.getGlobalsFlag(),      e.getMonophonic(),         e.getLegatoPlay(),
            e.getPortamento(),       e.getPortamentoAttack(),   e.getDrumRemap(),
            e.getSongValue(),        e.getMonoSampleXfade(),
        };
        for (int i = 0; i < numControls; ++i)
            controls[i]->setValue (values[i]);
    }
    // Has to follow the loop, since it reads Monophonic and Portamento from the controls and not
    // from the buffer.
    updateVisibility();
}

void ProgComm_CommonCont::updateVisibility()
{
    const bool mono = controls[monophonic]->getValue() == 1;
    // With Monophonic 0 and Portamento 1 this is false, so Rate and Attack hide. Portamento keeps
    // its 1, so turning Monophonic on again brings them back.
    const bool glide = mono && controls[portamento]->getValue() == 1;
    for (auto index : { portamento, legatoPlay, monoSampleXfade })
        controls[index]->setVisible (mono);
    for (auto index : { rate, attack })
        controls[index]->setVisible (glide);
}

void ProgComm_CommonCont::onControlWords (int index, const juce::Array<PanelEventWord>& words)
{
    // Only these two values decide visibility, and a result of 0 means that no value change is
    // among the words.
    if ((index == monophonic || index == portamento) &&
        controltable::firstWordOfKind (words, QorCont::kindValueChanged) != 0)
        updateVisibility();
}

void ProgComm_CommonCont::paint (juce::Graphics& g)
{
    paintPanelAndTitle (g, "Common", 32);
    const auto& first = *controls[pitchBendUp];
    g.setColour (first.getLabelColour());
    g.setFont (juce::Font ("Arial", 13.0f * scale, juce::Font::plain));
    // None of these controls is hidden by updateVisibility, so the captions need no visibility
    // check.
    for (auto index : pageLabelled)
    {
        const auto place = controls[index]->getBounds();
        // Centres a 200 wide box over the control: bounds at x 810, y 27, width 60 give a box from
        // x 740 to 940 and y 11 to 23, ending 4 above the control.
        g.drawText (controls[index]->getLabel(), place.getX() + place.getWidth() / 2 - 100, place.getY() - 16,
                    200, 12, juce::Justification::centred, false);
    }
}
