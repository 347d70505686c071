/*
 * Drives a GvtGrid directly: presses, drags, wheel turns and selections are plain method calls on
 * a grid over a bank built in memory. Their outcome is read in two ways, from the grid's state
 * (selected row and number, first row, thumb) and from the event words it queues. takeWords
 * empties that queue, so a test drains it between steps; without that, the next comparison would
 * also see the words of earlier steps. Number text, icon cells and menus come from static
 * functions and are checked on their own, and the last test goes through JUCE mouse events.
 */
#include "widgets/GvtGrid.h"
#include "objects/ObjBankCore.h"
#include "support/BankBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A program bank holding objects 1..count, and a selector-style grid over it (274 x 544, 34-pixel
// rows: 16 rows show).
struct GridFixture
{
    // Declared before the grid, which is constructed with the bank's address. Members are built in
    // this order and destroyed in reverse, so the bank outlives the grid that points to it.
    ObjBankCore bank;
    GvtGrid grid;

    // The default height of 544 is exactly 16 rows of 34. Another height changes how many rows fit
    // and how far the thumb can travel, which the degenerate-size test relies on.
    explicit GridFixture (int count, bool pictures = false, int height = 544)
        : grid (&bank, pictures)
    {
        testutil::BankBuilder builder (138);
        for (int i = 1; i <= count; ++i)
            builder.frame (i, testutil::BankBuilder::record ("Program " + juce::String (i), 200));
        // One empty place follows the objects. With a count of 0 that place is number 1, and jmax
        // below keeps the loaded range at 1 to 1 instead of 1 to 0, so the load is well formed and
        // the grid still lists nothing.
        builder.emptyFrames (count + 1, count + 1);
        bank.load (138, builder.build(), 1, juce::jmax (1, count), true);
        grid.setGridBounds (0, 0, 274, height);
        grid.setDefaultColours (false);
        // The widths add up to 230, the x at which the scroll tests press the strip. The part that
        // selects rows ends earlier, after x 211.
        grid.setColumnWidths ({ 50, 180, 0, 0 });
        grid.setRowsAndColumns (128, 34, 2);
        grid.setEventContext (156, 3);
        grid.loadObjectList (4, 0);
    }

    // Reduces the queued words to their kind codes in the order they were posted, and empties the
    // queue in doing so. A bare call that drops the result discards words a test does not compare.
    std::vector<int> kinds()
    {
        std::vector<int> k;
        for (auto w : grid.takeWords())
            k.push_back (getEventWordCode (w));
        return k;
    }
};
} // namespace

// Padding adds zeros on the left up to four digits: 7 gains three, 123 gains one, and four-digit
// numbers come out unchanged.
TEST (GvtGrid, NumbersHaveFourDigits)
{
    EXPECT_EQ (GvtGrid::fourDigitNumber (7), "0007");
    EXPECT_EQ (GvtGrid::fourDigitNumber (42), "0042");
    EXPECT_EQ (GvtGrid::fourDigitNumber (123), "0123");
    EXPECT_EQ (GvtGrid::fourDigitNumber (1234), "1234");
    EXPECT_EQ (GvtGrid::fourDigitNumber (8191), "8191");
}

TEST (GvtGrid, ClicksSelectRowsAndPostWords)
{
    GridFixture f (40);
    ASSERT_EQ (f.grid.getItemCount(), 40);
    // y is 73, and 73 / 34 gives row 2. Numbers start at 1, so row 2 holds object 3.
    f.grid.pressAt (100, 2 * 34 + 5, false);
    const auto words = f.grid.takeWords();
    ASSERT_EQ (words.size(), 1);
    EXPECT_EQ (getEventWordCode (words[0]), GvtGrid::kindSelect);
    EXPECT_EQ (getEventWordContext (words[0]), 156);
    EXPECT_EQ (getEventWordFirstValue (words[0]), 156);
    // This 3 is the second argument of setEventContext, while the 3 on the next line is the number
    // of the object pressed. They are equal by coincidence, so changing the pressed row alters
    // only the latter.
    EXPECT_EQ (getEventWordSecondValue (words[0]), 3);
    EXPECT_EQ (getEventWordValue (words[0]), 3);
    EXPECT_EQ (f.grid.getSelectedRow(), 2);

    f.grid.pressAt (211, 0, true); // the right button: the selection, then 91 (the third column is 0 wide)
    EXPECT_EQ (f.kinds(), std::vector<int> ({ GvtGrid::kindSelect, GvtGrid::kindRightClick }));
    EXPECT_EQ (f.grid.getSelectedId(), 1);

    // y is 1700, which would be row 50 of a list whose last row is 39.
    f.grid.pressAt (100, 50 * 34, false); // past the end of the list: clamped to the last object
    EXPECT_EQ (f.grid.getSelectedRow(), 39);
    // Discards the selection word of the clamped press, so that the loop below compares just what
    // its own presses post.
    f.kinds();

    // The right limit lies between 211, which still selected a row above, and 212. On the left, 0
    // is already outside.
    for (const int x : { 0, 212, -3 })
    {
        f.grid.pressAt (x, 10, false);
        EXPECT_TRUE (f.kinds().empty()) << x;
    }
    // A double click posts its own word and no further selection: it reports on the row that
    // earlier presses selected. GvtGrid_Prg differs here and tells its listeners instead.
    f.grid.doubleClick();
    EXPECT_EQ (f.kinds(), std::vector<int> ({ GvtGrid::kindDoubleClick }));
}

TEST (GvtGrid, SelectionByProgram)
{
    GridFixture f (40);
    // The result is the number of items in the list, not a sign of success: the unknown number 999
    // below also gives 40, and an empty grid gives 0.
    EXPECT_EQ (f.grid.selectById (30, true), 40);
    EXPECT_EQ (f.kinds(), std::vector<int> ({ GvtGrid::kindReveal, GvtGrid::kindSelect }));
    EXPECT_EQ (f.grid.getSelectedRow(), 29);
    // Revealing tries to put the chosen row first. Row 29 cannot be first, because 40 rows with 16
    // on show leave 24 as the highest first row.
    EXPECT_EQ (f.grid.getFirstRow(), 24) << "the last page, not past it";

    f.grid.selectRelative (-1);
    EXPECT_EQ (f.kinds(), std::vector<int> ({ GvtGrid::kindReveal, GvtGrid::kindSelect }));
    EXPECT_EQ (f.grid.getSelectedId(), 29);

    // With false as the second argument the row is selected silently. It also sets up the next
    // step, which starts on the last row.
    f.grid.selectRow (39, false);
    EXPECT_TRUE (f.kinds().empty());
    f.grid.selectRelative (1); // past the last row: nothing posted, selection kept
    EXPECT_TRUE (f.kinds().empty());
    EXPECT_EQ (f.grid.getSelectedRow(), 39);

    // Row numbers run from 0 to 39. One past either end is ignored even when a notification is
    // asked for.
    f.grid.selectRow (40, true);
    f.grid.selectRow (-1, true);
    EXPECT_TRUE (f.kinds().empty());
    EXPECT_EQ (f.grid.selectById (999, true), 40);
    EXPECT_TRUE (f.kinds().empty());
}

// A step (the - / + keys, the knob) starts from the selected number, also when no row is lit: after
// a reload that left it unlit, or when it was chosen elsewhere and the list does not hold it. The
// words a step posts choose a program, so a step from the top would choose one the player never
// stepped to.
TEST (GvtGrid, AStepStartsFromTheSelectedNumberNeverFromTheTop)
{
    // A number's row is its position here: 9 is row 2 in the rising list and row 4 in the shuffled
    // one.
    const juce::Array<int> rising{ 2, 5, 9, 14, 20 };
    const juce::Array<int> shuffled{ 20, 2, 14, 5, 9 };
    enum Start
    {
        lit,      // the number's row selected
        reloaded, // the list loaded again under the number: held, no row lit
        elsewhere // the number set from elsewhere (setSelectedId)
    };
    // For a number the list lacks, the first step goes to the nearest listed value in that
    // direction, and further steps count rows from there. From 10 in the rising list, +2 reaches
    // 14 and then 20. In the shuffled list nearest is still judged by value and not by
    // neighbouring rows: + finds 14 in row 2, and - finds 9 in row 4.
    const struct
    {
        const char* what;
        juce::Array<int> ids;
        Start start;
        int number, delta;
        int chosen; // the number a 7 carries; -1: nothing posted
        int litRow; // the row lit afterwards (-1 none)
    } cases[] = {
        { "+ from a lit row", rising, lit, 9, 1, 14, 3 },
        { "- from a lit row", rising, lit, 9, -1, 5, 1 },
        { "+ past the last lit row: nothing, the row stays lit", rising, lit, 20, 1, -1, 4 },
        { "+ from a held row a reload left unlit", rising, reloaded, 9, 1, 14, 3 },
        { "- from a held row a reload left unlit", rising, reloaded, 9, -1, 5, 1 },
        { "held, set from elsewhere: lit, and + steps from it", rising, elsewhere, 14, 1, 20, 4 },
        { "not held: + to the nearest number above", rising, elsewhere, 10, 1, 14, 3 },
        { "not held: - to the nearest number below", rising, elsewhere, 10, -1, 9, 2 },
        { "not held: two rows up from the nearest above", rising, elsewhere, 10, 2, 20, 4 },
        { "not held, below every row: -", rising, elsewhere, 1, -1, -1, -1 },
        { "not held, below every row: +", rising, elsewhere, 1, 1, 2, 0 },
        { "not held, above every row: +", rising, elsewhere, 30, 1, -1, -1 },
        { "not held, above every row: -", rising, elsewhere, 30, -1, 20, 4 },
        { "not held, a list in no order: +", shuffled, elsewhere, 10, 1, 14, 2 },
        { "not held, a list in no order: -", shuffled, elsewhere, 10, -1, 9, 4 },
    };
    for (const auto& c : cases)
    {
        GridFixture f (40);
        // Replaces the 40 objects the fixture loaded, so rows and numbers no longer run in step.
        f.grid.setItemIds (c.ids);
        if (c.start == elsewhere)
            f.grid.setSelectedId (c.number);
        else
            f.grid.selectRow (c.ids.indexOf (c.number), false);
        // Setting the list a second time clears the lit row but keeps the number, which is the
        // state a reload leaves behind.
        if (c.start == reloaded)
            f.grid.setItemIds (c.ids);
        // indexOf gives -1 for a number that is not in the list, the same value getSelectedRow
        // gives when no row is lit. One expression therefore covers both the held and the missing
        // numbers.
        ASSERT_EQ (f.grid.getSelectedRow(), c.start == reloaded ? -1 : c.ids.indexOf (c.number)) << c.what;
        EXPECT_TRUE (f.grid.takeWords().isEmpty()) << c.what << ": setting the number says nothing";

        f.grid.selectRelative (c.delta);
        const auto words = f.grid.takeWords();
        if (c.chosen < 0)
        {
            EXPECT_TRUE (words.isEmpty()) << c.what;
        }
        else
        {
            // The last word is examined because a reveal word may come before the selection. The
            // assertion ends the test first if nothing was posted, so an empty result is not read
            // as a word.
            ASSERT_FALSE (words.isEmpty()) << c.what;
            EXPECT_EQ (getEventWordCode (words.getLast()), GvtGrid::kindSelect) << c.what;
            EXPECT_EQ (getEventWordValue (words.getLast()), c.chosen) << c.what;
        }
        EXPECT_EQ (f.grid.getSelectedRow(), c.litRow) << c.what;
    }
}

TEST (GvtGrid, ShortListsShowFromTheTopAndHaveNoThumb)
{
    GridFixture f (5);
    f.grid.selectById (5, true);
    EXPECT_EQ (f.grid.getFirstRow(), 0);
    f.grid.wheelBy (-1.0f);
    EXPECT_EQ (f.grid.getFirstRow(), 0);
    // Five rows fit into the 16 on show, so there is nothing to scroll, and -1 stands for having
    // no thumb.
    EXPECT_EQ (f.grid.computeThumbY(), -1);
    f.kinds();
    // Right of the rows, with no thumb present, a press starts neither a drag nor the repeat
    // timer. At x 211 below, the same height is still a row and posts its selection.
    f.grid.pressAt (220, 100, false);
    EXPECT_FALSE (f.grid.isThumbDragging());
    EXPECT_FALSE (f.grid.isTimerRunning());
    EXPECT_TRUE (f.kinds().empty());
    f.grid.pressAt (211, 100, false);
    EXPECT_EQ (f.kinds(), std::vector<int> ({ GvtGrid::kindSelect }));
}

// Runs the ways of pressing, dragging, selecting and scrolling over a list without rows. The queue
// is read once at the end, so a word posted by one of these calls fails the test, and the
// selection must remain at -1.
TEST (GvtGrid, AnEmptyGridPostsNothing)
{
    GridFixture f (0);
    EXPECT_EQ (f.grid.getItemCount(), 0);
    f.grid.pressAt (100, 10, false);
    f.grid.pressAt (100, 10, true);
    f.grid.dragTo (100, 900);
    f.grid.selectRowAndReveal (0);
    f.grid.wheelBy (-1.0f);
    EXPECT_EQ (f.grid.selectById (1, true), 0);
    EXPECT_TRUE (f.kinds().empty());
    EXPECT_EQ (f.grid.getSelectedRow(), -1);
    EXPECT_EQ (f.grid.getFirstRow(), 0);
}

TEST (GvtGrid, ScrollingStaysWithinTheList)
{
    GridFixture f (40);
    EXPECT_EQ (f.grid.visibleRows(), 16);
    // 40 rows less the 16 on show leave 24 as the last position that still fills the view.
    EXPECT_EQ (f.grid.maxFirstRow(), 24);
    // Requests outside 0 to 24 are clamped to the nearer end. The table finishes at 23 so that the
    // wheel turns after it have room both ways: up gives 22, and down returns to 23.
    const struct
    {
        int request, position;
    } steps[] = { { 100, 24 }, { 5, 5 }, { -5, 0 }, { 24, 24 }, { 23, 23 } };
    for (const auto& s : steps)
    {
        f.grid.scrollTo (s.request);
        EXPECT_EQ (f.grid.getScrollPosition(), s.position) << s.request;
        EXPECT_EQ (f.grid.getFirstRow(), s.position);
    }
    f.grid.wheelBy (1.0f);
    EXPECT_EQ (f.grid.getFirstRow(), 22);
    f.grid.wheelBy (-1.0f);
    EXPECT_EQ (f.grid.getFirstRow(), 23);

    // The thumb's travel is 544 - 43 = 501 pixels, so 2000 lies far past its end and yields the
    // last position.
    f.grid.scrollFromThumb (2000);
    EXPECT_EQ (f.grid.getFirstRow(), 24);
    f.grid.scrollFromThumb (0);
    EXPECT_EQ (f.grid.getFirstRow(), 0);
    EXPECT_EQ (f.grid.computeThumbY(), 0);
    f.grid.scrollTo (24);
    // The expected value repeats the division in float instead of stating 501: the cast truncates,
    // so a quotient rounded to just under 501 becomes 500.
    EXPECT_EQ (f.grid.computeThumbY(), (int) (24.0f / (24.0f / (544.0f - 43.0f))));

    // Dragging rows past the edges moves the first row one step, never below 0 or past the end.
    f.grid.scrollTo (0);
    f.grid.pressAt (100, 10, false);
    f.grid.dragTo (100, -10);
    EXPECT_EQ (f.grid.getFirstRow(), 0);
    // 600 is below the grid's bottom edge at 544. The first row advances by one per drag call,
    // whatever the distance, so two calls give 2.
    f.grid.dragTo (100, 600);
    f.grid.dragTo (100, 600);
    EXPECT_EQ (f.grid.getFirstRow(), 2);
    EXPECT_EQ (f.grid.getSelectedRow(), 0) << "the selection does not follow the drag";
}

// Every way the list comes to show a row first leaves the one scroll position that the wheel, the
// thumb and the strip count from: the first wheel turn after it moves one row from there, either
// way, and the thumb stands for the row shown first.
TEST (GvtGrid, TheWheelCountsFromTheRowShownFirstHoweverTheListGotThere)
{
    // A positive wheel delta moves towards the top of the list, a negative one towards its end.
    constexpr float up = 1.0f, down = -1.0f;
    struct Turn
    {
        float delta;
        int firstRow;
    };
    // bringIntoView puts a fresh grid into some scroll position, shownFirst is the first row it
    // must leave, and turns are wheel steps made one after another from there, each with the first
    // row expected after it.
    struct Case
    {
        const char* road;
        std::function<void (GvtGrid&)> bringIntoView;
        int shownFirst;
        std::vector<Turn> turns;
    };
    // A revealed row moves to the top of the view even if it was already visible: number 2 is row
    // 1, so row 1 is shown first. Number 40 is row 39 and stops at 24. Turns at an end repeat the
    // same row, which shows that surplus wheel movement is not stored up.
    const std::vector<Case> cases = {
        { "a row revealed one down (the write dialog on its second slot)",
          [] (GvtGrid& g) { g.selectById (2, true); },
          1,
          { { up, 0 }, { down, 1 }, { up, 0 }, { up, 0 } } },
        { "a row revealed further down",
          [] (GvtGrid& g) { g.selectById (6, true); },
          5,
          { { down, 6 }, { up, 5 }, { up, 4 } } },
        { "the last row revealed (the bottom end)",
          [] (GvtGrid& g) { g.selectById (40, true); },
          24,
          { { down, 24 }, { up, 23 }, { down, 24 }, { down, 24 } } },
        { "the first row revealed (the top end)",
          [] (GvtGrid& g) { g.selectById (1, true); },
          0,
          { { up, 0 }, { down, 1 } } },
        { "a reload after a turn down",
          [] (GvtGrid& g)
          {
              // The turn moves the list to row 1 and the reload takes it back to 0. The next turn
              // down must give 1; a count kept from before the reload would give 2.
              g.wheelBy (down);
              g.loadObjectList (4, 0);
          },
          0,
          { { down, 1 }, { up, 0 } } },
        { "new column widths after a turn down",
          [] (GvtGrid& g)
          {
              g.wheelBy (down);
              g.setColumnWidths ({ 50, 180, 0, 0 });
          },
          0,
          { { down, 1 } } },
        { "the keys stepping past the view",
          [] (GvtGrid& g)
          {
              // Row 15 is the last of the 16 on show. The step to row 16 leaves the view, and the
              // reveal then puts row 16 first.
              g.selectRow (15, false);
              g.selectRelative (1);
          },
          16,
          { { up, 15 }, { down, 16 } } },
        { "rows dragged past the bottom edge",
          [] (GvtGrid& g)
          {
              g.pressAt (100, 10, false);
              g.dragTo (100, 600);
              g.dragTo (100, 600);
              g.release();
          },
          2,
          { { up, 1 }, { down, 2 } } },
        { "the thumb dragged to the end, then a row revealed",
          [] (GvtGrid& g)
          {
              g.scrollFromThumb (2000);
              g.selectById (4, true);
          },
          3,
          { { down, 4 }, { up, 3 } } },
        { "a row revealed, then the strip pressed above the thumb",
          [] (GvtGrid& g)
          {
              // Number 11 puts row 10 first, with the thumb near y 208. A press at y 2 is
              // therefore above the thumb and goes back one row, to 9.
              g.selectById (11, true);
              g.pressAt (230, 2, false);
              g.release();
          },
          9,
          { { up, 8 }, { down, 9 } } },
    };

    for (const auto& c : cases)
    {
        // A new grid per case, because the scroll position and selection of one case would
        // otherwise carry over into the next.
        GridFixture f (40); // 16 rows show: the first row runs from 0 to 24
        // Where the thumb stands for a first row: its travel (544 - 43) shared out over 24 rows.
        const auto thumbFor = [] (int row) { return (int) ((float) row / (24.0f / 501.0f)); };
        c.bringIntoView (f.grid);
        EXPECT_EQ (f.grid.getFirstRow(), c.shownFirst) << c.road;
        EXPECT_EQ (f.grid.getScrollPosition(), c.shownFirst) << c.road;
        EXPECT_EQ (f.grid.computeThumbY(), thumbFor (c.shownFirst)) << c.road;
        int turn = 0;
        for (const auto& t : c.turns)
        {
            f.grid.wheelBy (t.delta);
            ++turn;
            EXPECT_EQ (f.grid.getFirstRow(), t.firstRow) << c.road << ", turn " << turn;
            EXPECT_EQ (f.grid.getScrollPosition(), t.firstRow) << c.road << ", turn " << turn;
            EXPECT_EQ (f.grid.computeThumbY(), thumbFor (t.firstRow)) << c.road << ", turn " << turn;
            EXPECT_EQ (f.grid.getThumbY(), thumbFor (t.firstRow)) << c.road << ", turn " << turn;
        }
    }
}

TEST (GvtGrid, HoldingBelowTheThumbRepeatsUntilTheLastPage)
{
    GridFixture f (20);
    EXPECT_EQ (f.grid.maxFirstRow(), 4);
    // With the list at its start the thumb covers y 0 to 43, so 500 is below it. The first step
    // happens in the press itself, before the timer runs.
    f.grid.pressAt (230, 500, false);
    EXPECT_EQ (f.grid.getScrollPosition(), 1);
    EXPECT_TRUE (f.grid.isTimerRunning());
    EXPECT_TRUE (testutil::pumpUntil ([&] { return f.grid.getScrollPosition() == 4; }));
    // Keeps the button held after the last page is reached, to show that further repeats do not go
    // past position 4.
    testutil::pumpFor (450);
    EXPECT_EQ (f.grid.getScrollPosition(), 4);
    f.grid.release();
    EXPECT_FALSE (f.grid.isTimerRunning());

    f.grid.pressAt (230, 2, false); // above the thumb
    EXPECT_EQ (f.grid.getScrollPosition(), 3);
    f.grid.release();
    // 20 pixels below the thumb's top is inside its 43 pixels, so the press takes hold of the
    // thumb and does not start the repeat timer.
    f.grid.pressAt (230, f.grid.computeThumbY() + 20, false);
    EXPECT_TRUE (f.grid.isThumbDragging());
    EXPECT_FALSE (f.grid.isTimerRunning());
}

// There are few expectations here: most of these calls just have to return. A height of 43 leaves
// the thumb a travel of 0, and a row height of 0 would be the divisor when a y is turned into a
// row.
TEST (GvtGrid, DegenerateSizesNeverDivideByZero)
{
    GridFixture low (40, false, 43); // no taller than the thumb
    low.grid.scrollFromThumb (100);
    low.grid.pressAt (230, 30, false);
    low.grid.release();
    juce::Image image (juce::Image::RGB, 274, 43, true);
    {
        juce::Graphics g (image);
        low.grid.paintEntireComponent (g, true);
    }
    GridFixture flat (40);
    flat.grid.setRowsAndColumns (40, 0, 2);
    EXPECT_EQ (flat.grid.visibleRows(), 0);
    flat.grid.pressAt (100, 10, false);
    flat.grid.scrollFromThumb (100);
    EXPECT_TRUE (flat.kinds().empty());
    juce::Image image2 (juce::Image::RGB, 274, 544, true);
    juce::Graphics g2 (image2);
    flat.grid.paintEntireComponent (g2, true);
}

// The column is not simply the category: 5 maps to 9, 6 to 10 and 10 to 16. The row depends on the
// sub-category differently per category: 1/3 gives row 2, 2/2 also gives row 2, and 17/1 gives row
// 1 while 17/2 gives 0.
TEST (GvtGrid, IconCells)
{
    const struct
    {
        int category, sub, column, row;
    } cases[] = { { 0, 2, 0, 0 },
                  { 1, 3, 1, 2 },
                  { 2, 2, 2, 2 },
                  { 3, 2, 3, 1 },
                  { 4, 2, 4, 1 },
                  { 5, 3, 9, 0 },
                  { 10, 0, 16, 0 },
                  { 11, 3, 11, 0 },
                  { 13, 2, 13, 1 },
                  { 14, 1, 14, 0 },
                  { 17, 1, 17, 1 },
                  { 17, 2, 17, 0 },
                  { 20, 4, 20, 0 },
                  { 6, 0, 10, 0 },
                  // outside the sheet: the first icon
                  { 21, 1, 0, 0 },
                  { 200, 0, 0, 0 },
                  { -3, 0, 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (GvtGrid::iconCell (c.category, c.sub), juce::Point<int> (c.column, c.row))
            << c.category << "/" << c.sub;
}

TEST (GvtGrid, CategoryMenus)
{
    const auto main = GvtGrid::buildMainCategoryMenu();
    EXPECT_EQ (main.getNumItems(), 20);
    juce::PopupMenu::MenuItemIterator it (main);
    int n = 1;
    while (it.next())
    {
        // Item IDs are one higher than the category they stand for, so category 1 has ID 2 and
        // code that reads a choice has to subtract one.
        EXPECT_EQ (it.getItem().itemID, n + 1);
        EXPECT_EQ (it.getItem().text, ObjBankCore::getProgramCategoryName (n));
        ++n;
    }
    // Category 5 has no sub-categories. chooseSubCategory then returns -999 at once, without
    // opening a menu that would wait for the user.
    EXPECT_EQ (GvtGrid::buildSubCategoryMenu (5).getNumItems(), 0);
    GridFixture f (3);
    EXPECT_EQ (f.grid.chooseSubCategory (5, nullptr), -999) << "no menu is shown";
    EXPECT_GT (GvtGrid::buildSubCategoryMenu (4).getNumItems(), 0);
}

TEST (GvtGrid, PaintsBothVariantsOnAnImage)
{
    for (const bool pictures : { false, true })
    {
        GridFixture f (40, pictures);
        f.grid.selectById (3, false);
        f.grid.setItemIds ({ 1, 2, 3, 9999, -4 }); // numbers the bank does not hold read as empty rows
        f.grid.selectRow (3, false);
        juce::Image image (juce::Image::RGB, 274, 544, true);
        juce::Graphics g (image);
        f.grid.paintEntireComponent (g, true);
        // Number 9999 comes from the list set above, not from the bank, so it is reported as
        // selected although no object stands behind it.
        EXPECT_EQ (f.grid.getSelectedId(), 9999);
    }
}

TEST (GvtGrid, MouseEventsReachTheRules)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";
    GridFixture f (40);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // A right-button press built by hand at (50, 40). 40 / 34 gives row 1, which holds number 2.
    const juce::MouseEvent right (source, { 50.0f, 40.0f },
                                  juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier), 0.0f, 0.0f,
                                  0.0f, 0.0f, 0.0f, &f.grid, &f.grid, now, { 50.0f, 40.0f }, now, 1, false);
    f.grid.mouseDown (right);
    EXPECT_EQ (f.kinds(), std::vector<int> ({ GvtGrid::kindSelect, GvtGrid::kindRightClick }));
    EXPECT_EQ (f.grid.getSelectedId(), 2);
    f.grid.mouseWheelMove (right, juce::MouseWheelDetails{ 0.0f, -1.0f, false, false, false });
    EXPECT_EQ (f.grid.getFirstRow(), 1);
}
