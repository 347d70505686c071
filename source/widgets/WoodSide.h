#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A wooden end cheek: its picture stretched over the component's bounds.
class WoodSide : public juce::Component
{
public:
    WoodSide();
    ~WoodSide() override;

    void paint (juce::Graphics&) override;

private:
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WoodSide)
};
