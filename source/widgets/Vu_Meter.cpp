/*
 * Shows a level that rises at once and sinks by timer. setLevel stores a peak and starts the
 * timer; each tick lowers the level until it reaches 0 and the timer stops itself. Painting splits
 * one picture at the row litRows gives, faint above and full below.
 */
#include "widgets/Vu_Meter.h"

#include "look/LookImages.h"

Vu_Meter::Vu_Meter()
{
    setOpaque (true);
    picture = look::loadEmbeddedImage ("meter_bar.png");
}

Vu_Meter::~Vu_Meter()
{
    stopTimer();
}

void Vu_Meter::setLevel (int level)
{
    // An equal level passes and restarts the interval, so a steady level repeated faster than the
    // ticks does not sink.
    if (level < shownLevel)
        return;
    shownLevel = level;
    repaint();
    startTimer (fallIntervalMs);
}

void Vu_Meter::setBoundsAndShow (int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
    setVisible (true);
}

int Vu_Meter::litRows (int level) noexcept
{
    // The factor is 107 / 128: level 64 leaves (int) 53.5 = 53 rows unlit and 54 lit.
    const int unlit = (int) ((float) barHeight - 0.8359375f * (float) level);
    return barHeight - juce::jlimit (0, barHeight, unlit);
}

void Vu_Meter::timerCallback()
{
    shownLevel -= fallStep;
    // From 12 a tick gives 4, which becomes 0 and ends the fall.
    if (shownLevel < 5)
        shownLevel = 0;
    repaint();
    if (shownLevel < 5)
        stopTimer();
}

void Vu_Meter::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (outlineColour));
    g.drawRoundedRectangle (0.0f, 0.0f, 5.0f, 109.0f, 2.0f, 1.0f);
    if (!picture.isValid())
        return;
    const int u = barHeight - litRows (shownLevel);
    g.setColour (juce::Colours::black.withAlpha (0.14f));
    if (u > 0)
        g.drawImage (picture, 1, 1, 3, u, 0, 0, 3, u);
    // Images are drawn with the current colour's opacity, so it must return to full before the lit
    // rows.
    g.setColour (juce::Colours::black);
    if (barHeight - u > 0)
        g.drawImage (picture, 1, 1 + u, 3, barHeight - u, 0, u, 3, barHeight - u);
}
