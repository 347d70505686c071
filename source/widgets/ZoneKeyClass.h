#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The key-range strip: a small keyboard picture on which the keys outside a range are darkened. In
// the drag modes (1 and 2) dragging moves the whole range along the keyboard, keeping its span and
// staying within keys 0 to 127; each move repaints and sends a change message, after which the owner
// reads lowKey and highKey. Two sizes: the full strip (505 pixels wide) and the small one (341).
class ZoneKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int fullWidth = 505;
    static constexpr int smallWidth = 341;
    static constexpr int maximumKey = 127;
    static constexpr juce::uint32 backgroundColour = 0xff232528;
    static constexpr juce::uint32 shadeColour = 0x66000000;

    ZoneKeyClass (int stripWidth, int mode);
    ~ZoneKeyClass() override;

    // Bounds (x, y, w x scale, h x scale); x and y are not scaled.
    void setScaledBounds (float scale, int x, int y, int w, int h);
    // No range check and no change message.
    void setKeyRange (int low, int high);
    void setSingleKey (int key);

    // The x of key k in picture pixels (before scaling); a negative key counts as C of octave 0.
    int keyPosition (int key) const noexcept;
    int getPictureHeight() const noexcept;

    // The mouse rules, in the strip's own coordinates.
    void pressAt (int x);
    void dragTo (int x);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}

    bool clickOnly = false;
    int lowKey = 0;
    int highKey = 0;

private:
    int stripWidth;
    int mode;
    bool dragging = false;
    int dragStartX = 0;
    int dragStartHigh = 0;
    float scale = 1.0f;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
