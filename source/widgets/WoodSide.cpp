/*
 * Shows one embedded picture, loaded on construction and stretched at each paint to the
 * component's current size.
 */
#include "widgets/WoodSide.h"

#include "look/LookImages.h"

WoodSide::WoodSide()
{
    setOpaque (true);
    picture = look::loadEmbeddedImage ("woodside.png");
}

WoodSide::~WoodSide() = default;

void WoodSide::paint (juce::Graphics& g)
{
    if (picture.isValid())
        g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, picture.getWidth(), picture.getHeight());
}
