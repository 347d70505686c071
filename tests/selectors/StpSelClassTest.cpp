// The setup selector without a window: its words, filters, keypad, knob, favourites and layout.

#include "selectors/StpSelClass.h"
#include "SelectorTestSupport.h"

#include "objects/ObjMultiClass.h"
#include "selectors/FavoriteCont.h"
#include "setup_edit/ZonesArray.h"
#include "widgets/BigKnob.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"
#include "widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

#include <functional>

// Puts the page on a bank of seven setups, five numbered 1 to 25 and two from 4096 up, with its
// list opened on ALL. Input goes in through press() and key(), settle() runs the messages that
// follow, and the words the page sends out are read from heard.
class SetupSelector : public SelectorTest
{
protected:
    void SetUp() override
    {
        SelectorTest::SetUp();
        loadNumberedSetups ({ 1, 5, 7, 12, 25, 4096, 4100 });
        // The bank is loaded before the page is built and the filter is set last, so the opening
        // list already has all seven setups to show.
        page = std::make_unique<StpSelClass> (*hub);
        page->addListener (&heard);
        page->setSize (1024, 660);
        page->grid->setEventContext (StpSelClass::objectType, 0);
        page->setFilter (StpSelClass::filterAll, 0);
    }
    void TearDown() override
    {
        // The page was built on *hub, so it goes before the base fixture takes its own parts down.
        page.reset();
        SelectorTest::TearDown();
    }

    // Calls the page's click handler directly and does not press the button itself, so a toggle
    // state seen afterwards was set by the page. The messages are run before it returns, so the
    // words can be read at once.
    void press (GvtBut& button)
    {
        page->buttonClicked (&button, button.getId());
        settle();
    }
    // A digit's id is the digit itself. The id must belong to a keypad button, because the pointer
    // found is dereferenced as it is.
    void key (int id) { press (*page->findKeypadButton (id)); }
    static void settle() { EXPECT_TRUE (testutil::runPendingMessages()); }

    // Declared before page and so destroyed after it: the page is given this object's address as a
    // listener.
    HeardWords heard;
    std::unique_ptr<StpSelClass> page;
};

TEST_F (SetupSelector, TheKeypadTypesANumberAndEnterChoosesIt)
{
    // The number grows 1, 12, 123, 1234, and the 5 is dropped.
    for (int digit : { 1, 2, 3, 4, 5 })
        key (digit);
    EXPECT_EQ (page->getTypedNumber(), 1234) << "four digits at the most";
    key (StpSelClass::keyClear);
    EXPECT_EQ (page->getTypedNumber(), 0);
    key (0);
    EXPECT_EQ (page->getTypedNumber(), 0) << "a leading 0 is ignored";
    key (7);
    EXPECT_EQ (page->getTypedNumber(), 7);

    // Leaves the list on FACTORY, so ENTER has to bring ALL back by itself. The words are cleared
    // after the press, so those checked below come from ENTER.
    press (page->getFilterButton (StpSelClass::factoryButton));
    heard.words.clear();
    key (StpSelClass::keyEnter);
    EXPECT_EQ (page->getFilterMode(), StpSelClass::filterAll);
    // The order counts: code 14 reveals the row, then code 7 chooses the setup.
    EXPECT_EQ (heard.codes(), std::vector<int> ({ 14, 7 }));
    EXPECT_EQ (getEventWordValue (heard.words.back()), 7);

    // A number no setup holds chooses nothing.
    for (int digit : { 9, 9 })
        key (digit);
    // The number is now 99, or 799 if the 7 still counts; the bank holds neither.
    heard.words.clear();
    key (StpSelClass::keyEnter);
    EXPECT_TRUE (heard.words.empty());
}

TEST_F (SetupSelector, FiltersListFactoryUserAndAllSetups)
{
    struct Case
    {
        int button;
        juce::Array<int> listed;
    };
    const Case cases[] = { { StpSelClass::factoryButton, { 1, 5, 7, 12, 25 } },
                           { StpSelClass::userButton, { 4096, 4100 } },
                           { StpSelClass::allButton, { 1, 5, 7, 12, 25, 4096, 4100 } } };
    for (const auto& c : cases)
    {
        // Gives the filter a selection to drop. In the first two rounds the list on show holds 5;
        // before the third it holds the user setups, where 5 has no row.
        page->grid->selectById (5, false);
        press (page->getFilterButton (c.button));
        EXPECT_EQ (page->grid->getIds(), c.listed) << c.button;
        EXPECT_EQ (page->grid->getSelectedRow(), -1) << "the selection starts afresh";
        EXPECT_EQ (page->getLitFilterIndex(), c.button);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (page->getFilterButton (i).getToggleState(), i == c.button);
    }
}

TEST_F (SetupSelector, TheLitFilterButtonIsTheListShown)
{
    // However the owner or the keypad sets the list, its button is the one lit.
    struct Case
    {
        const char* how;
        std::function<void()> set;
        int lit;
    };
    // The cases run in order on one page, each starting from the list the one before it left. The
    // first does nothing, so it checks the filter set in SetUp(); the third starts from USER,
    // which does not hold 7.
    const Case cases[] = {
        { "the owner opens the page on ALL", [] {}, StpSelClass::allButton },
        { "the owner sets USER", [this] { page->setFilter (StpSelClass::filterBank, 1); },
          StpSelClass::userButton },
        { "ENTER on a typed number lists ALL",
          [this]
          {
              key (7);
              key (StpSelClass::keyEnter);
          },
          StpSelClass::allButton },
        { "the owner sets FACTORY", [this] { page->setFilter (StpSelClass::filterBank, 0); },
          StpSelClass::factoryButton },
    };
    for (const auto& c : cases)
    {
        c.set();
        EXPECT_EQ (page->getLitFilterIndex(), c.lit) << c.how;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (page->getFilterButton (i).getToggleState(), i == c.lit) << c.how << ", button " << i;
    }
}

TEST_F (SetupSelector, AWrittenSetupIsChosenWithItsRowLitInTheUserList)
{
    heard.words.clear();
    // The list stands on ALL here, so the call has to change the filter to USER before 4100 can be
    // row 1 of { 4096, 4100 }.
    page->selectSetupNumber (4100);
    settle();
    EXPECT_EQ (page->getLitFilterIndex(), (int) StpSelClass::userButton);
    EXPECT_EQ (page->grid->getIds(), juce::Array<int> ({ 4096, 4100 }));
    EXPECT_EQ (page->grid->getSelectedId(), 4100);
    EXPECT_EQ (page->grid->getSelectedRow(), 1) << "its row lit";
    EXPECT_EQ (heard.codes(), std::vector<int> ({ 14, 7 }));
    EXPECT_EQ (getEventWordValue (heard.words.back()), 4100);
}

TEST_F (SetupSelector, EditAndADoubleClickReportToTheOwner)
{
    press (page->getFunctionButton (StpSelClass::editButton));
    // Stops the test if there is no word, since the next line reads words[0]. Nothing was cleared
    // beforehand, so this also shows that setting up the page posted nothing.
    ASSERT_EQ (heard.words.size(), 1u);
    EXPECT_EQ (heard.words[0], 0x000F000007200000ull) << "code 15, bits 31-16 = 16 x 114";

    heard.words.clear();
    // Ten rows of 58 make the 580. A press at y = 70 falls in the second row (58 to 115), which is
    // setup 5.
    page->grid->setGridBounds (0, 0, 320, 580);
    page->grid->pressAt (100, 70, false);
    page->grid->pressAt (100, 70, false);
    page->grid->doubleClick();
    settle();
    // A press on the row already chosen still posts its own 7; the double click adds 13.
    EXPECT_EQ (heard.codes(), std::vector<int> ({ 7, 7, 13 }));
    EXPECT_EQ (getEventWordValue (heard.words.back()), 5);
}

TEST_F (SetupSelector, AStepOrTheKnobOnAnEmptyListReportsNothing)
{
    loadNumberedSetups ({ 1, 5 }); // no user setups
    press (page->getFilterButton (StpSelClass::userButton));
    // The rest proves something only while the list is empty, so the test stops here if it is not.
    ASSERT_EQ (page->grid->getItemCount(), 0);
    heard.words.clear();
    key (StpSelClass::keyStepUp);
    key (StpSelClass::keyStepDown);
    page->getKnob().wheelBy (1.0f);
    settle();
    EXPECT_TRUE (heard.words.empty()) << "it would choose setup 0";

    // On a list, a step past the end chooses nothing: the setup it stays on is not selected again
    // (the select would make the instrument load the stored setup over an edit).
    press (page->getFilterButton (StpSelClass::allButton));
    // The bank is now { 1, 5 }, so 5 is the last row and a step up has nowhere to go.
    page->grid->selectById (5, false);
    settle();
    heard.words.clear();
    key (StpSelClass::keyStepUp);
    EXPECT_TRUE (heard.words.empty());
    EXPECT_EQ (page->grid->getSelectedId(), 5);
}

TEST_F (SetupSelector, ShowingASetupFillsTheDisplayAndTheZonePreview)
{
    // The setup is loaded into the hub first, because showSetup() selects nothing on the
    // instrument and the zones checked below belong to the loaded setup.
    hub->loadMultiFromBank (12);
    page->showSetup (12);
    EXPECT_EQ (hub->shownSetup, 12);
    EXPECT_EQ (hub->getSetupTold(), 0) << "showing a setup selects nothing on the instrument";
    EXPECT_EQ (page->getDisplay().getObjectId(), 12);
    EXPECT_EQ (page->getDisplay().getName().trim(), "Setup 12");
    EXPECT_EQ (page->getZonePreview().getZoneCount(), 2);
    // Strips count from 0, so with two zones strip 1 is the last one visible.
    EXPECT_TRUE (page->getZonePreview().getKeyStrip (1).isVisible());
    EXPECT_FALSE (page->getZonePreview().getKeyStrip (2).isVisible());
}

TEST_F (SetupSelector, AHeldFavouriteStoresTheSetupEnteredAndChoosesIt)
{
    press (page->getFunctionButton (StpSelClass::favoritesButton));
    ASSERT_NE (page->favorites, nullptr);
    EXPECT_TRUE (page->favorites->isVisible());
    auto& slot = *page->favorites->buttons[3];
    // Plays a slot held down: the event code is set by hand and the callback called directly, with
    // no waiting for a timer.
    slot.eventCode = FavBut::codeHeld;
    page->changeListenerCallback (&slot);
    EXPECT_EQ (heard.codes(), std::vector<int> ({ 19 }));
    // The assign control's model index is the slot, which is how the value entered later finds its
    // place in the file.
    EXPECT_EQ (page->favorites->assignControl->getModelIndex(), 3);

    heard.words.clear();
    page->favorites->assignControl->setValueAndNotify (25, true, false);
    settle();
    const auto file = favoritesFile();
    ASSERT_EQ (file.getSize(), 96u);
    // A slot takes three bytes, so slot 3 starts at byte 9: kind (1 for a setup), high byte, low
    // byte. Setup 25 is stored as 1, 0, 25.
    EXPECT_EQ ((int) file[9], 1);
    EXPECT_EQ ((int) file[10], 0);
    EXPECT_EQ ((int) file[11], 25);
    EXPECT_EQ (heard.codes(), std::vector<int> ({ 14, 7 }));
    EXPECT_EQ (getEventWordValue (heard.words.back()), 25);
}

TEST_F (SetupSelector, AProgramFavouriteGoesToTheOwnerAndLeavesGridAndHighlight)
{
    // Kind 0 is a program. The slot is saved before the favourites are shown.
    ASSERT_TRUE (hub->setFavorite (3, 0, 300));
    ASSERT_TRUE (hub->saveFavorites());
    page->showFavorites();
    page->grid->selectById (7, false);
    settle();
    heard.words.clear();
    auto& slot = *page->favorites->buttons[3];
    slot.eventCode = FavBut::codePressed;
    page->changeListenerCallback (&slot);
    ASSERT_EQ (heard.words.size(), 1u);
    EXPECT_EQ (getEventWordCode (heard.words[0]), 24);
    // The context carries the slot and the value the program, so the owner gets both in one word.
    EXPECT_EQ (getEventWordContext (heard.words[0]), 3);
    EXPECT_EQ (getEventWordValue (heard.words[0]), 300);
    EXPECT_EQ (page->grid->getSelectedId(), 7);
    EXPECT_FALSE (slot.isSelected());
}

TEST_F (SetupSelector, LaysOutAroundItsMargin)
{
    struct Case
    {
        int width, height, margin, rows;
    };
    for (const auto c : { Case{ 1003, 660, 2, 10 }, Case{ 1200, 660, 100, 10 }, Case{ 1024, 600, 12, 9 } })
    {
        page->setSize (c.width, c.height);
        EXPECT_EQ (StpSelClass::margin (c.width), c.margin);
        EXPECT_EQ (page->grid->getBounds(), juce::Rectangle<int> (c.margin + 16, 16, 320, 58 * c.rows));
        EXPECT_EQ (page->getDisplay().getPosition(), juce::Point<int> (c.margin + 350, 16));
        // The preview ends level with the grid: 228 + 58 x 10 - 212 = 596 = 16 + 580. Its width
        // stops at 670: width 1200 leaves 750 and gets 670, while 1024 leaves 662 and keeps it.
        EXPECT_EQ (page->getZonePreview().getBounds(),
                   juce::Rectangle<int> (c.margin + 350, 228, std::min (670, c.width - c.margin - 350),
                                         58 * c.rows - 212));
        EXPECT_EQ (page->findKeypadButton (1)->getPosition(), juce::Point<int> (c.margin + 779, 17));
        EXPECT_EQ (page->getFunctionButton (StpSelClass::favoritesButton).getPosition(),
                   juce::Point<int> (c.margin + 750, 190));
    }
}

TEST_F (SetupSelector, ShowHideAndRestoreKeepBoundsAndPageCodes)
{
    hub->currentPage = 113;
    page->showPanel (0, 64, 1024, 684);
    EXPECT_EQ (hub->currentPage, StpSelClass::pageCode);
    EXPECT_EQ (hub->previousPage, 113);
    page->hidePanel();
    EXPECT_FALSE (page->isShown());
    // Hiding moves the page far off the screen and shrinks it, so the bounds to restore must be
    // kept apart from the component's own.
    EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (-3800, -3000, 50, 50));
    hub->currentPage = 114;
    page->restorePanel();
    EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (0, 64, 1024, 684));
    EXPECT_EQ (hub->currentPage, StpSelClass::pageCode);
    EXPECT_EQ (hub->previousPage, 114);
}
