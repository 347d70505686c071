#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A MIDI key range shown as the lit stretch of a small keyboard picture; the keys outside the range
// are shaded. In the drag modes (1 and 2, which behave alike) the player moves the whole range along
// the keyboard by dragging: the span stays, the range stops at keys 0 and 127, and every move sends
// a change message after which the owner reads lowKey and highKey. With clickOnly set, a press only
// sends a change message.
//
// Two sizes: the full strip (505 x 34 picture) of the arpeggiator and zone pages, and the small one
// (341 x 14) of the zone overview. Mode 0 lights everything from the low key up to the right edge;
// mode 3 ignores the mouse and draws a dot on each marked key (no key is ever marked).
class ZoneKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int wideStrip = 505, narrowStrip = 341;
    static constexpr int maximumKey = 127;
    static constexpr juce::uint32 backgroundColour = 0xff232528;
    static constexpr juce::uint32 shadeColour = 0x66000000;

    enum Mode
    {
        lightFromKey = 0,
        dragRange = 1,
        dragRangeToo = 2,
        keyMarks = 3
    };

    ZoneKeyClass (int stripWidth, int mode);
    ~ZoneKeyClass() override;

    // Bounds (x, y, w x scale, h x scale); the picture is drawn at the scale.
    void setScaledBounds (float scale, int x, int y, int w, int h);
    // No range check and no change message.
    void setKeyRange (int low, int high);
    void setSingleKey (int key);

    // --- the rules, without a window ----------------------------------------------------------
    // x of key k in picture pixels for a strip width (0 for a width without a table).
    static int keyPosition (int stripWidth, int key) noexcept;
    // The height of the strip's picture: 34 for the full strip, 14 for the small one, else 0.
    static int pictureHeight (int stripWidth) noexcept;
    struct Range
    {
        int low = 0, high = 0;
    };
    // Whole keys a drag from startX to x moves the range left (negative: right), truncated toward
    // zero.
    static int keysMoved (int stripWidth, int startX, int x) noexcept;
    // The range of the span whose high key is newHigh, moved back inside 0..127.
    static Range clampedRange (int newHigh, int span) noexcept;

    // The pointer handlers, by position (the mouse overrides call them).
    void pressAt (int x);
    void dragTo (int x);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}

    int getStripWidth() const noexcept { return stripWidth; }
    int getMode() const noexcept { return mode; }
    float getScale() const noexcept { return scale; }
    bool isDragging() const noexcept { return dragging; }
    const juce::Image& getPicture() const noexcept { return picture; }

    bool clickOnly = false;
    int lowKey = 0, highKey = 0;

private:
    const int stripWidth;
    const int mode;
    bool dragging = false;
    int dragStartX = 0;
    float scale = 1.0f;
    int dragStartHigh = 0;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
