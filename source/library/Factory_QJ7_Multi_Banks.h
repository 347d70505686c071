#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The factory bank of the setups, carried in the program's own data: each a complete
// marker-framed bank, read-only for the whole run. An instance carries nothing; it is never shown.
class Factory_QJ7_Multi_Banks : public juce::Component
{
public:
    Factory_QJ7_Multi_Banks();
    ~Factory_QJ7_Multi_Banks() override;

    static const char* const setupData;
    static const int setupDataSize;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Factory_QJ7_Multi_Banks)
};
