#pragma once

#include <juce_core/juce_core.h>

// Hears the program selector: each event arrives as one PanelEventWord.
class iPrgSelListener
{
public:
    virtual ~iPrgSelListener() = default;
    virtual void callback (juce::uint64 word) = 0;
};
