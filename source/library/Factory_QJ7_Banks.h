#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The factory banks of the arpeggiators, intonation tables, shift patterns, velocity patterns, key maps,
// carried in the program's own data: each a complete marker-framed bank, read-only for the whole run. An
// instance carries nothing; it is never shown.
class Factory_QJ7_Banks : public juce::Component
{
public:
    Factory_QJ7_Banks();
    ~Factory_QJ7_Banks() override;

    static const char* const arpData;
    static const int arpDataSize;
    static const char* const intTData;
    static const int intTDataSize;
    static const char* const patSData;
    static const int patSDataSize;
    static const char* const patVData;
    static const int patVDataSize;
    static const char* const keyMData;
    static const int keyMDataSize;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Factory_QJ7_Banks)
};
