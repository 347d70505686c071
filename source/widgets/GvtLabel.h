#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text label of the system's look with an optional background (mode 1 filled, mode 2 filled
// and framed). A mouse-down strictly inside it sends a change message.
class GvtLabel : public juce::Component, public juce::ChangeBroadcaster
{
public:
    GvtLabel();
    ~GvtLabel() override;

    // Stores everything; no repaint.
    void setup (const juce::String& text, const juce::String& fontName, float fontHeight, int textColour,
                int fontStyleFlags, int justification);
    // Stores the text and repaints.
    void setText (const juce::String& text);
    // Stores the background; no repaint.
    void setBackground (int mode, int fillColour, int borderColour);

    const juce::String& getText() const noexcept { return text; }
    int getBackgroundMode() const noexcept { return backgroundMode; }
    // True for a press that reports: strictly inside the label, not on its top or left edge row.
    static bool isReportingPress (int x, int y, int w, int h) noexcept;
    void pressAt (int x, int y);

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;

private:
    int backgroundMode = 0;
    juce::Image backgroundPicture;
    float fontHeight = 12.0f;
    juce::uint32 textColour = 0xffffffff;
    juce::String fontName;
    juce::String text;
    int justification = juce::Justification::centred;
    int fontStyleFlags = juce::Font::plain;
    juce::uint32 fillColour = 0, borderColour = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GvtLabel)
};
