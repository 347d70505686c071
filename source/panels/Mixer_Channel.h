#pragma once

#include "MIDI_Engine/DATA_OPER.h"
#include "panels/NameSlot.h"
#include "widgets/GvtCont.h"
#include "widgets/Vu_Meter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class GvtResor;

// One channel's strip of the mixer: the value controls of the channel's 14 mixer positions (chain
// boxes, output switches, the FX allocation lamp, the two send knobs, pan, the level fader and the
// hidden program, solo and mute controls), a note-velocity meter and the category slot. Its controls
// report to the mixer panel, which applies the values and writes them back.
class Mixer_Channel : public juce::Component
{
public:
    static constexpr int numControls = 14;
    static constexpr int stripWidth = 58, stripHeight = 570;
    static constexpr int faderTop = 388;
    // The category slot closes the strip: its last row is the strip's last (below 553, its foot
    // stuck a pixel out of the strip), just under the fader's.
    static constexpr int categorySlotTop = stripHeight - NameSlot::stripHeight;
    static constexpr juce::uint32 captionColour = 0xffdddddd;

    // Control indexes that are mixer position indexes at the same time.
    enum Index
    {
        insertChain = DATA_OPER::insertChainParam,
        insertOutput = 1,
        fxAllocation = 2,
        aux1Chain = DATA_OPER::aux1ChainParam,
        aux1Send = 4,
        aux1Output = 5,
        aux2Chain = DATA_OPER::aux2ChainParam,
        aux2Send = 7,
        aux2Output = 8,
        pan = 9,
        level = 10,
        program = 11,
        solo = 12,
        mute = 13
    };

    // One row of the strip's control table.
    struct ControlRow
    {
        int index;
        const char* label;
        int x, y, w, h;
        int min, max;
        int style;
    };
    static const ControlRow controlRows[numControls];

    static bool isChainBox (int index) noexcept
    {
        return index == insertChain || index == aux1Chain || index == aux2Chain;
    }
    // The three output switches show these items by value.
    // A chain box's value text as it fits the box's 54-pixel field in its 9-point font: whole when it
    // fits; otherwise cut at a character and ended with "..", so the player sees that the name goes on
    // (the field cut "12 Stage Room" to "12 Stage Roo" without a sign).
    static constexpr int chainFieldWidth = 54;
    static constexpr float chainFontHeight = 9.0f;
    static juce::String chainBoxText (const juce::String& text);

    static juce::StringArray outputItems() { return { "PRG", "PRE", "POST" }; }

    // The strip shows its piece of the mixer's strips picture (see MixerStrips.h) behind its controls.
    Mixer_Channel (MidiCntrState& hub, GvtResor* images, int channel, const juce::Image& stripSource);
    ~Mixer_Channel() override;

    // The scale is not used.
    void setStripBounds (float scale, int x, int y, int w, int h);

    int getChannel() const noexcept { return channel; }
    int getControlCount() const noexcept { return (int) controls.size(); }
    GvtCont& getControl (int index) { return *controls[(size_t) index]; }
    // The control index of a control of this strip, or -1.
    int indexOf (const GvtCont* control) const noexcept;
    Vu_Meter& getMeter() { return meter; }
    NameSlot& getCategorySlot() { return categorySlot; }
    const juce::Image& getBackground() const noexcept { return background; }

    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    const int channel;
    juce::Image background;
    std::vector<std::unique_ptr<GvtCont>> controls;
    Vu_Meter meter;
    NameSlot categorySlot{ NameSlot::stripKind, 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mixer_Channel)
};
