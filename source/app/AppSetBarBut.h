#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The top bar's menu button (three bars): a release on it sets command 128 and sends a change
// message (the main component then opens the library manager window).
class AppSetBarBut : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int libraryCommand = 128;
    static constexpr juce::uint32 barColour = 0xffbbbbbb;

    AppSetBarBut();
    ~AppSetBarBut() override;

    void release();

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    int command = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppSetBarBut)
};
