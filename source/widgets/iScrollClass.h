#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tall slider of the data-entry panel's SLIDER mode: its position is a row of the value list,
// 0 at the bottom and the maximum at the top. Dragging moves it and sends a change message; the
// owner reads the position. A press alone changes nothing.
//
// A maximum below 1 has no steps: the slider then stays at position 0, so its maths never divides
// by zero. Message thread only.
class iScrollClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr juce::uint32 trackFill = 0x55555555;

    iScrollClass();
    ~iScrollClass() override;

    // Stores and applies the bounds and loads the caps and the thumb.
    void setScrollBounds (int x, int y, int w, int h);
    // Kept within 0..maximum (0 while the maximum is below 1); with notify a change sends a change
    // message.
    void setPosition (int position, bool notify);
    int getPosition() const noexcept { return position; }

    // The rules, without a window: the position a drag to y gives, and the thumb's top in the track.
    int positionForDrag (int y) const noexcept;
    int thumbTopInTrack (int trackHeight) const noexcept;
    int getCapHeight() const noexcept { return capHeight; }
    int getThumbHeight() const noexcept { return thumbHeight; }

    void dragTo (int y);

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent& e) override { dragTo (e.y); }
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override {}

    // Written by the owner directly.
    int maximum = 100;

private:
    juce::Image renderTrack (int trackHeight) const;

    int position = 0;
    int capHeight = 16;
    int thumbHeight = 42;
    float storedX = 0.0f, storedY = 0.0f, storedW = 0.0f, storedH = 0.0f;
    juce::Image topCap, bottomCap, thumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (iScrollClass)
};
