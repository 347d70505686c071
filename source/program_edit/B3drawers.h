#pragma once

#include "widgets/ControlStyle.h"
#include "widgets/GvtContListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GvtCont;
class MidiCntrState;
class VorpexAudioProcessor;

// The organ editor's drawbar panel: nine drawbars, each bound to one received-controller position
// of the edited channel. A move goes straight to the processor, which stores the value and sends
// the controller; the main component hands every change of those positions back while the organ
// editor is shown, so the drawbars follow the instrument as well. The panel keeps no program data.
class B3drawers : public juce::Component, public GvtContListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int numDrawbars = 9;
    static constexpr int panelWidth = 944, panelHeight = 600;
    static constexpr int drawbarX = 190, drawbarPitch = 60, drawbarY = 24;
    static constexpr int drawbarWidth = 35, drawbarHeight = 178;
    static constexpr int drawbarStyle = controlstyle::drawbar;
    static constexpr juce::uint32 backgroundColour = 0xff191919;
    static constexpr juce::uint32 panelColour = 0xff202328;
    static constexpr juce::uint32 footageColour = 0xff68c6e1;
    static constexpr juce::uint32 bandColour = 0x77000000;
    static constexpr int bandY = 24, bandHeight = 10, edgeStripY = 17, edgeStripHeight = 7;

    explicit B3drawers (VorpexAudioProcessor& processor);
    ~B3drawers() override;

    // --- the rules, without a window ---------------------------------------------------------------
    static juce::String getFootageName (int drawbar);
    // The drawbar's position in the parameter table for a channel (-1 for no drawbar).
    static int positionFor (int drawbar, int channel) noexcept;
    // The footage name's box: 200 x 12 at y 4, centred over the drawbar.
    static juce::Rectangle<int> footageBounds (int drawbar) noexcept;
    static juce::Rectangle<int> drawbarBounds (int drawbar) noexcept;

    // Binds the drawbars to a channel and shows the parameter table's values there.
    void bindToChannel (int channel);
    // The organ editor loads the channel's program: the drawbars start from the table's values.
    void load (int channel);
    // A parameter changed: the drawbar bound to it moves when it lies on the panel's channel.
    void onParameterChanged (int position, int value);
    void refreshFromParameterTable (int channel);
    void onControlEvent (GvtCont* source, juce::uint64 word);

    int getChannel() const noexcept { return channel; }
    GvtCont& getDrawbar (int index) const { return *drawbars[index]; }

    void callback (GvtCont* source, juce::uint64 word) override { onControlEvent (source, word); }
    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    juce::Image renderBackground();
    void drawPanel (juce::Graphics& g, int x, int y, int w, int h);

    VorpexAudioProcessor& processor;
    MidiCntrState& hub;
    int channel = 0;
    float scale = 1.0f;
    juce::OwnedArray<GvtCont> drawbars;
    juce::Image edgeStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (B3drawers)
};
