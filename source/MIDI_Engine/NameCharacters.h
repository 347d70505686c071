#pragma once

#include <juce_core/juce_core.h>

// The characters an object's name keeps on the instrument: the printable ASCII characters, blank to
// '~'. A name travels one byte per character; the instrument has no letters beyond these (no
// umlauts, no accents), so whatever else a name holds arrives as a blank. One rule for what a name
// field takes and what the name message sends.
namespace namecharacters
{
constexpr juce::juce_wchar firstStored = ' ', lastStored = '~';

constexpr bool isStored (juce::juce_wchar c) noexcept
{
    return c >= firstStored && c <= lastStored;
}

// Every stored character, in order: the allowed characters of a name field.
juce::String allStored();
// The name as the instrument keeps it: each character it does not store as a blank.
juce::String asStored (const juce::String& name);
} // namespace namecharacters
