/*
 * Draws a picture button and tells its listeners of presses. A mouse press goes through press to
 * the listeners with the button and its id, while paint takes the picture places from bodyArea and
 * endArea and lays the end over the body, then the text over both.
 */
#include "library/LibBut.h"

#include "look/LookImages.h"

LibBut::LibBut (const juce::String& t, int id, float height)
    : text (t)
    , buttonId (id)
    , fontHeight (height)
{
    body = look::loadEmbeddedImage ("libbut_body.png");
    end = look::loadEmbeddedImage ("libbut_end.png");
    setSize (60, 40);
}

void LibBut::addListener (LibButListener* listener)
{
    listeners.add (listener);
}

void LibBut::setBoundsAndRepaint (int x, int y, int width, int height)
{
    setBounds (x, y, width, height);
    // Unchanged bounds make setBounds do nothing, so this call is what shows a new text or
    // fontHeight.
    repaint();
}

juce::Rectangle<int> LibBut::bodyArea (int, int height) noexcept
{
    // The width plays no part: a button 60 x 40 has its face at y = (40 - 24) / 2 = 8, and the
    // component's edge clips it at 60.
    return { 0, (height - faceHeight) / 2, faceWidth, faceHeight };
}

juce::Rectangle<int> LibBut::endArea (int width, int height) noexcept
{
    return { width - endWidth, (height - faceHeight) / 2, endWidth, faceHeight };
}

void LibBut::press()
{
    // The owner may hide or replace buttons in its callback; this one stays until its owner goes.
    listeners.call ([this] (LibButListener& l) { l.callback (this, buttonId); });
}

void LibBut::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto b = bodyArea (w, h);
    const auto e = endArea (w, h);
    if (body.isValid())
        look::drawImagePiece (g, body, b.getX(), b.getY(), b.getWidth(), b.getHeight(), 0, 0, body.getWidth(),
                              body.getHeight());
    if (end.isValid())
        look::drawImagePiece (g, end, e.getX(), e.getY(), e.getWidth(), e.getHeight(), 0, 0, end.getWidth(),
                              end.getHeight());
    if (text.isEmpty())
        return;
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    // Centred in the whole component, not in the face; text too wide for it ends in an ellipsis.
    g.drawText (text, 0, 0, w, h, juce::Justification::centred, true);
}
