// The application's icon for the desktop menu, one image for each size of the icon theme
// (tools/art/icons.txt): a dark rounded face with the red display above an octave of keys. The
// small sizes keep the shapes and leave out the lettering and the face's rim, which would blur.

#include "ArtKit.h"

namespace art
{
namespace
{
const juce::Colour faceTop (0xff4a4d56), faceBottom (0xff17181c), rim (0xff08090b), glint (0xff8a8f9c);
const juce::Colour displayRed (0xffc8242a), displayGlow (0xffff6a4a), letters (0xfff4e8e4);
const juce::Colour whiteKey (0xfff2f0ea), keyGap (0xff2a2b30), blackKey (0xff0c0c0e);

// Where each black key sits, as a fraction of one white key's width from the octave's left edge.
constexpr float blackKeyCentres[] = { 1.0f, 2.0f, 4.0f, 5.0f, 6.0f };
constexpr int whiteKeysPerOctave = 7;
constexpr int smallestLettered = 32; // sizes below this leave out the lettering

void paintKeys (juce::Graphics& g, juce::Rectangle<float> keys, float line)
{
    const float keyWidth = keys.getWidth() / (float) whiteKeysPerOctave;
    g.setColour (whiteKey);
    g.fillRect (keys);
    g.setColour (keyGap);
    for (int i = 1; i < whiteKeysPerOctave; ++i)
        g.fillRect (keys.getX() + keyWidth * (float) i - line * 0.5f, keys.getY(), line, keys.getHeight());
    g.setColour (blackKey);
    for (auto centre : blackKeyCentres)
        g.fillRect (keys.getX() + keyWidth * (centre - 0.3f), keys.getY(), keyWidth * 0.6f,
                    keys.getHeight() * 0.6f);
}

void paintIcon (juce::Image& image)
{
    juce::Graphics g (image);
    const int size = image.getWidth();
    const float s = (float) size;
    const float line = juce::jmax (1.0f, s / 48.0f);
    const auto face = juce::Rectangle<float> (s, s).reduced (s * 0.04f);
    const float corner = s * 0.16f;

    g.setGradientFill (
        juce::ColourGradient (faceTop, 0.0f, face.getY(), faceBottom, 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, corner);
    if (size >= smallestLettered)
    {
        g.setColour (rim);
        g.drawRoundedRectangle (face.reduced (line * 0.5f), corner, line);
        g.setColour (glint.withAlpha (0.5f));
        g.fillRect (face.getX() + corner, face.getY() + line * 1.5f, face.getWidth() - 2.0f * corner, line);
    }

    const auto inner = face.reduced (s * 0.1f);
    const auto display = inner.withHeight (inner.getHeight() * 0.38f);
    g.setGradientFill (juce::ColourGradient (displayGlow, 0.0f, display.getY(), displayRed, 0.0f,
                                             display.getBottom(), false));
    g.fillRoundedRectangle (display, s * 0.05f);
    if (size >= smallestLettered)
    {
        g.setColour (letters);
        g.setFont (juce::Font ("Arial", display.getHeight() * 0.78f, juce::Font::bold));
        g.drawText ("QJ7", display, juce::Justification::centred, false);
    }

    const auto keys = inner.withTop (display.getBottom() + inner.getHeight() * 0.12f);
    paintKeys (g, keys, line);
}
} // namespace

void addIconArt (Registry& r)
{
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256, 512 })
        r.add ("qj7-controller_" + juce::String (size) + ".png", paintIcon);
}
} // namespace art
