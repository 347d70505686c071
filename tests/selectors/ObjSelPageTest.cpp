// The selector pages of key maps, intonation tables, shift and velocity patterns, songs and
// algorithms, without a window: opening, layout, keypad, filters, words, and the pages without a
// grid (never opened, or the algorithm page, which has no bank).

#include "selectors/ObjSelPage.h"
#include "SelectorTestSupport.h"

#include "selectors/AlgSelClass.h"
#include "selectors/KmpSelClass.h"
#include "selectors/PatInSelClass.h"
#include "selectors/PatShSelClass.h"
#include "selectors/PatVlSelClass.h"
#include "selectors/SngSelClass.h"
#include "support/BankBuilder.h"
#include "support/PictureSheet.h"
#include "widgets/BigKnob.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/LCD_Comp.h"

#include <gtest/gtest.h>

// Drives selector pages on a hub whose key map bank holds four maps, and checks their layout, the
// words they queue and the page codes they leave in the hub. A test opens a page with open(),
// sends keys with key(), and both run the posted messages through settle() before anything is
// read. takeWords() also empties the queue, so tests call it once to drop the words of the opening
// before the step they check.
class SelectorPages : public SelectorTest
{
protected:
    void SetUp() override
    {
        SelectorTest::SetUp();
        // Key maps 1, 2, 12 and 5000.
        std::map<int, juce::MemoryBlock> maps;
        // Map 5000 is the one that filter 0 leaves out, as that filter lists numbers below 4096.
        // Map 12 needs two digits on the keypad.
        for (int n : { 1, 2, 12, 5000 })
            maps[n] = testutil::BankBuilder::record ("Map " + juce::String (n), 40);
        root().keyMapBank.bank.load (133, testutil::bankData (133, maps, 5001), 1, 5001, true);
    }

    // Opens the page as the main component does, at the width.
    static void open (ObjSelPage& page, int object, int width = 1024)
    {
        // The grid exists only after this call, and the algorithm page has none even then, so each
        // use of the grid below is guarded.
        page.openOnBank();
        if (auto* grid = page.getGrid())
            grid->setEventContext (page.getKind().objectType, 0);
        // The filter fills the list, so it comes before the selection of an object in that list.
        page.setFilter (ObjSelPage::filterAll, 0);
        if (auto* grid = page.getGrid())
            grid->selectById (object, false);
        page.showPanel (0, 152, width, 596);
        settle();
    }

    // Calls the page's click handler directly with the key's id, then runs the messages it posted.
    static void key (ObjSelPage& page, int id)
    {
        page.buttonClicked (page.findKeypadButton (id), id);
        settle();
    }
    static void settle() { EXPECT_TRUE (testutil::runPendingMessages()); }
};

TEST_F (SelectorPages, OpenedTheKeyMapPageListsTheBankAndReportsOnlyTheSelection)
{
    KmpSelClass page (*hub);
    // A start value unlike the page's own code, so the checks below can tell that opening moved
    // 113 to previousPage and put 118 in its place.
    hub->currentPage = 113;
    open (page, 12);
    EXPECT_TRUE (page.isShown());
    EXPECT_EQ (hub->currentPage, 118);
    EXPECT_EQ (hub->previousPage, 113);
    ASSERT_NE (page.getGrid(), nullptr);
    EXPECT_EQ (page.getGrid()->getIds(), juce::Array<int> ({ 1, 2, 12, 5000 }));
    EXPECT_EQ (page.getGrid()->getSelectedId(), 12);
    EXPECT_EQ (page.getDisplay().getName(), "Nam");
    // Opening reports the selected row with code 14, the object type 133 as context and the number
    // 12 as value. Code 7, which reports a choice, must not appear until the player chooses.
    const auto words = page.takeWords();
    ASSERT_EQ (words.size(), 1);
    EXPECT_EQ (getEventWordCode (words[0]), 14) << "no 7 for the opening";
    EXPECT_EQ (getEventWordContext (words[0]), 133);
    EXPECT_EQ (getEventWordValue (words[0]), 12);
}

TEST_F (SelectorPages, LaysOutAroundTheCentredDesignColumn)
{
    struct Case
    {
        int width, columnX;
    };
    KmpSelClass page (*hub);
    // The expected column follows (width - 950) / 2 in whole numbers: 1200 gives 125 and 900 gives
    // -25. At 901 it is -49 / 2 = -24, since integer division drops the fraction toward zero. The
    // last 1024 repeats the first, to show that the widths in between leave nothing behind.
    for (const auto c :
         { Case{ 1024, 37 }, Case{ 1200, 125 }, Case{ 900, -25 }, Case{ 901, -24 }, Case{ 1024, 37 } })
    {
        open (page, 1, c.width);
        // Each x below is the column's left edge plus a fixed offset, while each y stays the same
        // at every width.
        EXPECT_EQ (page.getPanelX(), c.columnX);
        EXPECT_EQ (page.findKeypadButton (1)->getPosition(), juce::Point<int> (c.columnX + 784, 28));
        EXPECT_EQ (page.findKeypadButton (100)->getPosition(), juce::Point<int> (c.columnX + 876, 136));
        EXPECT_EQ (page.getDisplay().getPosition(), juce::Point<int> (c.columnX + 160, 44));
        EXPECT_EQ (page.getGrid()->getBounds(), juce::Rectangle<int> (c.columnX + 30, 132, 274, 476));
        EXPECT_EQ (page.getKnob().getPosition(), juce::Point<int> (c.columnX + 654, 30));
        EXPECT_EQ (page.getAllButton().getPosition(), juce::Point<int> (c.columnX + 370, 136));
        EXPECT_EQ (page.getFunctionButton (ObjSelPage::okButton)->getPosition(),
                   juce::Point<int> (c.columnX + 820, 518));
    }
}

TEST_F (SelectorPages, TheKeypadTypesAtMostFourDigitsWithoutALeadingZero)
{
    KmpSelClass page (*hub);
    open (page, 1);
    struct Case
    {
        std::vector<int> keys;
        int typed;
    };
    const Case cases[] = {
        { { 0 }, 0 },                             // a leading 0 is ignored
        { { 1, 0, 2, 4 }, 1024 },                 // the zero inside is taken
        { { 1, 0, 2, 4, 5 }, 1024 },              // a fifth digit is not
        { { 1, 2, ObjSelPage::keyClear, 7 }, 7 }, // Clear starts a new number
        { { 1, 2, ObjSelPage::keyEnter, 3 }, 3 }, // after Enter a digit starts a new number
    };
    for (const auto& c : cases)
    {
        // The cases share one page, so without this the digits of one case would run on into the
        // next.
        key (page, ObjSelPage::keyClear);
        for (auto k : c.keys)
            key (page, k);
        EXPECT_EQ (page.getTypedNumber(), c.typed) << c.keys.size() << " keys";
    }
    EXPECT_EQ (page.getDisplay().getName(), "Nam") << "Clear keeps the name";
}

TEST_F (SelectorPages, EnterChoosesATypedNumberUnderAll)
{
    KmpSelClass page (*hub);
    open (page, 1);
    // Filter 0 narrows the list first, so that the later return to four rows can only come from
    // ENTER.
    page.buttonClicked (&page.getFilterButton (0), 0);
    settle();
    EXPECT_EQ (page.getGrid()->getIds(), juce::Array<int> ({ 1, 2, 12 })) << "filter 0: below 4096";
    page.takeWords();
    for (int k : { 1, 2, (int) ObjSelPage::keyEnter })
        key (page, k);
    auto words = page.takeWords();
    // ENTER reports the selection (14) before the choice (7), and a listener gets them in that
    // order.
    ASSERT_EQ (words.size(), 2);
    EXPECT_EQ (getEventWordCode (words[0]), 14);
    EXPECT_EQ (getEventWordCode (words[1]), 7);
    EXPECT_EQ (getEventWordValue (words[1]), 12);
    EXPECT_EQ (page.getGrid()->getIds().size(), 4) << "the ALL list";
    EXPECT_TRUE (page.getFilterButton (0).getToggleState()) << "the lit filter stays";

    // No map has the number 9, so ENTER posts neither a selection nor a choice.
    for (int k : { (int) ObjSelPage::keyClear, 9, (int) ObjSelPage::keyEnter })
        key (page, k);
    EXPECT_EQ (page.takeWords().size(), 0) << "no object 9";
}

TEST_F (SelectorPages, OkPostsOneWordAndEditNothing)
{
    KmpSelClass page (*hub);
    open (page, 1);
    page.takeWords();
    // The edit button is clicked first, so the single word found afterwards also shows that it
    // posted nothing.
    page.buttonClicked (page.getFunctionButton (ObjSelPage::editButton), 6);
    page.buttonClicked (page.getFunctionButton (ObjSelPage::okButton), 0);
    const auto words = page.takeWords();
    ASSERT_EQ (words.size(), 1);
    // Comparing the whole word proves that all bits outside the 13 are zero. The cast comes before
    // the shift because an int is too narrow to be shifted by 48.
    EXPECT_EQ (words[0], (juce::uint64) 13 << 48);
    EXPECT_TRUE (page.isShown());
}

TEST_F (SelectorPages, OpeningFiveTimesLeavesOneGridAndOneUnlitAll)
{
    KmpSelClass page (*hub);
    // Each round clicks ALL after opening, so every later opening has a clicked button to reset.
    for (int i = 0; i < 5; ++i)
    {
        open (page, 2);
        page.buttonClicked (&page.getAllButton(), ObjSelPage::allFilterId);
    }
    // Opened once more after the last click, so the checks see the state that opening leaves and
    // not the state that the click leaves.
    open (page, 2);
    int grids = 0, allButtons = 0;
    // Counts the child components themselves, because getGrid() would not show a second grid left
    // over from an earlier opening.
    for (auto* child : page.getChildren())
    {
        grids += dynamic_cast<GvtGrid*> (child) != nullptr ? 1 : 0;
        if (auto* button = dynamic_cast<GvtBut*> (child); button != nullptr && button->getText() == "ALL")
            ++allButtons;
    }
    EXPECT_EQ (grids, 1);
    EXPECT_EQ (allButtons, 1);
    EXPECT_FALSE (page.getAllButton().getToggleState());
}

TEST_F (SelectorPages, HideAndRestoreReturnToTheSameBoundsAndPageCodes)
{
    SngSelClass page (*hub);
    // Another code is set before the page is restored, so previousPage must come out as 114, the
    // page current at that moment, and not as this 123.
    hub->currentPage = 123;
    open (page, 1);
    page.hidePanel();
    // Hiding moves the panel far off the screen at a small size. restorePanel() takes no bounds,
    // so the page itself has to remember those it had.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (-3700, -3000, 50, 50));
    hub->currentPage = 114;
    page.restorePanel();
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 152, 1024, 596));
    EXPECT_EQ (hub->currentPage, 124);
    EXPECT_EQ (hub->previousPage, 114);
    EXPECT_EQ (page.getDisplayBox(), juce::Rectangle<int> (37 + 116, 30, 320, 84))
        << "the song page's display";
}

TEST_F (SelectorPages, TheFamilyDiffersOnlyInItsTable)
{
    struct Case
    {
        std::unique_ptr<ObjSelPage> page;
        int type, pageCode, parkX, filterButtons;
    };
    // Each row gives the object type, the page code, the x where the hidden page is parked and the
    // number of filter buttons. The six parking places all differ.
    Case cases[] = { { std::make_unique<KmpSelClass> (*hub), 133, 118, -3300, 2 },
                     { std::make_unique<PatInSelClass> (*hub), 103, 119, -3400, 2 },
                     { std::make_unique<PatShSelClass> (*hub), 163, 120, -3900, 2 },
                     { std::make_unique<AlgSelClass> (*hub), 787, 116, -3100, 2 },
                     { std::make_unique<PatVlSelClass> (*hub), 164, 121, -3500, 23 + 21 + 1 },
                     { std::make_unique<SngSelClass> (*hub), 112, 124, -3700, 23 + 1 } };
    for (auto& c : cases)
    {
        // The pages share the hub's currentPage, so it is checked right after each opening, before
        // the next page overwrites it.
        open (*c.page, 1);
        EXPECT_EQ (c.page->getObjectType(), c.type);
        EXPECT_EQ (hub->currentPage, c.pageCode);
        EXPECT_EQ (c.page->getNumFilterButtons(), c.filterButtons);
        // Type 787 is the algorithm page, so this one line expects a null grid there and a real
        // grid on the other five.
        EXPECT_EQ (c.page->getGrid() == nullptr, c.type == 787) << "only the algorithm page has no grid";
        c.page->hidePanel();
        EXPECT_EQ (c.page->getX(), c.parkX);
    }
}

TEST_F (SelectorPages, PagesWithoutAGridIgnoreEveryGridOperation)
{
    // A page never opened, and the algorithm page, which has no bank to open on.
    KmpSelClass unopened (*hub);
    AlgSelClass algorithms (*hub);
    open (algorithms, 5);
    // Both pages get a digit, ENTER, both step keys, ALL, the knob and a filter change. None of
    // these may post a word or create a grid.
    for (ObjSelPage* page : { (ObjSelPage*) &unopened, (ObjSelPage*) &algorithms })
    {
        for (int k :
             { 5, (int) ObjSelPage::keyEnter, (int) ObjSelPage::keyStepUp, (int) ObjSelPage::keyStepDown })
            key (*page, k);
        page->buttonClicked (&page->getAllButton(), ObjSelPage::allFilterId);
        page->getKnob().wheelBy (-1.0f);
        page->setFilter (ObjSelPage::filterBank, 0);
        settle();
        EXPECT_EQ (page->takeWords().size(), 0);
        EXPECT_EQ (page->getGrid(), nullptr);
    }
    const auto image = testutil::pictureWithProgramLook (algorithms);
    // At this width the design column starts at x 37, so the pixel at x 5 lies outside it and
    // shows the bare page background.
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (ObjSelPage::pageColour));
}
