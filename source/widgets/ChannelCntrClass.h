#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class VorpexAudioProcessor;
class GvtResor;

// A 240 x 79 miniature of one channel's controls on the front-panel page: the channel number,
// fifteen small knobs in three rows of five with an indicator line under each, and two sliders
// for the pitch and modulation wheels. The owner feeds values by slot; a click sends a change
// message.
//
// Slots: 0-14 knob values, 30-44 indicator values (lit above 0), 15-29 kept, 100 the pitch wheel,
// 101 the modulation wheel (0..127), 102 and 103 only repaint their marks.
class ChannelCntrClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int displayWidth = 240;
    static constexpr int displayHeight = 79;
    static constexpr int blockSize = 100;

    // The knob strip and the background come from the image set; the processor will hand out its
    // hub's set when it holds one, until then the owner passes it.
    ChannelCntrClass (int channel, VorpexAudioProcessor* processor, GvtResor* images = nullptr);
    ~ChannelCntrClass() override;

    void setScaleAndPosition (float scale, int x, int y);
    void setSlotValue (int slot, int value);

    // The area a slot change repaints; empty for a slot that does nothing.
    juce::Rectangle<int> repaintAreaForSlot (int slot) const;
    // Knob picture 0..63 of a stored byte.
    static int knobFrameFor (int byteValue);
    // Top of a slider cap for a wheel value at the current scale.
    int sliderCapY (int wheelValue) const;

    int getSlot (int slot) const;
    int getPitchWheel() const noexcept { return pitchWheel; }
    int getModWheel() const noexcept { return modWheel; }
    float getScale() const noexcept { return scale; }
    int getChannel() const noexcept { return channel; }
    VorpexAudioProcessor* getProcessor() const noexcept { return processor; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override {}

    static constexpr int columns[5] = { 52, 75, 98, 121, 144 };

private:
    int channel = 0;
    VorpexAudioProcessor* processor = nullptr;
    GvtResor* widgetImages = nullptr;
    std::array<juce::int8, blockSize> block{};
    int pitchWheel = 64, modWheel = 0;
    float scale = 1.0f;
    int x = 0, y = 0;
    juce::Image sliderCap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelCntrClass)
};
