/*
 * Drives the program selector through its buttons, grid, knob and favourites, and checks the
 * 64-bit words it posts, the list it shows and the picture it paints. A word holds a code in its
 * top 16 bits, then a context, then, in the words checked here, 16 x 11 plus the channel, and a
 * value in the low 16. The fixture builds a bank and a page, open() puts the page on a channel,
 * and deliver() hands over waiting change messages. Words pile up in heard until take() empties
 * it, so tests call take() between steps to see what one step posted.
 */
#include "SelectorTestSupport.h"

#include "../widgets/WidgetTestSupport.h"
#include "selectors/FavoriteCont.h"
#include "selectors/SelectorFavorites.h"
#include "selectors/iPrgSelClass.h"
#include "support/PictureSheet.h"
#include "widgets/BigKnob.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Prg.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Codes = std::vector<int>;
constexpr int user = iPrgSelClass::userButton;
} // namespace

// The program selector of a 1024 x 600 page on a bank of programs, opened for channel 5 (4 from
// 0) the way the main component opens it, with a listener hearing its words.
class ProgramSelector : public SelectorTest
{
protected:
    void SetUp() override
    {
        SelectorTest::SetUp();
        std::map<int, juce::MemoryBlock> records;
        // Categories run from 1 to 10 and start again: program 14 gets 1 + 13 % 10 = 4. The lists
        // expected in the tests follow from this, such as 4, 14, 24 and 4100 for ORGAN.
        for (int i = 1; i <= 30; ++i)
            records[i] = programRecord ("Program " + juce::String (i), 1 + (i - 1) % 10, i % 3);
        // These three leave wide gaps after 30, so 99, 500 and 2000 are numbers that no program
        // has. 4100 and 4101 make up the USER list.
        records[1234] = programRecord ("Concert Grand", 1, 2);
        records[4100] = programRecord ("My Organ", 4, 3);
        records[4101] = programRecord ("My Pad", 5);
        loadPrograms (records);
        page = std::make_unique<iPrgSelClass> (*hub, look);
        page->addListener (&heard);
        page->addListener (&heard);
    }
    void TearDown() override
    {
        // The page holds references into the base fixture's objects, so it is destroyed first.
        page.reset();
        SelectorTest::TearDown();
    }

    // What the owner does when it opens the page.
    void open (int channel, int program)
    {
        // The top edge comes to 152, the position that restorePanel() has to bring back in the
        // layout test.
        page->showForChannel (channel, 0, 64 + 88, 1024, 600);
        // These two numbers make bits 31-16 of the grid's words: 16 x 11 + 4 = 180 for channel 4.
        // They are set before the selection below, whose word carries them.
        page->grid->setEventContext (11, channel);
        // Mode 4 is ALL. The filter comes before the selection, so the program is looked for in
        // the whole bank and not in a list left by an earlier filter.
        page->setFilter (4, 0);
        page->grid->selectById (program, false);
        page->resized();
        deliver();
    }

    // Hands the page the change messages its children have waiting.
    void deliver()
    {
        // Twice: what the page does on one message (a favourite recalled) may leave grid words.
        for (int round = 0; round < 2; ++round)
            deliverOnce();
    }
    void deliverOnce()
    {
        // Delivers a waiting message at once, without a running message loop. Several changes made
        // to one sender before this arrive as a single callback.
        page->grid->dispatchPendingMessages();
        page->getDisplay().dispatchPendingMessages();
        page->getKnob().dispatchPendingMessages();
        // Tests that do not open the favourites come through here too, with the pointer still
        // null.
        if (page->favorites != nullptr)
        {
            for (auto* b : page->favorites->buttons)
                b->dispatchPendingMessages();
            page->favorites->assignControl->dispatchPendingMessages();
        }
    }
    // Goes through the button's own press and release, then delivers, so the resulting words are
    // in heard when it returns.
    void press (GvtBut& button)
    {
        button.press();
        button.release();
        deliver();
    }
    void key (int id)
    {
        auto* b = page->findKeypadButton (id);
        // ASSERT leaves key() and not the test: an unknown id fails here without dereferencing
        // null, and the test goes on with its next line.
        ASSERT_NE (b, nullptr) << id;
        press (*b);
    }
    // Takes the words as it reads them, so a second call in a row gives an empty list.
    std::vector<std::pair<int, int>> codesAndValues()
    {
        std::vector<std::pair<int, int>> r;
        for (auto w : heard.take())
            r.emplace_back (getEventWordCode (w), getEventWordValue (w));
        return r;
    }

    HeardWords heard;
    std::unique_ptr<iPrgSelClass> page;
};

TEST_F (ProgramSelector, OpeningPostsOneRevealForTheChannelsProgram)
{
    open (4, 1234);
    // A single word means that opening reveals the row and posts no code 7: the program the
    // channel already has is not chosen again.
    ASSERT_EQ (heard.words.size(), 1u);
    EXPECT_EQ (heard.words[0], 0x000E000B00B404D2ull) << "14 << 48 | 11 << 32 | 180 << 16 | 1234";
    EXPECT_EQ (hub->currentPage, iPrgSelClass::pageCode);
    EXPECT_TRUE (page->isShown());

    page->showProgramOnLcd (4, 1234); // what the owner does once it has applied the word
    EXPECT_EQ (page->getDisplay().getLine3(), "Ch. 5");
    EXPECT_EQ (page->getDisplay().getName().trim(), "Concert Grand");
    EXPECT_EQ (page->getDisplay().getLine2(), "PIANO");
    page->showProgramOnLcd (3, 7); // another channel's program changes nothing here
    EXPECT_EQ (page->getDisplay().getObjectId(), 1234);
}

TEST_F (ProgramSelector, AClickChoosesTheProgramForTheChannel)
{
    open (2, 1);
    heard.take();
    // The y is 319. Rows are 58 high, so this is the middle of row 5 counted from 0, which spans
    // 290 to 347.
    page->grid->pressAt (100, 11 * 58 / 2, false); // the sixth row: program 6
    deliver();
    ASSERT_EQ (heard.words.size(), 1u);
    // Code 7, context 11, 0xB2 = 178 = 16 x 11 + 2 for channel 2, and program 6.
    EXPECT_EQ (heard.words[0], 0x0007000B00B20006ull);

    page->grid->pressAt (100, 5, false);
    page->grid->doubleClick();
    deliver();
    // The first 7 is still the click on program 6, since nothing was taken in between. The press
    // on the top row adds the second 7 and the double click the 25.
    EXPECT_EQ (heard.codes(), Codes ({ 7, 7, 25 }));
}

TEST_F (ProgramSelector, FiltersLightOneButtonAndNarrowTheList)
{
    open (0, 1);
    // Mode 1 filters by bank (0 factory, 1 user), 2 by category and 4 lists everything. Where ids
    // is empty the list is not compared, just the mode, the value and the lit button.
    const struct
    {
        const char* what;
        GvtBut* button;
        int mode, value;
        juce::Array<int> ids;
    } cases[] = {
        { "USER", &page->getBankButton (user), 1, 1, { 4100, 4101 } },
        { "FACTORY", &page->getBankButton (iPrgSelClass::factoryButton), 1, 0, {} },
        { "ALL", &page->getBankButton (iPrgSelClass::allButton), 4, 0, {} },
        { "ORGAN", &page->getCategoryButton (4), 2, 4, { 4, 14, 24, 4100 } },
        { "PIANO", &page->getCategoryButton (1), 2, 1, { 1, 11, 21, 1234 } },
        { "DRUMS/PERC", &page->getCategoryButton (10), 2, 10, { 10, 20, 30 } },
    };
    for (const auto& c : cases)
    {
        press (*c.button);
        EXPECT_EQ (page->getFilterMode(), c.mode) << c.what;
        EXPECT_EQ (page->getFilterValue(), c.value) << c.what;
        if (!c.ids.isEmpty())
        {
            EXPECT_EQ (page->grid->getIds(), c.ids) << c.what;
        }
        // Counts over the bank and category buttons together, because the two groups share one
        // light: pressing ORGAN must put out ALL.
        int lit = 0;
        for (int i = 0; i < 3; ++i)
            lit += page->getBankButton (i).getToggleState() ? 1 : 0;
        for (int i = 0; i <= 10; ++i)
            lit += page->getCategoryButton (i).getToggleState() ? 1 : 0;
        EXPECT_EQ (lit, 1) << c.what;
        EXPECT_TRUE (c.button->getToggleState()) << c.what;
    }
    // The last case leaves DRUMS/PERC on show, with programs 10, 20 and 30.
    EXPECT_EQ (page->grid->getItemCount(), 3);
    // Nothing has been taken since open(), so the one word is the reveal of the opening and the
    // six presses added none.
    EXPECT_TRUE (heard.codes() == Codes ({ 14 })) << "filtering chooses nothing";
}

TEST_F (ProgramSelector, TheLitButtonIsTheFilterWhoeverSetsIt)
{
    open (0, 1);
    // The owner's opening filters ALL: ALL is lit, though no button was pressed.
    const auto lit = [this]
    {
        // Gathers the captions of the lit buttons, bank buttons first. Two lit at once would come
        // out as a pair such as "ALL,PIANO" and fail the comparison.
        juce::StringArray captions;
        for (int i = 0; i < 3; ++i)
            if (page->getBankButton (i).getToggleState())
                captions.add (page->getBankButton (i).getText());
        for (int i = 0; i < iPrgSelClass::categoryButtonCount; ++i)
            if (page->getCategoryButton (i).getToggleState())
                captions.add (page->getCategoryButton (i).getText());
        return captions;
    };
    EXPECT_EQ (lit().joinIntoString (","), "ALL");

    // The cases run in order and each must put out the light left by the one before. Categories
    // and banks without a button follow a lit one, so they show that the old light goes out even
    // when no new one comes on.
    const struct
    {
        const char* what;
        std::function<void()> set;
        const char* litCaption; // nullptr: none
    } cases[] = {
        { "USER pressed", [this] { press (page->getBankButton (user)); }, "USER" },
        { "the owner opening the page again", [this] { open (0, 1); }, "ALL" },
        { "PIANO pressed", [this] { press (page->getCategoryButton (1)); }, "PIANO" },
        { "ENTER on a typed number",
          [this]
          {
              key (7);
              key (iPrgSelClass::keyEnter);
          },
          "ALL" },
        { "a category no button lists", [this] { page->setFilter (2, 20); }, nullptr },
        { "FACTORY pressed", [this] { press (page->getBankButton (iPrgSelClass::factoryButton)); },
          "FACTORY" },
        { "a bank no button lists", [this] { page->setFilter (1, 5); }, nullptr },
    };
    for (const auto& c : cases)
    {
        c.set();
        EXPECT_EQ (lit().joinIntoString (","), juce::String (c.litCaption != nullptr ? c.litCaption : ""))
            << c.what;
    }
}

// The rule is a static function of mode and value, so it is checked without a page, a bank or the
// fixture.
TEST (ProgramSelectorRules, EachFilterHasOneButtonOrNone)
{
    using S = iPrgSelClass;
    // ALL ignores its value, so 0 and 9 give the same button. Categories have buttons from 0 to
    // 16; 17 and -1 fall just outside. Modes 0 and 3 have no button whatever the value.
    const struct
    {
        int mode, value;
        bool isBankButton;
        int index;
    } cases[] = {
        { S::filterAll, 0, true, S::allButton },
        { S::filterAll, 9, true, S::allButton },
        { S::filterBank, 0, true, S::factoryButton },
        { S::filterBank, 1, true, S::userButton },
        { S::filterBank, 2, true, -1 },
        { S::filterBank, -1, true, -1 },
        { S::filterCategory, 0, false, 0 },
        { S::filterCategory, 4, false, 4 },
        { S::filterCategory, 16, false, 16 },
        { S::filterCategory, 17, true, -1 },
        { S::filterCategory, -1, true, -1 },
        { 0, 0, true, -1 },
        { 3, 1, true, -1 },
    };
    for (const auto& c : cases)
    {
        const auto b = S::filterButtonFor (c.mode, c.value);
        EXPECT_EQ (b.index, c.index) << c.mode << " " << c.value;
        // With index -1 there is no button, so the flag that tells the two groups apart is not
        // compared.
        if (c.index >= 0)
            EXPECT_EQ (b.isBankButton, c.isBankButton) << c.mode << " " << c.value;
    }
}

TEST_F (ProgramSelector, TheKeypadTypesUpToFourDigits)
{
    // Key 99 clears: 3, clear, 4 leaves 4. A 0 counts once another digit stands before it, so 7, 0
    // gives 70 while 0, 7 gives 7.
    const struct
    {
        std::vector<int> keys;
        int typed;
    } cases[] = {
        { { 1, 2, 3, 4, 5 }, 1234 }, { { 0 }, 0 },        { { 0, 7 }, 7 }, { { 7, 0 }, 70 },
        { { 9, 9, 99 }, 0 },         { { 3, 99, 4 }, 4 },
    };
    open (0, 1);
    for (const auto& c : cases)
    {
        // Each row starts from an empty number; otherwise the digits of the row before would still
        // be in front.
        key (iPrgSelClass::keyClear);
        for (const int k : c.keys)
            key (k);
        EXPECT_EQ (page->getTypedNumber(), c.typed);
    }
    // A digit is appended as long as the result has four digits at most: 999 and 9 give 9999, and
    // a further 1 leaves 9999 as it is.
    EXPECT_EQ (iPrgSelClass::appendDigit (999, 9), 9999);
    EXPECT_EQ (iPrgSelClass::appendDigit (9999, 1), 9999);

    heard.take();
    key (iPrgSelClass::keyClear);
    key (iPrgSelClass::keyEnter);
    EXPECT_TRUE (heard.words.empty()) << "ENTER with nothing typed chooses nothing";
    for (const int k : { 1, 2, 3, 4 })
        key (k);
    press (page->getCategoryButton (3)); // ENTER looks in the whole bank whatever the filter
    key (iPrgSelClass::keyEnter);
    // ENTER posts a reveal and then the choice, both with the typed number.
    EXPECT_EQ (codesAndValues(), (std::vector<std::pair<int, int>>{ { 14, 1234 }, { 7, 1234 } }));
    // The filter was category 3 a moment ago, and 1234 is in category 1, so ENTER had to go back
    // to ALL to find it.
    EXPECT_EQ (page->getFilterMode(), 4);
    EXPECT_EQ (page->getTypedNumber(), 1234) << "the typed number stays until the owner shows the program";
    key (iPrgSelClass::keyClear);
    // The number is cleared first because it outlives ENTER: with 1234 still there, four digits
    // are in place and 5, 0, 0 would be dropped.
    for (const int k : { 5, 0, 0 })
        key (k);
    key (iPrgSelClass::keyEnter); // a number no program has
    EXPECT_TRUE (heard.words.empty());
}

TEST_F (ProgramSelector, StepsWithTheKeysAndTheKnob)
{
    // Program 30 has a neighbour on both sides in the full list, 29 and 1234, so it can be stepped
    // from either way.
    open (0, 30);
    heard.take();
    key (iPrgSelClass::keyStepDown);
    EXPECT_EQ (codesAndValues(), (std::vector<std::pair<int, int>>{ { 14, 29 }, { 7, 29 } }));
    key (iPrgSelClass::keyStepUp);
    heard.take();
    // 4101 is the highest number in the bank and so the last row of ALL.
    page->grid->selectById (4101, false);
    deliver();
    heard.take();
    key (iPrgSelClass::keyStepUp); // the last row: nothing chosen again
    EXPECT_TRUE (codesAndValues().empty());
    key (iPrgSelClass::keyStepDown);
    heard.take();
    // Both turns come before deliver(), so the page hears of them in one message. The step leads
    // from 4100 to 4101 and posts two words, a reveal and a choice.
    page->getKnob().wheelBy (1.0f);
    page->getKnob().wheelBy (1.0f);
    deliver();
    EXPECT_EQ (heard.codes().size(), 2u) << "two knob turns in one message step once";
}

// The lit row is the channel's program wherever the list holds it, after a filter button or ENTER
// on a number no row holds, and - / + and the knob step from it (from where it would stand when the
// list does not hold it), never from the top.
TEST_F (ProgramSelector, TheLitRowIsTheChannelsProgramAndStepsStartThere)
{
    using Choices = std::vector<std::pair<int, int>>;
    // Captures c by value, because the function returned is called after this lambda's own
    // parameter is gone.
    const auto category = [this] (int c)
    { return std::function<void()> ([this, c] { press (page->getCategoryButton (c)); }); };
    const auto stepUp = [this] { key (iPrgSelClass::keyStepUp); };
    const auto stepDown = [this] { key (iPrgSelClass::keyStepDown); };
    const auto knobUp = [this]
    {
        page->getKnob().wheelBy (1.0f);
        deliver();
    };
    // Each case takes a road that changes the list or looks for a number, then one step. ORGAN
    // lists 4, 14, 24 and 4100, where 21 would stand between 14 and 24, so + gives 24 and - gives
    // 14. In USER it would stand before 4100, so - finds nothing below it and posts nothing.
    const struct
    {
        const char* what;
        int program; // the channel's
        std::function<void()> road, step;
        int litId; // -1: no row lit
        Choices chosen;
    } cases[] = {
        { "PIANO (1, 11, 21, 1234), then +", 21, category (1), stepUp, 21, { { 14, 1234 }, { 7, 1234 } } },
        { "PIANO, then -", 21, category (1), stepDown, 21, { { 14, 11 }, { 7, 11 } } },
        { "ORGAN (4, 14, 24, 4100) without 21, then +",
          21,
          category (4),
          stepUp,
          -1,
          { { 14, 24 }, { 7, 24 } } },
        { "ORGAN without 21, then -", 21, category (4), stepDown, -1, { { 14, 14 }, { 7, 14 } } },
        { "ORGAN without 21, then the knob", 21, category (4), knobUp, -1, { { 14, 24 }, { 7, 24 } } },
        { "USER (4100, 4101) below 21, then -",
          21,
          [this] { press (page->getBankButton (user)); },
          stepDown,
          -1,
          {} },
        { "ENTER on 500, which no row holds, then +",
          21,
          [this]
          {
              // The cast gives the braced list one element type, which a loop over such a list
              // needs.
              for (const int k : { 5, 0, 0, (int) iPrgSelClass::keyEnter })
                  key (k);
          },
          stepUp,
          21,
          { { 14, 22 }, { 7, 22 } } },
    };
    for (const auto& c : cases)
    {
        // A channel's program is kept at position channel x 16 + 11, so this is channel 1. It is
        // stored before open(), because the row to light is looked up from the channel's program
        // and not from the last click.
        ASSERT_TRUE (hub->storeParameterValue (16 + 11, c.program));
        open (1, c.program);
        heard.take();
        c.road();
        const int row = page->grid->getSelectedRow();
        // The id is read through the selected row, so a list without a lit row gives -1.
        EXPECT_EQ (row >= 0 ? page->grid->getIds()[row] : -1, c.litId) << c.what;
        EXPECT_TRUE (heard.take().empty()) << c.what << ": lighting chooses nothing";
        c.step();
        EXPECT_EQ (codesAndValues(), c.chosen) << c.what;
    }
}

TEST_F (ProgramSelector, AnEmptyListPostsNoChoice)
{
    // Empties the bank under the page built in SetUp(); open() then lists it afresh. Nothing is
    // taken after open(), so the final check also covers the opening, which has no row to reveal.
    loadPrograms ({});
    open (0, 1);
    for (const int k :
         { 5, (int) iPrgSelClass::keyEnter, (int) iPrgSelClass::keyStepUp, (int) iPrgSelClass::keyStepDown })
        key (k);
    page->getKnob().wheelBy (1.0f);
    // This point would be in the first row if there were one.
    page->grid->pressAt (100, 20, false);
    deliver();
    EXPECT_TRUE (heard.words.empty());
}

TEST_F (ProgramSelector, EditAndInfoNeedAnExistingProgram)
{
    open (3, 1);
    heard.take();
    const int position = 3 * 16 + 11;
    // The page is opened on program 1, but the stored value says 12. The buttons have to go by the
    // stored value, as the INFO word below shows with 0x0C in its context.
    hub->storeParameterValue (position, 12);
    press (page->getFunctionButton (iPrgSelClass::editButton));
    press (page->getFunctionButton (iPrgSelClass::infoButton));
    press (page->getFunctionButton (iPrgSelClass::parametersButton));
    const auto words = heard.take();
    ASSERT_EQ (words.size(), 3u);
    // EDIT posts code 15, INFO 16 and PARAMETERS 25, the code a double click in the grid posts as
    // well. 0xB3 is 179 = 16 x 11 + 3 for channel 3.
    EXPECT_EQ (words[0], 0x000F000000B30000ull);
    EXPECT_EQ (words[1], 0x0010000C00B30000ull) << "INFO names the channel's program";
    EXPECT_EQ (words[2], 0x0019000000B30000ull);

    hub->storeParameterValue (position, 99); // no such program in the bank
    press (page->getFunctionButton (iPrgSelClass::editButton));
    press (page->getFunctionButton (iPrgSelClass::infoButton));
    EXPECT_TRUE (heard.words.empty());
}

TEST_F (ProgramSelector, TheDisplayFollowsTheChannelsProgramOnly)
{
    open (3, 1);
    // Position 59 is channel 3's program. The calls further down miss it in different ways: 75
    // belongs to channel 4, 51 is another value of channel 3, and -5 and 99999 lie far outside the
    // channels' positions.
    page->onChannelProgramChanged (3 * 16 + 11, 1234);
    EXPECT_EQ (page->getDisplay().getObjectId(), 1234);
    page->onChannelProgramChanged (4 * 16 + 11, 5); // another channel
    page->onChannelProgramChanged (3 * 16 + 3, 6);  // not the program position
    page->onChannelProgramChanged (-5, 6);
    page->onChannelProgramChanged (99999, 6);
    EXPECT_EQ (page->getDisplay().getObjectId(), 1234);

    // A number outside the bank shows empty texts; typing is dropped by the next program shown.
    key (4);
    page->showProgramOnLcd (3, 70000);
    // Typing the 4 had put the display in number mode; showing a program ends that even when the
    // bank does not hold it.
    EXPECT_FALSE (page->getDisplay().isInNumberMode());
    EXPECT_TRUE (page->getDisplay().getName().isEmpty());
    EXPECT_TRUE (page->getDisplay().getLine2().isEmpty());
    EXPECT_TRUE (page->getDisplay().getLine4().isEmpty());
    EXPECT_EQ (page->getDisplay().getLine3(), "Ch. 4");
}

TEST_F (ProgramSelector, TheListLightsAProgramGivenElsewhereWithoutAWord)
{
    open (3, 1);
    heard.take();
    // The cases build on each other: one that should change nothing expects the row left by the
    // case before, -1 for the other channel's program and 1234 for the wrong position.
    const struct
    {
        const char* what;
        int position, program;
        int litId; // -1: no row lit
    } cases[] = {
        { "a program the list holds", 3 * 16 + 11, 21, 21 },
        { "one it does not hold", 3 * 16 + 11, 2000, -1 },
        { "another channel's program", 4 * 16 + 11, 5, -1 },
        { "back to one it holds", 3 * 16 + 11, 1234, 1234 },
        { "not the program position", 3 * 16 + 3, 6, 1234 },
    };
    for (const auto& c : cases)
    {
        page->onChannelProgramChanged (c.position, c.program);
        deliver();
        const int row = page->grid->getSelectedRow();
        EXPECT_EQ (row >= 0 ? page->grid->getIds()[row] : -1, c.litId) << c.what;
        if (row >= 0)
        {
            // Program 1234 is row 30 counted from 0 and the grid shows nine rows, so lighting it
            // also means scrolling to it.
            EXPECT_GE (row, page->grid->getFirstRow()) << c.what << ": in view";
            EXPECT_LT (row, page->grid->getFirstRow() + page->grid->visibleRows()) << c.what << ": in view";
        }
        EXPECT_TRUE (heard.take().empty()) << c.what << ": nothing chosen";
    }
}

TEST_F (ProgramSelector, OpeningForAChannelWhoseProgramIsNotInTheBankNamesThatChannel)
{
    open (0, 1234);
    EXPECT_EQ (page->getDisplay().getLine3(), "Ch. 1");
    // Channel 7 holds program 2000, which the bank does not have: no reveal comes from the grid.
    const int position = 6 * 16 + 11;
    // Position 107 is channel 6 counted from 0, which the display names "Ch. 7".
    ASSERT_TRUE (hub->storeParameterValue (position, 2000));
    heard.take();
    open (6, 2000);
    // The grid has no row for 2000 and so posts no reveal, which means the owner is not prompted
    // to fill the display. The page has to show the channel and the number itself while opening.
    EXPECT_TRUE (heard.take().empty());
    EXPECT_EQ (page->getDisplay().getLine3(), "Ch. 7");
    EXPECT_EQ (page->getDisplay().getObjectId(), 2000);
    EXPECT_TRUE (page->getDisplay().getName().isEmpty());
}

TEST_F (ProgramSelector, FavouritesRecallStoreAndHand)
{
    writeFavoritesFile (
        []
        {
            // Zeroed, 96 bytes make 32 slots of three: kind (0 program, 1 setup), high byte, low
            // byte. 1234 is 0x04D2 and 5000 is 0x1388. Slots left at zero are empty.
            juce::MemoryBlock b (96, true);
            b[1] = 0x04, b[2] = (char) 0xD2; // slot 0: program 1234
            b[3] = 1, b[5] = 7;              // slot 1: setup 7
            b[7] = 0x13, b[8] = (char) 0x88; // slot 2: program 5000, not in the bank
            return b;
        }());
    open (4, 1);
    press (page->getFunctionButton (iPrgSelClass::favoritesButton));
    ASSERT_NE (page->favorites, nullptr);
    EXPECT_TRUE (page->favorites->isVisible());
    EXPECT_EQ (page->favorites->getBounds(), page->getLocalBounds());
    auto& slots = page->favorites->buttons;
    heard.take();

    slots[0]->press();
    slots[0]->clearPressed();
    deliver();
    // Choosing a program favourite runs through the grid, so it posts the same reveal and choice
    // as ENTER does.
    EXPECT_EQ (codesAndValues(), (std::vector<std::pair<int, int>>{ { 14, 1234 }, { 7, 1234 } }));
    EXPECT_TRUE (slots[0]->isSelected());

    slots[1]->press();
    slots[1]->clearPressed();
    deliver();
    ASSERT_EQ (heard.words.size(), 1u);
    // Code 24, slot 1 in the context, 180 for channel 4, and setup 7 as the value. This page
    // chooses programs and hands setups on.
    EXPECT_EQ (heard.take()[0], 0x0018000100B40007ull) << "a setup favourite goes to the owner";
    EXPECT_TRUE (slots[0]->isSelected()) << "and keeps the highlight where it was";

    // The highlight follows a program slot even when there is nothing to choose, so it leaves slot
    // 0 here, unlike with the setup favourite above.
    for (const int slot : { 2, 5 }) // a program the bank lacks, and an empty slot
    {
        slots[slot]->press();
        slots[slot]->clearPressed();
        deliver();
        EXPECT_TRUE (heard.words.empty()) << slot;
        EXPECT_TRUE (slots[slot]->isSelected()) << slot;
        EXPECT_FALSE (slots[0]->isSelected()) << slot;
    }
    // The program the bank lacks is said; the empty slot says nothing.
    ASSERT_EQ (notices.size(), 1);
    // The text counts slots from 1, so slot 2 is called Favourite 3.
    EXPECT_EQ (notices[0],
               "Favourite not found: Favourite 3 is program 5000, which the program bank does not "
               "hold, so nothing was chosen. Receive the bank from the instrument (MIDI, then "
               "RECEIVE DATA), or hold the slot for a second to store another number in it.");
    EXPECT_TRUE (notices[0].contains ("program 5000")) << notices[0];

    // Held for a second: the owner is asked to open data entry on the assign control; the value
    // entered there stores the slot and chooses the program.
    slots[6]->eventCode = FavBut::codeHeld;
    // Sends the held event as the slot itself would, through its change message, so it reaches the
    // page by way of deliver().
    slots[6]->sendChangeMessage();
    deliver();
    EXPECT_EQ (heard.take(), std::vector<juce::uint64> ({ 0x0013000000B40000ull }));
    // Remembers which slot the value entered next belongs to.
    EXPECT_EQ (page->favorites->assignControl->getModelIndex(), 6);
    EXPECT_FALSE (slots[6]->isSelected());
    page->favorites->assignControl->setValueAndNotify (1234, true, false);
    deliver();
    EXPECT_EQ (codesAndValues(), (std::vector<std::pair<int, int>>{ { 14, 1234 }, { 7, 1234 } }));
    const auto file = favoritesFile();
    ASSERT_EQ (file.getSize(), 96u);
    // Slot 6 starts at byte 6 x 3 = 18. The bytes go through uint8 because char may be signed, and
    // 0xD2 would then read as -46.
    EXPECT_EQ ((int) (juce::uint8) file[18], 0);
    EXPECT_EQ ((int) (juce::uint8) file[19], 0x04);
    EXPECT_EQ ((int) (juce::uint8) file[20], 0xD2);

    EXPECT_FALSE (page->storeFavorite (93, 0, 5)) << "the setup page's first model index is no slot here";
    // A refused slot must leave the file as it was, byte for byte.
    EXPECT_EQ (favoritesFile(), file);

    press (*page->favorites->exitButton);
    EXPECT_FALSE (page->favorites->isVisible());
}

TEST_F (ProgramSelector, LaysOutWholeRowsCentredOnThePage)
{
    // These values fit half of width - 984 with a floor of 10: 1224 gives 120 and 1024 gives 20,
    // while 1003 would give 9 and stays at 10.
    const struct
    {
        int width, origin;
    } origins[] = { { 600, 10 }, { 1003, 10 }, { 1004, 10 }, { 1024, 20 }, { 1224, 120 } };
    for (const auto& o : origins)
        EXPECT_EQ (iPrgSelClass::layoutOrigin (o.width), o.origin) << o.width;
    // The grid starts at y = 22 and nine rows of 58 end at 544. A tenth would end at 602, past the
    // page's 600.
    EXPECT_EQ (iPrgSelClass::gridRowsFor (600), 9);

    open (0, 1);
    // At width 1024 the origin is 20. The x positions below include it, so the display stands 360
    // to the right of the grid's edge and the knob 680.
    EXPECT_EQ (page->grid->getBounds(), juce::Rectangle<int> (20, 22, 320, 522));
    EXPECT_EQ (page->getDisplay().getBounds(), juce::Rectangle<int> (380, 22, 280, 150));
    EXPECT_EQ (page->getKnob().getBounds(), juce::Rectangle<int> (700, 28, 110, 110));
    EXPECT_EQ (page->getBankButton (user).getBounds(), juce::Rectangle<int> (420, 380, 70, 34));
    EXPECT_EQ (page->findKeypadButton (100)->getBounds(), juce::Rectangle<int> (950, 136, 50, 34));
    EXPECT_FALSE (page->getFunctionButton (iPrgSelClass::exitButton).isVisible());
    // Category buttons exist up to index 16, but button 11 is not shown, so having a button does
    // not mean being on the page.
    EXPECT_FALSE (page->getCategoryButton (11).isVisible());
    EXPECT_EQ (page->getCategoryButton (4).textColour, 0xffffffffu) << "ORGAN white like its neighbours";

    page->hidePanel();
    // Hidden means moved off the screen and shrunk. The size given to open() has to survive this,
    // since restorePanel() takes no bounds.
    EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (-3600, -3000, 50, 50));
    hub->currentPage = 113;
    page->restorePanel();
    EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (0, 152, 1024, 600));
    // Restoring counts as going to the page: the page current until then becomes the previous one.
    EXPECT_EQ (hub->previousPage, 113);
    EXPECT_EQ (hub->currentPage, 122);
}

TEST_F (ProgramSelector, PaintsThePage)
{
    open (2, 4100);
    page->showProgramOnLcd (2, 4100);
    press (page->getCategoryButton (4));
    // Lights the row of 4100 again after the ORGAN filter, which lists it last of four, so a
    // selected row is in the picture.
    page->grid->selectById (4100, false);
    auto* p = page.get();
    // Rendered with the program's own look in place, as colours and fonts come from it. The
    // picture is written to the build folder, and the checks below sample a few pixels without
    // comparing it with a stored image.
    const auto image = testutil::drawWithProgramLook ([p] { return widgettest::render (*p); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "program_selector.png").existsAsFile());

    // This point is left of the grid, which starts at x = 20, and below its end at 544, so the
    // bare page shows there.
    EXPECT_EQ (image.getPixelAt (10, 590), juce::Colour (iPrgSelClass::pageColour));
    // The grid's first rows carry their amber numbers; the display is not the page colour.
    EXPECT_NE (image.getPixelAt (380 + 140, 22 + 75), juce::Colour (iPrgSelClass::pageColour));
    bool amber = false;
    // Searches the upper left corner of the first row, just inside the grid's edge at (20, 22).
    // One pixel with strong red and little blue is enough, so the check does not depend on the
    // exact shape of the digits.
    for (int x = 26; x < 40; ++x)
        for (int y = 25; y < 40; ++y)
            amber =
                amber || (image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getBlue() < 80);
    EXPECT_TRUE (amber);
}
