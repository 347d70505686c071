#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The common part of a program edit buffer. It holds no data: the common fields are read from the
// edit buffer's record.
class SubObjProgramCommClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    SubObjProgramCommClass();
    ~SubObjProgramCommClass() override;

    // Takes a value and has no effect.
    void setValue (int value);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubObjProgramCommClass)
};
