#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The large 120 x 120 jog wheel of the object selectors. Dragging around its centre or turning the
// mouse wheel over it sets a value 0..35; each change sends a change message, and the owner reads
// the value and the direction (+1 up, -1 down) to step through its list. The picture stays still.
class BigKnob : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int maximum = 35;

    BigKnob();
    ~BigKnob() override;

    void setValue (int v);
    void captureBackground (const juce::Image& parentImage);
    void setKnobBounds (int x, int y, int w, int h);
    void offsetFromStored (int dx, int dy);
    void setTopLeftInset (int x, int y);
    void setTopLeftFromLayout();

    // Angle in degrees (0 straight below the centre, growing clockwise on screen: left 90, top 180,
    // right 270) of a point around the centre, limited to 0..360.
    static float angleAt (float x, float y, float centre);
    // The value for a pointer position around the centre, 0..35.
    static int angleToValue (float x, float y, float centre);

    void dragTo (float x, float y);
    void wheelBy (float deltaY);

    void paint (juce::Graphics&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override {}

    int getValue() const noexcept { return value; }
    int getDirection() const noexcept { return direction; }
    int getAngle() const noexcept { return angle; }

    int insetX = 0, insetY = 0;
    int layoutX = 0, layoutY = 0;

private:
    int value = 0;
    int previousValue = 0;
    float maximumF = 35.0f;
    int direction = 1;
    int angle = 0;
    int storedX = 0, storedY = 0, storedW = 120, storedH = 120;
    juce::Image background;
    bool backgroundCaptured = false;
    juce::Image knobImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
};
