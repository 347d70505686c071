#pragma once

#include <juce_core/juce_core.h>

// Hears the program-mode main page: each event arrives as one PanelEventWord.
class PrgSelListener
{
public:
    virtual ~PrgSelListener() = default;
    virtual void callback (juce::uint64 word) = 0;
};
