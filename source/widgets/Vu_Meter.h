#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The thin level bar of a mixer channel strip: a level jumps up at once and falls by 8 every 60 ms
// until it is below 5, where it drops to 0. It reports nothing.
class Vu_Meter : public juce::Component, private juce::Timer
{
public:
    static constexpr int fallIntervalMs = 60;
    static constexpr int fallStep = 8;
    static constexpr int barHeight = 107;
    static constexpr juce::uint32 outlineColour = 0xff5a5058;

    Vu_Meter();
    ~Vu_Meter() override;

    // Ignored while below the shown level; otherwise shows it and (re)starts the fall.
    void setLevel (int level);
    void setBoundsAndShow (int x, int y, int w, int h);

    int getShownLevel() const noexcept { return shownLevel; }
    bool isFalling() const noexcept { return isTimerRunning(); }
    // Rows of the bar lit for a level (107 rows for 128 levels).
    static int litRows (int level) noexcept;
    // One step of the fall (the timer's work).
    void fallStepNow() { timerCallback(); }

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    int shownLevel = 0;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vu_Meter)
};
