#include "widgets/ZoneKeyClass.h"

#include "look/LookImages.h"

namespace
{
// x of each key of an octave (C to B) in picture pixels, and the octave's width, per strip width.
constexpr int fullOctave[] = { 0, 5, 8, 12, 15, 19, 22, 29, 33, 36, 41, 43 };
constexpr int smallOctave[] = { 0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30 };
constexpr int fullOctaveWidth = 49;
constexpr int smallOctaveWidth = 35;
constexpr int fullPictureHeight = 34;
constexpr int smallPictureHeight = 14;
} // namespace

ZoneKeyClass::ZoneKeyClass (int width, int stripMode)
    : stripWidth (width)
    , mode (stripMode)
{
    setOpaque (true);
    if (stripWidth == fullWidth)
        picture = look::loadEmbeddedImage ("zone_keys_505.png");
    else if (stripWidth == smallWidth)
        picture = look::loadEmbeddedImage ("zone_keys_341.png");
}

ZoneKeyClass::~ZoneKeyClass() = default;

void ZoneKeyClass::setScaledBounds (float newScale, int x, int y, int w, int h)
{
    scale = newScale;
    setBounds (x, y, (int) ((float) w * scale), (int) ((float) h * scale));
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

int ZoneKeyClass::keyPosition (int key) const noexcept
{
    if (key < 0)
        return 0;
    const bool full = stripWidth != smallWidth;
    const int inOctave = (full ? fullOctave : smallOctave)[key % 12];
    return inOctave + (key / 12) * (full ? fullOctaveWidth : smallOctaveWidth);
}

int ZoneKeyClass::getPictureHeight() const noexcept
{
    return (int) ((float) (stripWidth == smallWidth ? smallPictureHeight : fullPictureHeight) * scale);
}

void ZoneKeyClass::pressAt (int x)
{
    if (mode == 3)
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
    if (!dragging || (mode != 1 && mode != 2))
        return;
    const float pixelsPerKey = (float) stripWidth / (float) maximumKey;
    const int keysMoved = (int) ((float) (dragStartX - x) / pixelsPerKey);
    const int span = highKey - lowKey;
    int newHigh = dragStartHigh - keysMoved;
    if (newHigh == highKey)
        return;
    newHigh = juce::jmin (juce::jmax (newHigh, span), maximumKey);
    highKey = newHigh;
    lowKey = newHigh - span;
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

void ZoneKeyClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    const int h = getPictureHeight();
    const int pictureHeight = stripWidth == smallWidth ? smallPictureHeight : fullPictureHeight;
    look::drawImagePiece (g, picture, 0, 0, (int) ((float) stripWidth * scale), h, 0, 0, stripWidth,
                          pictureHeight);
    if (mode != 1 && mode != 2)
        return;
    const int x0 = (int) ((float) keyPosition (lowKey) * scale);
    const int w = (int) ((float) keyPosition (highKey + 1) * scale) - x0;
    g.setColour (juce::Colour (shadeColour));
    g.fillRect (0, 0, x0, h);
    g.fillRect (x0 + w, 0, getWidth(), h);
}
