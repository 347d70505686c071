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

// Feeds stepFor() one request of each action and compares the whole step it returns. What a step
// does not use stays 0: a choice made by the selector itself carries only the number, and an empty
// slot gives a step with nothing in it.
TEST (SelectorFavorites, EachRequestBecomesOneStepInTheSelectorsNames)
{
    // Request { recallOther, 5, 300 } becomes a report with code 62 that carries slot 5 and number
    // 300. For assign the code is 61 and the slot 3 is not passed on, so the receiver cannot read
    // it from the step.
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
        // The four fields are compared one by one, so a failure shows which of them is wrong.
        EXPECT_EQ (step.action, c.step.action) << c.why;
        EXPECT_EQ (step.code, c.step.code) << c.why;
        EXPECT_EQ (step.slot, c.step.slot) << c.why;
        EXPECT_EQ (step.number, c.step.number) << c.why;
    }
}

// A store also chooses when the kind equals the kind in the names and the number is not 0. Both
// must hold: setup 0 fails on the number, and program 25 fails on the kind.
TEST (SelectorFavorites, OnlyAStoredEntryOfTheSelectorsKindIsChosen)
{
    // The number stays 25 in the rows that test the kind, so the kind alone decides their result.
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
    // Slots count from 0 in the code and from 1 in the text, so 0 and 19 read as 1 and 20. One bad
    // slot takes the singular wording and several take the plural, with the slots joined by
    // commas. An empty list gives an empty text. Neighbouring string literals join with nothing
    // between them, so the space at the end of a piece is part of the message.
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
          "Favorites.dat holds an entry that names no program or setup (of no kind this program knows, or "
          "with a number no bank holds) in slot 3, so that slot shows empty. Hold a slot for a second to "
          "store a favourite in it." },
        { SelectorFavorites::describeUnknownKinds ({ 0, 4, 19 }),
          "Favorites.dat holds entries that name no program or setup (of no kind this program knows, or "
          "with a number no bank holds) in slots 1, 5, 20, so those slots show empty. Hold a slot for a "
          "second to store a favourite in it." },
        { SelectorFavorites::describeUnknownKinds ({}), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);
}

// An entry names a program or setup only with a number its bank can hold (1 to 8191); any other
// entry but an empty one is noise in the file.
TEST (SelectorFavorites, AnEntryOfAKnownKindWithANumberNoBankHoldsIsNoise)
{
    // The rows sit on both sides of the limit, with 8191 still valid and 8192 noise for either
    // kind. A number of 0 means an empty entry whatever the kind, so 0x5A with 0 is not noise
    // while 0x5A with 12 is.
    const struct
    {
        int kind, number;
        bool noise;
        const char* why;
    } cases[] = {
        { FavoriteCont::programKind, 1, false, "the first program" },
        { FavoriteCont::programKind, 8191, false, "the highest program" },
        { FavoriteCont::setupKind, 8191, false, "the highest setup" },
        { FavoriteCont::programKind, 8192, true, "one above the program bank" },
        { FavoriteCont::setupKind, 8192, true, "one above the setup bank" },
        { FavoriteCont::programKind, 56454, true, "a number from noise" },
        { FavoriteCont::programKind, 0, false, "an empty entry" },
        { 0x5A, 0, false, "an empty entry whatever its kind" },
        { 0x5A, 12, true, "no kind this program knows" },
    };
    for (const auto& c : cases)
    {
        // Adds the row's reason to a failure of either check below.
        SCOPED_TRACE (c.why);
        EXPECT_EQ (FavoriteCont::isNoise (c.kind, c.number), c.noise);
        // An entry is exactly one of three things: empty, noise or the name of an object. Program
        // 8192 is noise and so names nothing, and program 0 is not noise but names nothing either,
        // which is why the number is tested as well.
        EXPECT_EQ (FavoriteCont::namesObject (c.kind, c.number), !c.noise && c.number != 0);
    }
}
