#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark veil the zone overview lays over the row of a zone that is not active. A press on it
// sends its change message (the overview selects the row); it draws nothing else.
class courtain : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr juce::uint32 veilColour = 0x99000000;

    courtain() = default;
    ~courtain() override = default;

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (veilColour)); }
    void mouseDown (const juce::MouseEvent&) override { sendChangeMessage(); }
    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (courtain)
};
