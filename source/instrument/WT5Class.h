#pragma once

#include "objects/ObjFXChainClass.h"
#include "objects/ObjProgramBankClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The root of the instrument model: it owns the object banks for the life of the program. Everything
// else holds plain pointers to them and never deletes them. The banks are hidden child components of
// the root; the root is never shown and sends no change message of its own.
class WT5Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    WT5Class();
    ~WT5Class() override;

    std::unique_ptr<ObjProgramBankClass> programBank;
    std::unique_ptr<ObjFXChainClass> fxChainBank;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WT5Class)
};
