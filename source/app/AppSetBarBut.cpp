/*
 * Draws three bars and, when the mouse is released, stores the command before broadcasting, so a
 * listener finds it already set.
 */
#include "app/AppSetBarBut.h"

AppSetBarBut::AppSetBarBut()
{
    setSize (36, 36);
}

AppSetBarBut::~AppSetBarBut() = default;

void AppSetBarBut::release()
{
    command = libraryCommand;
    sendChangeMessage();
}

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    release();
}

void AppSetBarBut::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (barColour));
    for (const int y : { 8, 14, 20 })
        g.fillRect (8, y, 20, 3);
}
