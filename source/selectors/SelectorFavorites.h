#pragma once

#include "selectors/FavoriteCont.h"

#include <functional>
#include <memory>
#include <utility>

class GvtBut;
class MidiCntrState;
class gvtbutListener;

// The favourites page as the program and the setup selector run it. Each selector owns a page of
// its own kind, made on first use and shown over the whole selector, and answers it the same way;
// only the selector's names differ (its kind and its two report codes) and what reporting and
// choosing mean on it:
//   a slot held for a second       report assignCode: the owner opens data entry on the assign
//                                  control, whose model index names the slot
//   a slot of the other kind       report recallOtherCode with the slot and the number: the owner
//                                  hands it on
//   a slot of the selector's kind  every entry shown, the number chosen in the grid; a number the
//                                  bank does not hold is told in a message box
//   an empty slot                  nothing more (the page moved its highlight)
//   a number on the assign control stored in the slot the control names; one of the selector's
//                                  kind is chosen as well
//   EXIT                           the page hidden and parked
class SelectorFavorites
{
public:
    // A selector's own words for its favourites.
    struct Names
    {
        int ownKind;         // FavoriteCont::programKind or FavoriteCont::setupKind
        int assignCode;      // the store gesture
        int recallOtherCode; // a favourite of the other kind, for the owner to hand on
    };

    // What the selector does for one slot's message.
    struct Step
    {
        enum Action
        {
            nothing,
            report,
            choose
        };
        Action action = nothing;
        int code = 0;   // report: the selector's code
        int slot = 0;   // report: the slot the favourite came from (0 for the store gesture)
        int number = 0; // report: the favourite's number (0 for the store gesture); choose: the number
    };

    // The selector's side: its page, who hears the page, and what reporting and choosing do on it.
    struct Selector
    {
        MidiCntrState& state;
        std::unique_ptr<FavoriteCont>& page;
        juce::Component& component; // the page is its child and covers it
        gvtbutListener& buttonEar;
        juce::ChangeListener& changeEar;
        // Reports one of the favourite codes with the selector's object type and context.
        std::function<void (int code, int slot, int number)> report;
        // Chooses an object of the selector's kind in its grid after showing every entry; with
        // onlyWhenFiltered the list is reloaded only when a filter narrows it. False when the list
        // does not hold the number (its bank holds no such object): nothing was chosen.
        std::function<bool (int number, bool onlyWhenFiltered)> choose;
    };

    SelectorFavorites (const Names& names, Selector selector);

    // The rule on a selector page (the program or the setup selector): its page and grid are its
    // members favorites and grid, it hears the page itself, and choosing shows every entry through
    // its ALL filter. report sends one of the favourite codes with the page's type and context.
    template <typename Page>
    static SelectorFavorites on (Page& selector, MidiCntrState& state, const Names& names,
                                 std::function<void (int code, int slot, int number)> report)
    {
        auto choose = [&selector] (int number, bool onlyWhenFiltered)
        {
            if (!onlyWhenFiltered || selector.getFilterMode() != Page::filterAll)
                selector.setFilter (Page::filterAll, 0);
            selector.grid->selectById (number, true);
            return selector.grid->getIds().contains (number);
        };
        return { names,
                 { state, selector.favorites, selector, selector, selector, std::move (report),
                   std::move (choose) } };
    }

    // --- the rules, without a window ----------------------------------------------------------
    static Step stepFor (const FavoriteCont::Request& request, const Names& names) noexcept;
    // Whether storing an entry also chooses it in the selector's grid.
    static bool storeChooses (int kind, int number, const Names& names) noexcept;
    // What the player is told when a favourite (slot 0-31) names an object its bank does not hold.
    static juce::String describeNotHeld (int slot, int kind, int number);
    // Whether the bank of the kind (programs or setups) holds the number, as the ALL list of its
    // selector lists it.
    static bool bankHolds (MidiCntrState& state, int kind, int number);
    // Tells the player, in a message box, that the favourite names an object its bank does not hold.
    static void tellNotHeld (int slot, int kind, int number);
    // What the player is told of the shown slots whose entry in the favourites file is noise
    // (FavoriteCont::isNoise; slots 0-19, shown from 1), which show empty; empty when there is none.
    static juce::String describeUnknownKinds (const juce::Array<int>& slots);

    // --- what the selector hands over -----------------------------------------------------------
    // Makes the page on first use and shows it over the whole selector. A favourites file that could
    // not be read, or whose shown slots hold entries of no kind this program knows, is told once.
    void show();
    // A press the selector heard: true when it was the page's EXIT, which hides the page.
    bool hearButton (const GvtBut* source);
    // A change message the selector heard: true when it came from one of the page's slots or its
    // assign control, and was answered.
    bool hearChange (const juce::ChangeBroadcaster* source);
    // Stores a favourite and saves the favourites file; one of the selector's kind is also chosen.
    // A slot outside 0..31 changes nothing. True when the file was written; when it could not be,
    // the player is told that the favourite is not kept.
    bool store (int slot, int kind, int number);

private:
    FavoriteCont& page();
    void answerSlot (int slot);
    void answerAssignControl();
    // Chooses the pressed slot's number in the selector's grid; one its bank does not hold is told.
    void recall (int slot, int number);

    Names names;
    Selector selector;
};
