#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drum-pad set's display strip: "DP: " and a text, with a down arrow, a minus and a plus box.
// A press, a release and a double click anywhere in the strip are reported to its owner as action
// codes, each with a change message; the owner takes every waiting code in order.
class DKPadDisp_Con : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int stripWidth = 325, stripHeight = 24;
    static constexpr int pressCode = 1206, releaseCode = 1205, doubleClickCode = 1203;
    static constexpr juce::uint32 backgroundColour = 0xff1d1d1d;
    static constexpr juce::uint32 boxColour = 0xff2b3535;
    static constexpr juce::uint32 outlineColour = 0xff000000;
    static constexpr juce::uint32 arrowColour = 0xffd1d5d4;
    static constexpr juce::uint32 signColour = 0xfff2f2f2;
    static constexpr juce::uint32 textColour = 0xffeeeeee;
    // The arrow, minus and plus boxes, left to right.
    static juce::Rectangle<int> boxBounds (int box) noexcept { return { 209 + 38 * box, 0, 40, 24 }; }
    static juce::Rectangle<int> minusBar() noexcept { return { 261, 11, 12, 3 }; }
    static juce::Rectangle<int> plusBars (int bar) noexcept
    {
        return bar == 0 ? juce::Rectangle<int> (299, 11, 12, 3) : juce::Rectangle<int> (304, 6, 3, 12);
    }
    static juce::Rectangle<int> textBounds() noexcept { return { 40, 0, 192, 24 }; }

    DKPadDisp_Con();

    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }
    int getLastAction() const noexcept { return lastAction; }
    // Every action code since the last call, oldest first.
    juce::Array<int> takeActions();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override { report (pressCode); }
    void mouseUp (const juce::MouseEvent&) override { report (releaseCode); }
    void mouseDoubleClick (const juce::MouseEvent&) override { report (doubleClickCode); }

private:
    void report (int code);

    juce::String text;
    int lastAction = 0;
    juce::Array<int> actions;
    juce::Path arrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DKPadDisp_Con)
};
