#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace testutil
{
// Describes one zone block of a setup record. Every entry list and block is laid out by hand from
// the description, and the builder reports where it put each section, so tests can compare a walk
// with positions that were not found by walking.
struct ZoneDescription
{
    int channel = 1;
    bool longLayout = true;
    // Mode byte of each controller entry: 0xFF makes a 3-byte entry, anything else a 53-byte one.
    std::vector<int> controllerModes{ 0, 0xFF, 0, 0 };
    // Mode byte of each switch entry: 0xFF makes a 4-byte entry, anything else 157 (long) or 153 bytes.
    std::vector<int> switchModes{ 0, 0xFF, 0, 0, 0xFF };
    std::array<int, 8> typedTypes{ { 0, 1, 2, 3, 4, 7, 0, 0 } };

    bool stepSequence = false;
    // Step sequence: the four array lengths (normally all the step count N).
    std::array<int, 4> stepCounts{ { 16, 16, 16, 16 } };
    // Classic arpeggiator: four chunks, each a flag byte and, when the flag is above 0, a length.
    std::array<int, 4> chunkFlags{ { 0, 0, 0, 0 } };
    std::array<int, 4> chunkLengths{ { 0, 0, 0, 0 } };

    int tempoWord = 12000;
    std::vector<std::array<juce::uint8, 4>> finalList{ { { 0, 5, 60, 0 } }, { { 0, 6, 64, 0 } } };

    // The block is made at least this long by lengthening the last arpeggiator chunk (classic form only).
    int minimumSize = 1000;
};

struct ZoneImage
{
    juce::MemoryBlock bytes;
    std::vector<int> controllerEntries; // entry positions (the byte before each entry's first byte)
    std::vector<int> switchEntries;
    std::vector<int> typedEntries;
    int switchSection = 0;
    int typedSection = 0;
    int arpBase = 0;
    int riffPosition = 0;
    int programPart = 0;
    int finalList = 0;
    int length = 0;
};

ZoneImage buildZone (const ZoneDescription& desc);

struct SetupImage
{
    juce::MemoryBlock record;
    std::vector<int> zoneStarts;
    std::vector<int> zoneLengths;
    std::vector<ZoneImage> zones;
};

// A whole setup record: name, "WT5", the header with the layout selector (14 long, 10 short) and the
// zone count, the common block, the zone blocks back to back and trailing bytes.
SetupImage buildSetup (const juce::String& name, const std::vector<ZoneDescription>& zones,
                       bool longLayout = true, int trailingBytes = 64);

// n zones of the default description, with channels 1..n.
std::vector<ZoneDescription> defaultZones (int n, bool longLayout = true);
} // namespace testutil

namespace testutil
{
// What the zone overview shows of a zone: its status (2 active, 1 muted), key range and Program
// Assign.
struct ZoneLook
{
    int status = 2;
    int low = 0, high = 127;
    int program = 1;
};

// A setup record (long layout) with one zone per entry, each showing its look; the zones are laid out
// from the descriptions given (as many as the looks), else from the default ones.
juce::MemoryBlock setupWithZones (const juce::String& name, const std::vector<ZoneLook>& zones,
                                  const std::vector<ZoneDescription>& descriptions = {});
} // namespace testutil
