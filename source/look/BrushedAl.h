/*
 * Declares a component whose paint and resized overrides do nothing, so what lies behind it stays
 * visible.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An empty 600 x 400 component.
class BrushedAl : public juce::Component
{
public:
    BrushedAl();
    ~BrushedAl() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrushedAl)
};
