#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small step indicator laid over its owner while a multi-step operation runs: a centred row of
// equal segments, the first `current step` of them lit. Reaching the last step, or a click on the
// indicator, sends a change message.
class progBarSM : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int segmentWidth = 24;
    static constexpr int segmentHeight = 12;
    static constexpr int segmentPitch = segmentWidth + 6;
    static constexpr juce::uint32 veilColour = 0xbc000000;
    static constexpr juce::uint32 litFill = 0xff39a4ff;
    static constexpr juce::uint32 litOutline = 0xffaae4fb;
    static constexpr juce::uint32 unlitOutline = 0xff204d5e;

    progBarSM (int steps, int x, int y, int width, int height);
    ~progBarSM() override;

    // The current step; the last step sends a change message instead of repainting.
    void setProgress (int step);
    int getProgress() const noexcept { return currentStep; }
    int getStepCount() const noexcept { return stepCount; }

    // Segment i (0-based) and whether it is lit.
    juce::Rectangle<int> getSegmentBounds (int index) const;
    bool isSegmentLit (int index) const noexcept { return index < currentStep; }
    // The row of all segments (the area a step repaints).
    juce::Rectangle<int> getRowBounds() const;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent& e) override;

private:
    int stepCount;
    int currentStep = 0;
    int firstX;
    int firstY;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (progBarSM)
};
