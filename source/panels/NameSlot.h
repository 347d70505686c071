#pragma once

#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The program slot of the mixer: above each strip (header kind, 58 x 70) it shows the channel's
// program number, its name on two lines and the picture of its category, and reports a click; at the
// bottom of a strip (strip kind, 58 x 18) it shows the category's name only.
//
// A click on a header slot posts (12 << 48) + ((11 x 16 + channel) << 16), the word of the strip's
// program position, and sends the slot's change message; the listener takes the words.
class NameSlot : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum Kind
    {
        headerKind = 0,
        stripKind = 1
    };

    static constexpr int slotWidth = 58;
    static constexpr int headerHeight = 70;
    static constexpr int stripHeight = 18;
    static constexpr int slotWordCode = 12;
    static constexpr int programIndex = 11;

    static constexpr juce::uint32 numberColour = 0xffffffff;
    static constexpr juce::uint32 nameColour = 0xffd3ecf0;
    static constexpr juce::uint32 categoryColour = 0xffd3ecf0;
    static constexpr juce::uint32 sunkenDark = 0xff000000;
    static constexpr juce::uint32 sunkenLight = 0xff777777;

    // The category picture sheet: 21 columns by 5 rows of 100 x 50 cells.
    static constexpr int sheetColumns = 21, sheetRows = 5, cellWidth = 100, cellHeight = 50;
    // Where a header slot draws the picture.
    static constexpr int pictureX = 5, pictureY = 42, pictureWidth = 50, pictureHeight = 25;

    NameSlot (int kind, int channel);
    ~NameSlot() override;

    // The name without the blanks that pad it in the record.
    void setProgramInfo (const juce::String& numberText, const juce::String& name, int category,
                         int subCategory);
    void setCategoryText (const juce::String& text);

    struct NameLines
    {
        juce::String first, second;
    };
    // The two lines a program name is shown on: a name of fewer than 10 characters, or without a
    // blank, stays whole; otherwise it breaks at its first blank when that lies at position 5 or
    // later, else at the blank after it (or at the first one when there is no other).
    static NameLines splitName (const juce::String& name);

    // The sheet cell (column, row) of a category and sub-category, both taken as bytes 0..255; none
    // when the cell lies outside the sheet, so that nothing is drawn for it.
    static std::optional<juce::Point<int>> categoryPictureCell (int category, int subCategory);

    // The pointer rules: a press sinks the slot, the release posts the click (header slots only).
    void press();
    void release();

    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    int getKind() const noexcept { return kind; }
    int getChannel() const noexcept { return channel; }
    bool isPressed() const noexcept { return pressed; }
    const juce::String& getNumberText() const noexcept { return numberText; }
    const juce::String& getCategoryText() const noexcept { return categoryText; }
    const NameLines& getNameLines() const noexcept { return nameLines; }
    int getCategory() const noexcept { return category; }
    int getSubCategory() const noexcept { return subCategory; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    void paintHeader (juce::Graphics&);
    void paintStrip (juce::Graphics&);

    const int kind;
    const int channel;
    juce::String numberText{ "BS1:0001" };
    juce::String categoryText{ "Piano" };
    NameLines nameLines;
    int category = 0, subCategory = 0;
    bool pressed = false;
    PanelEventList words;
    juce::Image background, columnPicture;
    int pictureColumn = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameSlot)
};
