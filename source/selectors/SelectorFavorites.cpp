/*
 * Runs the favourites page on behalf of a selector. A button or change message is matched by
 * address against the page's controls; a slot's request becomes a Step through stepFor, and the
 * Step ends in the selector's report or choose callback. A number from the assign control goes
 * through store instead, which writes the slot before choosing. The hear methods answer false
 * until the page exists. State, page pointer and component are held by reference, so the selector
 * they belong to must outlive this object.
 */
#include "selectors/SelectorFavorites.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/NoticeBox.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjSetupBankClass.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/QorCont.h"

#include <utility>

SelectorFavorites::SelectorFavorites (const Names& n, Selector s)
    : names (n)
    , selector (std::move (s))
{
}

SelectorFavorites::Step SelectorFavorites::stepFor (const FavoriteCont::Request& request,
                                                    const Names& names) noexcept
{
    // A recallOwn request for number 12 gives choose with 12 and slot 0; the slot is not carried
    // there, because answerSlot already has it for the message.
    switch (request.action)
    {
        case FavoriteCont::Request::assign:
            return { Step::report, names.assignCode, 0, 0 };
        case FavoriteCont::Request::recallOther:
            return { Step::report, names.recallOtherCode, request.slot, request.number };
        case FavoriteCont::Request::recallOwn:
            return { Step::choose, 0, 0, request.number };
        case FavoriteCont::Request::none:
            break;
    }
    // The default Step has the action nothing, so answerSlot neither reports nor chooses.
    return {};
}

// With ownKind as programKind, program 12 is chosen, while program 0 and setup 12 are only stored.
bool SelectorFavorites::storeChooses (int kind, int number, const Names& names) noexcept
{
    // An empty entry (0) and one of the other kind leave the grid alone.
    return kind == names.ownKind && number > 0;
}

FavoriteCont& SelectorFavorites::page()
{
    // The pointer belongs to the selector, so another SelectorFavorites built over the same
    // selector finds this page and does not make a second one.
    if (selector.page == nullptr)
        selector.page = FavoriteCont::createFor (selector.state, names.ownKind, selector.component,
                                                 selector.buttonEar, selector.changeEar);
    return *selector.page;
}

juce::String SelectorFavorites::describeNotHeld (int slot, int kind, int number)
{
    // Any kind but programKind is worded as a setup. Slots count from 0 here and from 1 in the
    // text, so slot 0 is told as Favourite 1.
    const bool program = kind == FavoriteCont::programKind;
    return "Favourite " + juce::String (slot + 1) + " is " + (program ? "program " : "setup ") +
           juce::String (number) + ", which the " + (program ? "program" : "setup") +
           " bank does not hold, so nothing was chosen. Receive the bank from the instrument (MIDI, then "
           "RECEIVE DATA), or hold the slot for a second to store another number in it.";
}

bool SelectorFavorites::bankHolds (MidiCntrState& state, int kind, int number)
{
    // The ALL lists start at number 1.
    if (number < 1)
        return false;
    return kind == FavoriteCont::programKind ? state.getProgramBank().exists (number)
                                             : state.getSetupBank().bank.exists (number);
}

void SelectorFavorites::tellNotHeld (int slot, int kind, int number)
{
    NoticeBox::show ("Favourite not found", describeNotHeld (slot, kind, number));
}

juce::String SelectorFavorites::describeUnknownKinds (const juce::Array<int>& slots)
{
    if (slots.isEmpty())
        return {};
    juce::StringArray numbers;
    for (const int slot : slots)
        numbers.add (juce::String (slot + 1));
    // The wording follows the count: slot 2 alone reads "slot 3", slots 2 and 5 read "slots 3, 6".
    const bool one = slots.size() == 1;
    return MidiCntrState::getFavoritesFile().getFileName() + " holds " +
           (one ? "an entry that names" : juce::String ("entries that name")) +
           " no program or setup (of no kind this program knows, or with a number no bank holds) in " +
           (one ? "slot " : "slots ") + numbers.joinIntoString (", ") + ", so " +
           (one ? "that slot shows" : "those slots show") +
           " empty. Hold a slot for a second to store a favourite in it.";
}

void SelectorFavorites::show()
{
    page().showAt (0, 0, selector.component.getWidth(), selector.component.getHeight());
    if (const auto unread = selector.state.takeFavoritesReadNotice(); unread.isNotEmpty())
    {
        // Favourites read from a file that holds more are shown as read, and their slots told below.
        const bool read = selector.state.favoritesFileHoldsMore();
        NoticeBox::show (read ? "Favourites file holds more" : "Favourites not read", unread);
        // A file that was not read says nothing about its entries, so the noise check is left out.
        if (!read)
            return;
    }
    // An entry of number 0 is empty whatever its kind byte says: only the noise lost something.
    const auto& state = selector.state;
    juce::Array<int> unknown;
    for (int slot = 0; slot < FavoriteCont::numShownSlots; ++slot)
        if (FavoriteCont::isNoise (state.getFavoriteKind (slot), state.getFavoriteNumber (slot)))
            unknown.add (slot);
    // Said once a run for the same slots: the page is shown often, and the slots stay empty until
    // the player stores favourites in them.
    if (const auto text = describeUnknownKinds (unknown); selector.state.isFirstFavoritesNotice (text))
        NoticeBox::show ("Favourites not read", text);
}

bool SelectorFavorites::hearButton (const GvtBut* source)
{
    // The null test must come first, as the EXIT button is reached through the page.
    if (selector.page == nullptr || source != selector.page->exitButton.get())
        return false;
    selector.page->park();
    return true;
}

bool SelectorFavorites::hearChange (const juce::ChangeBroadcaster* source)
{
    if (selector.page == nullptr)
        return false;
    // A negative index means the source is no slot, so the assign control is tried next.
    if (const int slot = selector.page->slotOf (source); slot >= 0)
        answerSlot (slot);
    else if (source == selector.page->assignControl.get())
        answerAssignControl();
    else
        return false;
    return true;
}

void SelectorFavorites::answerSlot (int slot)
{
    const auto step = stepFor (selector.page->takeRequest (slot), names);
    if (step.action == Step::report)
        selector.report (step.code, step.slot, step.number);
    else if (step.action == Step::choose)
        recall (slot, step.number);
}

void SelectorFavorites::recall (int slot, int number)
{
    // Passing false lists every entry afresh even when no filter is set. The answer of choose
    // tells whether that list held the number, so the bank is not asked separately.
    if (!selector.choose (number, false))
        tellNotHeld (slot, names.ownKind, number);
}

void SelectorFavorites::answerAssignControl()
{
    auto& favorites = *selector.page;
    // A negative number means there is nothing to store. Zero passes and is stored as an empty
    // entry, which storeChooses then keeps away from the grid.
    if (const int number = favorites.takeAssignedNumber(); number >= 0)
        store (favorites.assignControl->getModelIndex(), names.ownKind, number);
}

bool SelectorFavorites::store (int slot, int kind, int number)
{
    // Uses page() and not the pointer, since a store may come before the favourites were first
    // shown. The page is made even when the slot is then refused.
    auto& favorites = page();
    if (slot < 0 || slot >= FavoriteCont::numSlots)
        return false;
    // The result is kept for the end, because choosing in the grid does not depend on the file
    // being written.
    const bool saved = favorites.setFavorite (slot, kind, number);
    // The slot shows a number its bank does not hold as it is; only a press on it says so.
    if (storeChooses (kind, number, names))
        selector.choose (number, true);
    // The slot shows the favourite either way; the player learns that the file does not hold it.
    if (!saved && selector.state.hasUnsavedFavorites())
        NoticeBox::show ("Favourite not kept", MidiCntrState::describeUnsavedFavorite());
    return saved;
}
