#pragma once

#include "widgets/GvtContListener.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MidiCntrState;
class GvtResor;

// The value control of the front-panel controls, the mixer strips, the drawbar page and the program
// overview: a value box, LED switch, knob, fader, lamp switch, drawbar, small value box or text
// switch. It never changes its own value when the user acts; it proposes a value to its listeners
// in an event word, and the owner writes the applied value back with setValue.
//
// Event kinds: 1 drag or wheel (proposed value), 2/3 pointer enters/leaves (hover reporting on),
// 4 value box clicked below its label (current value), 6 toggle, 7 step to the next value.
class GvtCont : public juce::Component
{
public:
    enum EventKind
    {
        kindChange = 1,
        kindEnter = 2,
        kindExit = 3,
        kindValueMenu = 4,
        kindToggle = 6,
        kindStep = 7
    };

    // The shared knob, switch and lamp pictures come from the image set; the hub will hand out its
    // own when it holds one, until then the owner passes it (or none: knobs and caps then stay blank).
    explicit GvtCont (MidiCntrState* hub, GvtResor* images = nullptr);
    ~GvtCont() override;

    void setup (int index, const juce::String& label, int x, int y, int w, int h, int min, int max,
                int style);
    void setValue (int value, const juce::String& text);
    void setEventIds (int index, int high, int low);
    void setColourScheme (int scheme);
    void captureBackground (const juce::Image& parentImage);
    void setScale (float s);
    void setScaledOffset (int dx, int dy);
    void addListener (GvtContListener* listener);
    void sendEvent (int kind, int value);

    // The pointer handlers, by position in the control (the mouse overrides call them).
    void pressAt (int x, int y);
    void dragTo (int x, int y);
    void releaseAt (int x, int y);
    void wheelBy (float deltaY);
    void pointerEntered();
    void pointerLeft();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    // --- the rules, without a window ----------------------------------------------------------
    // Knob picture 0..63 for a value; a range of less than one counts as one.
    static int knobFrameFor (int value, int min, int max);
    // Fader cap position in pixels from the top of the track; 1 when the factor is not usable.
    static int faderCapPosition (int value, int max, float factor);
    // Value under a pointer y of a fader or drawbar (not yet clamped).
    static int valueFromPointerY (int y, int max, int handleHeight, float factor);
    // Knob drag proposal (not yet clamped): 15 pixels a step below a maximum of 15, else `divisor`
    // pixels (2 unless the owner changes it; a divisor that is not above 0 counts as 1).
    static int knobDragProposal (int startValue, int max, int dx, int dy, float divisor = 2.0f);
    // Toggle of the styles ledSwitch, toggle, lampSwitch and ledUnderLabel.
    static int toggleProposal (int style, int value, int min, int max);
    // Next value, wrapping to min after max.
    static int stepProposal (int value, int min, int max);
    // Vertical offset of a drawbar's bar picture; 0 for a maximum other than 8 or 127.
    static float drawbarOffset (int value, int max);

    // --- owners' settings ---------------------------------------------------------------------
    bool hoverReporting = false;
    bool knobFlag = false;
    juce::StringArray textList; // captions of a textSwitch control by value
    juce::String caption;       // shown by the lamp switch
    int faderCapState = 0;
    float knobDragDivisor = 2.0f;
    std::array<juce::Image, 6> images;

    int getValue() const noexcept { return value; }
    int getProposedValue() const noexcept { return proposedValue; }
    int getMinimum() const noexcept { return minimum; }
    int getMaximum() const noexcept { return maximum; }
    int getStyle() const noexcept { return style; }
    int getKnobFrame() const noexcept { return knobFrame; }
    int getFaderCapPosition() const noexcept { return faderCapPosition_; }
    float getFactor() const noexcept { return factor; }
    bool isDragging() const noexcept { return dragging; }
    bool isPressed() const noexcept { return pressed; }
    bool hasLabelText() const noexcept { return hasLabel; }
    const juce::String& getValueText() const noexcept { return valueText; }
    juce::Colour getLabelColour() const noexcept { return juce::Colour (labelColour); }
    juce::Colour getValueColour() const noexcept { return juce::Colour (valueColour); }
    float getScale() const noexcept { return scale; }
    MidiCntrState* getHub() const noexcept { return hub; }

private:
    void loadStyleImages();
    void proposeChange (int proposal);
    void paintValueBox (juce::Graphics&);
    void paintLed (juce::Graphics&, bool underLabel);
    void paintKnob (juce::Graphics&);
    void paintFader (juce::Graphics&);
    void paintFaderWithHandle (juce::Graphics&);
    void paintLampSwitch (juce::Graphics&);
    void paintDrawbar (juce::Graphics&);
    void paintSmallBox (juce::Graphics&);
    void paintTextSwitch (juce::Graphics&);
    void paintTinySwitch (juce::Graphics&);
    void drawText (juce::Graphics&, const juce::String&, juce::uint32 colour, float height, int x, int y,
                   int w, int h, juce::Justification, bool bold = false);
    int sc (float v) const noexcept { return (int) (v * scale); }

    MidiCntrState* hub = nullptr;
    GvtResor* widgetImages = nullptr;
    LastFirstListenerList<GvtContListener> listeners;
    juce::Image background;
    int eventIndex = 0, eventHigh = 0, eventLow = 0;
    int value = 0;
    int proposedValue = 0;
    int minimum = 0, maximum = 0;
    int style = -1;
    float fx = 0, fy = 0, fw = 0, fh = 0;
    int width = 0, height = 0;
    juce::String label, valueText;
    bool hasLabel = false;
    int scaledX = 0, scaledY = 0;
    int sliderOffset = 0;
    juce::uint32 labelColour = 0xddffffff, valueColour = 0xffffffff;
    bool backgroundCaptured = false;
    bool dragging = false, pressed = false;
    int knobFrame = 0, faderCapPosition_ = 0;
    int downX = 0, downY = 0;
    int dragStartValue = 0;
    float factor = 0.0f;
    int handleHeight = 13;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtCont)
};
