/*
 * Draws a fixed keyboard backdrop from one picture, which the constructor loads by mode and paint
 * then reuses; if loading fails, the strip stays undrawn and the side panel keeps its plain fill.
 */
#include "panels/i_Image.h"

#include "look/LookImages.h"

i_Image::i_Image (int m)
    : mode (m)
{
    image = look::loadEmbeddedImage (mode == topStrip ? "keys_top_texture.png" : "keys_side_plate.png");
}

i_Image::~i_Image() = default;

void i_Image::paint (juce::Graphics& g)
{
    const int w = getWidth();
    if (mode == topStrip)
    {
        if (!image.isValid())
            return;
        // Stretched tiles first, then the texture at its own size over them.
        for (int i = 0; i <= w / 600; ++i)
            g.drawImage (image, 600 * i, 0, 600, 51, 0, 0, image.getWidth(), image.getHeight());
        // The inclusive bound also starts a copy in the partial last step: at w = 1000, 1000 / 400
        // = 2 gives copies at 0, 400 and 800.
        for (int i = 0; i <= w / 400; ++i)
            g.drawImageAt (image, 400 * i, 0);
    }
    else if (mode == sidePanel)
    {
        g.fillAll (juce::Colour (fillColour));
        if (!image.isValid())
            return;
        g.setOpacity (0.78f);
        g.drawImage (image, 0, 0, w, 40, 0, 0, juce::jmin (w, image.getWidth()), image.getHeight());
    }
}
