/*
 * Keeps a key range over a keyboard picture, shades what lies outside it and lets a drag shift it.
 * A press stores the pointer position and the high key. Each drag then turns the distance from
 * that press into whole keys, clamps the moved range, repaints and sends a change message.
 * Painting and dragging rest on static functions that take the strip width, so the width given to
 * the constructor picks the picture, the key table and the drag distance per key.
 */
#include "widgets/ZoneKeyClass.h"

#include "look/LookImages.h"

namespace
{
// Where each key of an octave starts in the two keyboard pictures, C to B.
constexpr int wideOctave = 49;
constexpr int wideTable[12] = { 0, 5, 8, 12, 15, 19, 22, 29, 33, 36, 41, 43 };
constexpr int narrowOctave = 35;
constexpr int narrowTable[12] = { 0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30 };
} // namespace

ZoneKeyClass::ZoneKeyClass (int width, int m)
    : stripWidth (width)
    , mode (m)
{
    // paint starts by filling the whole component with an opaque colour, which an opaque component
    // must do, as nothing is drawn behind it.
    setOpaque (true);
    if (stripWidth == wideStrip)
        picture = look::loadEmbeddedImage ("zone_keys_wide.png");
    else if (stripWidth == narrowStrip)
        picture = look::loadEmbeddedImage ("zone_keys_small.png");
}

ZoneKeyClass::~ZoneKeyClass() = default;

void ZoneKeyClass::setScaledBounds (float s, int x, int y, int w, int h)
{
    scale = s;
    // Only the size is scaled, not x and y, and fractions are cut: a width of 505 at scale 1.5
    // gives 757.
    setBounds (x, y, (int) ((float) w * s), (int) ((float) h * s));
}

void ZoneKeyClass::setKeyRange (int low, int high)
{
    lowKey = low;
    highKey = high;
    repaint();
}

void ZoneKeyClass::setSingleKey (int key)
{
    setKeyRange (key, key);
}

//==============================================================================
// Rules

int ZoneKeyClass::keyPosition (int width, int key) noexcept
{
    const int* table = width == wideStrip ? wideTable : width == narrowStrip ? narrowTable : nullptr;
    if (table == nullptr)
        return 0;
    const int octave = width == wideStrip ? wideOctave : narrowOctave;
    // Far outside the keyboard every key lies off the picture anyway; the bound keeps the sums small.
    key = juce::jlimit (-1024, 1024, key);
    // Octave start plus offset within the octave: key 64 on the wide strip is 5 * 49 + 15 = 260. A
    // negative key must not index the table, so it takes offset 0.
    const int inOctave = key >= 0 ? table[key % 12] : 0;
    return inOctave + (key / 12) * octave;
}

int ZoneKeyClass::pictureHeight (int width) noexcept
{
    return width == wideStrip ? 34 : width == narrowStrip ? 14 : 0;
}

int ZoneKeyClass::keysMoved (int width, int startX, int x) noexcept
{
    // On the wide strip a key takes 505 / 127, about 3.98 pixels, so a drag from 100 to 120 gives
    // -5, which dragTo subtracts to raise the range by 5 keys.
    const float pixelsPerKey = (float) width / (float) maximumKey;
    if (!(pixelsPerKey > 0.0f))
        return 0;
    return (int) ((float) (startX - x) / pixelsPerKey);
}

ZoneKeyClass::Range ZoneKeyClass::clampedRange (int newHigh, int span) noexcept
{
    int high = newHigh;
    // The span must be 0 to 127 for both ends to fit: with span 12, a new high key of 5 gives 0 to
    // 12 and one of 130 gives 115 to 127.
    if (high < span)
        high = span;
    if (high > maximumKey)
        high = maximumKey;
    return { high - span, high };
}

//==============================================================================
// Pointer

void ZoneKeyClass::pressAt (int x)
{
    if (mode == keyMarks)
        return;
    if (clickOnly)
    {
        sendChangeMessage();
        return;
    }
    dragStartX = x;
    dragStartHigh = highKey;
    dragging = true;
}

void ZoneKeyClass::dragTo (int x)
{
    if (!dragging || mode == keyMarks)
        return;
    if (mode == dragRange || mode == dragRangeToo)
    {
        // Measured from the press rather than from the last drag event, so the fractions cut off
        // by keysMoved do not add up over a long drag.
        const int newHigh = dragStartHigh - keysMoved (stripWidth, dragStartX, x);
        // Less than a key from where the range stands: nothing to show or tell.
        if (newHigh == highKey)
            return;
        const auto range = clampedRange (newHigh, highKey - lowKey);
        lowKey = range.low;
        highKey = range.high;
    }
    repaint();
    sendChangeMessage();
}

void ZoneKeyClass::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x);
}

void ZoneKeyClass::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.x);
}

//==============================================================================
// Paint

void ZoneKeyClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    const int sourceHeight = pictureHeight (stripWidth);
    const int h = (int) ((float) sourceHeight * scale);
    if (picture.isValid() && sourceHeight > 0)
        g.drawImage (picture, 0, 0, (int) ((float) stripWidth * scale), h, 0, 0, stripWidth, sourceHeight);

    const auto at = [this] (int key) { return (int) ((float) keyPosition (stripWidth, key) * scale); };
    g.setColour (juce::Colour (shadeColour));
    switch (mode)
    {
        case dragRange:
        case dragRangeToo:
        {
            // The lit part runs to the start of the key after highKey, so that highKey itself is
            // lit: 48 to 59 on the wide strip at scale 1 leaves 196 to 245 unshaded.
            const int x0 = at (lowKey);
            const int w = at (highKey + 1) - x0;
            g.fillRect (0, 0, x0, h);
            g.fillRect (x0 + w, 0, getWidth(), h);
            break;
        }
        case lightFromKey:
            g.fillRect (0, 0, at (lowKey), h);
            break;
        default:
            // Mode 3 draws a dot on each marked key, and nothing ever marks one.
            break;
    }
}
