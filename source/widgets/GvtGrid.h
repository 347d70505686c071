#pragma once

#include "widgets/GvtGridBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ObjBankCore;

// The scrolling name list of the selectors: one row per object of a bank (four-digit number,
// name, category), a selected row, and a scroll bar with a draggable thumb and repeat areas. The
// picture variant adds a row picture, a category icon and a description line per object.
//
// Besides the words of every name grid (GvtGridBase) it posts 13 for a double click; a right-button
// press posts 88 in the third column and 91 elsewhere.
class GvtGrid : public GvtGridBase
{
public:
    enum EventKind
    {
        kindSelect = GvtGridBase::kindSelect,
        kindDoubleClick = GvtGridBase::kindDoubleClick,
        kindReveal = GvtGridBase::kindReveal,
        kindRightColumn3 = GvtGridBase::kindRightColumn3,
        kindRightClick = GvtGridBase::kindRightClick
    };

    GvtGrid (ObjBankCore* bank, bool pictureRows);
    ~GvtGrid() override;

    // Category pop-up menus of the write dialog: the chosen number, or -999 when dismissed (or, for
    // the sub-category, when the category has none).
    int chooseMainCategory (juce::LookAndFeel* look);
    int chooseSubCategory (int category, juce::LookAndFeel* look);
    static juce::PopupMenu buildMainCategoryMenu();
    static juce::PopupMenu buildSubCategoryMenu (int category);

    void doubleClick() override;
    void paint (juce::Graphics&) override;

    // --- rules --------------------------------------------------------------------------------
    // "0007", "0042", "0123", "1234".
    static juce::String fourDigitNumber (int id);
    // Icon of (category, sub-category) in the 21 x 5 icon sheet; pairs outside it give (0, 0).
    static juce::Point<int> iconCell (int category, int subCategory);
    // Column whose span strictly contains x, else 0.
    int columnAt (int x) const;

private:
    int rightClickKind (int x) const override;
    void paintPlainRows (juce::Graphics&);

    bool pictureRows = false;
    std::array<juce::Image, 7> images;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtGrid)
};
