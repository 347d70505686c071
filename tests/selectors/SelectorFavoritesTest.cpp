// The favourites rule the program and the setup selector share, without a page: what a slot's
// message asks of the selector, and which stores also choose. The selectors' own tests press the
// real pages.

#include "selectors/SelectorFavorites.h"

#include <gtest/gtest.h>

namespace
{
using Request = FavoriteCont::Request;
using Step = SelectorFavorites::Step;

// Codes unlike either selector's, so a step that took its code from anywhere but the names shows.
constexpr SelectorFavorites::Names setupNames{ FavoriteCont::setupKind, 61, 62 };
} // namespace

TEST (SelectorFavorites, EachRequestBecomesOneStepInTheSelectorsNames)
{
    const struct
    {
        Request request;
        Step step;
        const char* why;
    } cases[] = {
        { { Request::assign, 3, 0 },
          { Step::report, 61, 0, 0 },
          "the assign control's model index names the slot" },
        { { Request::recallOther, 5, 300 }, { Step::report, 62, 5, 300 }, "the owner hands the program on" },
        { { Request::recallOwn, 2, 12 }, { Step::choose, 0, 0, 12 }, "the selector chooses its own setup" },
        { { Request::none, 7, 0 }, { Step::nothing, 0, 0, 0 }, "an empty slot only moved the highlight" },
    };
    for (const auto& c : cases)
    {
        const auto step = SelectorFavorites::stepFor (c.request, setupNames);
        EXPECT_EQ (step.action, c.step.action) << c.why;
        EXPECT_EQ (step.code, c.step.code) << c.why;
        EXPECT_EQ (step.slot, c.step.slot) << c.why;
        EXPECT_EQ (step.number, c.step.number) << c.why;
    }
}

TEST (SelectorFavorites, OnlyAStoredEntryOfTheSelectorsKindIsChosen)
{
    const struct
    {
        int kind, number;
        bool chosen;
        const char* why;
    } cases[] = {
        { FavoriteCont::setupKind, 25, true, "a setup on the setup selector" },
        { FavoriteCont::setupKind, 0, false, "an emptied slot has nothing to choose" },
        { FavoriteCont::programKind, 25, false, "a program is not the setup selector's to choose" },
        { 7, 25, false, "a kind of no meaning" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SelectorFavorites::storeChooses (c.kind, c.number, setupNames), c.chosen) << c.why;
}

// What the player reads, word for word.
TEST (SelectorFavorites, TheMessagesThePlayerReads)
{
    const struct
    {
        juce::String text, expected;
    } cases[] = {
        { SelectorFavorites::describeNotHeld (0, FavoriteCont::programKind, 3000),
          "Favourite 1 is program 3000, which the program bank does not hold, so nothing was chosen. Receive "
          "the bank from the instrument (MIDI, then RECEIVE DATA), or hold the slot for a second to store "
          "another "
          "number in it." },
        { SelectorFavorites::describeNotHeld (19, FavoriteCont::setupKind, 77),
          "Favourite 20 is setup 77, which the setup bank does not hold, so nothing was chosen. Receive the "
          "bank "
          "from the instrument (MIDI, then RECEIVE DATA), or hold the slot for a second to store another "
          "number "
          "in it." },
        { SelectorFavorites::describeUnknownKinds ({ 2 }),
          "Favorites.dat holds an entry of no kind this program knows in slot 3, so that slot shows empty. "
          "Hold a "
          "slot for a second to store a favourite in it." },
        { SelectorFavorites::describeUnknownKinds ({ 0, 4, 19 }),
          "Favorites.dat holds entries of no kind this program knows in slots 1, 5, 20, so those slots show "
          "empty. Hold a slot for a second to store a favourite in it." },
        { SelectorFavorites::describeUnknownKinds ({}), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);
}
