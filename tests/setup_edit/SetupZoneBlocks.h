#pragma once

// A setup record's zone blocks as the setup edit buffer holds them once the record is loaded: what
// the instrument answers for a zone of that setup.

#include "objects/ObjMultiClass.h"

namespace setupwindow
{
// Zone z of a setup record, as the edit buffer holds it once loaded.
inline juce::MemoryBlock zoneBlockOf (const juce::MemoryBlock& record, int z)
{
    ObjMultiClass setup;
    setup.loadRecord (record);
    setup.indexZones();
    juce::MemoryBlock block;
    setup.getZoneBlock (z, block);
    return block;
}
} // namespace setupwindow
