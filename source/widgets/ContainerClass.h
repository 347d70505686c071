#pragma once

#include "widgets/GvtBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A plain panel that groups other components. It may fill itself with one colour and may carry an
// "EXIT" button (hidden until the panel is laid out); the owner listens to that button.
class ContainerClass : public juce::Component
{
public:
    ContainerClass (bool transparent, bool paintBackground, juce::uint32 colour, bool hasExit);
    ~ContainerClass() override;

    // Places the EXIT button (when there is one) at exitX, exitY in 60 x 20 and shows it, then
    // sets the panel's bounds.
    void setLayout (int x, int y, int w, int h, int exitX, int exitY);

    GvtBut* getExitButton() const noexcept { return exitButton.get(); }
    bool paintsBackground() const noexcept { return paintBackground; }
    juce::uint32 getBackgroundColour() const noexcept { return backgroundColour; }

    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    bool paintBackground;
    bool hasExit;
    std::unique_ptr<GvtBut> exitButton;
    juce::uint32 backgroundColour = 0x55000000;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContainerClass)
};
