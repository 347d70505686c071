#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A picture button (199 x 16 background) with a caption; a click released inside it sends a change
// message, and the listener reads the id from the button it holds.
class ChBut : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit ChBut (juce::uint8 id);
    ~ChBut() override;

    void setCaption (const juce::String& caption);
    // Stores the caption and its look; no repaint.
    void setTextStyle (const juce::String& caption, const juce::String& fontName, float fontHeight,
                       juce::Colour textColour, int fontStyleFlags, int spare);

    juce::uint8 getId() const noexcept { return id; }
    bool isPressed() const noexcept { return pressed; }
    const juce::String& getCaption() const noexcept { return caption; }

    // The press and release rules, by the release point within the button.
    void press();
    void releaseAt (int x, int y);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    float fontHeight = 12.0f;
    juce::Colour textColour{ 0xff000000 };
    juce::String fontName{ "Arial" };
    juce::String caption;
    int spare = 0;
    int fontStyleFlags = juce::Font::plain;
    juce::uint8 id;
    juce::Image background;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChBut)
};
