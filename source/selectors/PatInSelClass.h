#pragma once

#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"
#include "selectors/ObjSelPage.h"

// The intonation-table selector: chooses among the intonation tables (object type 103, page 119).
class PatInSelClass : public ObjSelPage
{
public:
    static constexpr int objectType = objtype::intonationTable;
    static constexpr PageId pageCode = 119;

    explicit PatInSelClass (MidiCntrState& hub)
        : ObjSelPage (hub, kind())
    {
    }

    static Kind kind()
    {
        return { objectType,
                 pageCode,
                 -3400,
                 [] (WT5Class& root) -> ObjBankCore* { return &root.patIntBank.bank; },
                 false,
                 0,
                 160,
                 44 };
    }
};
