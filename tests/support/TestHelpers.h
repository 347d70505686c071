#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace testutil
{
// Runs the message loop until pred holds or timeoutMs passes; returns whether it held.
bool pumpUntil (const std::function<bool()>& pred, int timeoutMs = 2000);

// Runs the message loop for about ms milliseconds.
void pumpFor (int ms);

juce::MemoryBlock bytes (std::initializer_list<int> values);
juce::MemoryBlock bytes (const std::vector<juce::uint8>& values);
std::vector<juce::uint8> toVector (const juce::MemoryBlock& block);
juce::MemoryBlock text (const juce::String& s);

// A folder under the system's temporary folder, deleted with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};
} // namespace testutil
