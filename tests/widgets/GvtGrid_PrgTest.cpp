/*
 * Drives GvtGrid_Prg over a bank of generated programs and reads back what it selects, queues and
 * paints. Presses and steps post event words, where 7 is a choice and 14 a reveal; a double click
 * instead calls the registered PrGridListener objects. takeWords empties the queue, so each
 * comparison covers the calls made since the previous one. The column and icon rules are static
 * functions tested by tables, and the painting test checks single pixels of a rendered picture.
 */
#include "widgets/GvtGrid_Prg.h"
#include "WidgetTestSupport.h"
#include "objects/ObjBankCore.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using testutil::ProgramRecordBuilder;

// Bytes 30 and 31 of the record take the category and sub-category. The 0x80 entry carries the
// descriptive text, in which @ separates words; InfoDescClass shows that character as a space or a
// line break.
juce::MemoryBlock program (const juce::String& name, int category, int sub = 0)
{
    return ProgramRecordBuilder (name, 1)
        .byte (30, category)
        .byte (31, sub)
        .paramNames ({ { 1, 0xffff, "Drive" }, { 0x80, 0xffff, "Warm layered@sound for " + name } })
        .build();
}

// A program bank holding programs 1..count, and the grid set up as the program selector sets it
// up: 290-pixel rows, columns 40 and 232, rows 58 high, 9 rows on show, context 11 and channel 4.
struct PrgGrid
{
    // Must stay ahead of the grid: the grid's initialiser takes this object's address, and reverse
    // destruction keeps the bank in place until the grid is gone.
    ObjBankCore bank;
    GvtGrid_Prg grid{ &bank };

    explicit PrgGrid (int count, int rowsShown = 9)
    {
        std::map<int, juce::MemoryBlock> records;
        // Categories cycle through 1 to 10 and sub-categories through 0 to 3. Program 12, for
        // example, gets category 2 and sub-category 0.
        for (int i = 1; i <= count; ++i)
            records[i] = program ("Program " + juce::String (i), 1 + (i - 1) % 10, i % 4);
        // The range has one place more than there are programs, so a count of 0 still loads a
        // range of 1 to 1, with no record in it.
        bank.load (138, testutil::bankData (138, records, count + 1), 1, count + 1, true);
        grid.listWidth = 290;
        grid.setColumnWidths ({ 40, 232, 0, 0 });
        grid.setRowsAndColumns (128, 58, 2);
        grid.setDefaultColours (false);
        grid.setEventContext (11, 4);
        // The grid starts 22 pixels down, but pressAt takes y from the grid's own top, which is
        // why the tests do not add 22. Nine rows of 58 make it 522 high.
        grid.setGridBounds (0, 22, 320, rowsShown * 58);
        grid.loadObjectList (4, 0);
    }

    std::vector<int> codes()
    {
        std::vector<int> k;
        for (auto w : grid.takeWords())
            k.push_back (getEventWordCode (w));
        return k;
    }
};

// Keeps each callback's arguments in order of arrival, so that a test can check how often it was
// called as well as with what.
struct Heard : PrGridListener
{
    void gridCallback (GvtGrid_Prg* g, int code, int value) override { calls.push_back ({ g, code, value }); }
    struct Call
    {
        GvtGrid_Prg* grid;
        int code, value;
    };
    std::vector<Call> calls;
};

using Codes = std::vector<int>;
} // namespace

TEST (GvtGrid_Prg, AClickPostsTheChoiceWithTheChannelContext)
{
    PrgGrid f (40);
    f.grid.pressAt (100, 3 * 58 + 10, false);
    const auto words = f.grid.takeWords();
    // 11 * 16 + 4 is 180, or 0xB4: the context and the channel share one 16-bit field, next to the
    // field that holds the context alone.
    ASSERT_EQ (words.size(), 1);
    // 7 << 48 | 11 << 32 | (11 * 16 + 4) << 16 | program 4
    EXPECT_EQ (words[0], 0x0007000B00B40004ull);
    EXPECT_EQ (f.grid.getSelectedId(), 4);
}

TEST (GvtGrid_Prg, SelectionRules)
{
    {
        PrgGrid f (5);
        // y is 467, which falls in row 8, while the list ends at row 4.
        f.grid.pressAt (100, 8 * 58 + 3, false);
        EXPECT_EQ (f.grid.getSelectedId(), 5) << "below the last row of a short list: the last row";
        EXPECT_EQ (f.codes(), Codes ({ 7 }));
    }
    {
        PrgGrid f (40);
        f.grid.selectById (12, false);
        EXPECT_EQ (f.codes(), Codes ({ 14 })) << "selecting by number without notification still reveals";
        f.grid.loadObjectList (4, 0);
        EXPECT_EQ (f.grid.getSelectedRow(), -1);
        EXPECT_EQ (f.grid.getSelectedId(), 12) << "a reload keeps the selected number";
        // A step starts from the kept number, never from the top.
        f.grid.selectRelative (-1);
        const auto words = f.grid.takeWords();
        // The first word is the reveal and the second the choice, so the size is asserted before
        // words[1] is read.
        ASSERT_EQ (words.size(), 2);
        EXPECT_EQ (getEventWordValue (words[1]), 11) << "the row above the kept number";
        f.grid.selectRelative (1);
        EXPECT_EQ (f.codes(), Codes ({ 14, 7 }));
        EXPECT_EQ (f.grid.getSelectedId(), 12);
        // Selecting silently posts nothing, and neither does the step past the end. The empty
        // result below covers both calls.
        f.grid.selectIndex (39, false);
        f.grid.selectRelative (1);
        EXPECT_TRUE (f.codes().empty()) << "past the end: nothing chosen again";
        EXPECT_EQ (f.grid.getSelectedId(), 40);
        f.grid.selectById (999, true);
        EXPECT_TRUE (f.codes().empty()) << "a number the list lacks changes nothing";
    }
}

TEST (GvtGrid_Prg, AnEmptyListPostsNoChoice)
{
    PrgGrid f (0);
    f.grid.pressAt (100, 10, false);
    f.grid.pressAt (100, 10, true);
    f.grid.selectIndexAndShow (0);
    f.grid.selectById (1, true);
    f.grid.selectRelative (1); // a step in an empty list must not report the old number 1
    f.grid.selectRelative (-1);
    f.grid.setScrollPosition (3);
    f.grid.dragThumbTo (200);
    EXPECT_TRUE (f.codes().empty());
    EXPECT_EQ (f.grid.getSelectedRow(), -1);
    EXPECT_EQ (f.grid.getFirstRow(), 0);
}

TEST (GvtGrid_Prg, TheColumnRuleChoosesThePopUpWord)
{
    // These are the edges of the two zones: x 1 to 231 posts 91, and 232 to 259 posts 88. The
    // choice, 7, comes before either, so the row is already selected when the pop-up word is read.
    const struct
    {
        int x, word;
    } presses[] = { { 1, 91 }, { 39, 91 }, { 231, 91 }, { 232, 88 }, { 259, 88 } };
    for (const auto& p : presses)
    {
        PrgGrid f (40);
        f.grid.pressAt (p.x, 10, true);
        EXPECT_EQ (f.codes(), Codes ({ 7, p.word })) << p.x;
    }
    PrgGrid f (40);
    for (const int x : { 0, 260, 290 }) // the left edge and the gap before the strip select nothing
    {
        f.grid.pressAt (x, 10, true);
        EXPECT_TRUE (f.codes().empty()) << x;
    }

    // The window tested for column c starts at column c and is as wide as column c + 1.
    const struct
    {
        // The first window containing x wins, and the result is count if none does. With { 40,
        // 232, 0, 0 }, column 0 covers 0 to 231, and column 1 starts at 40 but has width 0, so 240
        // gives 2. With { 10, 20, 30 }, column 0 covers 0 to 19 and column 1 covers 10 to 39: 15
        // gives 0, 35 gives 1 and 45 gives 3. A missing width counts as 0.
        std::vector<int> widths;
        int count, x, column;
    } rules[] = {
        { { 40, 232, 0, 0 }, 2, 100, 0 }, { { 40, 232, 0, 0 }, 2, 240, 2 },
        { { 10, 20, 30 }, 3, 15, 0 },     { { 10, 20, 30 }, 3, 25, 1 },
        { { 10, 20, 30 }, 3, 35, 1 },     { { 10, 20, 30 }, 3, 45, 3 },
        { { 10, 20 }, 5, 15, 0 },         { {}, 2, 5, 2 },
    };
    for (const auto& r : rules)
        EXPECT_EQ (
            GvtGrid_Prg::columnRule (juce::Array<int> (r.widths.data(), (int) r.widths.size()), r.count, r.x),
            r.column)
            << r.x;
}

TEST (GvtGrid_Prg, CategoryIconTable)
{
    const struct
    {
        int category, sub, column, row;
    } cases[] = {
        { 0, 3, 0, 0 },
        { 1, 2, 1, 1 },
        { 1, 4, 1, 3 },
        { 1, 5, 1, 0 },
        { 2, 3, 2, 3 },
        { 2, 4, 2, 0 },
        { 3, 2, 3, 1 },
        { 3, 1, 3, 0 },
        { 4, 3, 4, 2 },
        { 5, 1, 9, 0 },
        { 6, 0, 10, 0 },
        { 7, 2, 17, 0 },
        { 8, 0, 7, 0 },
        { 9, 0, 13, 0 },
        { 10, 3, 16, 0 },
        { 11, 2, 11, 0 },
        { 12, 1, 12, 0 },
        { 13, 2, 13, 1 },
        { 14, 1, 14, 0 },
        { 15, 2, 15, 0 },
        { 17, 1, 17, 1 },
        { 17, 2, 17, 0 },
        { 20, 3, 20, 0 },
        // above 20: the sub-category is the row of a column the sheet lacks
        { 21, 3, 21, 3 },
        { 200, 0, 200, 0 },
        // bytes are unsigned: -1 is 255
        { -1, 0, 255, 0 },
        { 2, -2, 2, 0 },
    };
    // The index packs the cell as column * 128 + row, so 1/4 with row 3 is 131. A sub-category
    // without an icon of its own falls back to row 0, as 1/5 does. Unlike GvtGrid::iconCell,
    // category 21 is not sent to the first icon.
    for (const auto& c : cases)
        EXPECT_EQ (GvtGrid_Prg::categoryIconIndex (c.category, c.sub), c.column * 128 + c.row)
            << c.category << "/" << c.sub;
}

TEST (GvtGrid_Prg, ScrollingStaysInsideTheListAndGuardsEveryDivision)
{
    PrgGrid f (40);
    EXPECT_EQ (f.grid.visibleRows(), 9);
    f.grid.setScrollPosition (100);
    // 40 rows less 9 on show give 31 as the last first row.
    EXPECT_EQ (f.grid.getFirstRow(), 31);
    f.grid.dragThumbTo (10000);
    EXPECT_EQ (f.grid.getFirstRow(), 31);
    f.grid.dragThumbTo (-50);
    EXPECT_EQ (f.grid.getFirstRow(), 0);
    f.grid.setScrollPosition (31);
    EXPECT_EQ (f.grid.computeThumbY(), 522 - 43) << "the last page puts the thumb at the bottom";

    // A grid no taller than its thumb, one with rows of no height, and a list that fits: no
    // division by zero, the thumb never leaves the strip, and nothing scrolls a short list.
    PrgGrid low (40, 1);
    // At 40 pixels the grid is lower than the 43-pixel thumb, so the travel would come out
    // negative, and not even one row of 58 fits.
    low.grid.setGridBounds (0, 0, 320, 40);
    low.grid.dragThumbTo (500);
    low.grid.pressAt (300, 30, false);
    low.grid.release();
    EXPECT_GE (low.grid.computeThumbY(), 0);
    PrgGrid flat (40);
    flat.grid.setRowsAndColumns (40, 0, 2);
    flat.grid.dragThumbTo (100);
    flat.grid.pressAt (100, 10, false);
    EXPECT_TRUE (flat.codes().empty());
    PrgGrid fits (5);
    fits.grid.setScrollPosition (3);
    fits.grid.wheelBy (-1.0f);
    EXPECT_EQ (fits.grid.getFirstRow(), 0);
    EXPECT_EQ (fits.grid.computeThumbY(), -1);
    fits.grid.pressAt (300, 400, false);
    EXPECT_FALSE (fits.grid.isTimerRunning());
    // Painting computes rows and thumb again, so the three unusual grids are also rendered.
    // Pointers are used because JUCE components cannot be copied.
    for (auto* g : { &low.grid, &flat.grid, &fits.grid })
        widgettest::render (*g);
}

TEST (GvtGrid_Prg, ADoubleClickCallsTheListenersLastRegisteredFirst)
{
    PrgGrid f (40);
    std::vector<int> order;
    struct Tagged : PrGridListener
    {
        // A reference, so both tagged listeners write into one vector and their relative order can
        // be seen.
        std::vector<int>& order;
        int tag;
        Tagged (std::vector<int>& o, int t)
            : order (o)
            , tag (t)
        {
        }
        void gridCallback (GvtGrid_Prg*, int, int) override { order.push_back (tag); }
    } first (order, 1), second (order, 2);
    Heard heard;
    f.grid.addListener (&first);
    f.grid.addListener (&second);
    f.grid.addListener (&heard);
    // Adding a listener again has no effect. Had it been entered twice, the order below would
    // contain 2 twice.
    f.grid.addListener (&second);

    // y 63 is row 1, hence program 2. Pressing the row that is already selected posts a choice
    // again, which accounts for the two 7s.
    f.grid.pressAt (100, 58 + 5, false);
    f.grid.pressAt (100, 58 + 5, false);
    f.grid.doubleClick();
    EXPECT_EQ (f.codes(), Codes ({ 7, 7 })) << "the double click itself posts no word";
    ASSERT_EQ (heard.calls.size(), 1u);
    EXPECT_EQ (heard.calls[0].grid, &f.grid);
    EXPECT_EQ (heard.calls[0].code, 15);
    EXPECT_EQ (heard.calls[0].value, 2);
    EXPECT_EQ (order, std::vector<int> ({ 2, 1 }));
}

TEST (GvtGrid_Prg, PaintsItsRows)
{
    PrgGrid f (40);
    f.grid.selectById (3, false);  // program 3 at the top
    // Selecting by index does not scroll: row 2 stays first, so row 3 is drawn as the second row,
    // between y 58 and 116, where the brightness test looks.
    f.grid.selectIndex (3, false); // program 4, the second row on show
    auto* g = &f.grid;
    const auto image = testutil::drawWithProgramLook ([g] { return widgettest::render (*g); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "program_grid.png").existsAsFile());

    // Every row starts with its number in amber; the selected row's picture is lighter than the
    // plain rows'; the thumb sits in the strip right of the rows while 40 rows do not fit.
    const auto amberIn = [&image] (int top)
    {
        for (int y = top + 3; y < top + 18; ++y)
            for (int x = 6; x < 30; ++x)
                if (image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getBlue() < 80)
                    return true;
        return false;
    };
    for (int row = 0; row < 9; ++row)
        EXPECT_TRUE (amberIn (row * 58)) << row;
    EXPECT_GT (image.getPixelAt (200, 58 + 50).getBrightness(),
               image.getPixelAt (200, 2 * 58 + 50).getBrightness());
    bool thumb = false;
    // With row 2 first of at most 31, the thumb starts near 2 * 479 / 31, about y 30, so a scan of
    // the first 60 lines crosses it.
    for (int y = 0; y < 60; ++y)
        thumb = thumb || image.getPixelAt (300, y).getBrightness() > 0.3f;
    EXPECT_TRUE (thumb);
    EXPECT_EQ (image.getPixelAt (319, 300), juce::Colour (0xff000000)) << "right of the strip stays black";
}
