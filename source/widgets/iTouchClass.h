#pragma once

#include <juce_events/juce_events.h>

// A timer and change broadcaster with two integer ranges and a stopwatch in milliseconds.
class iTouchClass : public juce::Timer, public juce::ChangeBroadcaster
{
public:
    iTouchClass();
    ~iTouchClass() override;

    void timerCallback() override;

    // Keeps the current high-resolution time.
    void startStopwatch();
    // Replaces the kept time by the milliseconds since it.
    void stopStopwatch();

    int firstMinimum = 0;
    int firstMaximum = 100;
    int secondMinimum = 0;
    int secondMaximum = 127;
    double stopwatch = 0.0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (iTouchClass)
};
