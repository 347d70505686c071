#include "program_edit/ProgramEdit.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "look/ParDes.h"
#include "objects/ObjProgramEditClass.h"
#include "program_edit/LayerSumCont.h"
#include "program_edit/Pad_Edit.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"
#include "widgets/QorCont.h"

const ProgramEdit::ButtonSpec ProgramEdit::buttonTable[numButtons] = {
    { "EXIT", 1111 }, { "INFO", 78 },          { "ARP", 971 },
    { "WRITE", 969 }, { "IMPORT LAYER", 968 }, { "PADS", 972 },
};

namespace
{
constexpr int pageX = 10, commonY = 58, fxY = 174, layersY = 290;
constexpr int buttonsX = 260, buttonPitch = 115, buttonWidth = 100, buttonHeight = 36;
constexpr int exitWidth = 60, exitHeight = 36, exitRight = 80, exitBottom = 60;
constexpr int displayX = 40, displayY = 4;
constexpr int endOfLayerCodes = 32;
} // namespace

ProgramEdit::ProgramEdit (MidiCntrState& h)
    : ProgramEditorFrame (h, PageIds::programEditor)
{
    commonPage = std::make_unique<ProgComm_CommonCont> (hub);
    fxPage = std::make_unique<ProgComm_FXCont> (hub);
    layerList = std::make_unique<LayerSumCont> (hub);
    for (juce::Component* page : { (juce::Component*) commonPage.get(), (juce::Component*) fxPage.get(),
                                   (juce::Component*) layerList.get() })
    {
        addChildComponent (page);
        page->setVisible (true);
    }
    commonPage->addChangeListener (this);
    fxPage->addChangeListener (this);
    layerList->addChangeListener (this);

    addButtons (buttons, buttonTable, numButtons);
    display = addDisplay (displayX, displayY);
}

ProgramEdit::~ProgramEdit()
{
    commonPage->removeChangeListener (this);
    fxPage->removeChangeListener (this);
    layerList->removeChangeListener (this);
    if (padPage != nullptr)
        padPage->removeChangeListener (this);
    // The menu's look goes after any menu that still uses it.
    juce::PopupMenu::dismissAllActiveMenus();
}

//==============================================================================
// Rules

juce::Rectangle<int> ProgramEdit::commonPageBounds (int width) noexcept
{
    return { layoutOrigin (width) + pageX, commonY, ProgComm_CommonCont::pageWidth,
             ProgComm_CommonCont::pageHeight };
}

juce::Rectangle<int> ProgramEdit::fxPageBounds (int width) noexcept
{
    return { layoutOrigin (width) + pageX, fxY, ProgComm_FXCont::pageWidth, ProgComm_FXCont::pageHeight };
}

juce::Rectangle<int> ProgramEdit::layerListBounds (int width, int height) noexcept
{
    const int x = layoutOrigin (width) + pageX;
    // Whole rows only: a row the list has no room for is out of sight until the strip brings it,
    // never cut by the foot bar.
    const int room = juce::jmax (0, pageplacement::visibleHeight (height) - layersY);
    return { x, layersY, juce::jlimit (0, LayerSumCont::listWidth, width - x),
             juce::jmin (LayerSumCont::listHeight, room / LayerSumCont::rowPitch * LayerSumCont::rowPitch) };
}

juce::Rectangle<int> ProgramEdit::buttonBounds (int button, int width, int height) noexcept
{
    if (button == exitButton)
        return { width - exitRight, height - exitBottom, exitWidth, exitHeight };
    return { layoutOrigin (width) + buttonsX + buttonPitch * button, 2, buttonWidth, buttonHeight };
}

juce::StringArray ProgramEdit::layerImportItems (int layerCount)
{
    juce::StringArray items;
    for (int k = 1; k <= LayerSumCont::usableLayerCount (layerCount); ++k)
        items.add ("Copy to Layer " + juce::String (k));
    return items;
}

bool ProgramEdit::edits (const ObjProgramEditClass& program) const
{
    return !program.isYH4Program();
}

//==============================================================================
// Loading

void ProgramEdit::refreshPages()
{
    auto* edit = editBuffer();
    if (edit == nullptr)
        return;
    showOnDisplay (*display, *edit);
    layerList->loadFromProgram (channel);
    fxPage->loadFromProgram (channel);
    commonPage->loadFromProgram (channel);
    layerList->setLayerCount (edit->getLayerCount());
}

void ProgramEdit::onEditBufferChange (int code)
{
    if (code >= 0 && code < endOfLayerCodes)
    {
        // A received layer refreshes the rows only: asking for the program again here would make
        // every layer of the answer ask once more.
        layerList->loadFromProgram (channel);
    }
    else if (code == ObjProgramEditClass::commonBlockWritten)
    {
        // The common block holds the category too (the instrument's answer, a category the write
        // dialog chose): the display shows it.
        if (auto* edit = editBuffer())
            showOnDisplay (*display, *edit);
        fxPage->loadFromProgram (channel);
        commonPage->loadFromProgram (channel);
    }
    else if (code == ObjProgramEditClass::padBlockReceived && padPage != nullptr)
    {
        // The pad block the frame asked for is its own channel's, whichever channel is current.
        padPage->refresh (channel);
    }
    // 36 (the arpeggiator part) goes to the arpeggiator editor through the frame.
}

//==============================================================================
// Words

void ProgramEdit::onSourceChange (juce::ChangeBroadcaster* source)
{
    if (source == commonPage.get())
        forwardDataEntry (commonPage->takeWords(), commonPage->getCurrentControl());
    else if (source == fxPage.get())
        forwardDataEntry (fxPage->takeWords(), fxPage->getCurrentControl());
    else if (source == layerList.get())
        forwardDataEntry (layerList->takeWords(), layerList->getCurrentControl());
    else if (padPage != nullptr && source == padPage.get())
    {
        const auto words = padPage->takeWords();
        forwardDataEntry (words, padPage->controlForCode (padPage->getDataEntryCode()));
    }
}

void ProgramEdit::buttonClicked (GvtBut* source, int)
{
    switch (buttons.indexOf (source))
    {
        case exitButton:
            sendEvent (exitCode, 0);
            return;
        case infoButton:
            sendEvent (infoCode, 0);
            return;
        case arpButton:
            openArp();
            return;
        case writeButton:
            sendEvent (writeCode, 0);
            return;
        case importLayerButton:
            showLayerImportMenu();
            return;
        case padsButton:
            openPads();
            return;
        default:
            break;
    }
    if (padPage != nullptr && source == &padPage->getExitButton())
        closePads();
}

void ProgramEdit::showLayerImportMenu()
{
    juce::PopupMenu menu;
    const auto items = layerImportItems (editBuffer() != nullptr ? editBuffer()->getLayerCount() : 0);
    for (int k = 0; k < items.size(); ++k)
        menu.addItem (k + 1, items[k]);
    auto chosen = [safe = juce::Component::SafePointer<ProgramEdit> (this)] (int result)
    {
        if (safe != nullptr)
            safe->onLayerImportChosen (result);
    };
    if (menuShower != nullptr)
    {
        menuShower (menu, chosen);
        return;
    }
    if (menuLook == nullptr)
        menuLook.reset (hub.getParDes().createPopupLookAndFeel());
    menu.setLookAndFeel (menuLook.get());
    menu.showMenuAsync (juce::PopupMenu::Options(), chosen);
}

void ProgramEdit::onLayerImportChosen (int result)
{
    // A layer beyond the list's 32 has no place to go.
    if (result <= 0 || result > LayerSumCont::maxRows)
        return;
    sendEvent (copyToLayerCode, result - 1);
}

//==============================================================================
// The drum-pad page

void ProgramEdit::openPads()
{
    if (padPage == nullptr)
    {
        padPage = std::make_unique<Pad_Edit> (hub);
        addChildComponent (*padPage);
        padPage->getExitButton().addListener (this);
        padPage->addChangeListener (this);
    }
    padPage->setPageBounds (1.0f, 0, 0, getWidth(), getHeight());
    // The page shows the channel's pad block as the buffer holds it, and keeps its edits there,
    // until the instrument's answer fills it.
    padPage->refresh (channel);
    padPage->setVisible (true);
    updateExitButton();
    sendPadsRequest();
}

void ProgramEdit::pagesFollowProgram()
{
    if (padPage == nullptr)
        return;
    padPage->refresh (channel);
    sendPadsRequest();
}

void ProgramEdit::closePads()
{
    if (padPage == nullptr)
        return;
    // Pressed inside the pad page's own button callback: the page goes from the message loop.
    padPage->removeChangeListener (this);
    deleteLater (std::move (padPage));
    updateExitButton();
}

void ProgramEdit::closeSubEditor()
{
    // Left with the frame, the pad page would greet the next EDIT on any channel.
    closePads();
}

//==============================================================================
// Layout and paint

void ProgramEdit::resized()
{
    layoutChildren();
    placeArpEditor();
}

void ProgramEdit::layoutChildren()
{
    const int w = getWidth(), h = getHeight();
    commonPage->setBounds (commonPageBounds (w));
    fxPage->setBounds (fxPageBounds (w));
    layerList->setBounds (layerListBounds (w, h));
    display->offsetFromStored (layoutOrigin (w), 0);
    for (int i = 0; i < numButtons; ++i)
    {
        const auto place = buttonBounds (i, w, h);
        buttons[i]->setButtonBounds (place.getX(), place.getY(), place.getWidth(), place.getHeight());
    }
    if (padPage != nullptr)
        padPage->setPageBounds (1.0f, 0, 0, w, h);
    // EXIT stays in front of every other child, the sub-editors included.
    pageplacement::bringToFront (*buttons[exitButton]);
}

void ProgramEdit::paint (juce::Graphics& g)
{
    if (shown)
        hub.getLook().fillPanel (g, 0, 0, getWidth(), getHeight(), frameColour, true);
}
