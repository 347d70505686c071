// The rules of the mixer's name slots, header row and strip, without a window.

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "look/LookImages.h"
#include "panels/ChMixerComp.h"
#include "panels/MixButt.h"
#include "panels/MixerStrips.h"
#include "panels/Mixer_Channel.h"
#include "panels/NameSlot.h"

#include "MIDI_Engine/HubTestSupport.h"
#include "support/PictureSheet.h"

#include <gtest/gtest.h>

TEST (NameSlot, ANameBreaksAtItsFirstBlankFromPositionFiveOnElseAtTheNextBlank)
{
    const struct
    {
        const char* name;
        const char* first;
        const char* second;
        const char* why;
    } cases[] = {
        { "Standard Grand", "Standard", "Grand", "first blank at 8" },
        { "ab c efghijk", "ab c", "efghijk", "12 characters, blanks at 2 and 4: four, then seven" },
        { "ab c defghi", "ab c", "defghi", "11 characters, blanks at 2 and 4" },
        { "abcd efghi", "abcd", "efghi", "10 characters, only blank at 4" },
        { "abc defgh", "abc defgh", "", "9 characters stay whole" },
        { "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "", "no blank" },
        { "Warm Pad Strings", "Warm Pad", "Strings", "blank at 4, then 8" },
        { "", "", "", "empty" },
    };
    for (const auto& c : cases)
    {
        const auto lines = NameSlot::splitName (c.name);
        EXPECT_EQ (lines.first, c.first) << c.why;
        EXPECT_EQ (lines.second, c.second) << c.why;
    }
}

TEST (NameSlot, TheCategoryPictureCellIsComputedDirectlyAndNothingOutsideTheSheet)
{
    using Cell = std::optional<juce::Point<int>>;
    const struct
    {
        int category, sub;
        Cell cell;
        const char* why;
    } cases[] = {
        { 0, 0, juce::Point<int> (0, 0), "none" },
        { 1, 3, juce::Point<int> (1, 2), "piano, third sub-category" },
        { 1, 9, juce::Point<int> (1, 0), "piano, unknown sub-category" },
        { 2, 3, juce::Point<int> (2, 3), "electric piano" },
        { 2, 7, juce::Point<int> (2, 0), "electric piano beyond its rows" },
        { 3, 2, juce::Point<int> (3, 1), "clav" },
        { 4, 4, juce::Point<int> (4, 3), "organ" },
        { 5, 3, juce::Point<int> (9, 0), "strings" },
        { 7, 0, juce::Point<int> (17, 0), "voices" },
        { 7, 4, juce::Point<int> (17, 0), "voices, any sub-category" },
        { 8, 1, juce::Point<int> (7, 0), "leads" },
        { 10, 2, juce::Point<int> (16, 0), "drums" },
        { 14, 2, juce::Point<int> (14, 1), "guitars" },
        { 17, 1, juce::Point<int> (17, 1), "seventeen" },
        { 20, 3, juce::Point<int> (20, 0), "the last column" },
        { 21, 0, std::nullopt, "column 21 lies beyond the sheet" },
        { 200, 3, std::nullopt, "a category byte from a damaged record" },
        { 21, 200, std::nullopt, "a sub-category of 128 and more never spills into the column" },
        { -1, 0, std::nullopt, "a signed byte 0xff" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (NameSlot::categoryPictureCell (c.category, c.sub), c.cell) << c.why;
}

// The header draws its category's icon from that column's own file: the same pixels, at the same
// place, as the whole icon sheet's cell (the cells are opaque, so drawing the sheet's cell over the
// slot must change nothing).
TEST (NameSlot, TheHeaderShowsItsCategorysIconAsTheWholeSheetDoes)
{
    const auto sheet = look::loadEmbeddedImage ("grid_category_icons.png");
    for (int column = 0; column < NameSlot::sheetColumns; ++column)
    {
        const auto file = look::loadEmbeddedImage ("grid_category_column" + juce::String (column) + ".png");
        ASSERT_EQ (file.getBounds(), juce::Rectangle<int> (NameSlot::cellWidth, sheet.getHeight())) << column;
        for (int y = 0; y < file.getHeight(); ++y)
            for (int x = 0; x < file.getWidth(); ++x)
                ASSERT_EQ (file.getPixelAt (x, y), sheet.getPixelAt (column * NameSlot::cellWidth + x, y))
                    << column << " at " << x << ", " << y;
    }
    int cellsShown = 0;
    for (int category = 0; category < NameSlot::sheetColumns; ++category)
        for (int sub = 0; sub < 8; ++sub)
        {
            const auto cell = NameSlot::categoryPictureCell (category, sub);
            if (!cell)
                continue;
            ++cellsShown;
            NameSlot slot (NameSlot::headerKind, 0);
            slot.setProgramInfo ("BS1:0001", "Name", category, sub);
            juce::Image shown (juce::Image::ARGB, slot.getWidth(), slot.getHeight(), true);
            {
                juce::Graphics g (shown);
                slot.paintEntireComponent (g, true);
            }
            auto fromSheet = shown.createCopy();
            {
                juce::Graphics g (fromSheet);
                look::drawImagePiece (g, sheet, NameSlot::pictureX, NameSlot::pictureY,
                                      NameSlot::pictureWidth, NameSlot::pictureHeight,
                                      cell->x * NameSlot::cellWidth, cell->y * NameSlot::cellHeight,
                                      NameSlot::cellWidth, NameSlot::cellHeight);
            }
            for (int y = 0; y < shown.getHeight(); ++y)
                for (int x = 0; x < shown.getWidth(); ++x)
                    ASSERT_EQ (shown.getPixelAt (x, y), fromSheet.getPixelAt (x, y))
                        << category << "/" << sub << " at " << x << ", " << y;
        }
    EXPECT_GT (cellsShown, 20);
}

TEST (NameSlot, AClickOnAHeaderSlotPostsTheProgramWordOfItsChannel)
{
    for (const auto& [channel, word] : { std::pair<int, juce::uint64> (0, 0x000C000000B00000ull),
                                         std::pair<int, juce::uint64> (9, 0x000C000000B90000ull),
                                         std::pair<int, juce::uint64> (15, 0x000C000000BF0000ull) })
    {
        NameSlot slot (NameSlot::headerKind, channel);
        slot.press();
        EXPECT_TRUE (slot.isPressed());
        EXPECT_EQ (slot.pendingWords(), 0);
        slot.release();
        EXPECT_FALSE (slot.isPressed());
        EXPECT_EQ (slot.takeWords(), juce::Array<PanelEventWord> ({ word })) << channel;
        EXPECT_EQ (slot.pendingWords(), 0);
    }
    // Nobody listens to a strip's category slot: its clicks are not kept.
    NameSlot category (NameSlot::stripKind, 0);
    category.press();
    category.release();
    EXPECT_EQ (category.pendingWords(), 0);
}

TEST (NameSlot, SlotsStartWithTheirPlaceholderTexts)
{
    NameSlot header (NameSlot::headerKind, 3);
    EXPECT_EQ (header.getBounds(), juce::Rectangle<int> (0, 0, 58, 70));
    EXPECT_EQ (header.getNumberText(), "BS1:0001");
    EXPECT_EQ (header.getNameLines().first, "Standard");
    EXPECT_EQ (header.getNameLines().second, "Grand");
    NameSlot strip (NameSlot::stripKind, 0);
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 58, 18));
    EXPECT_EQ (strip.getCategoryText(), "Piano");

    // Their backgrounds are drawn by the art generator at the slots' sizes, without alpha.
    for (const auto& [name, size] :
         { std::pair<const char*, juce::Point<int>> ("mixer_name_slot.png", { 58, 70 }),
           { "mixer_category_slot.png", { 58, 18 } } })
    {
        const auto image = look::loadEmbeddedImage (name);
        EXPECT_EQ (juce::Point<int> (image.getWidth(), image.getHeight()), size) << name;
        EXPECT_FALSE (image.hasAlphaChannel()) << name;
    }
}

TEST (MixButt, TheCurrentChannelsBoxSitsOverItsCaption)
{
    EXPECT_EQ (MixButt::highlightBounds (1), juce::Rectangle<int> (0, 0, 59, 18));
    EXPECT_EQ (MixButt::highlightBounds (16), juce::Rectangle<int> (915, 0, 59, 18)); // x 915..973
    EXPECT_TRUE (MixButt::highlightBounds (0).isEmpty());
    EXPECT_TRUE (MixButt::highlightBounds (17).isEmpty());
    EXPECT_EQ (MixButt::captionFor (12), "Chn. 12");
}

class MixerStripFixture : public DataFolderTest
{
protected:
    MidiCntrState hub;
};

TEST_F (MixerStripFixture, TheStripPlacesItsControlsMeterAndCategorySlot)
{
    Mixer_Channel strip (hub, nullptr, 4, look::loadEmbeddedImage (mixerstrips::fileName));
    EXPECT_EQ (strip.getControlCount(), 14);
    EXPECT_EQ (strip.getMeter().getBounds(), juce::Rectangle<int> (8, 406, 5, 109));
    EXPECT_TRUE (strip.getMeter().isVisible());
    // The category slot is the strip's last 18 rows, whole inside it, right under the fader.
    EXPECT_EQ (strip.getCategorySlot().getBounds(), juce::Rectangle<int> (0, 552, 58, 18));
    EXPECT_EQ (strip.getControl (Mixer_Channel::level).getBounds(), juce::Rectangle<int> (14, 388, 42, 164));
    EXPECT_EQ (strip.getControl (Mixer_Channel::aux1Chain).getBounds(), juce::Rectangle<int> (2, 82, 54, 26));
    EXPECT_EQ (strip.getControl (Mixer_Channel::pan).getMinimum(), -64);
    EXPECT_EQ (strip.getControl (Mixer_Channel::aux2Send).getMaximum(), 120);
    // Solo, mute and the program lie outside the strip.
    for (const int hidden : { 11, 12, 13 })
        EXPECT_LT (strip.getControl (hidden).getRight(), 0) << hidden;

    // An output switch shows PRG at 0 and PRE at 1; it never runs to POST.
    auto& output = strip.getControl (Mixer_Channel::insertOutput);
    EXPECT_EQ (output.getMaximum(), 1);
    EXPECT_EQ (output.textList[0], "PRG");
    EXPECT_EQ (output.textList[1], "PRE");
}

TEST_F (MixerStripFixture, TheStripImageCarriesTheRowFramesAndBothCaptions)
{
    // Drawn with the program's look, whatever an earlier test left in the framework's text caches.
    const auto image = testutil::drawWithProgramLook ([] { return mixerstrips::paintStripFrames(); });
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 58, 570));
    const juce::Colour frame (mixerstrips::frameColour);
    // The top edges of the four sections, across the whole width.
    for (const int y : { 78, 185, 292 })
        for (const int x : { 5, 29, 52 })
            EXPECT_EQ (image.getPixelAt (x, y), frame) << x << "," << y;
    // Between the sections the image stays clear (beside the "Alloc." caption, whose letters reach
    // x 33 in the program's face).
    EXPECT_EQ (image.getPixelAt (50, 70).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (29, 450).getAlpha(), 0);
    // The captions put light pixels into (12, 23, 34, 16) and (2, 61, 34, 16).
    auto lightPixels = [&image] (juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0 && image.getPixelAt (x, y).getBrightness() > 0.5f)
                    ++count;
        return count;
    };
    EXPECT_GT (lightPixels ({ 12, 27, 34, 14 }), 10);
    EXPECT_GT (lightPixels ({ 2, 62, 34, 14 }), 10);
    // "Output" ends above its switch (y 40), so the switch does not cut its "p".
    EXPECT_EQ (lightPixels ({ 12, 40, 34, 2 }), 0);
}

namespace
{
// The pixels in which two images of one size differ, with the first of them for a failure's message.
std::pair<int, juce::Point<int>> pixelsDiffering (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    juce::Point<int> first (-1, -1);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y) && differing++ == 0)
                first = { x, y };
    return { differing, first };
}
} // namespace

// The art generator paints the strips' picture at build time with the program's own code, from the panel
// images as the program decodes them and with the program's face for "Arial": the embedded picture is,
// pixel for pixel, what the program paints with its look.
TEST (MixerStrips, TheEmbeddedPictureIsWhatTheProgramPaintsWithItsLook)
{
    const auto embedded = look::loadEmbeddedImage (mixerstrips::fileName);
    ASSERT_EQ (embedded.getBounds(), juce::Rectangle<int> (0, 0, 973, 570));
    EXPECT_EQ (embedded.getFormat(), juce::Image::ARGB);
    FeelAndLook painter;
    const auto painted =
        testutil::drawWithProgramLook ([&painter] { return mixerstrips::paintPicture (painter); });
    ASSERT_EQ (painted.getBounds(), embedded.getBounds());
    const auto [differing, first] = pixelsDiffering (painted, embedded);
    EXPECT_EQ (differing, 0) << "first at " << first.x << ", " << first.y;
    // The captions are in it: "Output" over strip 0's insert switch, in the caption's light grey.
    EXPECT_GT (testutil::brightPixels (embedded, { 12, 27, 34, 12 }), 10);
}

TEST_F (MixerStripFixture, EachStripShowsItsOwnPieceOfTheStripsPicture)
{
    const auto picture = look::loadEmbeddedImage (mixerstrips::fileName);
    for (const int channel : { 0, 1, 9, 15 })
    {
        SCOPED_TRACE (channel);
        Mixer_Channel strip (hub, nullptr, channel, picture);
        const auto& background = strip.getBackground();
        ASSERT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 58, 570));
        const auto piece = picture.getClippedImage ({ 61 * channel, 0, 58, 570 });
        EXPECT_EQ (pixelsDiffering (background, piece).first, 0);
    }
}

TEST (MixerStrip, AChainNameLongerThanTheBoxEndsWithTwoDotsAndFits)
{
    const juce::Font font ("Arial", Mixer_Channel::chainFontHeight, juce::Font::plain);
    const auto width = [&font] (const juce::String& t) { return font.getStringWidthFloat (t); };
    for (const juce::String whole : { "NONE", "1 Hall", "40 Far Echo" })
    {
        ASSERT_LE (width (whole), (float) Mixer_Channel::chainFieldWidth) << whole;
        EXPECT_EQ (Mixer_Channel::chainBoxText (whole), whole) << "a text that fits stays whole";
    }
    for (const juce::String longName : { "12 Stage Room", "2048 Cathedral Hall Long", "WWWWWWWWWWWWWWW" })
    {
        ASSERT_GT (width (longName), (float) Mixer_Channel::chainFieldWidth) << longName;
        const auto shown = Mixer_Channel::chainBoxText (longName);
        EXPECT_TRUE (shown.endsWith ("..")) << shown;
        EXPECT_LE (width (shown), (float) Mixer_Channel::chainFieldWidth) << shown;
        const auto kept = shown.dropLastCharacters (2);
        EXPECT_TRUE (longName.startsWith (kept)) << shown;
        // As little as needed goes: every longer cut is the same text or does not fit.
        for (int n = kept.length() + 1; n < longName.length(); ++n)
        {
            const auto longer = longName.substring (0, n).trimEnd() + "..";
            EXPECT_TRUE (longer == shown || width (longer) > (float) Mixer_Channel::chainFieldWidth)
                << longer;
        }
    }
}
