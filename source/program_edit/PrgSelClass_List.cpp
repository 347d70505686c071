// The program-mode main page's program list and FX-slot selector: the page carries out the list's
// rules (bank and category filters, keypad, EXIT), forwards the list grid's words to its listeners
// and handles the selector's words.

#include "program_edit/PrgSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ProgPanel.h"
#include "selectors/ProgramKeypad.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtGrid.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"

void PrgSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == list->grid.get())
        forwardListGridWords();
    else if (source == display.get())
    {
        // A press on the display uncovers the program selector below: only the page's visibility
        // changes, its shown flag and page code stay.
        display->takeClickCodes();
        setVisible (false);
    }
    else if (fxSelector != nullptr && source == fxSelector.get() && fxSelectorOpen)
        onFxSelectorWords();
}

void PrgSelClass::forwardListGridWords()
{
    juce::Component::SafePointer<PrgSelClass> self (this);
    for (auto word : list->grid->takeWords())
    {
        notifyListeners (word);
        if (self == nullptr)
            return;
    }
}

//==============================================================================
// The list's buttons

void PrgSelClass::buttonClicked (GvtBut* source, int id)
{
    if (const int i = list->bankButtons.indexOf (source); i >= 0)
        onListBankButton (i);
    else if (const int j = list->categoryButtons.indexOf (source); j >= 0)
        onListCategoryButton (j);
    else if (list->keypadButtons.contains (source))
        handleKeypad (id);
    else if (source == list->exitButton.get())
        onListExit();
}

GvtBut& PrgSelClass::lightListButton (bool bank, int index)
{
    // Exactly one filter button is lit: the lit bank and category buttons go out first.
    list->categoryButtons[list->selectedCategory]->setToggleState (false);
    list->bankButtons[list->selectedBank]->setToggleState (false);
    (bank ? list->selectedBank : list->selectedCategory) = index;
    auto& button = *(bank ? list->bankButtons : list->categoryButtons)[index];
    button.setToggleState (true);
    return button;
}

void PrgSelClass::onListBankButton (int index)
{
    const auto& button = lightListButton (true, index);
    if (button.getId() == ProgPanel::allBankId)
        list->setFilter (ProgPanel::filterAll, 0);
    else
        list->setFilter (ProgPanel::filterBank, button.getId());
}

void PrgSelClass::onListCategoryButton (int index)
{
    const auto& button = lightListButton (false, index);
    list->setFilter (ProgPanel::filterCategory, button.getId() - ProgPanel::categoryIdBase);
}

void PrgSelClass::handleKeypad (int id)
{
    // The typed number lives in the page's display.
    programkeypad::press (id, *display, list->grid.get(),
                          [this] { list->setFilter (ProgPanel::filterAll, 0); });
}

void PrgSelClass::onListExit()
{
    listShown = false;
    list->shown = false;
    display->setPositionAndScale (refreshedDisplayX, refreshedDisplayY, 1.0f);
    pageplacement::park (*list, listParkX, listParkY);
    repaint();
}

//==============================================================================
// The FX-slot selector

void PrgSelClass::showFxSlotSelector (bool open, int slotKind, int forChannel, int chain)
{
    if (!open)
    {
        closeFxSlotSelector();
        return;
    }
    if (fxSelector == nullptr)
    {
        fxSelector = std::make_unique<FxcSelClass> (hub, hub.getLook(), false);
        addChildComponent (*fxSelector);
        fxSelector->addChangeListener (this);
    }
    fxSelectorOpen = true;
    fxSlotKind = slotKind;
    fxChain = chain;
    fxSelector->openOnBank (slotKind);
    if (auto* grid = fxSelector->getGrid())
    {
        grid->setEventContext (slotKind, forChannel);
        fxSelector->setFilter (FxcSelClass::filterAll, 0);
    }
    fxSelector->showForSlot (forChannel, slotKind, 0, 0, pageWidth, pageHeight - 20, chain);
}

void PrgSelClass::closeFxSlotSelector()
{
    fxSelectorOpen = false;
    if (fxSelector == nullptr)
        return;
    // The selector may be closing from inside its own change message: it is handed over, never
    // deleted here.
    fxSelector->removeChangeListener (this);
    DeferredDeletion::takeOutOfSight (*fxSelector);
    std::unique_ptr<juce::Component> closed (std::move (fxSelector));
    if (deleteLater)
        deleteLater (std::move (closed));
    else
        closedFxSelectors.deleteLater (std::move (closed));
}

void PrgSelClass::onFxSelectorWords()
{
    for (auto word : fxSelector->takeWords())
    {
        const int code = getEventWordCode (word);
        if (code == FxcSelClass::exitCode)
        {
            // The selector is gone after this; the words behind EXIT are dropped.
            showFxSlotSelector (false, fxSlotKind, channel, fxChain);
            refresh (channel, program);
            return;
        }
        if (code != FxcSelClass::chosenCode && code != FxcSelClass::revealedCode)
            continue;
        const int slotKind = getEventWordContext (word);
        const int wordChannel = getEventWordSecondValue (word);
        const int chain = getEventWordValue (word);
        if (slotKind != 0 && slotKind != 3 && slotKind != 6)
            continue;
        const int position = DATA_OPER::channelParamPosition (wordChannel, slotKind);
        fxChain = chain;
        if (wordChannel == channel)
            onParameterChanged (position, chain);
        processor.setParameterFromUi (position, chain, true, false, true);
        hub.storeChannelValueInProgram (position, chain);
        if (fxSelector != nullptr)
            fxSelector->updateLcd (wordChannel, slotKind, chain);
    }
}
