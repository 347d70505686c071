/*
 * Describes the intonation-table page to ObjSelPage, which builds, shows and runs it; this class
 * adds constants and a bank lookup and no behaviour of its own.
 */
#pragma once

#include "MIDI_Engine/MidiCntrState.h"
#include "objects/ObjectTypes.h"
#include "selectors/ObjSelPage.h"

// The intonation-table selector: chooses among the intonation tables (object type 103, page 119).
class PatInSelClass : public ObjSelPage
{
public:
    static constexpr int objectType = 103;
    static constexpr PageId pageCode = 119;

    explicit PatInSelClass (MidiCntrState& hub)
        : ObjSelPage (hub, kind())
    {
    }

    static Kind kind()
    {
        // No category or second-level buttons, so the base builds two filter buttons: 0 and ALL.
        return { objectType,
                 pageCode,
                 -3400,
                 [] (MidiCntrState& hub) -> ObjBankCore*
                 { return hub.getBankCore (objtype::intonationTable); },
                 false,
                 0,
                 160,
                 44 };
    }
};
