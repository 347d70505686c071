/*
 * Puts the organ-mode editor together on top of the shared frame: a display, an effects page, a
 * drawbar panel and four buttons. refreshPages() fills the first three from the channel's edit
 * buffer, while later change codes reload only what depends on the common block. Data-entry
 * requests travel from the effects page through onSourceChange() to the frame. Button clicks
 * become words for the main component, except ARP, which opens the arpeggiator editor.
 */
#include "program_edit/ProgramYH4Edit.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramEditClass.h"
#include "program_edit/B3drawers.h"
#include "program_edit/ProgComm_FXCont.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"

// Rows follow the order of the Button enum, whose values index both this table and the buttons
// array.
const ProgramYH4Edit::ButtonSpec ProgramYH4Edit::buttonTable[numButtons] = {
    { "EXIT", 1111 },
    { "INFO", 78 },
    { "ARP", 971 },
    { "WRITE", 969 },
};

namespace
{
constexpr int fxY = 58, drawbarsY = 180;
constexpr int buttonsX = 260, buttonPitch = 95, buttonWidth = 80, buttonHeight = 36, buttonY = 4;
constexpr int exitWidth = 60, exitHeight = 36, exitRight = 80, exitBottom = 60;
constexpr int displayX = 40, displayY = 2, displayDrop = 4;
} // namespace

// resized() uses the children without null checks, so all of them are made before the frame is
// given a size.
ProgramYH4Edit::ProgramYH4Edit (VorpexAudioProcessor& processor)
    : ProgramEditorFrame (processor.getHub(), PageIds::organEditor)
{
    fxPage = std::make_unique<ProgComm_FXCont> (hub);
    addAndMakeVisible (*fxPage);
    fxPage->addChangeListener (this);

    drawbars = std::make_unique<B3drawers> (processor);
    addAndMakeVisible (*drawbars);

    addButtons (buttons, buttonTable, numButtons);
    display = addDisplay (displayX, displayY);
}

ProgramYH4Edit::~ProgramYH4Edit()
{
    // Of the two pages only this one reports to the frame; it still exists here because members go
    // after this body.
    fxPage->removeChangeListener (this);
}

//==============================================================================
// Rules

juce::Rectangle<int> ProgramYH4Edit::fxPageBounds (int width) noexcept
{
    return { layoutOrigin (width), fxY, ProgComm_FXCont::pageWidth, ProgComm_FXCont::pageHeight };
}

juce::Rectangle<int> ProgramYH4Edit::drawbarBounds (int width, int height) noexcept
{
    // With a visible height of 700 the panel gets 700 - 180 = 520 rows; from 780 up it keeps its
    // full 600, and below 180 the limit gives 0 instead of a negative height.
    return { layoutOrigin (width), drawbarsY, B3drawers::panelWidth,
             juce::jlimit (0, B3drawers::panelHeight, pageplacement::visibleHeight (height) - drawbarsY) };
}

juce::Rectangle<int> ProgramYH4Edit::buttonBounds (int button, int width, int height) noexcept
{
    // EXIT hangs from the bottom right corner: in a 1000 x 700 frame it sits at (920, 640),
    // leaving 20 pixels to its right and 24 below.
    if (button == exitButton)
        return { width - exitRight, height - exitBottom, exitWidth, exitHeight };
    // Slot 0 of the top row stays empty because EXIT is elsewhere, so INFO starts 260 + 95 = 355
    // right of the origin and WRITE 260 + 285 = 545.
    return { layoutOrigin (width) + buttonsX + buttonPitch * button, buttonY, buttonWidth, buttonHeight };
}

bool ProgramYH4Edit::edits (const ObjProgramEditClass& program) const
{
    return program.isYH4Program();
}

//==============================================================================
// Loading and words

void ProgramYH4Edit::refreshPages()
{
    auto* edit = editBuffer();
    if (edit == nullptr)
        return;
    showOnDisplay (*display, *edit);
    fxPage->loadFromProgram (channel);
    drawbars->load (channel);
}

void ProgramYH4Edit::onEditBufferChange (int code)
{
    // Of the program's parts only the common block shows here (on the FX page, and its category on
    // the display); the arpeggiator's goes to the arpeggiator editor through the frame.
    if (code != ObjProgramEditClass::commonBlockWritten)
        return;
    if (auto* edit = editBuffer())
        showOnDisplay (*display, *edit);
    fxPage->loadFromProgram (channel);
}

void ProgramYH4Edit::onSourceChange (juce::ChangeBroadcaster* source)
{
    if (source == fxPage.get())
        forwardDataEntry (fxPage->takeWords(), fxPage->getCurrentControl());
}

void ProgramYH4Edit::buttonClicked (GvtBut* source, int)
{
    // indexOf() gives -1 for a button that is not in the array, which ends in the default case.
    switch (buttons.indexOf (source))
    {
        case exitButton:
            sendEvent (exitCode, 0);
            break;
        case infoButton:
            sendEvent (infoCode, 0);
            break;
        case arpButton:
            openArp();
            break;
        case writeButton:
            sendEvent (writeCode, 0);
            break;
        default:
            break;
    }
}

//==============================================================================
// Layout and paint

void ProgramYH4Edit::resized()
{
    const int w = getWidth(), h = getHeight();
    fxPage->setBounds (fxPageBounds (w));
    drawbars->setBounds (drawbarBounds (w, h));
    display->offsetFromStored (layoutOrigin (w), displayDrop);
    for (int i = 0; i < numButtons; ++i)
    {
        const auto place = buttonBounds (i, w, h);
        buttons[i]->setButtonBounds (place.getX(), place.getY(), place.getWidth(), place.getHeight());
    }
    placeArpEditor();
    // EXIT stays in front of every other child, the arpeggiator editor included.
    pageplacement::bringToFront (*buttons[exitButton]);
}

void ProgramYH4Edit::paint (juce::Graphics& g)
{
    if (shown)
        hub.getLook().fillPanel (g, 0, 0, getWidth(), getHeight(), pageColour, true);
}
