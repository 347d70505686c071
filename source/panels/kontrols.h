#pragma once

#include "widgets/GvtContListener.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class VorpexAudioProcessor;
class FeelAndLook;
class GvtResor;
class GvtCont;
class GvtBut;
class ChannelCntrClass;

// The on-screen counterpart of the instrument's front-panel CONTROL section (page 111): for one
// channel at a time, fifteen knobs with a switch under each, every one bound to a controller number
// of that channel; sixteen channel buttons choose the channel and sixteen channel miniatures show
// the knobs, switches and wheels of all channels at once. A knob turned or a switch toggled goes
// through the processor's parameter entry, which stores it, sends the controller on the channel and
// posts the change for every panel.
class kontrols : public juce::Component,
                 public GvtContListener,
                 public gvtbutListener,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int numControls = 15;
    static constexpr int numChannels = 16;
    static constexpr int designWidth = 950;
    static constexpr int blockWidth = 950, blockHeight = 358;
    static constexpr int panelTop = 4;
    static constexpr int switchSlotBase = 30;
    static constexpr int pitchWheelSlot = 100, modWheelSlot = 101;
    static constexpr int parkedX = -2000, parkedY = -2000;
    static constexpr juce::uint32 panelColour = 0xff10181e;
    static constexpr juce::uint32 blockColour = 0xff202328;
    static constexpr juce::uint32 cellColour = 0xff141414;
    static constexpr juce::uint32 boxColour = 0xff141414;
    static constexpr juce::uint32 barColour = 0xffd9d9d9;
    static constexpr juce::uint32 titleColour = 0xff191a1e;

    // One control's binding: its label, and the offsets (256 + controller number) of its knob and
    // its switch within a channel's 128 positions.
    struct Binding
    {
        const char* label;
        int knobOffset;
        int switchOffset;
    };
    static const std::array<Binding, numControls> bindings;

    // On the hub's look and widget images.
    explicit kontrols (VorpexAudioProcessor& processor);
    kontrols (VorpexAudioProcessor& processor, FeelAndLook& look, GvtResor* images);
    ~kontrols() override;

    void layOut (int x, int y, int w, int h);
    void showPanel();
    void hidePanel();
    void restorePanel();
    void selectChannel (int channel);
    void updateParameter (int position, int value);
    void refreshAllChannels();
    void setPitchWheel (int channel, int value);
    void setModWheel (int channel, int value);
    // The channel-display slot a position of the channel shows in: knob i -> i, switch i -> 30 + i;
    // -1 for a position bound to no control.
    static int slotForPosition (int channel, int position) noexcept;
    // Where control i stands at construction (before the layout's offset).
    static juce::Rectangle<int> knobArea (int i) noexcept;
    static juce::Rectangle<int> switchArea (int i) noexcept;
    // The left margin of the 950-pixel design column in a panel of width w (negative when narrower).
    static int marginFor (int width) noexcept { return (width - designWidth) / 2; }
    // The rows of channel displays in a panel of height h: the first row's y below the panel's top
    // and the step from row to row. They keep 368 and 82 where the four rows end above the foot
    // bar; otherwise they rise into the gap under the control block, then close the gaps between
    // them, then rise over the block's empty bottom edge up to its last row of switches, each as
    // little as needed.
    struct DisplayRows
    {
        int firstY, step;
    };
    static DisplayRows displayRowsFor (int height) noexcept;

    // Paints the block behind the knobs and switches with its top-left corner at (x, y).
    void paintBackground (juce::Graphics& g, int x, int y);

    int getShownChannel() const noexcept { return shownChannel; }
    int getMargin() const noexcept { return margin; }
    int getTop() const noexcept { return top; }
    GvtCont* getKnob (int i) const noexcept;
    GvtCont* getSwitch (int i) const noexcept;
    GvtBut* getChannelButton (int k) const noexcept;
    ChannelCntrClass* getChannelDisplay (int k) const noexcept;
    // The box around the channel buttons, as paint draws it.
    juce::Rectangle<int> channelBoxArea() const;

    void paint (juce::Graphics&) override;
    void resized() override {}
    // A knob turned (kind 1) or a switch toggled (kind 6): shown when it is the shown channel's,
    // then set through the processor's parameter entry, which sends it. Other kinds are ignored.
    void handleControlEvent (GvtCont* source, juce::uint64 word);
    void callback (GvtCont* source, juce::uint64 word) override { handleControlEvent (source, word); }
    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void bindControls (int channel);

    VorpexAudioProcessor& processor;
    FeelAndLook& look;
    int shownChannel = 0;
    float scale = 1.0f;
    int margin = 0, top = panelTop;
    int layoutWidth = 0, layoutHeight = 0;
    std::array<std::unique_ptr<GvtCont>, numControls> knobs, switches;
    std::array<std::unique_ptr<GvtBut>, numChannels> channelButtons;
    std::array<std::unique_ptr<ChannelCntrClass>, numChannels> displays;
    juce::Rectangle<int> savedBounds;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (kontrols)
};
