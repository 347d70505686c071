#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A check box with an optional label. A press flips it at once and sends a change message.
class Check_But : public juce::Component, public juce::ChangeBroadcaster
{
public:
    Check_But();
    ~Check_But() override;

    void setUp (const juce::String& label, int x, int y, int w, int h, float fontHeight,
                juce::Colour textColour, bool drawsOwnLabel);
    void setTicked (bool ticked);
    bool isTicked() const noexcept { return ticked; }
    bool isPressed() const noexcept { return pressed; }

    // Draws the label in the parent's graphics beside the box, when the box does not draw it.
    void paintLabelForParent (juce::Graphics& parentGraphics) const;

    void press();
    void release();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void drawLabel (juce::Graphics& g, int x, int y) const;

    bool ticked = false;
    juce::Colour textColour{ 0xff000000 };
    float fontHeight = 14.0f;
    bool drawsOwnLabel = false;
    juce::String label;
    bool pressed = false;
    int setWidth = 0;
    int setHeight = 0;
    juce::Image tickedImage;
    juce::Image untickedImage;
    juce::Image pressedImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Check_But)
};
