/*
 * Turns presses, drags and timer ticks into a clamped millisecond value and draws it as a bar. A
 * press picks one of three modes by x: step down, drag or step up. Ticks and drags then go through
 * setValueAndNotify, which adds a change message to what setLevel does. The limits are applied in
 * store alone, so its callers may pass numbers outside the range.
 */
#include "widgets/RateSlider.h"

#include "look/LookImages.h"

namespace
{
const juce::Colour emptyBarColour (0xFF000000);
const juce::Colour valueTextColour (0xFFFFF2FF);
} // namespace

RateSlider::RateSlider()
    : barImage (look::loadEmbeddedImage ("rate_bar.png"))
    , pressedImage (look::loadEmbeddedImage ("rate_bar_pressed.png"))
{
    setSize (width, height);
}

RateSlider::~RateSlider()
{
    stopTimer();
}

void RateSlider::store (int v)
{
    value = v < 0 ? 0.0f : ((float) v > maximum ? maximum : (float) v);
    repaint();
}

void RateSlider::setLevel (int v)
{
    store (v);
}

void RateSlider::setValueAndNotify (int v)
{
    store (v);
    sendChangeMessage();
}

// For x = 100 this gives 82 * 1000 / 164 = 500. Positions beyond the bar give less than 0 or more
// than 1000, which store then limits.
int RateSlider::valueForDrag (int x) const noexcept
{
    // Whole pixels over the bar's 164 pixels for the full range, in exact integer steps.
    return (int) ((juce::int64) (x - barLeft) * (juce::int64) maximum / barWidth);
}

juce::Rectangle<int> RateSlider::emptyBarArea() const noexcept
{
    // At 500 the filled part is 82 pixels, so the dark part starts at x = 100 and is 82 wide.
    const int f = (int) ((juce::int64) value * barWidth / (juce::int64) maximum);
    return { barLeft + f, 1, barWidth - f, 16 };
}

void RateSlider::pressAt (int x)
{
    leftPressed = rightPressed = dragging = false;
    if (x < barLeft)
    {
        leftPressed = true;
        step = -1;
        // The first step comes one interval after the press, not with it.
        startTimer (repeatMs);
    }
    else if (x < plusPressFrom)
    {
        // The value stays as it is until the pointer moves. The bar's zone includes x = 182, the
        // position that gives the full 1000.
        dragging = true;
    }
    else
    {
        rightPressed = true;
        step = 1;
        startTimer (repeatMs);
    }
    repaint();
}

void RateSlider::dragTo (int x)
{
    if (dragging)
        setValueAndNotify (valueForDrag (x));
}

void RateSlider::release()
{
    leftPressed = rightPressed = false;
    stopTimer();
    repaint();
}

void RateSlider::timerCallback()
{
    setValueAndNotify ((int) value + step);
}

void RateSlider::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x);
}

void RateSlider::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.x);
}

void RateSlider::mouseUp (const juce::MouseEvent&)
{
    release();
}

void RateSlider::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    g.drawImage (barImage, 0, 0, width, height, 0, 0, barImage.getWidth(), barImage.getHeight());
    if (leftPressed)
        g.drawImage (pressedImage, 0, 0, 18, 18, 0, 0, 18, 18);
    if (rightPressed)
        g.drawImage (pressedImage, 182, 0, 18, 18, 182, 0, 18, 18);

    g.setColour (emptyBarColour);
    g.fillRect (emptyBarArea());

    g.setColour (valueTextColour);
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    g.drawText (juce::String ((int) value) + " ms", 28, 0, 140, 18, juce::Justification::centred, true);
}
