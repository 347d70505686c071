#pragma once

#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MidiCntrState;
class GvtResor;

// The parameter control of the parameter pages: one instrument parameter shown as a value box,
// knob, fader, slider, LED switch or small two-state button. It holds its own value, reports every
// change to its owner as an event word followed by a change message, and sends the new value to
// the instrument as a seven-controller command (nothing while the first address byte is 0).
//
// Event kinds: 17 the value changed (context modelIndex, first value command, second value channel,
// value the new value); 19 the owner should open the data-entry panel for this control.
class QorCont : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    enum EventKind
    {
        kindValueChanged = 17,
        kindDataEntry = 19
    };

    // The shared knob and fader-cap pictures come from the image set; the owner passes it (or none:
    // knobs and fader caps then stay blank).
    explicit QorCont (MidiCntrState* hub, GvtResor* images = nullptr);
    ~QorCont() override;

    // --- set-up, in this order -------------------------------------------------------------------
    void setParameter (int modelIndex, const juce::String& label, int minimum, int maximum, int textId);
    void setParameterAddress (int address1, int command, int channel, int address2, int address3,
                              int address4, int address5);
    void setBoundsAndStyle (float x, float y, float width, float height, int style);
    void setColourScheme (int scheme);
    void captureBackground (const juce::Image& parentImage);
    void setScale (float scale);
    void setX (float x);

    // --- values ----------------------------------------------------------------------------------
    void setRange (int minimum, int maximum);
    // Shows a value from the model or the instrument: clamps, neither posts nor sends.
    void setValue (int value);
    void setValueAndNotify (int value, bool post, bool send);
    // A change made by the user: posts kind 17 and sends (where the control sends itself), only when
    // the clamped value differs.
    void setValueFromUser (int value);
    void stepValueCyclic();
    void requestDataEntry();
    // Sends the value as the owner set the control up (nothing while the first address byte is 0).
    void sendToInstrument();
    // Sends the value once for each part 0 to 15, the part in the second address byte, without the
    // repeat; nothing while the first address byte is 0.
    void sendToAllParts();
    // Appends an event word (context modelIndex, second value channel) and sends one change message.
    void postEvent (int kind, int firstValue, int valueField);
    juce::String getValueText() const;
    void listValueTexts (juce::StringArray& texts, juce::Array<int>& values) const;
    void readValueFromModel (int zone);
    void writeValueToModel (int zone);
    bool hasShortRange() const noexcept;

    // The words posted since the owner last took them (the list is empty afterwards).
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int getNumWaitingWords() const noexcept { return words.size(); }

    // --- the rules, without a window ----------------------------------------------------------------
    // Knob picture 0..63 for a value; a range of less than one counts as one.
    static int knobFrameFor (int value, int minimum, int maximum);
    // The fifth address byte of the repeated command.
    static int secondSendAddress5 (int address3, int address4, int address5) noexcept;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void timerCallback() override; // only stops the timer; nothing starts it

    // --- owners' settings ------------------------------------------------------------------------
    int localKind = 0;
    bool allParts = false;
    bool secondSend = false;
    bool readOnly = false;
    // Off for one end of a range: a change sends nothing itself, and the owner sends both ends in an
    // order the instrument can hold (keyrangesends::sendShown).
    bool sendsItself = true;
    bool labelHidden = true;
    float dragDivisor = 2.0f;
    // Whether the mouse wheel steps the value; when not, the wheel goes on to the parent (a list
    // whose rows hold controls scrolls under the wheel wherever the pointer is).
    bool wheelSteps = true;

    int getValue() const noexcept { return value; }
    int getMinimum() const noexcept { return minimum; }
    int getMaximum() const noexcept { return maximum; }
    int getStyle() const noexcept { return style; }
    int getModelIndex() const noexcept { return modelIndex; }
    int getChannel() const noexcept { return channel; }
    int getCommand() const noexcept { return command; }
    const juce::String& getLabel() const noexcept { return label; }
    int getKnobFrame() const noexcept { return knobFrame; }
    int getSliderPosition() const noexcept { return sliderPosition; }
    int getSliderOffset() const noexcept { return sliderOffset; }
    float getUnitsPerPixel() const noexcept { return unitsPerPixel; }
    bool isDragging() const noexcept { return dragging; }
    float getScale() const noexcept { return scale; }
    juce::Colour getLabelColour() const noexcept { return juce::Colour (labelColour); }
    juce::Colour getValueColour() const noexcept { return juce::Colour (valueColour); }
    juce::Justification getLabelJustification() const noexcept { return labelJustification; }
    juce::Justification getValueJustification() const noexcept { return valueJustification; }
    float getValueFontSize() const noexcept { return valueFontSize; }
    bool isValueBold() const noexcept { return valueBold; }

    // Draws the label into an owner's graphics, beside the control's place in that owner: mode 0
    // left-justified in (x - dx, y - dy, 200, h + dy), mode 1 centred in (x + w / 2 - 100, y - dy,
    // 200, 12). Editors that draw the captions of their controls themselves use this.
    void drawCaption (juce::Graphics& g, int mode, int dy, int dx) const;

private:
    void layoutStyle();
    void updatePositions();
    void sendOnce (int address2, int address5);
    void startDrag();
    void paintLabel (juce::Graphics&, int x, int y, int w, juce::Justification) const;
    void paintValueText (juce::Graphics&, int x, int y, int w) const;
    void paintFader (juce::Graphics&) const;
    void paintSmallButton (juce::Graphics&, const juce::String& on, const juce::String& off) const;
    int sc (float v) const noexcept { return (int) (v * scale); }

    MidiCntrState* hub = nullptr;
    GvtResor* widgetImages = nullptr;
    PanelEventList words;

    int modelIndex = 0;
    juce::String label;
    int minimum = 0, maximum = 0, value = 0;
    int textId = 0;
    int style = -1;
    int address1 = 0, command = 0, channel = 0, address2 = 0, address3 = 0, address4 = 0, address5 = 0;

    float boundsX = 0, boundsY = 0, boundsW = 0, boundsH = 0;
    float scale = 1.0f;
    juce::uint32 labelColour = 0xddffffff, valueColour = 0xffffffff;
    float labelFontSize = 13.0f, valueFontSize = 13.0f;
    bool valueBold = false;
    juce::Justification labelJustification = juce::Justification::centred;
    juce::Justification valueJustification = juce::Justification::centred;

    int knobFrame = 0;
    int sliderPosition = 0, sliderMargin = 0, sliderOffset = 0;
    float unitsPerPixel = 0.0f;
    bool dragging = false;
    int dragStartValue = 0, pressX = 0, pressY = 0;

    std::array<juce::Image, 3> images;
    juce::Image background;
    bool hasBackground = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QorCont)
};
