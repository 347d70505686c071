/*
 * Draws one of two LED pictures beside a label and flips between them on a press, which reports
 * the change, whereas an owner calling setState gets no message back.
 */
#include "widgets/SwitchLED.h"

#include "look/LookImages.h"

SwitchLED::SwitchLED (const juce::String& t, juce::uint32 colour, float height, int x, int y, int w, int h)
    : text (t)
    , textColour (colour)
    , fontHeight (height)
{
    ledOff = look::loadEmbeddedImage ("switchled_off.png");
    ledOn = look::loadEmbeddedImage ("switchled_on.png");
    setBounds (x, y, w, h);
}

SwitchLED::~SwitchLED() = default;

void SwitchLED::setState (bool on)
{
    if (state == on)
        return;
    state = on;
    repaint();
}

void SwitchLED::pressAt (int x)
{
    if (!isTogglePress (x))
        return;
    // The state changes before the message goes out, so a listener that asks for it reads the new
    // one.
    setState (!state);
    sendChangeMessage();
}

void SwitchLED::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.x);
}

void SwitchLED::paint (juce::Graphics& g)
{
    // Without a valid picture the label is still drawn, at the same place.
    const auto& led = state ? ledOn : ledOff;
    if (led.isValid())
        g.drawImage (led, 0, ledY, ledWidth, ledHeight, 0, 0, led.getWidth(), led.getHeight());
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    g.drawText (text, labelArea(), juce::Justification::centredLeft, false);
}
