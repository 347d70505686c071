#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A background picture of the on-screen keyboard: mode 1 the top strip (its texture tiled across),
// mode 2 the side panel behind the wheels (a plate squeezed into its top 40 pixels).
class i_Image : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum Mode
    {
        topStrip = 1,
        sidePanel = 2
    };
    static constexpr juce::uint32 fillColour = 0xff17191c;

    explicit i_Image (int mode);
    ~i_Image() override;

    int getMode() const noexcept { return mode; }
    void paint (juce::Graphics&) override;

private:
    int mode;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (i_Image)
};
