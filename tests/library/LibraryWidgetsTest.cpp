/*
 * Checks three library widgets: the text prompt, the push button and the arrangement preview.
 * Widgets are built on the stack, called directly and judged by exact bounds, recorded callbacks
 * or single pixels of a rendered image. Small listeners take the owner's place and only write down
 * what they are told. Decoding and tile lookup are static functions, so they are tested without a
 * widget, on a byte block assembled by hand.
 */
#include "library/LibBut.h"
#include "library/LibPreview.h"
#include "library/TextInputCont.h"
#include "support/PictureSheet.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the answers in order of arrival, so that comparing the whole list catches a missing,
// doubled or misplaced call.
struct AnswerLog : public textmsgListener
{
    void callback (int requestCode, int buttonId) override { answers.push_back ({ requestCode, buttonId }); }
    std::vector<std::pair<int, int>> answers;
};

struct PressLog : public LibButListener
{
    void callback (LibBut* source, int id) override { presses.push_back ({ source, id }); }
    std::vector<std::pair<LibBut*, int>> presses;
};

juce::Image render (juce::Component& c, const juce::String& pngName)
{
    const auto image = testutil::pictureWithProgramLook (c);
    testutil::writePictureToBuildFolder (image, pngName);
    return image;
}

// A state block as the processor makes it: its word, the version, and a record whose zone
// programs are the given ones.
juce::MemoryBlock stateBlock (std::initializer_list<int> programs, const char* word = "QJ7___PluginSettings")
{
    // The usual word has 20 bytes and the version 10, so the record starts at byte 30 of a
    // 330-byte block.
    juce::MemoryBlock block;
    block.append (word, std::strlen (word));
    block.append ("Version100", 10);
    juce::MemoryBlock record (300, true);
    int z = 0;
    for (int p : programs)
    {
        // Each program takes two bytes, high byte first: 1235 is 0x04D3, so zone 1 gets 04 at byte
        // 24 and D3 at 25. Zones not given stay zero.
        record[(size_t) (24 + 2 * z)] = (char) (p >> 8);
        record[(size_t) (25 + 2 * z)] = (char) (p & 0xff);
        ++z;
    }
    block.append (record.getData(), record.getSize());
    return block;
}
} // namespace

// Buttons are 100 wide and 20 apart. In a width of 500, two take 220 and start at (500 - 220) / 2
// = 140; three take 340 and start at 80. An empty last label leaves out the NO button, which
// otherwise stands in the middle.
TEST (LibraryPrompt, LaysOutTwoOrThreeButtonsCentredAsOneRow)
{
    TextInputCont prompt;
    prompt.setSize (500, 400);
    prompt.show ("Arrangement name:", "Untitled", "CANCEL", "OK", {}, 1207);
    EXPECT_FALSE (prompt.getNoButton().isVisible());
    EXPECT_EQ (prompt.getCancelButton().getBounds(), juce::Rectangle<int> (140, 116, 100, 34));
    EXPECT_EQ (prompt.getOkButton().getBounds(), juce::Rectangle<int> (260, 116, 100, 34));
    EXPECT_EQ (prompt.getEditor().getBounds(), juce::Rectangle<int> (110, 64, 280, 24));
    EXPECT_EQ (prompt.getPromptLine().getBounds(), juce::Rectangle<int> (20, 24, 460, 30));
    EXPECT_EQ (prompt.getEditor().getText(), "Untitled");

    prompt.show ("Save changes?", {}, "CANCEL", "YES", "NO", 1205);
    EXPECT_EQ (prompt.getCancelButton().getX(), 80);
    EXPECT_EQ (prompt.getNoButton().getX(), 200);
    EXPECT_EQ (prompt.getOkButton().getX(), 320);
    EXPECT_EQ (prompt.getOkButton().text, "YES");
    EXPECT_EQ (prompt.getPromptLine().getText(), "Save changes?");

    // Hiding also shrinks the prompt and moves it off its parent's origin, so the 500 by 400
    // bounds are gone afterwards.
    prompt.hidePopup();
    EXPECT_FALSE (prompt.isVisible());
    EXPECT_EQ (prompt.getBounds(), juce::Rectangle<int> (-100, -100, 50, 50));
}

// A listener registered twice must still hear each press once. The second request replaces the
// first before it is answered, so code 1204 appears in no answer.
TEST (LibraryPrompt, ReportsTheLatestRequestAndTheButtonToEachListenerOnce)
{
    TextInputCont prompt;
    AnswerLog first, second;
    prompt.addListener (&first);
    prompt.addListener (&second);
    prompt.addListener (&first);

    prompt.setVisible (true);
    prompt.show ("Delete Pads ?", {}, "CANCEL", "OK", {}, 1204);
    prompt.show ("Arrangement name:", "Untitled", "CANCEL", "OK", "NO", 1207);
    for (auto* b : { &prompt.getOkButton(), &prompt.getCancelButton(), &prompt.getNoButton() })
        b->press();
    const std::vector<std::pair<int, int>> expected{ { 1207, 1201 }, { 1207, 1202 }, { 1207, 1200 } };
    EXPECT_EQ (first.answers, expected);
    EXPECT_EQ (second.answers, expected);
    EXPECT_TRUE (prompt.isVisible()); // the owner hides it
}

TEST (LibraryButton, ReportsOnPressAndDrawsItsFaceAHundredPixelsWide)
{
    LibBut button ("DONE", 1201, 12.0f);
    PressLog log;
    button.addListener (&log);
    button.addListener (&log);
    button.press();
    ASSERT_EQ (log.presses.size(), 1u);
    EXPECT_EQ (log.presses[0].first, &button);
    EXPECT_EQ (log.presses[0].second, 1201);

    // A 60-pixel button still draws its body 100 wide, with the end piece at x 55.
    EXPECT_EQ (LibBut::bodyArea (60, 40), juce::Rectangle<int> (0, 8, 100, 24));
    // Only the end piece follows the real width: 60 - 5 = 55. The band is centred in the height:
    // (40 - 24) / 2 = 8.
    EXPECT_EQ (LibBut::endArea (60, 40), juce::Rectangle<int> (55, 8, 5, 24));

    button.setBoundsAndRepaint (0, 0, 100, 34);
    const auto image = render (button, "library_button.png");
    // The face fills the middle of its 24-pixel band; above and below it nothing is drawn.
    EXPECT_GT (image.getPixelAt (12, 17).getAlpha(), 200);
    // Centred in a height of 34, the band covers y 5 to 28, so both probes lie outside it.
    EXPECT_LT (image.getPixelAt (50, 1).getAlpha(), 10);
    EXPECT_LT (image.getPixelAt (50, 32).getAlpha(), 10);
}

// A whole block yields 16 zones, the unfilled ones as zero. The value 65535 shows that the bytes
// are joined as unsigned; signed ones would give -1.
TEST (ArrangementPreview, DecodesZoneProgramsOnlyFromTheProcessorsBlocks)
{
    const auto block = stateBlock ({ 1235, 7, 65535 });
    const auto programs = LibPreview::decodePrograms (block.getData(), block.getSize());
    ASSERT_EQ (programs.size(), 16);
    EXPECT_EQ (programs[0], 1235);
    EXPECT_EQ (programs[1], 7);
    EXPECT_EQ (programs[2], 65535);
    EXPECT_EQ (programs[15], 0);

    const auto older = stateBlock ({ 5 }, "R60xxPluginSettings");
    EXPECT_TRUE (LibPreview::decodePrograms (older.getData(), older.getSize()).isEmpty());
    EXPECT_TRUE (LibPreview::decodePrograms (nullptr, 0).isEmpty());
    EXPECT_TRUE (LibPreview::decodePrograms (block.getData(), 19).isEmpty());

    // A block with the word but cut short gives only the zones it holds whole: 30 + 24 bytes
    // reach no program, 57 bytes hold zone 1 and one byte of zone 2.
    EXPECT_TRUE (LibPreview::decodePrograms (block.getData(), 54).isEmpty());
    EXPECT_EQ (LibPreview::decodePrograms (block.getData(), 57), juce::Array<int> ({ 1235 }));
}

TEST (ArrangementPreview, CategoryTilesFollowTheSheet)
{
    const struct
    {
        // Sub-category 3 means row 2 in category 1 but row 3 in category 2, and one without its
        // own tile falls back to row 0, as 1/9 does. Categories 5 to 10 move to other columns; the
        // others listed keep their number. Even 22 and 255 come back unchanged, so painting has to
        // skip columns beyond the sheet.
        int category, subCategory, column, row;
    } cases[] = {
        { 0, 5, 0, 0 },   { 1, 3, 1, 2 },   { 1, 9, 1, 0 },   { 2, 3, 2, 3 },   { 2, 4, 2, 0 },
        { 3, 2, 3, 1 },   { 4, 4, 4, 3 },   { 5, 2, 9, 0 },   { 6, 0, 10, 0 },  { 7, 0, 17, 0 },
        { 8, 1, 7, 0 },   { 9, 0, 13, 0 },  { 10, 0, 16, 0 }, { 12, 2, 12, 0 }, { 13, 2, 13, 1 },
        { 14, 2, 14, 1 }, { 17, 1, 17, 1 }, { 20, 3, 20, 0 }, { 22, 1, 22, 1 }, { 255, 255, 255, 255 },
    };
    for (const auto& c : cases)
    {
        const auto tile = LibPreview::getCategoryTile (c.category, c.subCategory);
        EXPECT_EQ (tile.column, c.column) << c.category << "/" << c.subCategory;
        EXPECT_EQ (tile.row, c.row) << c.category << "/" << c.subCategory;
    }
    EXPECT_EQ (LibPreview::numberText (7), "0007");
    EXPECT_EQ (LibPreview::numberText (42), "0042");
    EXPECT_EQ (LibPreview::numberText (123), "0123");
    EXPECT_EQ (LibPreview::numberText (1234), "1234");
}

TEST (ArrangementPreview, PaintsOnlyItsBackgroundUntilNamed)
{
    LibPreview preview;
    preview.setBounds (0, 0, 280, 520);
    auto image = render (preview, "library_preview_hidden.png");
    EXPECT_EQ (image.getPixelAt (0, 32).getARGB(), LibPreview::backgroundColour);

    preview.setArrangementName ("Meat", false);
    EXPECT_TRUE (preview.isVisible());
    EXPECT_EQ (preview.title, "Meat");
    preview.categories[0] = 22; // beyond the sheet: no tile
    preview.categories[1] = 1;
    image = render (preview, "library_preview.png");
    EXPECT_EQ (image.getPixelAt (0, 40).getARGB(), LibPreview::frameColour);       // row 0's frame
    // This probe and the next sit at the same x, 30 pixels apart, one in each row.
    EXPECT_EQ (image.getPixelAt (60, 45).getARGB(), LibPreview::backgroundColour); // no tile
    EXPECT_NE (image.getPixelAt (60, 75).getARGB(), LibPreview::backgroundColour); // tile of row 1

    // With the flag set, the call hides the preview and ignores the new name, so the last title
    // stays.
    preview.setArrangementName ("Other", true);
    EXPECT_FALSE (preview.isVisible());
    EXPECT_EQ (preview.title, "Meat");
}
