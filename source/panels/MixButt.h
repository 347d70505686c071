#pragma once

#include "panels/NameSlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;

// The header row of the mixer: a caption "Chn. n" over each strip, the hub's current channel lit,
// and the program name slot of each channel below its caption. The whole header of a channel is one
// button: a click on its caption, or beside its slot, is a click on its slot.
class MixButt : public juce::Component
{
public:
    static constexpr int numSlots = 16;
    static constexpr int slotPitch = 61;
    static constexpr int slotTop = 18;
    static constexpr int captionHeight = 18;
    static constexpr int captionTextY = 2, captionTextHeight = 14;
    static constexpr int designWidth = 944, rowHeight = 88;

    static constexpr juce::uint32 lineColour = 0xff5b5b5b;
    static constexpr juce::uint32 highlightFill = 0xff50575f;
    static constexpr juce::uint32 highlightOutline = 0xff80abc0;
    static constexpr juce::uint32 currentCaptionColour = 0xffffffff;
    static constexpr juce::uint32 captionColour = 0xffdddddd;

    explicit MixButt (MidiCntrState& hub);
    ~MixButt() override;

    void setRowBounds (int x, int y, int w, int h);
    NameSlot& getSlot (int channel) { return *slots[(size_t) channel]; }

    // The lit box behind the caption of the current channel (1-16), or an empty box for another
    // number.
    static juce::Rectangle<int> highlightBounds (int currentChannel);
    // Where the caption of channel n (1-16) is drawn.
    static juce::Rectangle<int> captionBounds (int channel) noexcept
    {
        return { -1 + (channel - 1) * slotPitch, captionTextY, NameSlot::slotWidth, captionTextHeight };
    }
    // The caption text of channel n (1-16).
    static juce::String captionFor (int channel) { return "Chn. " + juce::String (channel); }

    // The channel (0-15) whose header holds the point of the row, or -1: each channel's column
    // reaches from its caption's left edge to the next one's.
    static int channelAt (juce::Point<int> p) noexcept;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    MidiCntrState& hub;
    std::vector<std::unique_ptr<NameSlot>> slots;
    int pressedChannel = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixButt)
};
