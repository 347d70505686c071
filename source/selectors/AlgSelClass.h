#pragma once

#include "selectors/ObjSelPage.h"

// The algorithm selector (page 116, with the page's own kind 787, which no bank has): built like its
// sister pages, but with no bank to list it never gets a grid, and its keypad, knob and filters act on
// nothing.
class AlgSelClass : public ObjSelPage
{
public:
    static constexpr int objectType = 787;
    static constexpr PageId pageCode = 116;

    explicit AlgSelClass (MidiCntrState& hub)
        : ObjSelPage (hub, kind())
    {
    }

    static Kind kind() { return { objectType, pageCode, -3100, nullptr, false, 0, 160, 44 }; }
};
