/*
 * Checks the display component through its public interface: the text and picture lookups first,
 * then number mode, click codes and painting. The lookups are static and need no component, while
 * the other tests build a display, change its state and read back either getters or pixels painted
 * into an off-screen image. Click codes are checked along two paths, the change message that leads
 * a listener to read the current code, and the queue that keeps the codes until they are taken.
 * The last test compares a display's cut-down picture, and what it paints, with the full sheet.
 */
#include "widgets/LCD_Comp.h"
#include "look/LookImages.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Records the code the display holds when a change message is delivered, not when the press
// happened. A ChangeBroadcaster merges changes that are still pending into one callback, so a
// press and release in quick succession would leave a single entry holding the later code.
struct Clicks : juce::ChangeListener
{
    LCD_Comp& display;
    std::vector<int> codes;
    explicit Clicks (LCD_Comp& d)
        : display (d)
    {
        display.addChangeListener (this);
    }
    // The listener removes itself through the reference it holds, so the display must outlive it.
    // The test declares the display first, and it is therefore destroyed last.
    ~Clicks() override { display.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { codes.push_back (display.clickCode); }
};
} // namespace

TEST (LCD_Comp, CategoryAndSubCategoryNames)
{
    const char* const names[] = { "-----------",   "PIANO",          "E. PIANO",      "CLAV",
                                  "ORGAN",         "STRINGS / PADS", "BRASS / WINDS", "VOICES / MISC",
                                  "LEADS / SYNTH", "GUITAR / BASS",  "DRUMS / PERC" };
    // The upper bound is inclusive because the table holds eleven names, index 0 being the row of
    // dashes. Numbers just outside, -1 and 11, must give an empty string.
    for (int c = 0; c <= 10; ++c)
        EXPECT_EQ (LCD_Comp::categoryName (c), names[c]);
    EXPECT_EQ (LCD_Comp::categoryName (11), "");
    EXPECT_EQ (LCD_Comp::categoryName (-1), "");

    // Sub-category numbers start at 1, so 0 gives no text. How far they run depends on the
    // category: 4 still has a name at sub 4, while 1 has none there. Categories 13 and 14 have sub
    // names although categoryName stops at 10.
    const struct
    {
        int category, sub;
        const char* text;
    } subs[] = { { 1, 1, "German" },
                 { 1, 3, "Triple" },
                 { 1, 4, "" },
                 { 2, 1, "77 Rhodes" },
                 { 2, 2, "73 Rhodes" },
                 { 2, 3, "Wurly" },
                 { 3, 2, "Harpsichord" },
                 { 3, 3, "Celeste" },
                 { 4, 1, "B3" },
                 { 4, 2, "Farsifa" },
                 { 4, 3, "Vox" },
                 { 4, 4, "Pipe" },
                 { 13, 1, "Acoustic" },
                 { 14, 2, "Electric" },
                 { 13, 3, "" },
                 { 5, 1, "" },
                 { 1, 0, "" },
                 { 4, 5, "" },
                 { 0, 1, "" },
                 { -2, 1, "" } };
    for (const auto& s : subs)
        EXPECT_EQ (LCD_Comp::subCategoryName (s.category, s.sub), s.text) << s.category << "/" << s.sub;

    // The colon and second part appear only when the sub-category has a name; 5/2 has none, so the
    // category stands alone.
    EXPECT_EQ (LCD_Comp::categoryText (2, 3), "E. PIANO: Wurly");
    EXPECT_EQ (LCD_Comp::categoryText (5, 2), "STRINGS / PADS");
    EXPECT_EQ (LCD_Comp::categoryText (1, 1), "PIANO: German");
}

// The index packs a tile position as column * 128 + row, so category 4, sub 4 at column 4, row 3
// gives 515. Categories 1 to 4 count rows from sub 1, 5 to 10 are sent to a column of their own at
// row 0, and 11 to 20 use both numbers directly.
TEST (LCD_Comp, PictureIndexStaysOnTheSheet)
{
    const struct
    {
        int category, sub, column, row;
    } cases[] = { { 0, 3, 0, 0 },
                  { 1, 0, 1, 0 },
                  { 1, 1, 1, 0 },
                  { 1, 2, 1, 1 },
                  { 1, 4, 1, 3 },
                  { 1, 5, 1, 0 },
                  { 2, 3, 2, 3 },
                  { 2, 4, 2, 0 },
                  { 3, 2, 3, 1 },
                  { 3, 3, 3, 0 },
                  { 4, 4, 4, 3 },
                  { 5, 2, 9, 0 },
                  { 6, 1, 10, 0 },
                  { 7, 0, 17, 0 },
                  { 8, 0, 7, 0 },
                  { 9, 0, 13, 0 },
                  { 10, 3, 16, 0 },
                  { 11, 2, 11, 2 },
                  { 20, 4, 20, 4 },
                  // Bytes from bank data that name no tile: the first tile instead of art outside the sheet.
                  { 21, 0, 0, 0 },
                  { 255, 0, 0, 0 },
                  { 12, 5, 0, 0 },
                  { 12, 200, 0, 0 },
                  { -1, 0, 0, 0 },
                  { 15, -1, 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (LCD_Comp::pictureIndex (c.category, c.sub), c.column * 128 + c.row)
            << c.category << "/" << c.sub;
}

TEST (LCD_Comp, NumberModeLastsUntilContentChanges)
{
    LCD_Comp display (-1, 212, 104);
    // This style does not keep the requested 212 x 104, which is why the painting tests size their
    // images from the display.
    EXPECT_EQ (display.getWidth(), 216);
    EXPECT_EQ (display.getHeight(), 48);

    display.setContent (0, 2, 3, "Name", "l2", "l3", "l4");
    EXPECT_EQ (display.getShownNumberText(), "") << "object 0 shows no number";
    display.showBigNumber (0);
    EXPECT_TRUE (display.isInNumberMode());
    EXPECT_EQ (display.getShownNumberText(), "0");
    display.setSubCategory (1);
    EXPECT_TRUE (display.isInNumberMode());

    // Order matters here: the checks after the loop rely on setObjectId (7) coming after
    // setContent (12), and on the category line being set last.
    const std::vector<std::function<void()>> enders = {
        [&] { display.setContent (12, 1, 0, "A", {}, {}, {}); }, [&] { display.setName ("B"); },
        [&] { display.setObjectId (7); }, [&] { display.setCategoryLine (4, "ORGAN"); }
    };
    for (size_t i = 0; i < enders.size(); ++i)
    {
        display.showBigNumber (123);
        EXPECT_EQ (display.getShownNumberText(), "123");
        enders[i]();
        EXPECT_FALSE (display.isInNumberMode()) << i;
    }
    // The big number 123 was only shown over the object's own number, so leaving number mode
    // brings back 7.
    EXPECT_EQ (display.getShownNumberText(), "7");
    EXPECT_EQ (display.getLine2(), "ORGAN");
    display.setObjectId (-4);
    EXPECT_EQ (display.getShownNumberText(), "");
}

TEST (LCD_Comp, ClickCodesByArea)
{
    LCD_Comp display (0, 230, 140);
    // The 212 x 104 picture is centred: (230 - 212) / 2 = 9 and (140 - 104) / 2 = 18.
    EXPECT_EQ (display.getPictureOrigin(), juce::Point<int> (9, 18));
    Clicks clicks (display);
    // The last three points pin the edges between areas: at y 32 the code changes from 501 to 503
    // between x 62 and 63, and at the left edge y 33 already gives 502.
    const struct
    {
        int x, y, code;
    } presses[] = { { 70, 10, 503 }, { 10, 10, 501 }, { 10, 40, 502 },
                    { 62, 32, 501 }, { 63, 32, 503 }, { 0, 33, 502 } };
    for (const auto& p : presses)
    {
        display.pressAt (p.x, p.y);
        EXPECT_EQ (display.clickCode, p.code) << p.x << "," << p.y;
        EXPECT_TRUE (display.isPressed());
        // The press message has to arrive before release() replaces the code with 506, otherwise
        // the listener would never see the press code.
        testutil::pumpUntil ([&] { return !clicks.codes.empty(); });
        display.release();
        EXPECT_EQ (display.clickCode, 506);
        EXPECT_FALSE (display.isPressed());
        testutil::pumpUntil ([&] { return clicks.codes.size() >= 2; });
        EXPECT_EQ (clicks.codes, std::vector<int> ({ p.code, 506 }));
        clicks.codes.clear();
    }
    // Six presses with a release each make twelve codes. Nothing has taken them so far, and taking
    // them empties the queue for the next check.
    EXPECT_EQ (display.takeClickCodes().size(), 12) << "every press and release kept in order";
    display.pressAt (10, 40);
    display.release();
    EXPECT_EQ (display.takeClickCodes(), juce::Array<int> ({ 502, 506 }));
    EXPECT_TRUE (display.takeClickCodes().isEmpty());

    display.buttonMode = true;
    display.pressAt (10, 10);
    EXPECT_EQ (display.clickCode, 507);
    EXPECT_FALSE (display.isPressed()) << "button mode leaves the look alone";

    display.setPositionAndScale (30, 40, 1.0f);
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (30, 40, 230, 140));
    // The offset moves the component but not its stored position, which stays 30, 40. Setting 30,
    // 40 again therefore counts as unchanged and leaves it at 35, 35.
    display.offsetFromStored (5, -5);
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (35, 35, 230, 140));
    display.setTopLeftIfChanged (30, 40);
    EXPECT_EQ (display.getPosition(), juce::Point<int> (35, 35)) << "unchanged stored position: no move";
    display.setTopLeftIfChanged (1, 2);
    EXPECT_EQ (display.getPosition(), juce::Point<int> (1, 2));
}

TEST (LCD_Comp, PaintsEveryStyleOnAnImage)
{
    for (const int style : { -1, 0, 1, 2, 7 })
    {
        LCD_Comp display (style, 230, 140);
        EXPECT_TRUE (display.getPicture().isValid()) << style;
        // Numbers outside the known categories are included on purpose; here it is enough that
        // painting completes, as no pixel is compared.
        for (const int category : { 0, 2, 10, 17, 99, -5 })
        {
            display.setContent (3, category, 3, "Name", "Line 2", "Line 3", "Line 4");
            juce::Image image (juce::Image::RGB, display.getWidth(), display.getHeight(), true);
            juce::Graphics g (image);
            display.paintEntireComponent (g, true);
        }
    }
    // The category picture shows the tile of its category: the sheet's tile at half size.
    LCD_Comp display (0, 212, 104);
    display.setContent (3, 8, 0, {}, {}, {}, {});
    juce::Image image (juce::Image::RGB, 212, 104, true);
    {
        juce::Graphics g (image);
        display.paintEntireComponent (g, true);
    }
    const auto& sheet = display.getPicture();
    const auto shown = image.getPixelAt (20, 95);
    // Category 8 uses column 7, and sheet tiles are 424 pixels wide. Drawn at half size, the shown
    // point 20, 95 comes from 40, 190 within that tile, so x on the sheet is 2968 + 40 = 3008. The
    // tolerance of 48 allows for the blending that scaling does.
    const auto tile = sheet.getPixelAt (7 * 424 + 40, 190);
    EXPECT_NEAR (shown.getRed(), tile.getRed(), 48);
    EXPECT_NEAR (shown.getGreen(), tile.getGreen(), 48);
    EXPECT_NEAR (shown.getBlue(), tile.getBlue(), 48);
}

// The setup and effect displays keep only their pieces of the category sheet: what they show must be
// what the whole sheet's pieces show, at every scale, outside the name band drawn over the picture.
TEST (LCD_Comp, SetupAndEffectPicturesAreTheSheetsPieces)
{
    struct Piece
    {
        int style;
        juce::Rectangle<int> cut;                         // where the picture's pixels lie on the sheet
        std::vector<juce::Rectangle<int>> drawnFromSheet; // the sheet's pieces the display draws
    };
    // Each cut is the smallest rectangle holding the pieces drawn from it. For style 1 they span y
    // 208 to 312 and 210 to 418, which gives a height of 210.
    const Piece pieces[] = {
        { 1, { 0, 208, 424, 210 }, { { 212, 208, 212, 104 }, { 0, 210, 424, 208 } } },
        { 2, { 0, 104, 212, 104 }, { { 0, 104, 212, 104 } } },
    };
    const auto sheet = look::loadEmbeddedImage ("lcd_category_sheet.png");
    ASSERT_EQ (sheet.getBounds(), juce::Rectangle<int> (0, 0, 8906, 1040));
    for (const auto& piece : pieces)
    {
        LCD_Comp display (piece.style, 230, 140);
        const auto& picture = display.getPicture();
        ASSERT_EQ (picture.getBounds(), piece.cut.withZeroOrigin()) << piece.style;
        for (int y = 0; y < piece.cut.getHeight(); ++y)
            for (int x = 0; x < piece.cut.getWidth(); ++x)
                ASSERT_EQ (picture.getPixelAt (x, y),
                           sheet.getPixelAt (piece.cut.getX() + x, piece.cut.getY() + y))
                    << piece.style << " at " << x << ", " << y;

        for (const float scale : { 1.0f, 0.5f, 0.75f, 1.5f, 2.0f })
        {
            display.setPositionAndScale (0, 0, scale);
            display.setContent (0, 0, 0, {}, {}, {}, {});
            juce::Image shown (juce::Image::RGB, display.getWidth(), display.getHeight(), true);
            {
                juce::Graphics g (shown);
                display.paintEntireComponent (g, true);
            }
            juce::Image fromSheet (juce::Image::RGB, display.getWidth(), display.getHeight(), true);
            {
                juce::Graphics g (fromSheet);
                // The whole component is compared, not just the picture, so the area around the
                // pieces needs the same background; for style 2 it stays the cleared black.
                if (piece.style == 1)
                    g.fillAll (juce::Colour (0xff1a1d22));
                const auto origin = display.getPictureOrigin();
                // Positions and sizes are cut to whole pixels after scaling, so 13.5 becomes 13.
                // Rounding differently would shift the expected picture and fail the exact
                // comparison.
                const auto sc = [scale] (int v) { return (int) ((float) v * scale); };
                for (const auto& r : piece.drawnFromSheet)
                    look::drawImagePiece (g, sheet, sc (origin.x), sc (origin.y), sc (212), sc (104),
                                          r.getX(), r.getY(), r.getWidth(), r.getHeight());
            }
            // The band covers 24 to 56 below the picture's top, widened outwards by a row for
            // blended edges. With a top of 18 at scale 0.75, 31.5 and 55.5 become rows 30 and 57,
            // both skipped.
            const auto bandTop = (int) std::floor ((float) (display.getPictureOrigin().y + 24) * scale) - 1;
            const auto bandBottom = (int) std::ceil ((float) (display.getPictureOrigin().y + 56) * scale) + 1;
            int compared = 0;
            for (int y = 0; y < shown.getHeight(); ++y)
            {
                if (y >= bandTop && y <= bandBottom)
                    continue;
                for (int x = 0; x < shown.getWidth(); ++x, ++compared)
                    ASSERT_EQ (shown.getPixelAt (x, y), fromSheet.getPixelAt (x, y))
                        << piece.style << " at scale " << scale << ", " << x << ", " << y;
            }
            // Guards against the skipped band growing until the pixel comparison passes with
            // little left to compare.
            EXPECT_GT (compared, shown.getWidth() * shown.getHeight() / 2);
        }
    }
}
