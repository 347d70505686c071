#pragma once

#include <juce_core/juce_core.h>

// Hears the setup selector: each event arrives as one PanelEventWord.
class StpSelListener
{
public:
    virtual ~StpSelListener() = default;
    virtual void callback (juce::uint64 word) = 0;
};
