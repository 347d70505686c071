/*
 * Exercises the rename pop-up from outside: its layout, the filter and length limit on typed text,
 * the form a given name takes, and who hears the Keyboard button. Each test builds its own pop-up,
 * acts on a field or button fetched from it, then compares getNameText() or the ids a listener
 * collected. The limit of sixteen applies to typing, not to the name passed in at construction.
 */
#include "widgets/RenameCnt.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST (RenameCnt, BuildsItsFieldAndThreeButtons)
{
    RenameCnt popup (120, 80, "Grand Piano");
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (120, 80, 216, 44));
    struct Expected
    {
        GvtBut* button;
        const char* text;
        int id;
        juce::Rectangle<int> bounds;
    };
    // The bounds share out the 216 x 44 pop-up: Cancel ends at 50, Keyboard runs from 52 to 164
    // and OK from 166 to 216, two pixels apart. 26 + 18 ends exactly on the bottom edge at 44.
    const Expected buttons[] = { { &popup.getOkButton(), "OK", 1111, { 166, 26, 50, 18 } },
                                 { &popup.getCancelButton(), "Cancel", 1113, { 0, 26, 50, 18 } },
                                 { &popup.getKeyboardButton(), "Keyboard", 1114, { 52, 26, 112, 18 } } };
    for (const auto& b : buttons)
    {
        EXPECT_EQ (b.button->getText(), b.text);
        EXPECT_EQ (b.button->getId(), b.id);
        EXPECT_EQ (b.button->getStyle(), 140);
        EXPECT_EQ (b.button->getFontHeight(), 12.0f);
        EXPECT_EQ (b.button->getBounds(), b.bounds);
        EXPECT_TRUE (b.button->isVisible());
        EXPECT_TRUE (popup.getLocalBounds().contains (b.button->getBounds()))
            << b.text << " is cut by the pop-up's edge";
    }
    auto& field = popup.getNameField();
    EXPECT_EQ (field.getBounds(), juce::Rectangle<int> (0, 0, 216, 24));
    EXPECT_FALSE (field.isMultiLine());
    EXPECT_FALSE (field.isReadOnly());
    EXPECT_FALSE (field.areScrollbarsShown());
    EXPECT_TRUE (field.isCaretVisible());
    EXPECT_EQ (field.getFont().getTypefaceName(), "Arial");
    EXPECT_EQ (field.getFont().getHeight(), 14.0f);
    EXPECT_EQ (field.findColour (juce::TextEditor::highlightColourId).getARGB(), RenameCnt::highlightColour);
    EXPECT_EQ (popup.getNameText(), "Grand Piano");
    // This pixel is in the lower left corner of Cancel's bounds, yet it has to show the pop-up's
    // own fill.
    EXPECT_EQ (widgettest::render (popup).getPixelAt (1, 42).getARGB(), RenameCnt::fillColour);
}

TEST (RenameCnt, TypingStopsAtSixteenCharacters)
{
    struct Case
    {
        const char* start;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        { "", "Rhodes Mk I Suitcase", "Rhodes Mk I Suit" },
        { "Strings", "  Ensemble!", "Strings  Ensembl" },
        { "0123456789ABCDEF", "x", "0123456789ABCDEF" },
        // A longer name given at construction is shown whole; typing adds nothing to it.
        { "A name of twenty chars", "x", "A name of twenty chars" },
        // Only what the instrument keeps in a name is taken: no umlaut, no euro sign.
        { "Pad", "\xc3\xa4-\xe2\x82\xac", "Pad-" },
    };
    for (const auto& c : cases)
    {
        RenameCnt popup (0, 0, juce::String::fromUTF8 (c.start));
        auto& field = popup.getNameField();
        // Text goes in where the caret is, so the caret must be at the end for the results to read
        // as start plus typed. "Strings" has 7 characters, which leaves room for the 9 of "
        // Ensembl".
        field.moveCaretToEnd();
        field.insertTextAtCaret (juce::String::fromUTF8 (c.typed));
        EXPECT_EQ (popup.getNameText(), juce::String::fromUTF8 (c.result)) << c.start;
    }

    // Replacing a selection makes room again.
    RenameCnt popup (0, 0, "0123456789ABCDEF");
    auto& field = popup.getNameField();
    // The range covers "ABCDEF". Ten characters stay, so six of the new text fit: "Keys a".
    field.setHighlightedRegion ({ 10, 16 });
    field.insertTextAtCaret ("Keys and more");
    EXPECT_EQ (popup.getNameText(), "0123456789Keys a");
}

namespace
{
struct Owner : public gvtbutListener
{
    void buttonClicked (GvtBut*, int id) override { ids.push_back (id); }
    std::vector<int> ids;
};
} // namespace

TEST (RenameCnt, ANameGivenShowsAsTheInstrumentStoresIt)
{
    // A letter the instrument cannot store shows as the blank it would be stored as.
    RenameCnt popup (0, 0, juce::String::fromUTF8 ("B\xc3\xa4r \xc3\x96l"));
    // Each letter becomes one blank, although it takes two bytes in UTF-8. Typing differs: there
    // such a letter is dropped.
    EXPECT_EQ (popup.getNameText(), "B r  l");
}

TEST (RenameCnt, KeyboardIsLeftToTheOwner)
{
    RenameCnt popup (0, 0, "Organ");
    Owner owner;
    popup.getKeyboardButton().addListener (&owner);
    popup.getOkButton().addListener (&owner);
    popup.getKeyboardButton().press();
    popup.getKeyboardButton().release();
    // The owner listens to OK as well, so a single 1114 shows that one click gives one call.
    EXPECT_EQ (owner.ids, std::vector<int> ({ 1114 }));
    EXPECT_EQ (popup.getNameText(), "Organ");
    EXPECT_TRUE (popup.getNameField().isVisible());
}
