/*
 * Builds one mixer strip from a table: the constructor turns each row into a control, in row
 * order, and sets them with the meter and the category slot over the strip's piece of the shared
 * picture. A control's place in the vector doubles as its index, which getControl() and indexOf()
 * rely on. paint() adds just the background and the fader's caption; the child components draw
 * themselves.
 */
#include "panels/Mixer_Channel.h"

#include "panels/MixerStrips.h"
#include "widgets/ControlStyle.h"

// The chain boxes cover the whole range of a chain position (0 "NONE" to 8192), not only the chains
// 1..2048 the instrument lists: a box then always holds the stored chain, and a wheel notch steps
// from it (from "NONE" up to chain 1, from 3000 to 3001) instead of from a clamped copy.
const Mixer_Channel::ControlRow Mixer_Channel::controlRows[numControls] = {
    { insertChain, "Insert", 2, 2, 54, 26, 0, 8192, controlstyle::chainBox },
    { insertOutput, "", 12, 40, 34, 14, 0, 1, controlstyle::textSwitch },
    { fxAllocation, "", 36, 64, 14, 12, 0, 1, controlstyle::ledUnderLabel },
    { aux1Chain, "Aux 1", 2, 82, 54, 26, 0, 8192, controlstyle::chainBox },
    { aux1Send, "", 2, 110, 54, 60, 0, 100, controlstyle::knob },
    { aux1Output, "", 12, 170, 34, 11, 0, 1, controlstyle::textSwitch },
    { aux2Chain, "Aux 2", 2, 190, 54, 26, 0, 8192, controlstyle::chainBox },
    { aux2Send, "", 2, 218, 54, 60, 0, 120, controlstyle::knob },
    { aux2Output, "", 12, 278, 34, 14, 0, 1, controlstyle::textSwitch },
    { pan, "Pan", 2, 294, 54, 76, -64, 64, controlstyle::knob },
    { level, "", 14, faderTop, 42, 164, -96, 24, controlstyle::fader },
    { program, "", -100, -100, 10, 10, 0, 2560, controlstyle::valueBox },
    { solo, "", -100, 348, 30, 14, 0, 1, controlstyle::ledSwitch },
    { mute, "", -100, 368, 30, 14, 0, 1, controlstyle::ledSwitch },
};

// Channel ch counts from 0: channel 3 takes the 58 pixels from x 183 (3 x 61), and channel 15 ends
// at 973, the picture's right edge.
Mixer_Channel::Mixer_Channel (MidiCntrState& hub, GvtResor* images, int ch, const juce::Image& stripSource)
    : channel (ch)
    , background (stripSource.getClippedImage (mixerstrips::stripArea (ch)))
{
    // Opaque tells JUCE to draw nothing behind the strip, so paint() has to cover the whole 58 x
    // 570 area.
    setOpaque (true);
    setSize (stripWidth, stripHeight);

    addChildComponent (meter);
    meter.setBoundsAndShow (8, 406, 5, 109);

    // The rows must stand in the order of the Index values, because getControl() looks a control
    // up by its place in the vector, not by row.index. Program, solo and mute get a negative x
    // that puts them left of the strip, yet they still need their rows to keep the places filled.
    for (const auto& row : controlRows)
    {
        auto control = std::make_unique<GvtCont> (&hub, images);
        addChildComponent (*control);
        control->setup (row.index, row.label, row.x, row.y, row.w, row.h, row.min, row.max, row.style);
        if (row.style == controlstyle::textSwitch)
            control->textList = outputItems();
        controls.push_back (std::move (control));
    }

    addChildComponent (categorySlot);
    // The slot's top is 570 - 18 = 552, exactly where the fader ends (388 + 164).
    categorySlot.setBounds (0, categorySlotTop, NameSlot::slotWidth, NameSlot::stripHeight);
    categorySlot.setVisible (true);
}

juce::String Mixer_Channel::chainBoxText (const juce::String& text)
{
    const juce::Font font ("Arial", chainFontHeight, juce::Font::plain);
    const auto fits = [&font] (const juce::String& t)
    { return font.getStringWidthFloat (t) <= (float) chainFieldWidth; };
    if (fits (text))
        return text;
    // Drops one character at a time from the end, so the first cut that fits is the longest.
    // Blanks before the dots are trimmed: a cut at "12 Stage " becomes "12 Stage..". If not even
    // one character fits with its dots, the result is empty.
    for (int n = text.length() - 1; n > 0; --n)
        if (const auto cut = text.substring (0, n).trimEnd() + ".."; fits (cut))
            return cut;
    return {};
}

Mixer_Channel::~Mixer_Channel()
{
    // Members go in reverse order of declaration, which would destroy the controls after the meter
    // and the slot; clearing them here removes them while the strip is still whole.
    controls.clear();
}

void Mixer_Channel::setStripBounds (float, int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
}

int Mixer_Channel::indexOf (const GvtCont* control) const noexcept
{
    // Compares addresses, so a control of another strip gives -1 even when it has the same
    // position.
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == control)
            return (int) i;
    return -1;
}

void Mixer_Channel::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
    g.setColour (juce::Colour (captionColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText ("Level", 0, faderTop - 14, getWidth(), 14, juce::Justification::centred, false);
}
