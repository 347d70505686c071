// The setup selector's events: buttons, keypad, knob, grid words and favourites.

#include "selectors/StpSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "selectors/FavoriteCont.h"
#include "selectors/ListRefill.h"
#include "selectors/ProgramKeypad.h"
#include "selectors/SelectorFavorites.h"
#include "selectors/SelectorReports.h"
#include "selectors/TypedNumber.h"
#include "widgets/BigKnob.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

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
        requestEdit();
    else if (source == functionButtons[favoritesButton])
        showFavorites();
    else
        favoriteRule().hearButton (source);
}

void StpSelClass::requestEdit()
{
    // As for programs: nothing to edit while neither the bank nor the setup edit buffer holds the
    // setup.
    if (hasSetupToEdit (state, setupOnPage()))
        sendEvent (codeEdit, objectType, 0, grid->getContextB(), 0);
}

void StpSelClass::onFilterButton (int index)
{
    const int id = filterButtons[index]->getId();
    if (id == allFilterId)
        setFilter (filterAll, 0);
    else
        setFilter (filterBank, id);
}

void StpSelClass::handleKeypad (int id)
{
    // ENTER lists ALL with the setup on the page lit, as the program selector lights its channel's
    // program: a number no setup holds (0 among them) then chooses nothing, reports nothing and
    // leaves that row lit.
    programkeypad::press (id, *display, grid.get(),
                          [this]
                          {
                              setFilter (filterAll, 0);
                              listrefill::showChosen (*grid, setupOnPage());
                          });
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
    favoriteRule().hearChange (source);
}

//==============================================================================
// Favourites

SelectorFavorites StpSelClass::favoriteRule()
{
    // The setup selector's reports carry the grid's context.
    return SelectorFavorites::on (*this, state,
                                  { FavoriteCont::setupKind, codeAssignFavorite, codeProgramFavorite },
                                  [this] (int code, int slot, int number)
                                  { sendEvent (code, objectType, slot, grid->getContextB(), number); });
}

void StpSelClass::showFavorites()
{
    favoriteRule().show();
}

bool StpSelClass::assignFavorite (int slot, int kind, int number)
{
    return favoriteRule().store (slot, kind, number);
}

void StpSelClass::selectSetupNumber (int setup)
{
    // Written setups are user setups. The list is loaded before the choice: a load after it would
    // leave the setup chosen with no row lit.
    onFilterButton (userButton);
    grid->selectById (setup, true);
}
