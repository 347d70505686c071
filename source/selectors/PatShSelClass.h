/*
 * Sets up ObjSelPage for the shift-pattern bank through a Kind; controls, filters and events are
 * handled in the base.
 */
#pragma once

#include "MIDI_Engine/MidiCntrState.h"
#include "objects/ObjectTypes.h"
#include "selectors/ObjSelPage.h"

// The shift-pattern selector: chooses among the shift patterns (object type 163, page 120).
class PatShSelClass : public ObjSelPage
{
public:
    static constexpr int objectType = 163;
    static constexpr PageId pageCode = 120;

    explicit PatShSelClass (MidiCntrState& hub)
        : ObjSelPage (hub, kind())
    {
    }

    static Kind kind()
    {
        // The base keeps the lambda and calls it at each openOnBank, so the bank is looked up
        // afresh.
        return { objectType,
                 pageCode,
                 -3900,
                 [] (MidiCntrState& hub) -> ObjBankCore* { return hub.getBankCore (objtype::shiftPattern); },
                 false,
                 0,
                 160,
                 44 };
    }
};
