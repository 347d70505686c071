/*
 * Lists the storable characters and maps names onto them one for one, so a name keeps its length
 * in characters.
 */
#include "MIDI_Engine/NameCharacters.h"

namespace namecharacters
{
juce::String allStored()
{
    juce::String all;
    for (auto c = firstStored; c <= lastStored; ++c)
        all += juce::String::charToString (c);
    return all;
}

juce::String asStored (const juce::String& name)
{
    juce::String stored;
    for (auto c : name)
        stored += juce::String::charToString (isStored (c) ? c : firstStored);
    return stored;
}
} // namespace namecharacters
