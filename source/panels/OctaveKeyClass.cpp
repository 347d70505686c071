/*
 * Shows the note range as a small picture and darkens what lies outside the two octaves from the
 * current note. A pointer position runs through pointerAt() and noteFromX() to setNote(), which
 * repaints; paint() goes the other way, from note to pixel, through pixelOfNote() and the two
 * shades. The scale stored by setup() enters both directions.
 */
#include "panels/OctaveKeyClass.h"

#include "look/LookImages.h"

#include <cmath>

int roundFloatToInt (float value) noexcept
{
    return (int) std::nearbyint (value); // the default rounding: to nearest, halves to even
}

OctaveKeyClass::OctaveKeyClass()
{
    range = look::loadEmbeddedImage ("keys_octave_range.png");
}

OctaveKeyClass::~OctaveKeyClass() = default;

void OctaveKeyClass::setup (float s, int x, int y, int w, int h)
{
    scale = s;
    setBounds ((int) ((float) x * s), (int) ((float) y * s), (int) ((float) w * s), (int) ((float) h * s));
}

// Sends no change message, so the owner can set the note from outside without hearing it back.
void OctaveKeyClass::setNote (int n)
{
    note = juce::jlimit (0, 127, n);
    octave = note / 12;
    repaint();
}

// An octave takes 25 pixels and the table places the twelve semitones inside it: note 14 is octave
// 1, semitone 2, so 25 + 6 = 31.
int OctaveKeyClass::pixelOfNote (int n) noexcept
{
    static constexpr int offsets[12] = { 0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26 };
    const int m = juce::jmax (0, n);
    return pixelsPerOctave * (m / 12) + offsets[m % 12];
}

// Counts in white keys, seven to an octave, then adds the black keys passed: add[] for those
// within the octave, 5 for each whole octave. At x 30, u is about 8.4, so o = 1 and c = 1, and the
// note is 9 + 5 = 14.
int OctaveKeyClass::noteFromX (float x) noexcept
{
    static constexpr int add[7] = { 0, 1, 2, 2, 3, 4, 5 };
    // Left of the picture there is no key: the lowest note, never a negative index.
    const float u = juce::jmax (0.0f, x / whiteKeyPixels);
    const int o = (int) (u / 7.0f);
    // The limit keeps the table index in 0..6 if float rounding puts u just past an octave's edge.
    const int c = juce::jlimit (0, 6, (int) (u - 7.0f * (float) o));
    return (int) (u + (float) add[c]) + 5 * o;
}

juce::Rectangle<int> OctaveKeyClass::leftShade() const noexcept
{
    const int h = (int) ((float) imageHeight * scale);
    return { 0, 0, (int) ((float) pixelOfNote (note) * scale), h };
}

juce::Rectangle<int> OctaveKeyClass::rightShade() const noexcept
{
    const int h = (int) ((float) imageHeight * scale);
    // With note 60 at scale 1 the left shade ends at 125 and this one starts at 175 (note 84),
    // leaving 50 bright pixels. Its width is not shortened by r; what runs past the strip is
    // clipped when painting.
    const int r = juce::jmax (0, (int) ((float) pixelOfNote (note + 24) * scale));
    return { r, 0, roundFloatToInt ((float) (imageWidth + 1) * scale), h };
}

void OctaveKeyClass::pointerAt (float x)
{
    // A drag beyond either end is ignored, so the last note picked inside stays.
    if (x < 0.0f || x > (float) getWidth())
        return;
    // The pointer marks the middle of the two-octave window.
    setNote (noteFromX (x / scale - (float) pixelsPerOctave * scale));
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e)
{
    pointerAt ((float) e.x);
}

void OctaveKeyClass::mouseDrag (const juce::MouseEvent& e)
{
    pointerAt ((float) e.x);
}

void OctaveKeyClass::mouseUp (const juce::MouseEvent&)
{
    // Announcing on release alone gives one message for a whole drag, however many notes it
    // crossed.
    sendChangeMessage();
}

void OctaveKeyClass::paint (juce::Graphics& g)
{
    if (range.isValid())
        g.drawImage (range, 0, 0, (int) ((float) imageWidth * scale), (int) ((float) imageHeight * scale), 0,
                     0, range.getWidth(), range.getHeight());
    g.setColour (juce::Colour (shadeColour));
    g.fillRect (leftShade());
    g.fillRect (rightShade());
}
