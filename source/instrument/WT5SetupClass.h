#pragma once

#include "instrument/WT5ZoneClass.h"

// Reads a setup dump of the sibling model WT5: the name in the first 20 bytes, the packed data from
// byte 20 on and the 16 zones. Never shown.
class WT5SetupClass : public juce::Component
{
public:
    static constexpr int numZones = 16;

    WT5SetupClass();
    ~WT5SetupClass() override;

    void parse (const juce::MemoryBlock& dump);
    void reparse();
    // Zone numbers outside 0-15 are ignored (and give the value 0).
    void parseZone (int zone);
    int getZoneValue (int zone) const;

    WT5ZoneClass* getZone (int zone) const { return zones[zone]; }

    juce::MemoryBlock spareBlock;
    juce::MemoryBlock lastDump;
    juce::Array<juce::uint8> decoded;
    juce::String name;
    juce::int32 headerValue = 0;

private:
    juce::OwnedArray<WT5ZoneClass> zones;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WT5SetupClass)
};
