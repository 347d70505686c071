#pragma once

#include "MIDI_Engine/HubEventWords.h"
#include "panels/MixButt.h"
#include "panels/MixerStrips.h"
#include "panels/Mixer_Channel.h"
#include "widgets/GvtContListener.h"
#include "widgets/PanelEventWord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class VorpexAudioProcessor;
class MidiCntrState;
class FeelAndLook;
class GvtResor;

// The 16-channel mixer, the application's main page (page 113): the header row with each channel's
// program, and one strip per channel with the channel's mixer positions (channel x 16 + index) of the
// parameter table.
//
// Values travel both ways. A control moved by the player is shown, stored, sent and announced
// through the processor's parameter entry; a value changed elsewhere comes back through
// updateParameter. The panel reports to its owner with words in its own list and a change message:
//   code 12, first value 0/3/6, second value k   a wheel notch applied a chain on strip k's chain box
//   code 12, first value 11, second value k      a click on channel k's program slot
//   code 18, context and first value 0/3/6, second value k   a click on strip k's chain box: the
//                                                 player asks for the FX chain selector of that slot
class ChMixerComp : public juce::Component,
                    public GvtContListener,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr PageId pageCode = PageIds::mixer;
    static constexpr int numStrips = mixerstrips::count;
    static constexpr int stripPitch = mixerstrips::stripPitch;
    static constexpr int headerHeight = MixButt::rowHeight;
    static constexpr int designWidth = 974; // the strips are centred in this width
    static constexpr int designHeight = 682;
    static constexpr int stripImageWidth = mixerstrips::stripWidth,
                         stripImageHeight = mixerstrips::stripHeight;
    static constexpr int slotWordCode = 12;
    static constexpr int chainPickerCode = 18;
    static constexpr int wiredControls = 14;
    static constexpr juce::uint32 panelColour = 0xff10181e;
    static juce::Rectangle<int> parkedBounds() noexcept { return { -4000, 50, 50, 50 }; }

    ChMixerComp (VorpexAudioProcessor& processor, FeelAndLook& look, GvtResor* images);
    ~ChMixerComp() override;

    void layOut (int x, int y, int w, int h);
    // (w - 974) / 2, truncated toward zero, never below 0.
    static int leftMargin (int width) noexcept;
    // The scale the header row and the strips show at in a panel of w x h: 1 where all sixteen
    // channels fit; in a narrower panel, or one too short for the strips above the foot bar, they
    // shrink together just enough to show whole. Over the program selector the panel is only the
    // header row (88 high): there only the width counts.
    static float contentScale (int width, int height) noexcept;
    float getContentScale() const noexcept { return contentScaleNow; }
    // Where strip k sits in a panel with that left margin.
    static juce::Rectangle<int> stripBounds (int margin, int k) noexcept;

    void showPanel();
    void hidePanel();
    void restorePanel();
    bool isShown() const noexcept { return shown; }

    // Shows one mixer value (positions 0..255); indexes 14 and 15 are not shown.
    void updateParameter (int position, int value);
    // Shows every channel's program and, with it, every strip again.
    void refreshProgramNames();
    // Applies a control's report, or an FX chain chosen in the selector (send true): shows the
    // value and sets it through the processor's parameter entry; a chain also goes into the
    // channel's program edit buffer. Reports of other kinds, and any word with send false, change
    // nothing.
    void handleControlEvent (PanelEventWord word, bool send);
    // A note-on of that velocity on channel 0-15 (the owner calls it while the mixer is shown).
    void showNoteOn (int channel, int velocity);
    // The header row lights the hub's current channel: call it when that changes.
    void showCurrentChannel();

    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    Mixer_Channel& getStrip (int k) { return *strips[(size_t) k]; }
    MixButt& getHeaderRow() { return *header; }
    int getMargin() const noexcept { return margin; }
    const juce::Image& getStripSourceImage() const noexcept { return stripSource; }

    // GvtContListener: the strips' controls report here.
    void callback (GvtCont* source, juce::uint64 word) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    // Turns a click on a chain box into the picker word (a chain box itself reports wheel notches
    // only).
    struct ChainBoxClicks : public juce::MouseListener
    {
        explicit ChainBoxClicks (ChMixerComp& o)
            : owner (o)
        {
        }
        void mouseUp (const juce::MouseEvent& e) override;
        ChMixerComp& owner;
    };

    void showProgram (int channel, int program);
    void post (PanelEventWord word);

    VorpexAudioProcessor& processor;
    MidiCntrState& hub;
    FeelAndLook& look;
    juce::Image stripSource;
    std::unique_ptr<MixButt> header;
    std::vector<std::unique_ptr<Mixer_Channel>> strips;
    ChainBoxClicks chainBoxClicks{ *this };
    PanelEventList words;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    int margin = 0, lastY = 0, lastWidth = 0, lastHeight = 0;
    float contentScaleNow = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChMixerComp)
};
