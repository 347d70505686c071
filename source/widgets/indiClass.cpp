/*
 * Draws a dot in its colour while lit and in black otherwise; a timer tick stops the timer and
 * darkens it.
 */
#include "widgets/indiClass.h"

indiClass::indiClass (juce::Colour c)
    : colour (c)
{
    setSize (4, 4);
}

indiClass::~indiClass()
{
    stopTimer();
}

void indiClass::timerCallback()
{
    stopTimer();
    lit = false;
    repaint();
}

void indiClass::paint (juce::Graphics& g)
{
    g.setColour (lit ? colour : juce::Colour (0xff000000));
    g.fillEllipse (0.0f, 0.0f, (float) getWidth(), (float) getWidth());
}
