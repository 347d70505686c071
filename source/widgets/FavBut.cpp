/*
 * Wraps an instrument display in a frame that acts as one button with a short and a long press.
 * Mouse presses on the frame and click codes from the display both end in press, which starts the
 * hold timer, and in clearPressed, which stops it. If the timer runs out first, timerCallback
 * reports the held code. The code sits in eventCode, which is set before each message because
 * change messages are delivered later.
 */
#include "widgets/FavBut.h"

FavBut::FavBut()
    : display (std::make_unique<LCD_Comp> (0, 212, 103))
{
    display->setBounds (1, 1, 212, 103);
    display->buttonMode = true;
    // The display is a child and takes the mouse itself, so its clicks reach the button through
    // changeListenerCallback.
    display->addChangeListener (this);
    addAndMakeVisible (*display);
    setSize (buttonWidth, buttonHeight);
}

FavBut::~FavBut()
{
    stopTimer();
    display->removeChangeListener (this);
}

void FavBut::press()
{
    pressed = true;
    startTimer (holdMs);
    eventCode = codePressed;
    sendChangeMessage();
}

void FavBut::clearPressed()
{
    pressed = false;
    stopTimer();
    repaint();
}

void FavBut::showObject (int objectId, int category, const juce::String& name, const juce::String& line2,
                         int lcdStyle, const juce::String& line4)
{
    // An id below 1 means an empty slot: the display is hidden and the black frame remains, though
    // the content is still handed over.
    if (objectId < 1)
        display->setVisible (false);
    else if (!display->isVisible())
        display->setVisible (true);
    display->style = lcdStyle;
    display->setContent (objectId, category, 0, name, line2, {}, line4);
}

void FavBut::setPositionAndScale (int newX, int newY, float s)
{
    x = newX;
    y = newY;
    scale = s;
    // Fractions are cut: a scale of 0.5 gives 107 x 52.
    setBounds (newX, newY, (int) ((float) buttonWidth * s), (int) ((float) buttonHeight * s));
    repaint();
}

void FavBut::offsetFromStored (int dx, int dy)
{
    // The stored position is left alone, so repeated calls do not add up; an offset of 0, 0
    // returns to it.
    setBounds (x + dx, y + dy, (int) ((float) buttonWidth * scale), (int) ((float) buttonHeight * scale));
}

void FavBut::moveToLayoutA()
{
    // The layout position replaces the stored one, so later offsets start from here.
    x = layoutAX;
    y = layoutAY;
    setBounds (x, y, buttonWidth, buttonHeight);
}

void FavBut::moveToLayoutB()
{
    x = layoutBX;
    y = layoutBY;
    setBounds (x, y, buttonWidth, buttonHeight);
}

void FavBut::setSelected (bool on)
{
    if (on == selected)
        return;
    selected = on;
    repaint();
}

void FavBut::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (juce::Colour (selected ? selectedOutlineColour : outlineColour));
    g.drawRect (
        juce::Rectangle<float> (0.0f, 0.0f, (float) buttonWidth * scale, (float) buttonHeight * scale), 1.0f);
}

void FavBut::paintOverChildren (juce::Graphics& g)
{
    // The selected slot's outline also covers the display's edge, so it reads at a glance.
    if (!selected)
        return;
    g.setColour (juce::Colour (selectedOutlineColour));
    g.drawRect (
        juce::Rectangle<float> (0.0f, 0.0f, (float) buttonWidth * scale, (float) buttonHeight * scale), 2.0f);
}

void FavBut::mouseDown (const juce::MouseEvent&)
{
    press();
}

void FavBut::mouseUp (const juce::MouseEvent&)
{
    clearPressed();
}

void FavBut::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != display.get())
        return;
    // Every code in order, so a quick click whose press and release came in one message still
    // counts as a press.
    for (const auto code : display->takeClickCodes())
    {
        if (code == LCD_Comp::clickRelease)
            clearPressed();
        else if (code == LCD_Comp::clickButton)
            press();
    }
}

void FavBut::timerCallback()
{
    // JUCE timers repeat, so it is stopped here to report one hold per press.
    stopTimer();
    eventCode = codeHeld;
    sendChangeMessage();
    sendChangeMessage();
}
