/*
 * Supplies the shared selector page with the key maps' object type, page code, parking place and
 * bank lookup; the page's behaviour comes from ObjSelPage.
 */
#pragma once

#include "MIDI_Engine/MidiCntrState.h"
#include "objects/ObjectTypes.h"
#include "selectors/ObjSelPage.h"

// The key-map selector: chooses among the key maps (object type 133, page 118).
class KmpSelClass : public ObjSelPage
{
public:
    static constexpr int objectType = 133;
    static constexpr PageId pageCode = 118;

    explicit KmpSelClass (MidiCntrState& hub)
        : ObjSelPage (hub, kind())
    {
    }

    // Static, because the constructor calls it before the base part exists.
    static Kind kind()
    {
        return { objectType,
                 pageCode,
                 -3300,
                 [] (MidiCntrState& hub) -> ObjBankCore* { return hub.getBankCore (objtype::keyMap); },
                 false,
                 0,
                 160,
                 44 };
    }
};
