#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A strip of the 128 MIDI notes that marks a key range lowKey..highKey. In modes 1 and 2 a drag
// moves the whole range by the pointer's travel (width / 127 pixels a key), keeping its width and
// staying within 0..127; each move repaints and sends a change message, after which the owner reads
// lowKey and highKey. A read-only strip answers a press with its change message only.
class ZoneKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int numKeys = 128;
    static constexpr int fullWidth = 505;
    static constexpr int smallWidth = 341;
    static constexpr juce::uint32 whiteKeyColour = 0xffe6e6e6;
    static constexpr juce::uint32 blackKeyColour = 0xff1e1e1e;
    static constexpr juce::uint32 keyLineColour = 0xff5a5a5a;
    static constexpr juce::uint32 rangeColour = 0x880080c0;
    static constexpr juce::uint32 rangeOutline = 0xff0096d7;

    // width: the strip's design width (505 on the arpeggiator page, 341 on the zone page).
    ZoneKeyClass (int width, int mode);
    ~ZoneKeyClass() override;

    void setScaledBounds (float scale, int x, int y, int w, int h);
    // Shows the range; no change message.
    void setKeyRange (int low, int high);
    void setSingleKey (int key) { setKeyRange (key, key); }

    // --- the rules, without a window ----------------------------------------------------------------
    // Whole keys for a horizontal travel of dx pixels on a strip of the given width.
    static int keysForTravel (int dx, int width) noexcept;
    // The range low..high moved by delta keys, kept within 0..127 with its width.
    static juce::Range<int> movedRange (int low, int high, int delta) noexcept;
    // The columns of note on a strip of the given width.
    static juce::Rectangle<int> keyColumn (int note, int width, int height) noexcept;
    static bool isBlackKey (int note) noexcept;

    void pressAt (int x);
    void dragTo (int x);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override { pressAt (e.x); }
    void mouseDrag (const juce::MouseEvent& e) override { dragTo (e.x); }

    int lowKey = 0;
    int highKey = 127;
    bool readOnly = false;

    int getDesignWidth() const noexcept { return designWidth; }
    int getMode() const noexcept { return mode; }

private:
    int designWidth;
    int mode;
    int pressX = 0, pressLow = 0, pressHigh = 0;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
