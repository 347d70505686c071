#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An LED with a text label beside it. A press on the LED (the left 20 pixels) toggles it and sends
// a change message; the owner then reads the state.
class SwitchLED : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int ledZoneWidth = 20;
    static constexpr int ledWidth = 14, ledHeight = 9;
    static constexpr int ledY = 5;

    SwitchLED (const juce::String& text, juce::uint32 textColour, float fontHeight, int x, int y, int w,
               int h);
    ~SwitchLED() override;

    void setState (bool on);
    bool getState() const noexcept { return state; }
    const juce::String& getText() const noexcept { return text; }

    // The press rule (the mouse override calls it): only the LED's zone toggles.
    static bool isTogglePress (int x) noexcept { return x >= 0 && x < ledZoneWidth; }
    void pressAt (int x);
    // Where the label is drawn.
    static juce::Rectangle<int> labelArea() noexcept { return { ledZoneWidth, 0, 140, 18 }; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::String text;
    juce::uint32 textColour;
    float fontHeight;
    bool state = false;
    juce::Image ledOff, ledOn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchLED)
};
