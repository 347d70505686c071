/*
 * Reads the setup and its zones along separate paths. parse stores the dump and the name, then
 * calls reparse, which works only from the stored copy and can also run alone. parseZone decodes a
 * zone's own raw block from its first byte, and getZoneValue reads what that left.
 */
#include "instrument/WT5SetupClass.h"

#include "instrument/WT5DumpDecoding.h"

namespace
{
constexpr int dataStart = 20;
constexpr int nameLength = 20;
} // namespace

WT5SetupClass::WT5SetupClass()
    : spareBlock (500, true)
{
    for (int z = 0; z < numZones; ++z)
        zones.add (new WT5ZoneClass());
}

WT5SetupClass::~WT5SetupClass() = default;

void WT5SetupClass::parse (const juce::MemoryBlock& dump)
{
    lastDump = dump;
    name.clear();
    const auto* data = static_cast<const juce::uint8*> (dump.getData());
    // A name ends at a zero byte, after 20 characters or where a short dump stops.
    for (size_t i = 0; i < (size_t) nameLength && i < dump.getSize() && data[i] != 0; ++i)
        name += juce::String::charToString ((juce::juce_wchar) data[i]);
    reparse();
}

void WT5SetupClass::reparse()
{
    decoded = wt5dump::decodeGroups (lastDump, dataStart);
    headerValue = wt5dump::byteAt (decoded, 26);
}

void WT5SetupClass::parseZone (int zone)
{
    if (auto* z = zones[zone])
        z->decoded = wt5dump::decodeGroups (z->raw, 0);
}

int WT5SetupClass::getZoneValue (int zone) const
{
    // OwnedArray gives a null pointer for an index out of range.
    if (auto* z = zones[zone])
        return wt5dump::byteAt (z->decoded, 493) * 256 + wt5dump::byteAt (z->decoded, 494);
    return 0;
}
