#pragma once

#include "widgets/LscrollClass.h"
#include "widgets/PanelEventWord.h"
#include "widgets/QorCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The MULTI FX page of the setup editor (page type 6): for each channel of the setup whether it
// takes part in the multi FX, and for each of the two AUX buses its override, FX chain, modulation
// source and every channel's send level. The values are the setup's (its common block); the page
// does not follow the selected zone. Eight channels show at a time, the switch below flips between
// channels 1-8 and 9-16; channels at or beyond the zone count at construction stay hidden. Every
// control sends its own edit as CC 110 = 6, CC 111 = 0, CC 112-114 = its address on MIDI channel 1,
// and the page writes the edit into the setup edit buffer as the instrument takes it, so whatever
// re-reads the buffer (a zone button, the page opened again) shows what the instrument has before
// its common block comes back. A value beyond what the message carries (Chain 8192) is taken as the
// one it carries, on the page too.
//
// The shell places it with setPageBounds, calls refresh, listens to its change messages and takes
// `events`: a data-entry word names controls[entryControl].
class Setp_FX : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int numChannels = 16;
    static constexpr int channelsShown = 8;
    // Where each group starts in the control list.
    static constexpr int allocationRow = 0;
    static constexpr int aux1SendRow = 16;
    static constexpr int aux1Bus = 32; // Override, Chain, Modulation
    static constexpr int aux2SendRow = 35;
    static constexpr int aux2Bus = 51;
    static constexpr int numControls = 54;
    enum BusControl
    {
        busOverride,
        busChain,
        busModulation
    };

    static constexpr int left = 50, top = 30, columnStep = 98;
    static constexpr int hiddenX = -200;
    static constexpr int halfSwitchFrom = 8; // zone count from which the switch shows
    static constexpr juce::uint32 frameColour = 0x33aaaaaa;
    static constexpr juce::uint32 titleColour = 0xffdddddd;

    explicit Setp_FX (MidiCntrState& hub);
    ~Setp_FX() override;

    void setPageBounds (float scale, int x, int y, int w, int h);
    void setPanelBounds (float s, int x, int y, int w, int h) { setPageBounds (s, x, y, w, h); }
    // The bus controls and the controls of every channel below the zone count re-read their values.
    void refresh();
    // Channels 1-8 (half 0) or 9-16 (half 1) in the eight columns; only x positions change.
    void showChannelHalf (int half);
    // Which channels show, and whether the switch does, from the zone count.
    void updateRowVisibility();

    QorCont& getAllocation (int channel) const { return *controls[allocationRow + channel]; }
    QorCont& getSend (int bus, int channel) const
    {
        return *controls[(bus == 0 ? aux1SendRow : aux2SendRow) + channel];
    }
    QorCont& getBusControl (int bus, BusControl c) const
    {
        return *controls[(bus == 0 ? aux1Bus : aux2Bus) + c];
    }
    QorCont* getDataEntryControl() const { return controls[entryControl]; }
    LscrollClass& getHalfSwitch() noexcept { return halfSwitch; }
    int getChannelHalf() const noexcept { return channelHalf; }
    // The outline of one AUX area (bus 0 or 1): its upright sides lie outside the page.
    juce::Rectangle<int> busFrame (int bus) const;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    juce::Array<PanelEventWord> takeWords();

    juce::OwnedArray<QorCont> controls;
    juce::Array<PanelEventWord> events;
    int entryControl = 0;

private:
    void buildControls();
    QorCont& addControl (int modelIndex, const juce::String& label, int command, int minimum, int maximum,
                         int textId, int third, int fourth, int fifth);
    void addChannelRow (int command, int minimum, int maximum, int textId, int fifth, int y, int w, int h,
                        int style, int xShift);
    void addBusControls (int bus);
    // Writes the control's value into the edit buffer as the instrument takes it.
    void storeEdit (int index);

    MidiCntrState& hub;
    float scale = 1.0f;
    int channelHalf = 0;
    LscrollClass halfSwitch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Setp_FX)
};
