#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ObjProgramBankClass;

// What an arrangement holds: its name as a title and 16 rows, one per zone, with the zone number,
// a category picture, the program number and the program name. The owner writes the rows and
// looks up names and categories; the preview stores, draws, and decodes the zone programs of a
// state block.
class LibPreview : public juce::Component
{
public:
    static constexpr int numRows = 16;
    static constexpr juce::uint32 backgroundColour = 0xff373535;
    static constexpr juce::uint32 titleColour = 0xffffffff;
    static constexpr juce::uint32 frameColour = 0xff7b7f94;
    static constexpr juce::uint32 labelColour = 0xffeeeeee;
    static constexpr juce::uint32 numberColour = 0xddeeeeee;
    static constexpr int tileWidth = 100, tileHeight = 50, sheetColumns = 21, sheetRows = 5;

    LibPreview();

    // With hide set the preview becomes invisible (its title stays); otherwise it takes the name
    // as its title and shows itself, or repaints when it is showing already.
    void setArrangementName (const juce::String& name, bool hide);

    // The zone programs of a state block: none unless it begins with the processor's word
    // "QJ7___PluginSettings"; then one per zone whose two bytes lie inside the block (all 16 in a
    // whole block), zone 1 first.
    static juce::Array<int> decodePrograms (const void* stateBlock, size_t size);

    // Writes the 16 rows for the zone programs (a zone without one shows program 0): the number
    // with leading zeros to four digits, and the name, category and sub-category the program bank
    // holds for it; a program the bank does not hold has an empty name and category 0.
    void fillRows (const juce::Array<int>& programs, const ObjProgramBankClass& bank);
    static juce::String numberText (int program);

    // The category picture of a category and sub-category: its column and row on the sheet.
    struct Tile
    {
        int column = 0, row = 0;
    };
    static Tile getCategoryTile (int category, int subCategory) noexcept;
    // Where row i's frame is drawn.
    juce::Rectangle<int> rowFrame (int row) const noexcept { return { 0, 30 * row + 32, getWidth(), 26 }; }
    static juce::Rectangle<int> tileArea (int row) noexcept { return { 36, 30 * row + 33, 50, 25 }; }

    void paint (juce::Graphics& g) override;
    void resized() override {}

    juce::String title;
    juce::StringArray rowLabels, numberTexts, nameTexts;
    std::array<juce::uint8, numRows> categories{}, subCategories{};
    bool hidden = true;

private:
    juce::Image sheet;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibPreview)
};
