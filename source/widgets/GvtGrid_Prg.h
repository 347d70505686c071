#pragma once

#include "widgets/GvtGridBase.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/PrGridListener.h"

#include <array>

// The program list of the program selector: one 58-pixel row per program of the bank, with the
// number, the category icon, the name, the category name and the one-line description, and the
// scroll strip with its thumb at the right.
//
// It reports the words of every name grid (GvtGridBase: 7, 14, and after a right-button press's 7
// the word 88 when the column rule gives column 2, 91 otherwise). A double click posts nothing: it
// calls the PrGridListeners with code 15 and the selected program number.
class GvtGrid_Prg : public GvtGridBase
{
public:
    static constexpr int codeDoubleClick = 15;

    explicit GvtGrid_Prg (ObjBankCore* bank);
    ~GvtGrid_Prg() override;

    // Registered listeners stay for the grid's life; a second registration is ignored.
    void addListener (PrGridListener* listener);
    // Calls every listener, the last registered first.
    void notifyListeners (int code, int value);

    // The selection and scroll operations under the names the program selector uses.
    void selectIndex (int index, bool notify) { selectRow (index, notify); }
    void selectIndexAndShow (int index) { selectRowAndReveal (index); }
    void setScrollPosition (int position) { scrollTo (position); }
    void dragThumbTo (int y) { scrollFromThumb (y); }

    void doubleClick() override;
    void paint (juce::Graphics&) override;

    // --- the rules, without a window ----------------------------------------------------------
    // Column of a right-button press at x: the window tested for column c starts where column c
    // starts and is as wide as column c + 1 (widths past the list count as 0); columnCount when no
    // window holds x.
    static int columnRule (const juce::Array<int>& widths, int columnCount, int x) noexcept;
    // The icon sheet tile of a category and sub-category, as column x 128 + row.
    static int categoryIconIndex (int category, int subCategory) noexcept
    {
        return categoryIconTile (category, subCategory);
    }

    // The four pictures: icon sheet, selected row, plain row, thumb.
    enum Picture
    {
        iconSheetPicture,
        selectedRowPicture,
        rowPicture,
        thumbPicture
    };
    const juce::Image& getPicture (Picture p) const { return pictures[(size_t) p]; }

private:
    int rightClickKind (int x) const override;

    LastFirstListenerList<PrGridListener> listeners;
    std::array<juce::Image, 4> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtGrid_Prg)
};
