#pragma once

#include "objects/subObjZone.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One row of the step sequencer: a 54-pixel column per step with a picture of the step's value and
// the value as text in the bottom 20 pixels. Only the expanded row takes edits: a press on a step
// starts a drag that sets the step's value and sends it to the instrument at once (every drag event
// sends, also when the value stays). A press on a collapsed row only sends the row's change message,
// which asks the container to expand it. The row keeps its values for display only.
//
// The four rows (ArpSeq_Note, ArpSeq_Vel, ArpSeq_Dur, ArpSeq_Beat) differ in their Kind and in the
// picture of a column. Message thread only.
class ArpSeqRow : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int columnWidth = 54;
    static constexpr int valueBoxHeight = 20;
    static constexpr int maxColumns = 48;
    // The step count every part of the arpeggiator page shows and uses: a count byte of the record
    // (0-255) or a typed count, held to 1..48 as the Number Steps control holds it.
    static int heldStepCount (int count) noexcept { return juce::jlimit (1, maxColumns, count); }
    static constexpr int initialValues = 64;
    // The step command's second byte: it takes no part in what is sent.
    static constexpr int stepCommand = 214;

    static constexpr juce::uint32 columnFill = 0xff000000;
    static constexpr juce::uint32 columnOutline = 0xff414141;
    static constexpr juce::uint32 valueBoxFill = 0xff404040;
    static constexpr juce::uint32 valueBoxOutline = 0xff8c8c8c;
    static constexpr juce::uint32 valueTextColour = 0xfff5f5f5;
    static constexpr juce::uint32 markFill = 0xff003e5b;
    static constexpr juce::uint32 markOutline = 0xff006a9d;
    static constexpr juce::uint32 barFill = 0xff3e1f00;
    static constexpr juce::uint32 barOutline = 0xff643200;

    struct Kind
    {
        int minValue, maxValue;
        int subParameter; // the fifth address byte of the row's step command
        float dragFactor;
        float fontHeight;
        const char* textPrefix;
        int collapsedHeight, expandedHeight;
        zonearp::StepRow zoneRow; // the step array of a setup zone's arpeggiator the row edits
    };

    ArpSeqRow (MidiCntrState& hub, const Kind& kind);
    ~ArpSeqRow() override;

    const Kind& getKind() const noexcept { return kind; }

    // Called once by the container after it made the row.
    void resetRow();
    void placeRow (int x, int y, int w, int h);
    // The count is held to 1..48 (heldStepCount).
    void setStepCount (int n);
    int getStepCount() const noexcept { return stepCount; }
    // Stores the values of steps 0 .. count - 1 (as many as the array holds), then shows count steps;
    // the count held to 1..48 first. Sends nothing.
    void loadSteps (int count, const juce::Array<int>& values);
    // Clamps the value to the row's range; false when the step already holds it.
    bool storeStep (int step, int value);
    void repaintStep (int step);
    void storeAndRepaintStep (int step, int value);
    // With store, stores and repaints first; then sends the step's stored value.
    void sendStep (int step, int value, bool store);
    int getStep (int step) const;
    int getPaintedStep (int step) const;
    int columnAt (int x) const noexcept;

    // --- the rules, without a window ----------------------------------------------------------------
    // The value a drag from (pressX, pressY) to (x, y) sets on a row of the given height.
    static int dragValue (const Kind& kind, int pressValue, int pressX, int pressY, int x, int y, int height);
    juce::String valueText (int value) const;
    bool isDragging() const noexcept { return dragging; }

    void pressAt (int x, int y);
    void dragTo (int x, int y);

    // Written by the container.
    bool collapsed = false;

    void mouseDown (const juce::MouseEvent& e) override { pressAt (e.x, e.y); }
    void mouseDrag (const juce::MouseEvent& e) override { dragTo (e.x, e.y); }
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

protected:
    // The row's own picture of value v in a column of height h (drawn after the background).
    virtual void paintGraphic (juce::Graphics& g, int h, int v) const = 0;
    // Where value v lies on a scale `height` pixels long that puts the row's maximum at 0.
    static int scaledTop (const Kind& kind, int v, int height) noexcept;
    // The bar of the duration and beat rows: from value v's place on a scale `scale` pixels long
    // down to the indicator band above the value box.
    static juce::Rectangle<int> risingBar (const Kind& kind, int v, int h, int scale) noexcept;
    // A filled rectangle with a one-pixel outline.
    static void paintBox (juce::Graphics& g, juce::Rectangle<int> box, juce::uint32 fill,
                          juce::uint32 outline);
    // A float cut toward zero into the int range (NaN gives 0).
    static int trunc (float v) noexcept;

private:
    void paintColumn (juce::Graphics& g, int h, int v) const;
    static void storeAt (juce::Array<int>& list, int step, int value);
    static int readAt (const juce::Array<int>& list, int step);

    MidiCntrState& state;
    const Kind kind;
    bool dragging = false;
    int pressValue = 0, pressStep = 0, pressX = 0, pressY = 0;
    juce::Image columnImage;
    int stepCount = 1;
    juce::Array<int> values, paintedValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpSeqRow)
};
