/*
 * Draws the rows of an object bank's name list on top of GvtGridBase, which holds the rows, the
 * selection, the scrolling and the queued event words. paint takes one of two paths fixed at
 * construction: picture rows, handed to the base painter with an icon rule from here, or plain
 * rows, drawn here between two passes of the background picture. The category menus come from
 * static builders, and the choose methods show them and turn the result back into a category
 * number.
 */
#include "widgets/GvtGrid.h"

#include "look/LookImages.h"
#include "objects/ObjBankCore.h"

namespace
{
enum ImageSlot
{
    backgroundImage, // 246 x 360, plain variant
    thumbImage,      // 25 x 43
    rowImage,        // 290 x 58, picture variant
    selectedRowImage,
    iconSheet, // 2108 x 252: 21 x 5 icons of 100 x 50
    lineImage, // 280 x 3, loaded only
    stripImage // 29 x 360, loaded only
};

// Lies outside the numbers 1 to 20 the menus can give, so a caller can tell a dismissal from a
// choice.
constexpr int noChoice = -999;

// Packs the cell back into the column x 128 + row form paintPictureRows expects. As iconCell sends
// pairs outside the sheet to (0, 0), unknown category bytes still get an icon.
int clampedIconTile (int category, int subCategory)
{
    const auto cell = GvtGrid::iconCell (category, subCategory);
    return cell.x * 128 + cell.y;
}
} // namespace

GvtGrid::GvtGrid (ObjBankCore* b, bool pictures)
    : GvtGridBase (b)
    , pictureRows (pictures)
{
    setWantsKeyboardFocus (true);
    // The background belongs to the plain path, the row pictures and icon sheet to the picture
    // path; the slots of the other variant stay null images.
    if (!pictureRows)
        images[backgroundImage] = look::loadEmbeddedImage ("grid_background.png");
    images[thumbImage] = look::loadEmbeddedImage ("grid_thumb.png");
    if (pictureRows)
    {
        images[rowImage] = look::loadEmbeddedImage ("grid_row.png");
        images[selectedRowImage] = look::loadEmbeddedImage ("grid_row_selected.png");
        images[iconSheet] = look::loadEmbeddedImage ("grid_category_icons.png");
    }
    images[lineImage] = look::loadEmbeddedImage ("grid_line.png");
    images[stripImage] = look::loadEmbeddedImage ("grid_strip.png");
}

GvtGrid::~GvtGrid() = default;

// Item ids are the category number plus 1, so category 1 has id 2. chooseMainCategory takes the 1
// off again, so the two must change together.
juce::PopupMenu GvtGrid::buildMainCategoryMenu()
{
    juce::PopupMenu menu;
    for (int n = 1; n <= 20; ++n)
        menu.addItem (n + 1, ObjBankCore::getProgramCategoryName (n));
    return menu;
}

juce::PopupMenu GvtGrid::buildSubCategoryMenu (int category)
{
    juce::PopupMenu menu;
    for (int n = 1; n <= 20; ++n)
    {
        // Unnamed sub-categories are left out, but the id follows the number, not the position:
        // names at 1 and 3 alone give ids 2 and 4.
        const auto name = ObjBankCore::getProgramSubCategoryName (category, n);
        if (name.isNotEmpty())
            menu.addItem (n + 1, name);
    }
    return menu;
}

int GvtGrid::chooseMainCategory (juce::LookAndFeel* look)
{
    auto menu = buildMainCategoryMenu();
    menu.setLookAndFeel (look);
    // Blocks until the menu closes; JUCE returns 0 when it is dismissed.
    const auto result = menu.show();
    return result > 0 ? result - 1 : noChoice;
}

int GvtGrid::chooseSubCategory (int category, juce::LookAndFeel* look)
{
    auto menu = buildSubCategoryMenu (category);
    if (menu.getNumItems() == 0)
        return noChoice;
    menu.setLookAndFeel (look);
    const auto result = menu.show();
    return result > 0 ? result - 1 : noChoice;
}

//==============================================================================
// Pointer

int GvtGrid::columnAt (int x) const
{
    // Widths 40, 120, 80 put x = 100 in column 1 (40 to 160). x = 40 lies on a border, inside no
    // span, and falls through to 0, as does x = 500.
    int start = 0;
    for (int j = 0; j < columnWidths.size(); ++j)
    {
        const int end = start + columnWidths[j];
        if (x > start && x < end)
            return j;
        start = end;
    }
    return 0;
}

int GvtGrid::rightClickKind (int x) const
{
    return columnAt (x) == 2 ? kindRightColumn3 : kindRightClick;
}

void GvtGrid::doubleClick()
{
    postEvent (kindDoubleClick);
}

//==============================================================================
// Paint

juce::Point<int> GvtGrid::iconCell (int c, int s)
{
    // Category bytes come from bank data: anything outside the sheet shows the first icon.
    if (c < 0 || c > 255 || s < 0 || s > 255)
        return { 0, 0 };
    // The range test has to come first, because categoryIconTile masks to a byte and would turn
    // 256 into category 0. Category 4 with sub-category 3 gives tile 514, so column 4, row 2.
    const int tile = categoryIconTile (c, s);
    const int column = tile / 128, row = tile % 128;
    if (column >= iconSheetColumns || row >= iconSheetRows)
        return { 0, 0 };
    return { column, row };
}

juce::String GvtGrid::fourDigitNumber (int id)
{
    const juce::String n (id);
    if (id <= 9)
        return "000" + n;
    if (id <= 99)
        return "00" + n;
    if (id <= 999)
        return "0" + n;
    return n;
}

void GvtGrid::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    if (pictureRows)
    {
        paintPictureRows (g, { images[rowImage], images[selectedRowImage], images[iconSheet] },
                          juce::Justification::bottomRight, clampedIconTile);
        paintScrollBar (g, images[thumbImage], false);
        return;
    }
    {
        // The saved state keeps the 0.9 opacity from leaking into the rows drawn next.
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (0.9f);
        look::drawImagePiece (g, images[backgroundImage], 0, 0, width, height, 0, 0,
                              images[backgroundImage].getWidth(), images[backgroundImage].getHeight());
    }
    paintPlainRows (g);
    paintScrollBar (g, images[thumbImage], false);
    // A second, faint pass over the finished rows and scroll bar lets the background texture show
    // through them.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (0.2f);
    look::drawImagePiece (g, images[backgroundImage], 0, 0, width, height, 0, 0,
                          images[backgroundImage].getWidth(), images[backgroundImage].getHeight());
}

void GvtGrid::paintPlainRows (juce::Graphics& g)
{
    // Columns that were not set count as 0 wide. Widths 40, 120, 80 give c0 = 44, c1 = 164 and c2
    // = 244, the right edge of the row line and fill.
    const auto columnWidth = [this] (int j) { return j < columnWidths.size() ? columnWidths[j] : 0; };
    const int c0 = columnWidth (0) + 4;
    const int c1 = c0 + columnWidth (1);
    const int c2 = c1 + columnWidth (2);
    const int rowH = getRowHeight();
    const int rows = juce::jmin (visibleRows(), getItemCount());
    for (int i = 0; i < rows; ++i)
    {
        const int row = getFirstRow() + i;
        const int top = i * rowH;
        const int id = getIds()[row];
        const bool selected = row == getSelectedRow();
        g.setColour (juce::Colour (0xff555555));
        g.drawRect (0, top, c2, 1, 1);
        // A fill of 0 means none, which is the default for unselected rows.
        const auto fill = colours[selected ? selectedRowFill : rowFill];
        if (fill != 0)
        {
            g.setColour (juce::Colour (fill));
            // With 34 pixel rows the selected fill is 37 high and reaches 3 pixels into the next
            // row, which is painted afterwards on top of it.
            g.fillRect (0, top, c2, selected ? rowH + 3 : rowH - 1);
        }
        const int baseline = top + textSize1 + 3;
        const auto style = selected ? juce::Font::bold : juce::Font::plain;
        g.setColour (juce::Colour (colours[selected ? selectedNumberColour : numberColour]));
        g.setFont (juce::Font ("Arial", (float) textSize1, style));
        g.drawSingleLineText (fourDigitNumber (id), 7, baseline);
        g.setColour (juce::Colour (colours[selected ? selectedNameColour : nameColour]));
        g.setFont (juce::Font ("Arial", (float) textSize2, style));
        g.drawSingleLineText (bank != nullptr ? bank->getName (id) : juce::String(), c0 + 2, baseline);
        g.setColour (juce::Colour (colours[selected ? selectedCategoryColour : categoryColour]));
        g.setFont (juce::Font ("Arial", (float) textSize3, style));
        // The box ends 8 pixels short of listWidth, and its bottom edge is 14 below the baseline,
        // so the category sits lower than the name.
        g.drawText (bank != nullptr ? bank->getCategoryName (id) : juce::String(), 0, baseline - 6,
                    listWidth - 8, 20, juce::Justification::bottomRight, true);
    }
}
