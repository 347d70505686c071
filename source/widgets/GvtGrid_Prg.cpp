/*
 * Paints the program list with its category icons and reports a double click straight to the
 * registered listeners, not as a posted event. The column test for right-button presses is static
 * and uses no grid state, so GvtGrid_Mlt shares it.
 */
#include "widgets/GvtGrid_Prg.h"

#include "look/LookImages.h"

GvtGrid_Prg::GvtGrid_Prg (ObjBankCore* b)
    : GvtGridBase (b)
{
    pictures[iconSheetPicture] = look::loadEmbeddedImage ("grid_category_icons.png");
    pictures[selectedRowPicture] = look::loadEmbeddedImage ("grid_row_selected.png");
    pictures[rowPicture] = look::loadEmbeddedImage ("grid_row.png");
    pictures[thumbPicture] = look::loadEmbeddedImage ("grid_thumb.png");
}

GvtGrid_Prg::~GvtGrid_Prg() = default;

void GvtGrid_Prg::addListener (PrGridListener* listener)
{
    listeners.add (listener);
}

void GvtGrid_Prg::notifyListeners (int code, int value)
{
    // The listeners are taken first and called without the list's lock; the walk stops once a
    // listener has deleted the grid.
    juce::Array<PrGridListener*> order;
    listeners.call ([&order] (PrGridListener& l) { order.add (&l); });
    juce::Component::SafePointer<GvtGrid_Prg> self (this);
    for (auto* listener : order)
    {
        if (self == nullptr)
            return;
        listener->gridCallback (this, code, value);
    }
}

void GvtGrid_Prg::doubleClick()
{
    notifyListeners (codeDoubleClick, getSelectedId());
}

int GvtGrid_Prg::columnRule (const juce::Array<int>& widths, int columnCount, int x) noexcept
{
    const auto widthOf = [&widths] (int j) { return j >= 0 && j < widths.size() ? widths[j] : 0; };
    int left = 0;
    int c = 0;
    // Windows may overlap or leave gaps, and the first that holds x wins. With widths 40, 60, 20,
    // 300 and four columns, x = 150 misses 0 to 60 and 40 to 60, falls in 100 to 400 and gives 2;
    // x = 80 lies in no window and gives 4.
    for (; c < columnCount; ++c)
    {
        if (left < x && x < left + widthOf (c + 1))
            break;
        left += widthOf (c);
    }
    return c;
}

int GvtGrid_Prg::rightClickKind (int x) const
{
    return columnRule (columnWidths, getColumnCount(), x) == 2 ? kindRightColumn3 : kindRightClick;
}

void GvtGrid_Prg::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    paintPictureRows (g, { pictures[rowPicture], pictures[selectedRowPicture], pictures[iconSheetPicture] },
                      juce::Justification::centredRight, categoryIconTile);
    paintScrollBar (g, pictures[thumbPicture], true);
}
