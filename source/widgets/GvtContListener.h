#pragma once

#include <juce_core/juce_core.h>

class GvtCont;

// What a panel implements to hear its value controls. The word is a PanelEventWord: the event
// kind, the control's index, its high and low ids and the proposed (or current) value. The
// listener applies the value and writes it back with GvtCont::setValue.
class GvtContListener
{
public:
    virtual ~GvtContListener() = default;
    virtual void callback (GvtCont* source, juce::uint64 word) = 0;
};
