#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A pitch or modulation wheel drawn from a filmstrip of 35 frames: dragged one value step per
// pixel (upwards raises it), stepped by the mouse wheel, and with a spring it returns to its centre
// on release. Reports with a change message; the owner then reads `value`.
class WheelCnt : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int numFrames = 35;
    static constexpr int frameStep = 68;
    static constexpr int frameWidth = 65;
    static constexpr int frameHeight = 260;
    static constexpr juce::uint32 backgroundColour = 0xff0e0d0d;

    WheelCnt (int minimum, int maximum, int initial, bool spring);
    ~WheelCnt() override;

    // Clamps v to the range; nothing happens when it equals the value. Otherwise stores it, picks
    // the frame, sends a change message when notify is set and repaints.
    void setValue (int v, bool notify);
    void setWheelBounds (int x, int y, int w, int h);

    // The pointer rules, by position in the wheel (the mouse overrides call them).
    void pressAt (int y);
    void dragTo (int y);
    void release();
    void wheelBy (float deltaY);

    int getFrame() const noexcept { return frame; }
    bool hasSpring() const noexcept { return spring; }
    // The filmstrip's source rectangle of a frame.
    static juce::Rectangle<int> frameArea (int frame) noexcept;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    float value = 0.0f; // always a whole number

private:
    float frameScale = 0.0f;
    int frame = 0;
    float minimum = 0.0f, maximum = 0.0f;
    bool spring = false;
    juce::Image picture;
    int drawWidth = 0, drawHeight = 0;
    int dragStartY = 0, dragStartValue = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelCnt)
};
