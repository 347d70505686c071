/*
 * Paints a translucent veil over its area and a row of outlined segments on it, filling those
 * whose index is below the current step. setProgress stores the step and repaints just the row; a
 * step equal to the count is announced by a change message instead, as a click is.
 */
#include "widgets/progBarSM.h"

// The pitch counts the gap after the last segment too: 5 steps in a width of 200 start at (200 -
// 30 * 5) / 2 = 25.
progBarSM::progBarSM (int steps, int x, int y, int width, int height)
    : stepCount (juce::jmax (0, steps))
    , firstX ((width - segmentPitch * juce::jmax (0, steps)) / 2)
    , firstY ((height - segmentHeight) / 2)
{
    setBounds (x, y, width, height);
}

progBarSM::~progBarSM() = default;

void progBarSM::setProgress (int step)
{
    currentStep = step;
    if (step == stepCount)
        sendChangeMessage();
    else
        repaint (getRowBounds());
}

juce::Rectangle<int> progBarSM::getSegmentBounds (int index) const
{
    return { firstX + segmentPitch * index, firstY, segmentWidth, segmentHeight };
}

juce::Rectangle<int> progBarSM::getRowBounds() const
{
    return { firstX, firstY, segmentPitch * stepCount, segmentHeight };
}

void progBarSM::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (veilColour));
    for (int i = 0; i < stepCount; ++i)
    {
        const auto segment = getSegmentBounds (i);
        if (isSegmentLit (i))
        {
            g.setColour (juce::Colour (litFill));
            g.fillRect (segment);
            g.setColour (juce::Colour (litOutline));
        }
        else
            g.setColour (juce::Colour (unlitOutline));
        g.drawRect (segment, 1);
    }
}

void progBarSM::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}
