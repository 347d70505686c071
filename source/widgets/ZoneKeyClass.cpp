#include "widgets/ZoneKeyClass.h"

ZoneKeyClass::ZoneKeyClass (int width, int m)
    : designWidth (juce::jmax (1, width))
    , mode (m)
{
    setOpaque (true);
}

ZoneKeyClass::~ZoneKeyClass() = default;

void ZoneKeyClass::setScaledBounds (float scale, int x, int y, int w, int h)
{
    setBounds (x, y, (int) ((float) w * scale), (int) ((float) h * scale));
}

void ZoneKeyClass::setKeyRange (int low, int high)
{
    low = juce::jlimit (0, numKeys - 1, low);
    high = juce::jlimit (0, numKeys - 1, high);
    if (low == lowKey && high == highKey)
        return;
    lowKey = low;
    highKey = high;
    repaint();
}

int ZoneKeyClass::keysForTravel (int dx, int width) noexcept
{
    if (width <= 0)
        return 0;
    const double pixelsPerKey = (double) width / (double) (numKeys - 1);
    return (int) ((double) dx / pixelsPerKey); // toward zero
}

juce::Range<int> ZoneKeyClass::movedRange (int low, int high, int delta) noexcept
{
    const int span = juce::jmax (0, high - low);
    const int newLow = juce::jlimit (0, numKeys - 1 - span, low + delta);
    return { newLow, newLow + span };
}

bool ZoneKeyClass::isBlackKey (int note) noexcept
{
    switch (((note % 12) + 12) % 12)
    {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}

juce::Rectangle<int> ZoneKeyClass::keyColumn (int note, int width, int height) noexcept
{
    const int x0 = note * width / numKeys;
    const int x1 = (note + 1) * width / numKeys;
    return { x0, 0, x1 - x0, height };
}

void ZoneKeyClass::pressAt (int x)
{
    dragging = false;
    if (readOnly || (mode != 1 && mode != 2))
    {
        if (readOnly)
            sendChangeMessage();
        return;
    }
    pressX = x;
    pressLow = lowKey;
    pressHigh = highKey;
    dragging = true;
}

void ZoneKeyClass::dragTo (int x)
{
    if (!dragging)
        return;
    const auto moved = movedRange (pressLow, pressHigh, keysForTravel (x - pressX, designWidth));
    if (moved.getStart() == lowKey && moved.getEnd() == highKey)
        return;
    lowKey = moved.getStart();
    highKey = moved.getEnd();
    repaint();
    sendChangeMessage();
}

void ZoneKeyClass::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (whiteKeyColour));
    for (int note = 0; note < numKeys; ++note)
    {
        const auto column = keyColumn (note, w, h);
        if (isBlackKey (note))
        {
            g.setColour (juce::Colour (blackKeyColour));
            g.fillRect (column.withHeight (h * 3 / 5));
        }
        else if (note % 12 == 0 || note % 12 == 5)
        {
            g.setColour (juce::Colour (keyLineColour));
            g.fillRect (column.getX(), 0, 1, h);
        }
    }
    const int x0 = keyColumn (lowKey, w, h).getX();
    const int x1 = keyColumn (highKey, w, h).getRight();
    g.setColour (juce::Colour (rangeColour));
    g.fillRect (x0, 0, x1 - x0, h);
    g.setColour (juce::Colour (rangeOutline));
    g.drawRect (x0, 0, x1 - x0, h, 1);
}
