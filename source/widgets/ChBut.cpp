/*
 * A captioned picture button that sends its change message on release, not on press. The mouse
 * handlers pass to press and releaseAt, which set the pressed flag that paint reads to choose the
 * flat or the sunken look.
 */
#include "widgets/ChBut.h"

#include "look/LookImages.h"

ChBut::ChBut (juce::uint8 buttonId)
    : id (buttonId)
    , background (look::loadEmbeddedImage ("chbut_background.png"))
{
    setSize (199, 16);
}

ChBut::~ChBut() = default;

void ChBut::setCaption (const juce::String& newCaption)
{
    caption = newCaption;
    repaint();
}

// Unlike setCaption this asks for no repaint, so the new style shows at the next paint.
void ChBut::setTextStyle (const juce::String& newCaption, const juce::String& newFontName,
                          float newFontHeight, juce::Colour newTextColour, int newFontStyleFlags,
                          int newSpare)
{
    caption = newCaption;
    fontName = newFontName;
    fontHeight = newFontHeight;
    textColour = newTextColour;
    fontStyleFlags = newFontStyleFlags;
    spare = newSpare;
}

void ChBut::press()
{
    pressed = true;
    repaint();
}

void ChBut::releaseAt (int x, int y)
{
    // The pressed look ends wherever the pointer is let go, but the message needs a release
    // inside. The tests are strict: at width 199, x counts from 1 to 198.
    pressed = false;
    repaint();
    if (x > 0 && x < getWidth() && y > 0 && y < getHeight())
        sendChangeMessage();
}

void ChBut::mouseDown (const juce::MouseEvent&)
{
    press();
}

void ChBut::mouseUp (const juce::MouseEvent& e)
{
    releaseAt (e.x, e.y);
}

void ChBut::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
    g.setFont (juce::Font (fontName, fontHeight, fontStyleFlags));
    g.setColour (textColour);
    if (!pressed)
    {
        g.drawSingleLineText (caption, 5, 11);
        return;
    }

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // A one-pixel sunken frame: dark top and left lines, light bottom and right lines.
    g.setColour (juce::Colour (0xff000000));
    g.drawHorizontalLine (0, 1.0f, w - 1.0f);
    g.drawVerticalLine (0, 1.0f, h - 1.0f);
    g.setColour (juce::Colour (0xffcccccc));
    g.drawHorizontalLine (getHeight() - 1, 1.0f, w - 1.0f);
    g.drawVerticalLine (getWidth() - 1, 1.0f, h);
    // The frame lines changed the drawing colour, so the text colour is set again. The caption
    // moves one pixel right and down to look pushed in.
    g.setColour (textColour);
    g.drawSingleLineText (caption, 6, 12);
}
