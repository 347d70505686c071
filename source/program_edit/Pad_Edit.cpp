/*
 * Runs the drum-pad page: five header fields, the pads in four columns, a scroll strip and an exit
 * button. refresh loads the header fields, applies the rules that decide which fields, pads and
 * velocities are shown, then loads the pads. An edit of a header field is stored in the pad block
 * of shownChannel and runs the rule that depends on that field, if there is one. Data-entry
 * requests from header and pads are queued, and dataEntryCode names the field that asked in a
 * numbering controlForCode can turn back into a control.
 */
#include "program_edit/Pad_Edit.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramEditClass.h"
#include "program_edit/Pad_Cntrol.h"
#include "widgets/GvtBut.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"

// Every field sends on MIDI channel 1: CC 110 = 1, CC 111 = 0, CC 112 = 7, CC 113 = 0 and the
// parameter number in CC 114. Command 130 never travels.
const ControlSpec Pad_Edit::controlTable[numControls] = {
    { "Pads Control",
      37,
      -1,
      2,
      ObjProgramEditClass::padsControl,
      { 1, 130, 0, 0, 7, 0, 32 },
      100,
      40,
      100,
      24,
      controlstyle::valueBox },
    { "Pads Channel",
      37,
      -1,
      16,
      ObjProgramEditClass::padsChannel,
      { 1, 130, 0, 0, 7, 0, 34 },
      100,
      70,
      100,
      24,
      controlstyle::valueBox },
    { "Pads Program",
      37,
      0,
      8191,
      ObjProgramEditClass::padsProgram,
      { 1, 130, 0, 0, 7, 0, 33 },
      320,
      40,
      170,
      24,
      controlstyle::wideBox },
    { "Velocity Mode",
      37,
      -1,
      127,
      ObjProgramEditClass::velocityMode,
      { 1, 130, 0, 0, 7, 0, 35 },
      630,
      40,
      66,
      24,
      controlstyle::valueBox },
    { "Single Pad Mode",
      37,
      0,
      1,
      ObjProgramEditClass::singlePadMode,
      { 1, 130, 0, 0, 7, 0, 36 },
      630,
      70,
      66,
      24,
      controlstyle::valueBox },
};
// In the order of controlTable, as is padIds below; all three are read with the same index, so a
// new field needs an entry at the same place in each.
const int Pad_Edit::captionOffsets[numControls] = { 90, 90, 90, 100, 100 };

namespace
{
constexpr int notesAndChords = 2; // the Pads Control value that shows the pads
constexpr int headerWidth = 944, headerImageHeight = 106;
constexpr int rowsOnScreenStep = 400;
constexpr int padRowPitch = 282; // the distance between two rows of pads
// The pad block value of each of the page's own controls, in table order.
constexpr int padIds[Pad_Edit::numControls] = {
    ObjProgramEditClass::padsControl, ObjProgramEditClass::padsChannel, ObjProgramEditClass::padsProgram,
    ObjProgramEditClass::velocityMode, ObjProgramEditClass::singlePadMode
};
} // namespace

Pad_Edit::Pad_Edit (MidiCntrState& h)
    : hub (h)
{
    setOpaque (true);
    for (int p = 0; p < numPads; ++p)
    {
        auto* pad = pads.add (new Pad_Cntrol (p, hub));
        addChildComponent (pad);
        pad->addChangeListener (this);
    }
    // refresh does not place the pads, so they need their bounds for position 0 before the strip
    // is first moved.
    placePads (0);

    // Matches the header panel that paint() draws in size and colour, so the fields' captured
    // backgrounds blend into it.
    juce::Image header (juce::Image::RGB, headerWidth, headerImageHeight, true);
    {
        juce::Graphics g (header);
        hub.getLook().fillPanel (g, 0, 0, headerWidth, headerImageHeight, hub.getLook().headerColour, false);
    }
    for (const auto& row : controlTable)
    {
        auto* control = controls.add (controltable::make (hub, row).release());
        addChildComponent (control);
        control->addChangeListener (this);
        control->setVisible (true);
        control->captureBackground (header);
    }

    scrollStrip = std::make_unique<LscrollClass>();
    scrollStrip->setup (920, 120, 50, 400, LscrollClass::overlay, 0);
    scrollStrip->maximum = 1300;
    scrollStrip->wheelStep = 20;
    // Two of the four rows of pads are in view at a time.
    scrollStrip->setContentSpan (4 * padRowPitch, 2 * padRowPitch);
    addAndMakeVisible (*scrollStrip);
    scrollStrip->addChangeListener (this);

    exitButton = std::make_unique<GvtBut> ("EXIT", exitId, GvtBut::pill, true, 12.0f, 20);
    exitButton->textColour = 0xffffffff;
    exitButton->ledShown = false;
    addAndMakeVisible (*exitButton);
}

Pad_Edit::~Pad_Edit()
{
    for (auto* pad : pads)
        pad->removeChangeListener (this);
    for (auto* control : controls)
        control->removeChangeListener (this);
    scrollStrip->removeChangeListener (this);
}

void Pad_Edit::setPageBounds (float, int x, int y, int w, int h)
{
    // Centres a design 950 wide: a width of 1000 gives an x of 25. The first argument is not used.
    designOrigin = { (w - 950) / 2, 20 };
    setBounds (x, y, w, h);
}

void Pad_Edit::resized()
{
    // Keeps the button 7 pixels from the right edge and 10 from the bottom. The constructor makes
    // the button without setting a size first, so it exists by the time this runs.
    exitButton->setButtonBounds (getWidth() - 67, getHeight() - 46, 60, 36);
}

int Pad_Edit::padRowY (int scrollPosition, int row) noexcept
{
    // One line per scroll page, one column per row of pads, with visible rows 282 pixels apart.
    // The large negative places keep rows that have scrolled past well above the view, clear of
    // the header.
    static constexpr int places[3][4] = { { 110, 392, 674, 956 },
                                          { -3000, 110, 392, 674 },
                                          { -3000, -2000, 110, 392 } };
    // The pads move by whole pages: 0-399 is page 0, 400-799 page 1, and from 800 it is page 2,
    // since even the strip's maximum of 1300 gives 3 and is held to 2. At 650 the second row of
    // pads stands at 110 and the first is out of sight.
    const int page = juce::jlimit (0, 2, scrollPosition / rowsOnScreenStep);
    return places[page][juce::jlimit (0, 3, row)];
}

void Pad_Edit::placePads (int scrollPosition)
{
    // Pads run left to right, then down: index 6 is column 2 of row 1, both counted from 0.
    for (int p = 0; p < pads.size(); ++p)
        pads[p]->setBounds (padColumnX (p % 4), padRowY (scrollPosition, p / 4), Pad_Cntrol::tileWidth,
                            Pad_Cntrol::tileHeight);
}

void Pad_Edit::refresh (int channel)
{
    auto* edit = hub.getProgramEdit (channel);
    if (edit == nullptr)
        return;
    shownChannel = channel;
    // The two rules below read the fields' values and not the record, so the values must be in
    // place first.
    for (int i = 0; i < numControls; ++i)
        controls[i]->setValue (edit->getPadParameter (padIds[i], 0, 0));
    applyPadsControlRule();
    applyVelocityModeRule();
    for (auto* pad : pads)
        pad->refresh (channel);
    // paint() draws captions only for visible fields, so a change of visibility has to redraw the
    // header.
    repaint (0, 0, getWidth(), headerHeight);
}

void Pad_Edit::applyPadsControlRule()
{
    const bool padsShown = controls[padsControl]->getValue() == notesAndChords;
    for (auto index : { padsChannel, velocityMode, singlePadMode })
        controls[index]->setVisible (padsShown);
    // Pads Program needs both conditions: Pads Control at 2 and a channel of 0 or more. A channel
    // of -1 hides it even while the pads are shown.
    controls[padsProgram]->setVisible (padsShown && controls[padsChannel]->getValue() >= 0);
    for (auto* pad : pads)
        pad->setVisible (padsShown);
    scrollStrip->setVisible (padsShown);
}

void Pad_Edit::applyPadsChannelRule()
{
    // Pads Control is not tested again here, because the channel field is itself shown only while
    // that value is 2.
    controls[padsProgram]->setVisible (controls[padsChannel]->getValue() >= 0);
}

void Pad_Edit::applyVelocityModeRule()
{
    for (auto* pad : pads)
        pad->setVelocityVisible (controls[velocityMode]->getValue());
}

QorCont* Pad_Edit::controlForCode (int code) const
{
    if (code >= 0 && code < numControls)
        return controls[code];
    if (code < firstPadCode)
        return nullptr;
    // Undoes the sum made in onPadWords: firstPadCode + 2 * padCodeStep + 3 gives pad 2 and field
    // 3, which is Key4 of the third pad. A remainder of 16 or more names no field and gives null.
    const int pad = (code - firstPadCode) / padCodeStep;
    const int field = (code - firstPadCode) % padCodeStep;
    if (pad >= numPads || field >= Pad_Cntrol::numControls)
        return nullptr;
    return pads[pad]->getControlOrNull (field);
}

void Pad_Edit::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == scrollStrip.get())
    {
        const int position = scrollStrip->position;
        // While the thumb moves, its raw position picks the page; on other events the position is
        // first snapped to a step, and exactly half a step goes down.
        placePads (scrollStrip->lastEvent == LscrollClass::eventMoved
                       ? position
                       : controltable::snapToStep (position, scrollStep));
        return;
    }
    if (const int i = controls.indexOf (dynamic_cast<QorCont*> (source)); i >= 0)
        onControlWords (i);
    else if (const int p = pads.indexOf (dynamic_cast<Pad_Cntrol*> (source)); p >= 0)
        onPadWords (p);
}

void Pad_Edit::onControlWords (int index)
{
    for (auto word : controls[index]->takeWords())
    {
        const int kind = getEventWordCode (word);
        if (kind == QorCont::kindValueChanged)
        {
            keepInPadBlock (padIds[index], controls[index]->getValue());
            if (index == padsControl)
                applyPadsControlRule();
            else if (index == padsChannel)
                applyPadsChannelRule();
            else if (index == velocityMode)
                applyVelocityModeRule();
            // These two fields decide which header fields and captions are visible. Velocity Mode
            // changes only the tiles, and they repaint themselves in setVelocityVisible.
            if (index == padsControl || index == padsChannel)
                repaint (0, 0, getWidth(), headerHeight);
        }
        else if (kind == QorCont::kindDataEntry || kind == Pad_Cntrol::kindPassedOn)
        {
            events.post (word);
            if (kind == QorCont::kindDataEntry)
                dataEntryCode = index;
            sendChangeMessage();
            return;
        }
    }
}

void Pad_Edit::onPadWords (int p)
{
    const auto request = controltable::firstWordOfKind (pads[p]->takeWords(), QorCont::kindDataEntry);
    if (request == 0)
        return;
    events.post (request);
    // The pad forwards its control's word unchanged, and the fields of all pads share the same
    // addresses, so the pad that asked is identified here, from p.
    dataEntryCode = firstPadCode + padCodeStep * p + pads[p]->getDataEntryControl();
    sendChangeMessage();
}

void Pad_Edit::keepInPadBlock (int id, int value)
{
    // The value went to the instrument (on MIDI channel 1, whichever channel is edited): the edited
    // channel's pad block keeps it, so a re-shown page, a WRITE and an answer asked for before it
    // (which is then not stored) leave it as sent. The pads' own values are kept by Pad_Cntrol.
    if (auto* edit = hub.getProgramEdit (shownChannel))
        edit->setPadParameter (id, 0, 0, value);
}

void Pad_Edit::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, headerWidth, headerImageHeight, look.headerColour, false);
    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.drawText ("Pad Controls", 32, 12, 100, 12, juce::Justification::centredLeft, false);
    for (int i = 0; i < numControls; ++i)
        if (controls[i]->isVisible())
            controls[i]->drawCaption (g, 0, 0, captionOffsets[i]);
}
