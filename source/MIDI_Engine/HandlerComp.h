#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An invisible component that collects posted values in queues and announces posts with a change
// message.
class HandlerComp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    HandlerComp() = default;
    ~HandlerComp() override;

    // Queues the level and the value; change message.
    void post (int value, float level);
    // Marks 99 and queues other (first queue) and value (second queue); a change message only when
    // notify is true.
    void postPair (int value, int other, bool notify);
    // A change message only.
    void notify();
    void postThird (int value);
    void postFourth (int value);

    const juce::Array<int>& getQueue (int number) const; // 1 to 5
    const juce::Array<float>& getLevels() const noexcept { return levels; }
    int getMarker() const noexcept { return marker; }

private:
    juce::Array<int> queues[5];
    juce::Array<float> levels;
    int marker = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HandlerComp)
};
