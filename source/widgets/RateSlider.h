#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A horizontal slider for a time from 0 to 1000 milliseconds, 200 x 18 pixels: a minus button at
// the left end (x 0-17), the bar (x 18-181) whose filled part shows the value, and a plus button at
// the right end. Holding an end steps the value by one every 100 ms; dragging from the bar sets it.
// Every user change ends with a change message; the listener reads getValue().
class RateSlider : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    static constexpr int width = 200;
    static constexpr int height = 18;
    static constexpr int barLeft = 18;
    static constexpr int barWidth = 164;
    static constexpr int plusPressFrom = 183;
    static constexpr int repeatMs = 100;

    RateSlider();
    ~RateSlider() override;

    // Shows a stored value (kept within 0 to the maximum) without a change message.
    void setLevel (int v);
    // The same, followed by a change message: the path of every user action.
    void setValueAndNotify (int v);

    int getValue() const noexcept { return (int) value; }
    float getMaximum() const noexcept { return maximum; }

    // The press, drag and release rules, by x within the slider.
    void pressAt (int x);
    void dragTo (int x);
    void release();

    // The value a drag to x gives: (x - 18) / pixels per unit, truncated (before the limits).
    int valueForDrag (int x) const noexcept;
    // The dark part of the bar, to the right of the value.
    juce::Rectangle<int> emptyBarArea() const noexcept;

    bool isLeftPressed() const noexcept { return leftPressed; }
    bool isRightPressed() const noexcept { return rightPressed; }
    bool isDragging() const noexcept { return dragging; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void timerCallback() override;

private:
    void store (int v);

    bool leftPressed = false;
    bool rightPressed = false;
    bool dragging = false;
    float value = 0.0f;
    float maximum = 1000.0f;
    int step = 1;
    juce::Image barImage;
    juce::Image pressedImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateSlider)
};
