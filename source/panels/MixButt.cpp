/*
 * Draws the channel captions of the mixer and hands clicks that land beside a name slot to that
 * slot. The slots are child components placed once by the constructor; captions, highlight and hit
 * test use the same slotPitch, which keeps them in line. Slots count channels from 0, captions
 * from 1.
 */
#include "panels/MixButt.h"

#include "MIDI_Engine/MidiCntrState.h"

#include <utility>

MixButt::MixButt (MidiCntrState& h)
    : hub (h)
{
    for (int k = 0; k < numSlots; ++k)
    {
        slots.push_back (std::make_unique<NameSlot> (NameSlot::headerKind, k));
        addAndMakeVisible (*slots.back());
        slots.back()->setBounds (k * slotPitch, slotTop, NameSlot::slotWidth, NameSlot::headerHeight);
    }
    setSize (designWidth, rowHeight);
}

MixButt::~MixButt()
{
    slots.clear();
}

void MixButt::setRowBounds (int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
}

juce::Rectangle<int> MixButt::highlightBounds (int current)
{
    if (current < 1 || current > numSlots)
        return {};
    // Channel 3 gives 121 here, so its box starts at 122, the left edge of its slot.
    const int x = -1 + (current - 1) * slotPitch;
    return { x + 1, 0, NameSlot::slotWidth + 1, captionHeight };
}

int MixButt::channelAt (juce::Point<int> p) noexcept
{
    const int fromFirst = p.x - captionBounds (1).getX();
    // Tested before the division, which rounds toward zero and would put a point left of the row
    // into channel 0. At x 59 the result is 0, at x 60 it is 1.
    if (fromFirst < 0 || p.y < 0 || p.y >= rowHeight)
        return -1;
    const int channel = fromFirst / slotPitch;
    return channel < numSlots ? channel : -1;
}

void MixButt::mouseDown (const juce::MouseEvent& e)
{
    pressedChannel = channelAt (e.getPosition());
    if (pressedChannel >= 0)
        getSlot (pressedChannel).press();
}

void MixButt::mouseUp (const juce::MouseEvent&)
{
    // The release goes to the slot that was pressed, wherever the pointer is now; the exchange
    // clears the press first.
    if (const int channel = std::exchange (pressedChannel, -1); channel >= 0)
        getSlot (channel).release();
}

void MixButt::paint (juce::Graphics& g)
{
    // Read at each painting, so a repaint is enough to move the highlight.
    const int current = hub.getCurrentChannel() + 1;
    g.setColour (juce::Colour (lineColour));
    g.drawLine (0.0f, 0.5f, (float) getWidth(), 0.5f);
    for (int n = 1; n <= numSlots; ++n)
    {
        const auto caption = captionBounds (n);
        if (n == current)
        {
            // The box goes first, or its fill would cover the caption.
            const auto box = highlightBounds (n);
            g.setColour (juce::Colour (highlightFill));
            g.fillRect (box);
            g.setColour (juce::Colour (highlightOutline));
            g.drawRect (box, 1);
            g.setColour (juce::Colour (currentCaptionColour));
            g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
        }
        else
        {
            g.setColour (juce::Colour (lineColour));
            // The half pixel centres the line on one pixel column; for channel 1 it falls at -0.5,
            // outside the row.
            g.drawLine ((float) caption.getX() + 0.5f, 0.0f, (float) caption.getX() + 0.5f,
                        (float) rowHeight);
            g.setColour (juce::Colour (captionColour));
            g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
        }
        g.drawText (captionFor (n), caption, juce::Justification::centred, true);
    }
}
