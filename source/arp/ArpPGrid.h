#pragma once

#include "widgets/GvtGridBase.h"

class MidiCntrState;

// The list of the arpeggiator preset picker: every present object of the arpeggiator preset bank
// with its number, name and mode ("CLASSIC", "STEP. SEQ: " and the step count). A press on a row
// selects it and posts 7 with the preset's number; a double click posts 13 (close). Scrolling,
// the thumb and the hold-to-repeat strip are the grids' shared rules.
class ArpPGrid : public GvtGridBase
{
public:
    static constexpr int rowLineWidth = 324;
    static constexpr juce::uint32 rowLineColour = 0xff555555;
    static constexpr juce::uint32 modeColour = 0xffff8000;
    enum EventKind
    {
        kindChosen = 7,
        kindClose = 13
    };

    explicit ArpPGrid (MidiCntrState& hub);
    ~ArpPGrid() override;

    // The object number as the number column shows it: four digits with leading zeros.
    static juce::String formatNumber (int number);

    void setDefaultColours (bool keep);
    void setRowsAndColumns (int rows, int pixelsPerRow, int columns);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void doubleClick() override { postEvent (kindClose); }

protected:
    int rightClickKind (int) const override { return 0; }

private:
    juce::Image listBackground, thumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpPGrid)
};
