/*
 * Provides a panel with an optional colour fill and an optional exit button, which it owns and
 * places in setLayout.
 */
#include "widgets/ContainerClass.h"

ContainerClass::ContainerClass (bool transparent, bool fill, juce::uint32 colour, bool withExit)
    : paintBackground (fill)
    , hasExit (withExit)
{
    setOpaque (!transparent);
    backgroundColour = colour;
    if (hasExit)
    {
        exitButton = std::make_unique<GvtBut> ("EXIT", 0, GvtBut::imageWithLed, true, 12.0f, 20);
        // Added without being made visible, since it has no bounds until setLayout runs and shows
        // it.
        addChildComponent (*exitButton);
    }
    setVisible (true);
}

ContainerClass::~ContainerClass() = default;

void ContainerClass::setLayout (int x, int y, int w, int h, int exitX, int exitY)
{
    if (exitButton != nullptr)
    {
        exitButton->setButtonBounds (exitX, exitY, 60, 20);
        exitButton->setVisible (true);
    }
    setBounds (x, y, w, h);
}

void ContainerClass::paint (juce::Graphics& g)
{
    // Without the fill, the panel draws nothing itself.
    if (paintBackground)
        g.fillAll (juce::Colour (backgroundColour));
}
