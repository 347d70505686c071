/*
 * Supplies the shared selector page with the settings for songs, handed to ObjSelPage as one Kind
 * value, and adds no behaviour of its own.
 */
#pragma once

#include "MIDI_Engine/MidiCntrState.h"
#include "objects/ObjectTypes.h"
#include "selectors/ObjSelPage.h"

// The song selector: chooses among the songs (object type 112, page 124).
class SngSelClass : public ObjSelPage
{
public:
    static constexpr int objectType = 112;
    static constexpr PageId pageCode = 124;

    explicit SngSelClass (MidiCntrState& hub)
        : ObjSelPage (hub, kind())
    {
    }

    // Static because the constructor calls it for the base's argument, before the object itself
    // exists.
    static Kind kind()
    {
        return { objectType,
                 pageCode,
                 -3700,
                 [] (MidiCntrState& hub) -> ObjBankCore* { return hub.getBankCore (objtype::song); },
                 true,
                 0,
                 116,
                 30 };
    }
};
