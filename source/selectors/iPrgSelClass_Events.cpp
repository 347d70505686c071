#include "selectors/iPrgSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "selectors/FavoriteCont.h"
#include "selectors/ProgramKeypad.h"
#include "selectors/SelectorFavorites.h"
#include "selectors/SelectorReports.h"
#include "selectors/TypedNumber.h"
#include "widgets/BigKnob.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

namespace
{
constexpr int categoryIdBase = 100;
constexpr int allBankId = 200;

// The channel has a program to edit when the bank holds it, or when the channel keeps an edit whose
// program left the bank (a receive, or a refused read-back of its own slot, emptied the slot while the
// instrument's channel still plays the edit): its edit buffer holds a record, which the editor shows
// and WRITE stores again. A program the bank never held leaves the buffer empty: nothing to edit.
bool hasProgramToEdit (MidiCntrState& state, int channel)
{
    if (state.getProgramBank().exists (state.getZoneProgram (channel)))
        return true;
    const auto* edit = state.getProgramEdit (channel);
    return edit != nullptr && edit->hasRecord();
}
} // namespace

//==============================================================================
// Reporting

void iPrgSelClass::sendEvent (int code, int first, int context, int second, int value)
{
    notifyListeners (makePanelEventWord (code, context, first, second, value));
}

void iPrgSelClass::notifyListeners (PanelEventWord word)
{
    selectorreports::callListeners (listeners, *this, word);
}

void iPrgSelClass::requestEdit()
{
    if (hasProgramToEdit (state, channel))
        sendEvent (codeEdit, objectType, 0, channel, 0);
}

void iPrgSelClass::requestInfo()
{
    const int program = state.getZoneProgram (channel);
    if (state.getProgramBank().exists (program))
        sendEvent (codeInfo, objectType, program, channel, 0);
}

void iPrgSelClass::requestParameters()
{
    sendEvent (codeParameters, objectType, 0, channel, 0);
}

void iPrgSelClass::gridCallback (GvtGrid_Prg*, int code, int)
{
    if (code != GvtGrid_Prg::codeDoubleClick)
        return;
    // The choices of the double click's presses go first, so the owner sees 7, 7, then 25.
    juce::Component::SafePointer<iPrgSelClass> self (this);
    forwardGridWords();
    if (self != nullptr)
        requestParameters();
}

void iPrgSelClass::forwardGridWords()
{
    selectorreports::forwardGridWords (listeners, *this, *grid);
}

//==============================================================================
// Buttons

void iPrgSelClass::buttonClicked (GvtBut* source, int id)
{
    if (const int i = bankButtons.indexOf (source); i >= 0)
        onBankButton (i);
    else if (const int j = categoryButtons.indexOf (source); j >= 0)
        onCategoryButton (j);
    else if (keypadButtons.contains (source))
        handleKeypad (id);
    else if (const int k = functionButtons.indexOf (source); k >= 0)
        onFunctionButton (k);
    else if (favoriteRule().hearButton (source))
        // The owner brings back what it keeps over the selector, as when any page over it goes.
        sendEvent (codeFavoritesExit, objectType, 0, channel, 0);
}

iPrgSelClass::FilterButton iPrgSelClass::filterButtonFor (int mode, int value) noexcept
{
    switch (mode)
    {
        case filterAll:
            return { true, allButton };
        case filterBank:
            // The bank buttons' ids are the banks they list.
            if (value == factoryButton || value == userButton)
                return { true, value };
            break;
        case filterCategory:
            // Category button j lists category j.
            if (value >= 0 && value < categoryButtonCount)
                return { false, value };
            break;
        default:
            break;
    }
    return { true, -1 };
}

void iPrgSelClass::lightFilterButton (FilterButton lit)
{
    for (int i = 0; i < bankButtons.size(); ++i)
        bankButtons[i]->setToggleState (lit.isBankButton && i == lit.index);
    for (int j = 0; j < categoryButtons.size(); ++j)
        categoryButtons[j]->setToggleState (!lit.isBankButton && j == lit.index);
}

void iPrgSelClass::onBankButton (int index)
{
    // setFilter lights the button.
    const auto& button = *bankButtons[index];
    if (button.getId() == allBankId)
        setFilter (filterAll, 0);
    else
        setFilter (filterBank, button.getId());
}

void iPrgSelClass::onCategoryButton (int index)
{
    setFilter (filterCategory, categoryButtons[index]->getId() - categoryIdBase);
}

void iPrgSelClass::onFunctionButton (int index)
{
    switch (index)
    {
        case editButton:
            requestEdit();
            break;
        case infoButton:
            requestInfo();
            break;
        case parametersButton:
            requestParameters();
            break;
        case favoritesButton:
            showFavorites();
            break;
        default:
            break;
    }
}

GvtBut* iPrgSelClass::findKeypadButton (int id) const
{
    for (auto* button : keypadButtons)
        if (button->getId() == id)
            return button;
    return nullptr;
}

//==============================================================================
// Keypad

int iPrgSelClass::appendDigit (int typed, int digit) noexcept
{
    return typednumber::appendDigit (typed, digit);
}

int iPrgSelClass::getTypedNumber() const
{
    return typednumber::typedOn (*display);
}

void iPrgSelClass::handleKeypad (int id)
{
    programkeypad::press (id, *display, grid.get(), [this] { setFilter (filterAll, 0); });
}

//==============================================================================
// Change messages

void iPrgSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        forwardGridWords();
        return;
    }
    if (source == display.get())
    {
        // One request per message: a press and its release that arrive together ask once.
        display->takeClickCodes();
        requestParameters();
        return;
    }
    if (source == knob.get())
    {
        grid->selectRelative (knob->getDirection() > 0 ? 1 : -1);
        return;
    }
    favoriteRule().hearChange (source);
}

//==============================================================================
// Favourites

SelectorFavorites iPrgSelClass::favoriteRule()
{
    return SelectorFavorites::on (
        *this, state, { FavoriteCont::programKind, codeAssignFavorite, codeSetupFavorite },
        [this] (int code, int slot, int number) { sendEvent (code, objectType, slot, channel, number); });
}

void iPrgSelClass::showFavorites()
{
    favoriteRule().show();
}

bool iPrgSelClass::storeFavorite (int slot, int kind, int number)
{
    return favoriteRule().store (slot, kind, number);
}

void iPrgSelClass::selectProgramNumber (int program)
{
    buttonClicked (bankButtons[userButton], bankButtons[userButton]->getId());
    grid->selectById (program, true);
    buttonClicked (bankButtons[userButton], bankButtons[userButton]->getId());
}
