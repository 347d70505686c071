/*
 * Shows a tick state as one of three pictures and flips it when the mouse goes down. mouseDown
 * leads to press, which changes the state, repaints and notifies; mouseUp leads to release, which
 * just ends the pressed look.
 */
#include "widgets/Check_But.h"

#include "look/LookImages.h"

Check_But::Check_But()
    : tickedImage (look::loadEmbeddedImage ("checkbox_ticked.png"))
    , untickedImage (look::loadEmbeddedImage ("checkbox_unticked.png"))
    , pressedImage (look::loadEmbeddedImage ("checkbox_pressed.png"))
{
    setSize (30, 30);
}

Check_But::~Check_But() = default;

void Check_But::setUp (const juce::String& newLabel, int x, int y, int w, int h, float newFontHeight,
                       juce::Colour newTextColour, bool ownLabel)
{
    label = newLabel;
    setWidth = w;
    setHeight = h;
    fontHeight = newFontHeight;
    textColour = newTextColour;
    drawsOwnLabel = ownLabel;
    setBounds (x, y, w, h);
}

void Check_But::setTicked (bool t)
{
    ticked = t;
    repaint();
}

void Check_But::drawLabel (juce::Graphics& g, int x, int y) const
{
    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.drawText (label, x, y, 300, 15, juce::Justification::centredLeft, true);
}

void Check_But::paintLabelForParent (juce::Graphics& parentGraphics) const
{
    // The parent's graphics use the parent's coordinates, so the box's own position is added to
    // the same 30 pixel indent that paint uses.
    if (!drawsOwnLabel)
        drawLabel (parentGraphics, getX() + 30, getY());
}

void Check_But::press()
{
    pressed = true;
    // setTicked sends no message itself, so an owner can set the state without hearing back.
    setTicked (!ticked);
    sendChangeMessage();
}

void Check_But::release()
{
    pressed = false;
    repaint();
}

void Check_But::mouseDown (const juce::MouseEvent&)
{
    press();
}

void Check_But::mouseUp (const juce::MouseEvent&)
{
    release();
}

void Check_But::paint (juce::Graphics& g)
{
    if (drawsOwnLabel && label.isNotEmpty())
        drawLabel (g, 30, 0);
    // The pressed picture hides the tick state until release.
    const auto& picture = pressed ? pressedImage : (ticked ? tickedImage : untickedImage);
    g.drawImage (picture, 2, 2, 20, 11, 0, 0, picture.getWidth(), picture.getHeight());
}
