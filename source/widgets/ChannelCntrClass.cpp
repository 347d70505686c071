/*
 * Holds one channel's values as bytes plus two wheel positions and draws them as small knobs,
 * indicator lines and sliders. A value enters through setSlotValue, which asks repaintAreaForSlot
 * what to refresh, stores it and repaints just that area. paint then reads the stored values back,
 * turning bytes into knob pictures with knobFrameFor and wheel values into cap positions with
 * sliderCapY. The scale set by setScaleAndPosition affects the drawing and some repaint areas,
 * while the component keeps its fixed size.
 */
#include "widgets/ChannelCntrClass.h"

#include "look/GvtResor.h"
#include "look/LookImages.h"

namespace
{
constexpr int knobRowY[3] = { 6, 31, 56 };
constexpr int lineRowY[3] = { 22, 47, 72 };
constexpr int sliderAX = 32;
constexpr int sliderBX = 60;
constexpr int sliderTop = 62;
constexpr int sliderTravel = 60;
} // namespace

ChannelCntrClass::ChannelCntrClass (int n, VorpexAudioProcessor* p, GvtResor* images)
    : channel (n)
    , processor (p)
    , widgetImages (images)
{
    // Knob 11, the second in the bottom row, starts near its middle: 64 gives picture 31.
    block[11] = 64;
    block[12] = 0;
    sliderCap = look::loadEmbeddedImage ("channel_slider_cap.png");
    setOpaque (true);
    setSize (displayWidth, displayHeight);
}

ChannelCntrClass::~ChannelCntrClass() = default;

void ChannelCntrClass::setScaleAndPosition (float s, int newX, int newY)
{
    // Half the given factor is kept, so a call with 1 makes getScale return 0.5.
    scale = s * 0.5f;
    x = newX;
    y = newY;
    setBounds (newX, newY, displayWidth, displayHeight);
}

int ChannelCntrClass::getSlot (int slot) const
{
    // The wheels live outside the block, so slots 100 and 101 read as 0 here, like any index out
    // of range.
    return slot >= 0 && slot < blockSize ? (int) block[(size_t) slot] : 0;
}

int ChannelCntrClass::knobFrameFor (int byteValue)
{
    // The cast cuts the fraction: 64 gives 31.74, so picture 31, and 127 gives picture 62.
    // Negative bytes end at 0 through the clamp.
    const auto f = (int) ((float) byteValue * 0.496f);
    return juce::jlimit (0, 63, f);
}

int ChannelCntrClass::sliderCapY (int wheelValue) const
{
    // A higher value means a smaller y. At scale 0.5, value 0 puts the cap at 122 * 0.5 = 61 and
    // 127 lifts it by 30, to the slider's top.
    return (int) ((float) (sliderTop + sliderTravel) * scale - (float) wheelValue * (60.0f * scale / 127.0f));
}

juce::Rectangle<int> ChannelCntrClass::repaintAreaForSlot (int slot) const
{
    const int w = (int) (14.0f * scale + 4.0f);
    const auto column = [w] (int c) { return juce::Rectangle<int> (columns[c], 0, w, 80); };
    if (slot >= 0 && slot <= 4)
        return { 0, 0, displayWidth, displayHeight };
    if (slot >= 5 && slot <= 9)
        return column (slot - 5);
    if (slot >= 10 && slot <= 14)
        return column (slot - 10);
    if (slot >= 15 && slot <= 29)
        return { 0, 0, w, 80 };
    // Indicators share their knob's column: slot 37 gives 7 % 5 = 2, the column at 98.
    if (slot >= 30 && slot <= 44)
        return column ((slot - 30) % 5);
    const auto sc = [this] (int v) { return (int) ((float) v * scale); };
    switch (slot)
    {
        case 100:
            return { sc (sliderAX), sc (sliderTop), sc (16), 40 };
        case 101:
            return { sc (sliderBX), sc (sliderTop), sc (16), 40 };
        case 102:
            return { sc (50), sc (34), sc (8), sc (5) };
        case 103:
            return { sc (87), sc (34), sc (8), sc (5) };
        default:
            return {};
    }
}

void ChannelCntrClass::setSlotValue (int slot, int value)
{
    const auto area = repaintAreaForSlot (slot);
    // This test also guards the block: slots without an area, such as 45 or -1, leave before
    // anything is stored.
    if (area.isEmpty())
        return;
    if (slot >= 0 && slot <= 44)
        block[(size_t) slot] = (juce::int8) value;
    else if (slot == 100)
        pitchWheel = juce::jlimit (0, 127, value);
    else if (slot == 101)
        modWheel = juce::jlimit (0, 127, value);
    repaint (area);
}

void ChannelCntrClass::paint (juce::Graphics& g)
{
    const float s = scale;
    const int w = getWidth(), h = getHeight();
    if (widgetImages != nullptr)
        look::drawImagePiece (g, widgetImages->getImage (GvtResor::panelPiece), 0, 0, 240, 79, 0, 0, 240, 79);
    else
        g.fillAll (juce::Colour (0xff202328));

    g.setColour (juce::Colour (0xffcccccc));
    g.setFont (juce::Font ("Arial", 24.0f * s, juce::Font::plain));
    g.drawText (juce::String (channel + 1), juce::Rectangle<float> (12.0f * s, 20.0f * s, 20.0f, 16.0f * s),
                juce::Justification::centredLeft, false);

    const juce::Image* strip =
        widgetImages != nullptr ? &widgetImages->getImage (GvtResor::wideStrip2) : nullptr;
    for (int i = 0; i < 15; ++i)
    {
        const int c = columns[i % 5];
        const int row = i / 5;
        // The strip holds its pictures side by side, 25 pixels apart, so picture 31 starts at x =
        // 775.
        if (strip != nullptr)
            look::drawImagePiece (g, *strip, c - 3, knobRowY[row], 12, 12,
                                  25 * knobFrameFor (block[(size_t) i]), 0, 25, 25);
        // The unlit colour has zero alpha, so the line vanishes.
        g.setColour (juce::Colour (block[(size_t) (i + 30)] > 0 ? 0xff80d2ff : 0x00999999));
        g.drawRect (c - 1, lineRowY[row], 7, 1, 1);
    }

    const int wheels[2] = { pitchWheel, modWheel };
    const int sliderX[2] = { sliderAX, sliderBX };
    for (int k = 0; k < 2; ++k)
    {
        g.setColour (juce::Colour (0xff777777));
        g.drawRect (juce::Rectangle<float> ((float) sliderX[k] * s, (float) sliderTop * s, 6.0f, 36.0f),
                    1.0f);
        look::drawImagePiece (g, sliderCap, (int) ((float) sliderX[k] * s), sliderCapY (wheels[k]),
                              (int) (13.0f * s), (int) (17.0f * s), 0, 0, 13, 17);
    }

    g.setColour (juce::Colours::black);
    g.fillRect (0, h - 1, w - 1, 1);
    g.fillRect (w - 1, 0, 1, h - 1);
    g.setColour (juce::Colour (0xff575c63));
    g.fillRect (0, 0, w, 1);
    g.fillRect (0, 0, 1, h);
}

void ChannelCntrClass::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}
