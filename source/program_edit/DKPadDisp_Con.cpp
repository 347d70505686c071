/*
 * Draws the strip and queues an action code for each mouse event on it. report() adds the code
 * before it sends the change message, and the owner empties the queue with takeActions().
 */
#include "program_edit/DKPadDisp_Con.h"

DKPadDisp_Con::DKPadDisp_Con()
{
    setSize (stripWidth, stripHeight);
}

void DKPadDisp_Con::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

juce::Array<int> DKPadDisp_Con::takeActions()
{
    auto taken = actions;
    actions.clearQuick();
    return taken;
}

void DKPadDisp_Con::report (int code)
{
    lastAction = code;
    actions.add (code);
    // Change messages are delivered later and may be merged into one callback, so the codes wait
    // in a list and not just in lastAction.
    sendChangeMessage();
}

void DKPadDisp_Con::resized()
{
    arrow.clear();
    arrow.addTriangle (232.0f, 16.0f, 236.0f, 4.0f, 228.0f, 4.0f);
}

void DKPadDisp_Con::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    // Neighbouring boxes overlap by two pixels: the first ends at 249, the second starts at 247.
    const juce::Rectangle<int> boxes[] = {
        { 0, 0, stripWidth, stripHeight }, boxBounds (0), boxBounds (1), boxBounds (2)
    };
    for (const auto& box : boxes)
    {
        g.setColour (juce::Colour (boxColour));
        g.fillRect (box);
        g.setColour (juce::Colour (outlineColour));
        g.drawRect (box, 1);
    }
    g.setColour (juce::Colour (arrowColour));
    g.fillPath (arrow);
    g.setColour (juce::Colour (signColour));
    g.fillRect (minusBar());
    g.fillRect (plusBars (0));
    g.fillRect (plusBars (1));

    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    g.drawText ("DP: ", 4, 0, 40, stripHeight, juce::Justification::centredLeft, false);
    g.drawText (text, textBounds(), juce::Justification::centred, false);
}
