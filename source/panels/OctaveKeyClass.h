#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Rounds to the nearest whole number, halves to the even neighbour.
int roundFloatToInt (float value) noexcept;

// The whole note range in miniature above the on-screen keyboard: a bright window two octaves wide
// shows which notes the keys play. A press or drag picks a note; the release announces it with a
// change message, and the keyboard then moves to that note's octave.
class OctaveKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int imageWidth = 269, imageHeight = 18;
    static constexpr int pixelsPerOctave = 25;
    static constexpr float whiteKeyPixels = 3.573f;
    static constexpr juce::uint32 shadeColour = 0x66000000;

    OctaveKeyClass();
    ~OctaveKeyClass() override;

    // Stores the scale and sets the bounds (x, y, w, h), each times the scale, truncated.
    void setup (float scale, int x, int y, int w, int h);
    // Clamps the note to 0..127; the octave follows.
    void setNote (int note);
    int getNote() const noexcept { return note; }
    int getOctave() const noexcept { return octave; }
    float getScale() const noexcept { return scale; }

    // The pixel of the range picture where a note lies.
    static int pixelOfNote (int note) noexcept;
    // The white-key note under x pixels of the range picture; note 0 left of the picture.
    static int noteFromX (float x) noexcept;
    // The two darkened parts of the strip for the current note: left of the window and right of it.
    juce::Rectangle<int> leftShade() const noexcept;
    juce::Rectangle<int> rightShade() const noexcept;

    // The pointer rule of a press or drag at x in the strip.
    void pointerAt (float x);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    float scale = 1.0f;
    int note = 0;
    int octave = 0;
    juce::Image range;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveKeyClass)
};
