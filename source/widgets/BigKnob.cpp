/*
 * Turns a pointer position or a wheel step into a value and tells listeners when it changes. Drags
 * pass through angleAt and dragTo, wheel steps through wheelBy, and both end in setValue. The
 * placement methods share one stored rectangle.
 */
#include "widgets/BigKnob.h"

#include "look/LookImages.h"

#include <cmath>

BigKnob::BigKnob()
{
    knobImage = look::loadEmbeddedImage ("bigknob.png");
    setSize (120, 120);
}

BigKnob::~BigKnob() = default;

void BigKnob::setValue (int v)
{
    if (v < 0 || v > maximum || v == value)
        return;
    // The direction needs the old previousValue, so it comes first. The message is delivered
    // later, so quick changes can merge and a listener reads the newest value.
    direction = v > previousValue ? 1 : -1;
    value = v;
    previousValue = v;
    sendChangeMessage();
    repaint();
}

float BigKnob::angleAt (float x, float y, float centre)
{
    const float dx = x - centre;
    const float dy = y - centre;
    // t = atan (dx / dy) in degrees; dy = 0 never divides (those angles are fixed).
    const auto t = [dx, dy] { return std::atan (dx / dy) * 57.295828f; };
    float a = 0.0f;
    // atan spans only half a turn, so each side adds its own offset: dx 10, dy -10 gives t = -45
    // and 180 + 45 = 225.
    if (dx > 0.0f)
        a = dy < 0.0f ? 180.0f - t() : (dy == 0.0f ? 270.0f : 360.0f - t());
    else if (dx == 0.0f)
        a = dy < 0.0f ? 180.0f : 0.0f; // the centre itself counts as 0
    else
        a = dy > 0.0f ? -t() : (dy < 0.0f ? 180.0f - t() : 90.0f);
    return juce::jlimit (0.0f, 360.0f, a);
}

int BigKnob::angleToValue (float x, float y, float centre)
{
    const auto a = (float) (int) angleAt (x, y, centre);
    return juce::jlimit (0, maximum, (int) (a * (35.0f / 360.0f)));
}

void BigKnob::dragTo (float x, float y)
{
    angle = (int) angleAt (x, y, 50.0f);
    // The scaled angle is truncated: 270 degrees gives 26.25, so 26.
    setValue (juce::jlimit (0, maximum, (int) ((float) angle * (maximumF / 360.0f))));
}

void BigKnob::wheelBy (float deltaY)
{
    if (deltaY == 0.0f)
        return;
    // One step per event whatever its size; it wraps because setValue ignores 36 and -1.
    int v = value + (deltaY > 0.0f ? 1 : -1);
    if (v > maximum)
        v = 0;
    else if (v < 0)
        v = maximum;
    setValue (v);
}

void BigKnob::captureBackground (const juce::Image& parentImage)
{
    // JUCE skips painting behind an opaque component, so paint has to lay this copy down first.
    setOpaque (true);
    backgroundCaptured = true;
    background = juce::Image (juce::Image::ARGB, 120, 120, true);
    juce::Graphics g (background);
    g.drawImage (parentImage, 0, 0, 120, 120, 20, 20, 120, 120);
}

void BigKnob::setKnobBounds (int x, int y, int w, int h)
{
    storedX = x;
    storedY = y;
    storedW = w;
    storedH = h;
    setBounds (x, y, w, h);
}

void BigKnob::offsetFromStored (int dx, int dy)
{
    // The stored position stays unchanged, so repeated offsets do not add up.
    setBounds (storedX + dx, storedY + dy, storedW, storedH);
}

void BigKnob::setTopLeftInset (int x, int y)
{
    storedX = x + insetX;
    storedY = y + insetY;
    setBounds (storedX, storedY, storedW, storedH);
}

void BigKnob::setTopLeftFromLayout()
{
    storedX = layoutX;
    storedY = layoutY;
    setBounds (storedX, storedY, storedW, storedH);
}

void BigKnob::paint (juce::Graphics& g)
{
    if (backgroundCaptured)
        g.drawImageAt (background, 0, 0);
    look::drawImagePiece (g, knobImage, 4, 4, 120, 120, 20, 20, 260, 260);
}

void BigKnob::mouseDrag (const juce::MouseEvent& e)
{
    dragTo ((float) e.x, (float) e.y);
}

void BigKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelBy (wheel.deltaY);
}
