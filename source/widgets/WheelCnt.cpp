/*
 * Keeps a whole-number value within a range and shows it as one frame of a filmstrip. Drags, mouse
 * wheel steps and the spring's return all end in setValue, which clamps, drops repeats, picks the
 * frame and notifies. A drag needs pressAt first, since dragTo measures from the position and
 * value stored there.
 */
#include "widgets/WheelCnt.h"

#include "look/LookImages.h"

WheelCnt::WheelCnt (int min, int max, int initial, bool springBack)
{
    setOpaque (true);
    picture = look::loadEmbeddedImage ("wheel_strip.png");
    minimum = (float) min;
    maximum = (float) max;
    // The top value lands on the last frame: with a maximum of 127, value 64 gives 64 * 34 / 127 =
    // 17.1, so frame 17. A maximum of 0 or less keeps frame 0 and avoids dividing by zero.
    frameScale = max > 0 ? (float) (numFrames - 1) / (float) max : 0.0f;
    value = (float) min - 1.0f; // so that the first setValue always takes the initial value
    setValue (initial, false);
    spring = springBack;
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

WheelCnt::~WheelCnt() = default;

juce::Rectangle<int> WheelCnt::frameArea (int f) noexcept
{
    return { juce::jlimit (0, numFrames - 1, f) * frameStep + 1, 0, frameWidth, frameHeight };
}

void WheelCnt::setValue (int v, bool notify)
{
    // The inner jmax keeps the upper limit from falling below the lower one, which jlimit
    // requires.
    const int clamped = juce::jlimit ((int) minimum, juce::jmax ((int) minimum, (int) maximum), v);
    if (clamped == juce::roundToInt (value))
        return;
    value = (float) clamped;
    frame = juce::jlimit (0, numFrames - 1, (int) (frameScale * value));
    if (notify)
        sendChangeMessage();
    repaint();
}

void WheelCnt::setWheelBounds (int x, int y, int w, int h)
{
    // The picture is painted at this stored size, which starts at 0 x 0, so nothing of it shows
    // until this has been called.
    drawWidth = w;
    drawHeight = h;
    setBounds (x, y, w, h);
}

void WheelCnt::pressAt (int y)
{
    dragStartY = y;
    dragStartValue = (int) value;
}

void WheelCnt::dragTo (int y)
{
    // Pressed at y = 200 with value 64, a move to y = 190 gives 74.
    const int v = dragStartY - y + dragStartValue;
    if (v != juce::roundToInt (value))
        setValue (v, true);
}

void WheelCnt::release()
{
    if (spring)
        setValue (((int) maximum + 1) / 2, true);
}

void WheelCnt::wheelBy (float deltaY)
{
    // Only the sign of the movement counts: each event is one step, however large.
    if (deltaY > 0.0f)
        setValue ((int) value + 1, true);
    else if (deltaY < 0.0f)
        setValue ((int) value - 1, true);
}

void WheelCnt::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.y);
}

void WheelCnt::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.y);
}

void WheelCnt::mouseUp (const juce::MouseEvent&)
{
    release();
}

void WheelCnt::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelBy (wheel.deltaY);
}

void WheelCnt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colours::black);
    const auto source = frameArea (frame);
    if (picture.isValid())
        g.drawImage (picture, 0, 0, drawWidth, drawHeight, source.getX(), source.getY(), source.getWidth(),
                     source.getHeight());
}
