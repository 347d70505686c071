#pragma once

#include "MIDI_Engine/MidiCntrState.h"
#include "objects/ObjectTypes.h"
#include "selectors/ObjSelPage.h"

// The velocity-pattern selector: chooses among the velocity patterns (object type 164, page 121);
// besides the category filter buttons it has 21 hidden second-level ones.
class PatVlSelClass : public ObjSelPage
{
public:
    static constexpr int objectType = 164;
    static constexpr PageId pageCode = 121;

    explicit PatVlSelClass (MidiCntrState& hub)
        : ObjSelPage (hub, kind())
    {
    }

    static Kind kind()
    {
        return { objectType,
                 pageCode,
                 -3500,
                 [] (MidiCntrState& hub) -> ObjBankCore*
                 { return hub.getBankCore (objtype::velocityPattern); },
                 true,
                 21,
                 160,
                 44 };
    }
};
