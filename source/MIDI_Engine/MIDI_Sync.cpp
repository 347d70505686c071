/*
 * Shows the latency settings and works on its own copy of the owner's values: mode, preset and a
 * table of delays. Everything turns on rateIndex, which picks the table entry the slider shows and
 * writes. Label presses and slider moves both arrive in changeListenerCallback, which tells them
 * apart by source; a press on the preset label opens the menu, whose answer comes back later
 * through choosePreset. Until setup has supplied a table, slider moves store nothing.
 */
#include "MIDI_Engine/MIDI_Sync.h"

namespace
{
const juce::Colour textColour (0xFFF3F3F3);
const juce::Colour labelFill (0xff282828);
const juce::Colour labelBorder (0xff575757);

const char* const sampleRateTexts[] = { "44100 Hz", "48000 Hz",  "88200 Hz",
                                        "96000 Hz", "176400 Hz", "192000 Hz" };
// Indexed by preset number less firstPreset, so the order has to follow the numbers 400 to 403:
// 402 gives entry 2, "MEDIUM".
const char* const presetTexts[] = { "USER", "SMALL", "MEDIUM", "LARGE" };
constexpr int firstPreset = 400;
constexpr int lastPreset = 403;

juce::Font arial12()
{
    return juce::Font ("Arial", 12.0f, juce::Font::plain);
}
} // namespace

// A text label with a filled, framed background that reports a press with a change message.
class MIDI_Sync::Label : public juce::Component, public juce::ChangeBroadcaster
{
public:
    void setText (const juce::String& t)
    {
        text = t;
        repaint();
    }
    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (labelBorder);
        g.setColour (labelFill);
        g.fillRect (getLocalBounds().reduced (1));
        g.setColour (juce::Colours::white);
        g.setFont (arial12());
        g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
    }

    // The change message is delivered asynchronously, so the panel reacts after this callback has
    // returned.
    void mouseDown (const juce::MouseEvent&) override { sendChangeMessage(); }

private:
    juce::String text;
};

MIDI_Sync::MIDI_Sync()
    : presetLabel (std::make_unique<Label>())
    , rateLabel (std::make_unique<Label>())
{
    presetLabel->setBounds (216, 30, 60, 14);
    // Added hidden: only setup in buffer-range mode makes the preset label visible.
    addChildComponent (*presetLabel);
    presetLabel->addChangeListener (this);

    rateLabel->setBounds (76, 30, 60, 14);
    addAndMakeVisible (*rateLabel);
    rateLabel->addChangeListener (this);

    delaySlider.setBounds (76, 50, 200, 18);
    addAndMakeVisible (delaySlider);
    delaySlider.addChangeListener (this);

    delayLabel.setText ("Delay:", juce::dontSendNotification);
    delayLabel.setFont (arial12());
    delayLabel.setJustificationType (juce::Justification::centredLeft);
    delayLabel.setEditable (false);
    delayLabel.setColour (juce::Label::textColourId, textColour);
    delayLabel.setBounds (26, 48, 150, 24);
    addAndMakeVisible (delayLabel);
    // The delay text is 150 pixels wide from x = 26 and so reaches to 176, over the slider that
    // begins at 76. Added later, it would lie on top and take the mouse there, hence the slider is
    // raised, without taking the keyboard focus.
    delaySlider.toFront (false);

    menuLook.setColour (juce::PopupMenu::backgroundColourId, juce::Colours::black);
    menuLook.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
    menuLook.setColour (juce::PopupMenu::headerTextColourId, juce::Colours::white);
    menuLook.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    menuLook.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);

    setSize (400, 200);
}

MIDI_Sync::~MIDI_Sync()
{
    delaySlider.removeChangeListener (this);
    rateLabel->removeChangeListener (this);
    presetLabel->removeChangeListener (this);
}

juce::String MIDI_Sync::sampleRateText (int code)
{
    return juce::isPositiveAndBelow (code, 6) ? juce::String (sampleRateTexts[code]) : juce::String();
}

juce::String MIDI_Sync::presetText (int value)
{
    return value >= firstPreset && value <= lastPreset ? juce::String (presetTexts[value - firstPreset])
                                                       : juce::String();
}

juce::PopupMenu MIDI_Sync::presetMenu()
{
    juce::PopupMenu menu;
    for (int p = firstPreset; p <= lastPreset; ++p)
        menu.addItem (p, presetText (p));
    return menu;
}

juce::PopupMenu MIDI_Sync::sampleRateMenu()
{
    juce::PopupMenu menu;
    // Item ids run from 1, since a popup menu returns 0 when dismissed; item 4 is rate code 3,
    // "96000 Hz".
    for (int i = 1; i <= 6; ++i)
        menu.addItem (i, sampleRateText (i - 1));
    return menu;
}

void MIDI_Sync::setup (int newMode, int newPreset, double rate, const juce::Array<int>& newDelays)
{
    mode = newMode;
    preset = newPreset;
    delays = newDelays;

    // The range is tested before the cast, so a negative rate, one of 6 or more, or a NaN becomes
    // -1 and gives an empty text, whereas 3.7 is cut to code 3.
    const int code = rate >= 0.0 && rate < 6.0 ? (int) rate : -1;
    if (code >= 0)
        rateIndex = code;
    rateLabel->setText (sampleRateText (code));

    if (mode == bufferRangeMode)
    {
        // Buffer-range mode has its own delay entry, so this replaces the index just taken from
        // the rate, while the rate label keeps its text.
        rateIndex = bufferRangeIndex;
        presetLabel->setVisible (true);
        showDelay (preset == userPreset);
        presetLabel->setText (presetText (preset));
    }
    // Comes last because the block above may have changed the index.
    showStoredDelay();
}

void MIDI_Sync::choosePreset (int chosen)
{
    if (chosen < firstPreset || chosen > lastPreset)
        return;

    if (chosen == userPreset)
    {
        showDelay (true);
        // Choosing USER starts the delay of the current index at 0. The bounds test matters for
        // writing too: Array::set with an index past the end would append an entry.
        if (juce::isPositiveAndBelow (rateIndex, delays.size()))
            delays.set (rateIndex, 0);
    }
    else
    {
        showDelay (false);
    }
    presetLabel->setText (presetText (chosen));
    preset = chosen;
    sendChangeMessage();
}

void MIDI_Sync::chooseRate (int item)
{
    if (item < 1 || item > 6)
        return;
    rateIndex = item - 1;
    rateLabel->setText (sampleRateText (rateIndex));
    showStoredDelay();
}

void MIDI_Sync::placement (int x, int y, int w, int h)
{
    placedWidth = w;
    placedHeight = h;
    setBounds (x, y, w, h);
    setVisible (true);
}

juce::String MIDI_Sync::getPresetLabelText() const
{
    return presetLabel->getText();
}

juce::String MIDI_Sync::getRateLabelText() const
{
    return rateLabel->getText();
}

bool MIDI_Sync::isPresetLabelShown() const
{
    return presetLabel->isVisible();
}

bool MIDI_Sync::isDelayShown() const
{
    // Reads the components' own visibility flags, so the answer does not depend on the panel
    // itself being on show.
    return delaySlider.isVisible() && delayLabel.isVisible();
}

void MIDI_Sync::showDelay (bool show)
{
    delaySlider.setVisible (show);
    delayLabel.setVisible (show);
}

void MIDI_Sync::showStoredDelay()
{
    if (juce::isPositiveAndBelow (rateIndex, delays.size()))
        delaySlider.setLevel (delays[rateIndex]);
}

void MIDI_Sync::showPresetMenu()
{
    // The menu answers after this method has returned, when the panel may already be deleted; the
    // SafePointer then reads as null and the choice is dropped.
    juce::Component::SafePointer<MIDI_Sync> self (this);
    auto menu = presetMenu();
    menu.setLookAndFeel (&menuLook);
    menu.showMenuAsync (
        juce::PopupMenu::Options().withTargetComponent (presetLabel.get()).withParentComponent (nullptr),
        [self] (int chosen)
        {
            if (self != nullptr)
                self->choosePreset (chosen);
        });
}

void MIDI_Sync::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == presetLabel.get())
    {
        showPresetMenu();
        return;
    }
    if (source != &delaySlider)
        return; // a press on the rate label opens nothing

    if (!juce::isPositiveAndBelow (rateIndex, delays.size()))
        return;
    delays.set (rateIndex, delaySlider.getValue());
    // In buffer-range mode a delay set by hand belongs to the USER preset.
    if (mode == bufferRangeMode)
        preset = userPreset;
    sendChangeMessage();
}

void MIDI_Sync::paint (juce::Graphics& g)
{
    g.setColour (textColour);
    g.setFont (arial12());
    g.drawSingleLineText ("Latency settings:", 20, 14);
    g.drawSingleLineText ("S.Rate: ", 30, 41);
    if (mode == bufferRangeMode)
        g.drawSingleLineText ("Buffer Range: ", 145, 41);
}
