#pragma once

#include <juce_events/juce_events.h>

// Messages kept one after another in one block, with the start and end of each.
class Spool_Mem : public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    void append (const juce::MemoryBlock& bytes, bool clearFirst, bool notify);
    juce::MemoryBlock getMessage (int index) const;
    void clear();
    int getNumMessages() const noexcept { return startOffsets.size(); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

private:
    juce::MemoryBlock data;
    juce::Array<juce::int32> startOffsets;
    juce::Array<juce::int32> endOffsets;
};
