/*
 * Turns pointer heights into list positions and positions into a thumb height, with the vertical
 * axis reversed so that the maximum sits at the top. A drag goes through positionForDrag to
 * setPosition, which clamps, repaints and notifies. Painting draws two end caps and, between them,
 * a track image with the thumb already in it. The cap and thumb heights enter both directions of
 * the sum, so setScrollBounds has to run before dragging or painting.
 */
#include "widgets/iScrollClass.h"

#include "look/LookImages.h"
#include "widgets/SafeTrunc.h"

iScrollClass::iScrollClass() = default;

iScrollClass::~iScrollClass() = default;

void iScrollClass::setScrollBounds (int x, int y, int w, int h)
{
    storedX = (float) x;
    storedY = (float) y;
    storedW = (float) w;
    storedH = (float) h;
    setBounds (x, y, w, h);
    topCap = look::loadEmbeddedImage ("scroll_v_start.png");
    bottomCap = look::loadEmbeddedImage ("scroll_v_end.png");
    thumb = look::loadEmbeddedImage ("scroll_v_thumb.png");
    // One height serves both caps. If an image fails to load, the height held before stays in use.
    if (bottomCap.isValid())
        capHeight = bottomCap.getHeight();
    if (thumb.isValid())
        thumbHeight = thumb.getHeight();
}

void iScrollClass::setPosition (int p, bool notify)
{
    if (p == position)
        return;
    p = juce::jlimit (0, juce::jmax (0, maximum), p);
    // Compared again after clamping, so dragging on beyond an end neither repaints nor sends a
    // message.
    if (p == position)
        return;
    position = p;
    repaint();
    if (notify)
        sendChangeMessage();
}

int iScrollClass::positionForDrag (int y) const noexcept
{
    if (maximum < 1)
        return 0;
    // The thumb's centre follows the pointer. With height 480, caps of 16 and a thumb of 42 the
    // travel is 406 pixels: y 37 gives the maximum and y 443 gives 0. Results beyond the ends are
    // left for setPosition to clamp.
    const double travel = (double) storedH - thumbHeight - 2.0 * capHeight;
    if (travel <= 0.0)
        return position;
    const double unitsPerStep = travel / (double) maximum;
    return safeTrunc ((double) maximum - (double) (y - thumbHeight / 2 - capHeight) / unitsPerStep);
}

void iScrollClass::dragTo (int y)
{
    setPosition (positionForDrag (y), true);
}

int iScrollClass::thumbTopInTrack (int trackHeight) const noexcept
{
    if (maximum < 1)
        return 0;
    return safeTrunc ((double) (maximum - position) *
                      ((double) (trackHeight - thumbHeight) / (double) maximum));
}

juce::Image iScrollClass::renderTrack (int trackHeight) const
{
    const int w = thumb.isValid() ? thumb.getWidth() : 16;
    juce::Image track (juce::Image::ARGB, w, trackHeight, true);
    juce::Graphics g (track);
    g.setColour (juce::Colours::black);
    g.drawRect (0, 0, w, trackHeight, 1);
    // The fill is translucent, so the black outline drawn before it still shows through.
    g.setColour (juce::Colour (trackFill));
    g.fillAll();
    g.drawImageAt (thumb, 0, thumbTopInTrack (trackHeight));
    return track;
}

void iScrollClass::paint (juce::Graphics& g)
{
    const int h = (int) storedH;
    const int w = getWidth();
    g.setOpacity (1.0f);
    look::drawImagePiece (g, topCap, 0, 0, w, capHeight, 0, 0, topCap.getWidth(), topCap.getHeight());
    look::drawImagePiece (g, bottomCap, 0, h - capHeight, w, capHeight, 0, 0, bottomCap.getWidth(),
                          bottomCap.getHeight());
    const int trackHeight = h - 2 * capHeight;
    if (trackHeight <= 0)
        return;
    const auto track = renderTrack (trackHeight);
    look::drawImagePiece (g, track, 0, capHeight, w, trackHeight, 0, 0, track.getWidth(), track.getHeight());
}
