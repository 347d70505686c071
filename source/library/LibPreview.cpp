/*
 * Turns the zone programs of a saved state block into sixteen rows of text and category pictures,
 * and paints them under the arrangement's name. Data runs from decodePrograms through fillRows
 * into the row texts and category arrays, which paint reads. fillRows only stores: the repaint
 * comes from setArrangementName, so a caller fills the rows first and names the arrangement after.
 */
#include "library/LibPreview.h"

#include "look/LookImages.h"
#include "objects/ObjProgramBankClass.h"

#include <cstring>

namespace
{
const char* const stateWord = "QJ7___PluginSettings";
// The word's 20 characters without its terminating zero, so the comparison asks for no zero byte
// behind it.
constexpr size_t stateWordSize = 20;
constexpr size_t recordStart = 30;
constexpr size_t firstProgramByte = 24;
} // namespace

LibPreview::LibPreview()
{
    for (int i = 0; i < numRows; ++i)
    {
        rowLabels.add (juce::String (i + 1) + ".");
        numberTexts.add ({});
        nameTexts.add ({});
    }
    sheet = look::loadEmbeddedImage ("grid_category_icons.png");
}

void LibPreview::setArrangementName (const juce::String& name, bool hide)
{
    // Set on both paths, because paint tests this flag and not the visibility: until a first name
    // arrives, a preview made visible by its owner paints only its background.
    hidden = hide;
    if (hide)
    {
        setVisible (false);
        return;
    }
    title = name;
    if (isVisible())
        repaint();
    else
        setVisible (true);
}

juce::Array<int> LibPreview::decodePrograms (const void* stateBlock, size_t size)
{
    juce::Array<int> programs;
    if (stateBlock == nullptr || size < stateWordSize ||
        std::memcmp (stateBlock, stateWord, stateWordSize) != 0)
        return programs;
    const auto* bytes = static_cast<const juce::uint8*> (stateBlock);
    for (size_t zone = 0; zone < (size_t) numRows; ++zone)
    {
        // Two bytes per zone, high byte first: zone 1 lies at 54 and 55, zone 16 at 84 and 85, so
        // a block needs 86 bytes for all sixteen. Bytes 1 and 5 give program 261.
        const size_t p = recordStart + firstProgramByte + 2 * zone;
        // A pair cut in half is dropped: with 57 bytes zone 1 is read, and zone 2, at 56 and 57,
        // ends the loop.
        if (p + 1 >= size)
            break;
        programs.add (bytes[p] * 256 + bytes[p + 1]);
    }
    return programs;
}

juce::String LibPreview::numberText (int program)
{
    return juce::String (program).paddedLeft ('0', 4);
}

void LibPreview::fillRows (const juce::Array<int>& programs, const ObjProgramBankClass& bank)
{
    for (int i = 0; i < numRows; ++i)
    {
        // juce::Array returns 0 for an index past its end, so a short or empty list needs no check
        // here.
        const int p = programs[i];
        const bool known = bank.exists (p);
        numberTexts.set (i, numberText (p));
        nameTexts.set (i, known ? bank.getProgramName (p, 0) : juce::String());
        categories[(size_t) i] = (juce::uint8) (known ? bank.getCategory (p, 0) : 0);
        subCategories[(size_t) i] = (juce::uint8) (known ? bank.getSubCategory (p, 0) : 0);
    }
}

LibPreview::Tile LibPreview::getCategoryTile (int c, int s) noexcept
{
    // Category: column, and the sub-categories that have a row of their own.
    switch (c)
    {
        case 0:
            return { 0, 0 };
        case 1:
        case 4:
            // Sub-categories 2 to 4 take rows 1 to 3, others row 0: category 1 with sub-category 3
            // gives column 1, row 2.
            return { c, s >= 2 && s <= 4 ? s - 1 : 0 };
        case 2:
            return { 2, s >= 0 && s <= 3 ? s : 0 };
        case 3:
        case 13:
        case 14:
            return { c, s == 2 ? 1 : 0 };
        case 5:
            return { 9, 0 };
        case 6:
            return { 10, 0 };
        case 7:
            return { 17, 0 };
        case 8:
            return { 7, 0 };
        case 9:
            return { 13, 0 };
        case 10:
            return { 16, 0 };
        case 17:
            return { 17, s == 1 ? 1 : 0 };
        default:
            break;
    }
    if (c >= 11 && c <= 20)
        return { c, 0 };
    // Reached only by categories below 0 or above 20, whose column lies off the sheet, so paint
    // draws no picture for them.
    return { c, s };
}

void LibPreview::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll (juce::Colour (backgroundColour));
    if (hidden)
        return;

    const juce::Font font ("Arial", 16.0f, juce::Font::plain);
    g.setFont (font);
    g.setColour (juce::Colour (titleColour));
    g.drawText (title, 12, 2, w, 30, juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (frameColour));
    for (int i = 0; i < numRows; ++i)
    {
        g.drawRect (rowFrame (i), 1);
        const auto tile = getCategoryTile (categories[(size_t) i], subCategories[(size_t) i]);
        // A tile beyond the sheet's grid has no picture.
        if (!sheet.isValid() || tile.column < 0 || tile.column >= sheetColumns || tile.row < 0 ||
            tile.row >= sheetRows)
            continue;
        const auto area = tileArea (i);
        look::drawImagePiece (g, sheet, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              tile.column * tileWidth, tile.row * tileHeight, tileWidth, tileHeight);
    }

    const struct
    {
        const juce::StringArray& texts;
        juce::uint32 colour;
        int x, width;
        juce::Justification justification;
    } columns[] = {
        { rowLabels, labelColour, 6, 20, juce::Justification::centredRight },
        { numberTexts, numberColour, 96, 240, juce::Justification::centredLeft },
        { nameTexts, labelColour, 138, 300, juce::Justification::centredLeft },
    };
    for (const auto& column : columns)
    {
        g.setColour (juce::Colour (column.colour));
        for (int i = 0; i < numRows; ++i)
            g.drawText (column.texts[i], column.x, 30 * i + 30, column.width, 30, column.justification, true);
    }
}
