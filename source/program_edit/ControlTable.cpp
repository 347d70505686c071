/*
 * Turns table rows into value controls for the editor pages, and holds the small helpers those
 * pages use for event words and scroll snapping.
 */
#include "program_edit/ControlTable.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "widgets/QorCont.h"

namespace controltable
{
std::unique_ptr<QorCont> make (MidiCntrState& hub, const ControlSpec& row)
{
    auto control = std::make_unique<QorCont> (&hub, &hub.getWidgetImages());
    control->setParameter (row.modelIndex, row.label, row.minimum, row.maximum, row.textId);
    pointAt (*control, row, 0, 0);
    control->setBoundsAndStyle (row.x, row.y, row.w, row.h, row.style);
    return control;
}

void pointAt (QorCont& control, const ControlSpec& row, int channel, int zone)
{
    const auto& a = row.address;
    control.setParameterAddress (a[address1], a[command], channel, zone, a[address3], a[address4],
                                 a[address5]);
}

PanelEventWord firstWordOfKind (const juce::Array<PanelEventWord>& words, int kind)
{
    for (auto word : words)
        if (getEventWordCode (word) == kind)
            return word;
    return 0;
}
int snapToStep (int position, int step) noexcept
{
    if (step <= 0)
        return position;
    const int whole = position / step, rest = position % step;
    // Doubling the rest compares it with half a step without fractions: with step 50, 125 gives 2
    // and 25, and 50 > 50 fails, so the result is 100; 126 gives 150.
    return (2 * rest > step ? whole + 1 : whole) * step;
}
} // namespace controltable
