#pragma once

#include "widgets/ControlStyle.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class QorCont;
class MidiCntrState;

// One value control of an editor page as a table row: what QorCont::setParameter,
// setParameterAddress and setBoundsAndStyle take. The address is (first address byte, command,
// channel, zone, third, fourth, fifth address byte); a first address byte of 0 makes a control
// that never sends. The channel and zone of the row are placeholders: pages point them at the
// edited channel (and layer) on every load.
struct ControlSpec
{
    const char* label;
    int modelIndex;
    int minimum, maximum;
    int textId;
    std::array<int, 7> address;
    float x, y, w, h;
    controlstyle::Style style;
};

namespace controltable
{
enum AddressByte
{
    address1,
    command,
    channel,
    zone,
    address3,
    address4,
    address5
};

// A control built from its row, with the address on channel 0 and zone 0.
std::unique_ptr<QorCont> make (MidiCntrState& hub, const ControlSpec& row);
// Points the control's address at a channel and zone; the row's other address bytes stay.
void pointAt (QorCont& control, const ControlSpec& row, int channel, int zone);
// The first word of the kind in the list, or 0 when there is none.
PanelEventWord firstWordOfKind (const juce::Array<PanelEventWord>& words, int kind);
// A released scroll position snapped to whole steps: more than half a step rounds up, exactly
// half rounds down.
int snapToStep (int position, int step) noexcept;
} // namespace controltable
