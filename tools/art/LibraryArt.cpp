// Art of the library windows' button: a dark rounded face, drawn at twice the size it is shown
// (200 x 48 into 100 x 24), and its right end piece (10 x 48 into 5 x 24).

#include "ArtKit.h"

namespace art
{
namespace
{
const juce::Colour faceTop (0xff4a4d56), faceBottom (0xff1f2126), rim (0xff08090b), glint (0xff8a8f9c);

// The face with its left end rounded and its right edge straight: the end piece closes it.
void paintBody (juce::Image& image)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    juce::Path face;
    face.addRoundedRectangle (2.0f, 2.0f, w + 12.0f, h - 4.0f, 10.0f);
    g.reduceClipRegion (0, 0, image.getWidth(), image.getHeight());
    g.setGradientFill (juce::ColourGradient (faceTop, 0.0f, 2.0f, faceBottom, 0.0f, h - 2.0f, false));
    g.fillPath (face);
    g.setColour (rim);
    g.strokePath (face, juce::PathStrokeType (3.0f));
    g.setColour (glint.withAlpha (0.6f));
    g.fillRect (juce::Rectangle<float> (12.0f, 5.0f, w - 12.0f, 2.0f));
}

// The right end: the face's rounded right edge.
void paintEnd (juce::Image& image)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    juce::Path face;
    face.addRoundedRectangle (-20.0f, 2.0f, w + 18.0f, h - 4.0f, 10.0f);
    g.setGradientFill (juce::ColourGradient (faceTop, 0.0f, 2.0f, faceBottom, 0.0f, h - 2.0f, false));
    g.fillPath (face);
    g.setColour (rim);
    g.strokePath (face, juce::PathStrokeType (3.0f));
}
} // namespace

void addLibraryArt (Registry& r)
{
    r.add ("libbut_body.png", paintBody);
    r.add ("libbut_end.png", paintEnd);
}
} // namespace art
