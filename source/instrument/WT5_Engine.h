#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The engine shell: a component without state or behaviour of its own.
class WT5_Engine : public juce::Component
{
public:
    WT5_Engine() = default;
    ~WT5_Engine() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WT5_Engine)
};
