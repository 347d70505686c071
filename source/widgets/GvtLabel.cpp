/*
 * Draws one line of text over an optional background and reports presses as change messages. The
 * setters only store their values, except setText(), which also repaints, so a caller that changes
 * the font or colours of a visible label has to repaint it.
 */
#include "widgets/GvtLabel.h"

GvtLabel::GvtLabel() = default;

GvtLabel::~GvtLabel() = default;

void GvtLabel::setup (const juce::String& newText, const juce::String& newFontName, float newFontHeight,
                      int newTextColour, int newFontStyleFlags, int newJustification)
{
    text = newText;
    fontName = newFontName;
    fontHeight = newFontHeight;
    // An opaque ARGB colour is negative as an int; the cast keeps its bits, alpha included.
    textColour = (juce::uint32) newTextColour;
    fontStyleFlags = newFontStyleFlags;
    justification = newJustification;
}

void GvtLabel::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void GvtLabel::setBackground (int mode, int newFillColour, int newBorderColour)
{
    backgroundMode = mode;
    fillColour = (juce::uint32) newFillColour;
    borderColour = (juce::uint32) newBorderColour;
}

bool GvtLabel::isReportingPress (int x, int y, int w, int h) noexcept
{
    // In a label 100 wide, x from 1 to 99 reports and 0 does not.
    return x > 0 && x < w && y > 0 && y < h;
}

void GvtLabel::pressAt (int x, int y)
{
    // JUCE delivers the change message later on the message thread, not within the press.
    if (isReportingPress (x, y, getWidth(), getHeight()))
        sendChangeMessage();
}

void GvtLabel::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x, e.y);
}

void GvtLabel::paint (juce::Graphics& g)
{
    if (backgroundMode == 1 || backgroundMode == 2)
    {
        g.setColour (juce::Colour (fillColour));
        g.fillRect (getLocalBounds());
        if (backgroundMode == 2)
        {
            g.setColour (juce::Colour (borderColour));
            g.drawRect (getLocalBounds(), 1);
        }
    }
    g.setFont (juce::Font (fontName, fontHeight, fontStyleFlags));
    g.setColour (juce::Colour (textColour));
    g.drawText (text, 0, 0, getWidth(), getHeight(), juce::Justification (justification), false);
}
