#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small round indicator that goes dark when its timer fires. Its owner sets it lit and starts the
// timer to flash it.
class indiClass : public juce::Component, public juce::Timer
{
public:
    explicit indiClass (juce::Colour colour);
    ~indiClass() override;

    void setLit (bool l)
    {
        lit = l;
        repaint();
    }
    bool isLit() const noexcept { return lit; }

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    juce::Colour colour;
    bool lit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (indiClass)
};
