// The setup selector's events: buttons, keypad, knob, grid words and favourites.

#include "selectors/StpSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "selectors/FavoriteCont.h"
#include "selectors/ProgramKeypad.h"
#include "selectors/SelectorReports.h"
#include "selectors/TypedNumber.h"
#include "widgets/BigKnob.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

namespace
{
constexpr int setupKind = FavoriteCont::setupKind;
constexpr int allFilterId = 200;
} // namespace

//==============================================================================
// Reporting

void StpSelClass::sendEvent (int code, int type, int context, int low, int value)
{
    notifyListeners (makePanelEventWord (code, context, type, low, value));
}

void StpSelClass::notifyListeners (PanelEventWord word)
{
    selectorreports::callListeners (listeners, *this, word);
}

void StpSelClass::forwardGridWords()
{
    selectorreports::forwardGridWords (listeners, *this, *grid);
}

//==============================================================================
// Buttons and keypad

void StpSelClass::buttonClicked (GvtBut* source, int id)
{
    if (const int i = filterButtons.indexOf (source); i >= 0)
        onFilterButton (i);
    else if (keypadButtons.contains (source))
        handleKeypad (id);
    else if (source == functionButtons[editButton])
        sendEvent (codeEdit, objectType, 0, grid->getContextB(), 0);
    else if (source == functionButtons[favoritesButton])
        showFavorites();
    else if (favorites != nullptr && source == favorites->exitButton.get())
        hideFavorites();
}

void StpSelClass::onFilterButton (int index)
{
    filterButtons[litFilterIndex]->setToggleState (false);
    litFilterIndex = index;
    auto& button = *filterButtons[index];
    button.setToggleState (true);
    if (button.getId() == allFilterId)
        setFilter (filterAll, 0);
    else
        setFilter (filterBank, button.getId());
}

void StpSelClass::handleKeypad (int id)
{
    // A number no setup holds (0 among them) selects nothing and nothing is reported.
    programkeypad::press (id, *display, grid.get(), [this] { setFilter (filterAll, 0); });
}

//==============================================================================
// Change messages

void StpSelClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        forwardGridWords();
        return;
    }
    if (source == knob.get())
    {
        grid->selectRelative (knob->getDirection() > 0 ? 1 : -1);
        return;
    }
    if (favorites == nullptr)
        return;
    if (const int slot = favorites->slotOf (source); slot >= 0)
        onFavoriteButton (slot);
    else if (source == favorites->assignControl.get())
        onAssignControl();
}

//==============================================================================
// Favourites

void StpSelClass::createFavorites()
{
    favorites = FavoriteCont::createFor (state, setupKind, *this, *this, *this);
}

void StpSelClass::showFavorites()
{
    if (favorites == nullptr)
        createFavorites();
    favorites->showAt (0, 0, getWidth(), getHeight());
}

void StpSelClass::hideFavorites()
{
    favorites->park();
}

void StpSelClass::onFavoriteButton (int slot)
{
    const auto request = favorites->takeRequest (slot);
    switch (request.action)
    {
        case FavoriteCont::Request::assign:
            // The store gesture: the owner opens data entry on "Multi Assign", whose model index
            // names the slot.
            sendEvent (codeAssignFavorite, objectType, 0, grid->getContextB(), 0);
            break;
        case FavoriteCont::Request::recallOther:
            sendEvent (codeProgramFavorite, objectType, slot, grid->getContextB(), request.number);
            break;
        case FavoriteCont::Request::recallOwn:
            setFilter (filterAll, 0);
            grid->selectById (request.number, true);
            break;
        case FavoriteCont::Request::none:
            break;
    }
}

void StpSelClass::onAssignControl()
{
    if (const int number = favorites->takeAssignedNumber(); number >= 0)
        assignFavorite (favorites->assignControl->getModelIndex(), setupKind, number);
}

bool StpSelClass::assignFavorite (int slot, int kind, int number)
{
    if (favorites == nullptr)
        createFavorites();
    if (slot < 0 || slot >= FavoriteCont::numSlots)
        return false;
    const bool saved = favorites->setFavorite (slot, kind, number);
    if (kind == setupKind && number > 0)
    {
        if (filterMode != filterAll)
            setFilter (filterAll, 0);
        grid->selectById (number, true);
    }
    return saved;
}

void StpSelClass::selectSetupNumber (int setup)
{
    auto* user = filterButtons[userButton];
    buttonClicked (user, user->getId());
    grid->selectById (setup, true);
    buttonClicked (user, user->getId());
}
