#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's scroll bar. A panel places it beside (or over) a list, sets its maximum to the
// number of positions, listens to its change messages and reads `position` (and `lastEvent`: 7 while
// pressed, dragged or wheeled, 6 after a release). Three modes, chosen by setup():
//   0  image bar: end caps and a thumb; clicks beside the thumb page, the thumb drags
//   1  range bar: a marked range of the values 0 to 127, dragged up and down
//   2  overlay: a flat strip dragged like a touch surface (most panels)
// With kind 2 a horizontal overlay selects segments instead (a maximum of 1 makes it a toggle).
//
// An overlay shows nothing of what it scrolls, so its owner tells it how long the content and its
// view are (setContentSpan): while the content is longer, a thumb shows the view's share and place,
// so the player sees that more is there. A press on that thumb grabs it: the drag then keeps the
// thumb under the pointer, and the bar's ends give 0 and the maximum; a press beside it keeps the
// touch-surface rule.
//
// A maximum below 1 leaves every step undefined: the bar then keeps position 0 and drags do
// nothing, so no size is ever divided by zero.
class LscrollClass : public juce::Component, public juce::ChangeBroadcaster, public juce::ChangeListener
{
public:
    enum Mode
    {
        imageBar = 0,
        rangeBar = 1,
        overlay = 2
    };
    static constexpr int segmentKind = 2;
    static constexpr int eventMoved = 7;
    static constexpr int eventReleased = 6;

    static constexpr juce::uint32 barColour = 0xff191919;
    static constexpr juce::uint32 overlayFill = 0x22000000;
    static constexpr juce::uint32 overlayOutline = 0xff000000;
    static constexpr juce::uint32 overlayThumb = 0x66b4b4b4;
    // The overlay's thumb is never shorter than this, so a long list still shows a grip; across the
    // bar it keeps this inset from either edge.
    static constexpr int minimumThumbLength = 24;
    static constexpr int thumbInset = 6;
    static constexpr juce::uint32 verticalTrackFrame = 0xff000000;
    static constexpr juce::uint32 verticalTrackFill = 0x55555555;
    static constexpr juce::uint32 horizontalTrackFill = 0xff808080;
    static constexpr juce::uint32 rangeBackground = 0xff000000;
    static constexpr juce::uint32 rangeFrame = 0x88555555;
    static constexpr juce::uint32 rangeFill = 0x55cccccc;
    // Sizes of the images along the bar, used when an image is missing.
    static constexpr int nominalEndCap = 16;
    static constexpr int nominalThumbLength = 42;

    LscrollClass();
    ~LscrollClass() override;

    void setup (int x, int y, int w, int h, int mode, int horizontal);
    void setRange (int start, int end);
    void setPosition (int value);
    void scrollBy (int delta);
    void setPositionClamped (int value);
    void moveRange (int end);
    int thumbStart() const;

    // A thumb along a bar: its first pixel and its length; a length of 0 draws none.
    struct ThumbSpan
    {
        int start = 0;
        int length = 0;
        bool operator== (const ThumbSpan& o) const noexcept { return start == o.start && length == o.length; }
    };
    // The overlay's thumb on a bar barLength long: the view's share of the content (at least
    // minimumThumbLength, at most the bar), moved along the rest of the bar by position's share of
    // maximum. None while the content fits its view or the bar has no length.
    static ThumbSpan overlayThumbSpan (int barLength, int contentLength, int viewLength, int position,
                                       int maximum) noexcept;
    // The position nearest to an overlay thumb thumbLength long whose first pixel is at thumbStart:
    // 0 with the thumb at the bar's start, maximum with it at the bar's end.
    static int overlayPositionForThumb (int barLength, int thumbLength, int thumbStart, int maximum) noexcept;
    // The lengths, in the owner's pixels, of what the overlay scrolls and of the part in view.
    void setContentSpan (int contentLength, int viewLength);
    // While the thumb is dragged, where the pointer holds it; otherwise where the position puts it.
    ThumbSpan getThumbSpan() const noexcept;

    // The mouse rules, in the bar's own coordinates, without a mouse.
    void pressAt (int mx, int my);
    void dragTo (int mx, int my);
    void release();
    void wheel (float deltaY);

    int getMode() const noexcept { return mode; }
    bool isHorizontal() const noexcept { return horizontal != 0; }
    bool isGrabbed() const noexcept { return grabbed; }
    int getEndCap() const noexcept { return endCap; }
    int getThumbLength() const noexcept { return thumbLength; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheelDetails) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    // Set and read by owners directly.
    int pageStep = 10;
    int wheelStep = 1;
    int minimum = 0;
    int maximum = 100;
    int horizontal = 0;
    bool grabbed = false;
    int position = 0;
    int rangeStart = 0;
    int rangeEnd = 127;
    int lastEvent = 0;
    juce::uint32 backgroundColour = 0;
    juce::uint32 frameColour = 0;
    juce::uint32 rangeColour = 0;
    int mode = imageBar;
    int kind = 0;

private:
    int highestPosition() const noexcept { return juce::jmax (0, maximum); }
    float barLength() const noexcept;
    float usableTrack() const noexcept;
    void paintImageBar (juce::Graphics& g);
    void paintRangeBar (juce::Graphics& g);
    void paintOverlay (juce::Graphics& g);
    bool showsThumb() const noexcept { return mode == overlay && contentLength > viewLength; }
    int overlayBarLength() const noexcept { return horizontal != 0 ? getWidth() : getHeight(); }
    void dragThumb (int along);

    juce::Image startCap, endCapImage, thumb;
    int endCap = 0;
    int thumbLength = 0;
    float boundsX = 0.0f, boundsY = 0.0f, boundsW = 0.0f, boundsH = 0.0f;
    int px = 0, py = 0;
    int contentLength = 0, viewLength = 0;
    // A press on the overlay's thumb: where along the thumb it held it, and the thumb's start now.
    bool thumbHeld = false;
    int grabOffset = 0, heldThumbStart = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LscrollClass)
};
