/*
 * Checks the favourites page against the file it keeps: each slot is three bytes (kind, then the
 * number with its high byte first) and 32 slots make a 96-byte block. The tests write or read that
 * file directly, build pages on the fixture's shared hub, and compare the bytes with what the slot
 * buttons show. A program page (mode 0) and a setup page (mode 1) work on the same file, so a
 * store by one is seen by the other once it loads again. Later tests cover failed saves, delayed
 * presses and the layout in pixels.
 */
#include "SelectorTestSupport.h"

#include "../widgets/WidgetTestSupport.h"
#include "selectors/FavoriteCont.h"
#include "support/PictureSheet.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QorCont.h"

#include <gtest/gtest.h>

namespace
{
// The second constructor argument makes the block zero-filled; without it the bytes would be
// undefined and the comparisons with saved files would mean nothing.
juce::MemoryBlock zeros (int n)
{
    return juce::MemoryBlock ((size_t) n, true);
}

// Takes the block by value, so the caller's copy is unchanged and calls can be nested to patch
// several slots. Nothing here grows the block: offset plus the number of values must fit in it.
juce::MemoryBlock withBytes (juce::MemoryBlock block, int offset, std::initializer_list<int> values)
{
    // The cast keeps the low eight bits, so a value such as 0xD2 is stored as that byte even where
    // char is signed. Readers must go through juce::uint8 to get 210 back rather than a negative
    // number.
    for (const int v : values)
        block[(size_t) offset++] = (char) v;
    return block;
}
} // namespace

class FavoriteContTest : public SelectorTest
{
};

TEST_F (FavoriteContTest, StoringSlotZeroWritesTheWholeFile)
{
    loadNumberedPrograms (20);
    FavoriteCont programs (*hub, 0);
    // Building a page must not create the file; only a store does.
    EXPECT_FALSE (MidiCntrState::getFavoritesFile().exists()) << "no file until the first store";
    for (int i = 0; i < FavoriteCont::numShownSlots; ++i)
        EXPECT_FALSE (programs.buttons[i]->getDisplay().isVisible()) << "empty slot " << i;

    EXPECT_TRUE (programs.setFavorite (0, 0, 1234));
    // 1234 is 0x04D2, so slot 0 holds kind 0, high byte 0x04 and low byte 0xD2 (4 * 256 + 210).
    // The other 93 bytes are written as zeros.
    EXPECT_EQ (favoritesFile(), withBytes (zeros (96), 0, { 0x00, 0x04, 0xD2 }));

    FavoriteCont setups (*hub, 1);
    EXPECT_TRUE (setups.setFavorite (0, 1, 1234));
    // The setup replaces the program in the same slot: only the kind byte changes, from 0 to 1.
    // The two pages have no separate areas in the file.
    EXPECT_EQ (favoritesFile(), withBytes (zeros (96), 0, { 0x01, 0x04, 0xD2 }));
    EXPECT_EQ (setups.assignControl->getLabel(), "Multi Assign");
    EXPECT_EQ (programs.assignControl->getLabel(), "Program Assign");
    EXPECT_EQ (programs.assignControl->getMaximum(), 8191);
}

TEST_F (FavoriteContTest, AFileOfAnyLengthLoadsAsThirtyTwoSlots)
{
    loadNumberedPrograms (20);
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    juce::Random random (7);
    juce::MemoryBlock garbage (96);
    for (size_t i = 0; i < garbage.getSize(); ++i)
        garbage[i] = (char) random.nextInt (256);
    const struct
    {
        const char* what;
        juce::MemoryBlock file;
        int slot0Number;
    } cases[] = {
        { "short: two bytes of slot 0", withBytes (zeros (2), 0, { 0, 0 }), 0 },
        { "short: slot 0 whole, slot 1 cut", withBytes (zeros (5), 0, { 0, 0, 7, 1, 0 }), 7 },
        { "long", withBytes (zeros (300), 0, { 0, 0, 9 }), 9 },
        { "garbage", garbage,
          FavoriteCont::isKnownKind ((juce::uint8) garbage[0])
              ? ((juce::uint8) garbage[1]) * 256 + (juce::uint8) garbage[2]
              : 0 },
        { "empty", zeros (0), 0 },
    };
    for (const auto& c : cases)
    {
        // Each case replaces the file that the store in the previous round left, and builds a new
        // page so that the slots are loaded from it.
        writeFavoritesFile (c.file);
        FavoriteCont page (*hub, 0);
        // The block in memory is 96 bytes whatever the file's length: 2 bytes are padded, 300 are
        // cut.
        EXPECT_EQ (hub->getFavoritesBlock().getSize(), 96u) << c.what;
        EXPECT_EQ (page.buttons[0]->number, c.slot0Number) << c.what;
        // The image is not looked at; the call checks that slots loaded from odd data can be
        // drawn.
        widgettest::render (page);

        // A store always writes a proper 96-byte file, keeping what the old one held.
        EXPECT_TRUE (page.setFavorite (31, 0, 5)) << c.what;
        const auto saved = favoritesFile();
        ASSERT_EQ (saved.getSize(), 96u) << c.what;
        // Slot 31 begins at byte 3 * 31 = 93, so only the bytes before it can be compared with the
        // old file. The long file gives 93, the five-byte one 5, and the empty one 0, which skips
        // the memcmp.
        const auto kept = juce::jmin ((size_t) 93, c.file.getSize());
        if (kept > 0)
        {
            EXPECT_EQ (std::memcmp (saved.getData(), c.file.getData(), kept), 0) << c.what;
        }
        EXPECT_EQ (withBytes (zeros (3), 0, { saved[93], saved[94], saved[95] }),
                   withBytes (zeros (3), 0, { 0, 0, 5 }));
    }
}

TEST_F (FavoriteContTest, SlotNineteenIsTheLastShownAndHiddenSlotsSurvive)
{
    // Byte 57 is 3 * 19, the last shown slot, set to setup 5. Slot 25 starts at byte 75 and holds
    // program 0x1001, that is 4097, with both number bytes non-zero so that losing either would be
    // noticed.
    writeFavoritesFile (
        withBytes (withBytes (zeros (96), 57, { 0x01, 0x00, 0x05 }), 3 * 25, { 0, 0x10, 0x01 }));
    FavoriteCont programs (*hub, 0);
    FavoriteCont setups (*hub, 1);
    for (auto* page : { &programs, &setups })
    {
        EXPECT_EQ (page->buttons[19]->kind, 1);
        EXPECT_EQ (page->buttons[19]->number, 5);
        EXPECT_TRUE (page->buttons[19]->getDisplay().isVisible());
        EXPECT_EQ (page->buttons[19]->getDisplay().style, 1);
        EXPECT_TRUE (page->buttons[19]->isVisible());
        // Slot 20 has a button but is not visible; the hidden slots are still loaded, as slot 25
        // shows below.
        EXPECT_FALSE (page->buttons[20]->isVisible());
        EXPECT_EQ (page->buttons[25]->number, 0x1001);
    }
    EXPECT_TRUE (programs.setFavorite (2, 0, 3));
    const auto saved = favoritesFile();
    EXPECT_EQ ((int) (juce::uint8) saved[3 * 25 + 1], 0x10) << "a hidden slot survives a later save";
    EXPECT_EQ ((int) (juce::uint8) saved[57], 1);
}

// A slot whose kind byte is neither a program (0) nor a setup (1), as noise in the file gives, is
// an empty slot on both pages: it shows only its frame, and a press on it only moves the highlight
// (it is never handed to the other mode).
TEST_F (FavoriteContTest, ASlotOfAnUnknownKindIsAnEmptySlot)
{
    loadNumberedPrograms (12);
    loadNumberedSetups ({ 5 });
    using Request = FavoriteCont::Request;
    const struct
    {
        // The action depends on whether the slot's kind equals the page's mode: equal gives
        // recallOwn, the other known kind gives recallOther. The values from 0x80 up would turn
        // negative if the byte were read as a signed char.
        int kind;
        Request::Action onProgramPage, onSetupPage;
    } cases[] = {
        { 0, Request::recallOwn, Request::recallOther },
        { 1, Request::recallOther, Request::recallOwn },
        { 2, Request::none, Request::none },
        { 0x7F, Request::none, Request::none },
        { 0x80, Request::none, Request::none },
        { 0xFF, Request::none, Request::none },
    };
    juce::MemoryBlock file (96, true);
    // Case i goes into slot i, always with number 5, so the kind byte alone accounts for any
    // difference between slots.
    for (int i = 0; i < (int) std::size (cases); ++i)
        file = withBytes (file, 3 * i, { cases[i].kind, 0, 5 });
    writeFavoritesFile (file);

    for (const int mode : { FavoriteCont::programKind, FavoriteCont::setupKind })
    {
        FavoriteCont page (*hub, mode);
        for (int i = 0; i < (int) std::size (cases); ++i)
        {
            const auto& c = cases[i];
            SCOPED_TRACE ("kind " + juce::String (c.kind) + " on page " + juce::String (mode));
            const bool known = FavoriteCont::isKnownKind (c.kind);
            EXPECT_EQ (page.buttons[i]->number, known ? 5 : 0);
            EXPECT_EQ (page.buttons[i]->getDisplay().isVisible(), known);
            // The code is set by hand in place of a mouse press, and takeRequest is then called
            // directly for that slot.
            page.buttons[i]->eventCode = FavBut::codePressed;
            const auto request = page.takeRequest (i);
            EXPECT_EQ (request.action, mode == FavoriteCont::programKind ? c.onProgramPage : c.onSetupPage);
            if (!known)
                EXPECT_TRUE (page.buttons[i]->isSelected()) << "the highlight moves to the empty slot";
        }
    }
}

TEST_F (FavoriteContTest, SlotsOutsideTheBlockAreIgnored)
{
    FavoriteCont page (*hub, 1);
    EXPECT_TRUE (page.setFavorite (1, 1, 8));
    const auto before = favoritesFile();
    // -1 and 32 lie just outside the valid range 0 to 31. 93 is a valid byte offset but not a
    // valid slot, so a check against the block's 96 bytes instead of its 32 slots would let it
    // through.
    for (const int slot : { -1, 32, 93, 1000 })
        EXPECT_FALSE (page.setFavorite (slot, 1, 9)) << slot;
    EXPECT_EQ (favoritesFile(), before);
    EXPECT_EQ (hub->getFavoritesBlock().getSize(), 96u);
}

TEST_F (FavoriteContTest, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    FavoriteCont page (*hub, 0);
    ASSERT_TRUE (page.setFavorite (0, 0, 12));
    const auto before = favoritesFile();
    {
        testutil::FailingWrites failing;
        EXPECT_FALSE (page.setFavorite (0, 0, 99));
    }
    EXPECT_EQ (favoritesFile(), before);
}

TEST_F (FavoriteContTest, PaintingReadsNoFileShowingDoes)
{
    loadNumberedPrograms (12);
    writeFavoritesFile (withBytes (zeros (96), 0, { 0, 0, 7 }));
    FavoriteCont page (*hub, 0);
    page.showAt (0, 0, 1024, 704);
    EXPECT_EQ (page.buttons[0]->number, 7);

    // The other page stores slot 0: this page shows it the next time it is shown, not by painting.
    writeFavoritesFile (withBytes (zeros (96), 0, { 0, 0, 9 }));
    // Painting must keep showing 7 although the file now says 9; the second showAt is what loads
    // the slots again.
    widgettest::render (page);
    EXPECT_EQ (page.buttons[0]->number, 7);
    page.showAt (0, 0, 1024, 704);
    EXPECT_EQ (page.buttons[0]->number, 9);
    EXPECT_EQ (page.buttons[0]->getDisplay().getName().trim(), "Program 9");
}

TEST_F (FavoriteContTest, ProgramsOutsideTheBankShowEmptyTexts)
{
    loadNumberedPrograms (3);
    FavoriteCont page (*hub, 0);
    // 4: a program the bank could hold, shown by its number; 8192 and 65535: no program bank holds
    // them (noise), an empty slot.
    for (const auto& [number, shown] : { std::pair{ 4, 4 }, { 8192, 0 }, { 65535, 0 } })
    {
        page.setFavoriteButton (0, 0, number);
        EXPECT_EQ (page.buttons[0]->number, shown) << number;
        const auto& display = page.buttons[0]->getDisplay();
        EXPECT_TRUE (display.getName().isEmpty()) << number;
        EXPECT_TRUE (display.getLine2().isEmpty()) << number;
        EXPECT_TRUE (display.getLine4().isEmpty()) << number;
    }
    page.setFavoriteButton (0, 0, 2);
    EXPECT_EQ (page.buttons[0]->getDisplay().getName().trim(), "Program 2");
    EXPECT_EQ (page.buttons[0]->getDisplay().getLine2(), "E.PIANO");
    page.setFavoriteButton (0, 7, 3); // a kind of no meaning is an empty slot
    EXPECT_EQ (page.buttons[0]->number, 0);
    EXPECT_FALSE (page.buttons[0]->getDisplay().isVisible());
    // Has no expectation after it: the call only has to return without touching a button that does
    // not exist.
    page.setFavoriteButton (40, 0, 3); // a slot the page does not have
}

TEST_F (FavoriteContTest, ADelayedPressIsOneShortPress)
{
    FavoriteCont page (*hub, 0);
    std::vector<int> codes;
    // Records the button's event code at each change message. It is declared after the page and
    // the vector, so it is destroyed first and can still remove itself from a live button.
    struct Seen : juce::ChangeListener
    {
        FavBut& b;
        std::vector<int>& codes;
        Seen (FavBut& button, std::vector<int>& c)
            : b (button)
            , codes (c)
        {
            b.addChangeListener (this);
        }
        ~Seen() override { b.removeChangeListener (this); }
        void changeListenerCallback (juce::ChangeBroadcaster*) override { codes.push_back (b.eventCode); }
    } seen (*page.buttons[6], codes);
    page.pressAfterDelay (6);
    // Checked through the timer, not a wall clock a loaded machine may overrun.
    EXPECT_TRUE (page.isTimerRunning());
    EXPECT_EQ (page.getTimerInterval(), FavoriteCont::pressDelayMs);
    EXPECT_TRUE (codes.empty()) << "not before 100 ms";
    EXPECT_TRUE (testutil::pumpUntil ([&] { return !codes.empty(); }));
    // Waits far longer than the delay, so that a repeated press or a further code from a press
    // held down would be recorded too.
    testutil::pumpFor (1200);
    EXPECT_EQ (codes, std::vector<int> ({ FavBut::codePressed }));
    page.pressAfterDelay (77); // a slot the page lacks presses nothing
    testutil::pumpFor (200);
    EXPECT_EQ (codes.size(), 1u);
}

TEST_F (FavoriteContTest, PlacesTwentySlotsCentredOnThePage)
{
    const struct
    {
        // The offset is half of what the width exceeds 1024 by, rounded down, but at least 2: 1029
        // gives 5 / 2 = 2, 1030 gives 3, 1224 gives 100, and the narrow 800 stays at 2.
        int width, dx;
    } offsets[] = { { 800, 2 }, { 1024, 2 }, { 1029, 2 }, { 1030, 3 }, { 1224, 100 } };
    for (const auto& o : offsets)
        EXPECT_EQ (FavoriteCont::horizontalOffset (o.width), o.dx) << o.width;
    EXPECT_EQ (FavoriteCont::slotPosition (0), juce::Point<int> (12, 34));
    // Slots run in rows of four, 224 pixels apart across and 110 down. Slot 19 is column 3 of row
    // 4: 12 + 3 * 224 = 684 and 34 + 4 * 110 = 474.
    EXPECT_EQ (FavoriteCont::slotPosition (19), juce::Point<int> (684, 474));

    loadNumberedPrograms (12);
    FavoriteCont page (*hub, 0);
    page.setFavorite (0, 0, 1);
    page.setFavorite (1, 0, 4);
    page.setFavorite (2, 1, 3);
    page.setFavorite (5, 0, 12);
    page.buttons[1]->setSelected (true);
    page.showAt (0, 0, 1024, 704);
    // At width 1024 the offset of 2 is added to the slot's own position: 684 + 2 = 686.
    EXPECT_EQ (page.buttons[3]->getBounds(), juce::Rectangle<int> (686, 34, 214, 105));
    EXPECT_EQ (page.buttons[19]->getBounds(), juce::Rectangle<int> (686, 474, 214, 105));
    EXPECT_EQ (page.exitButton->getBounds(), juce::Rectangle<int> (944, 644, 60, 36));

    auto* p = &page;
    const auto image = testutil::drawWithProgramLook ([p] { return widgettest::render (*p); });
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "favorites_page.png").existsAsFile());
    // The point lies left of the first column and below the last row, which ends at 474 + 105 =
    // 579, so only the page's background can be there.
    EXPECT_EQ (image.getPixelAt (5, 600), juce::Colour (FavoriteCont::pageColour));
    const auto outline = image.getPixelAt (238, 90); // the left edge of the selected slot 1
    EXPECT_GT (outline.getBlue(), 150);
    EXPECT_LT (outline.getRed(), 60);
    // 462 is the left edge of slot 2: 12 + 2 * 224 + 2. It is sampled at the same height as slot
    // 1, so only the selection explains the different blue.
    EXPECT_LT (image.getPixelAt (462, 90).getBlue(), 60) << "an unselected slot has a dark outline";
}
