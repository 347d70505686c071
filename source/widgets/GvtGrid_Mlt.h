#pragma once

#include "widgets/GvtGridBase.h"

#include <array>

class MidiCntrState;

// The setup list of the setup selector: one 58-pixel row per setup of the hub's setup bank, with
// the number, the setup picture, the name and the setup's information text, and the scroll strip
// with its thumb at the right. It behaves as the program list (GvtGrid_Prg) but for these points:
// a double click posts 13 (after the 7 of each of its presses) instead of calling listeners, the
// owner places it from a stored rectangle (offsetFromStored), and rows show the same setup picture.
//
// Words: 7 a row was selected (press, step, or by number with notification), 14 a row was selected
// and brought into view, 13 a double click, 88 and 91 a right-button press (after its 7), by the
// program list's column rule.
class GvtGrid_Mlt : public GvtGridBase
{
public:
    static constexpr int kindDoubleClick = GvtGridBase::kindDoubleClick;

    // The list is always the hub's setup bank (none without a hub).
    explicit GvtGrid_Mlt (MidiCntrState* hub);
    ~GvtGrid_Mlt() override;

    void doubleClick() override;
    void paint (juce::Graphics&) override;

    // The four pictures: setup picture, selected row, plain row, thumb.
    enum Picture
    {
        setupPicture,
        selectedRowPicture,
        rowPicture,
        thumbPicture
    };
    const juce::Image& getPicture (Picture p) const { return pictures[(size_t) p]; }

private:
    int rightClickKind (int x) const override;
    // The setup's information text, "@" shown as a blank.
    juce::String rowDescription (int id) const override;

    MidiCntrState* hub = nullptr;
    std::array<juce::Image, 4> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtGrid_Mlt)
};
