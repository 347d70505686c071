/*
 * Lays out setup records byte by byte, so that the position of each section follows from the
 * arithmetic of the layout. buildSetup writes the header and common block, gets each zone from
 * buildZone and appends the blocks back to back, noting where they start. setupWithZones patches a
 * finished record at those places. Positions in a ZoneImage count from the start of its zone, so
 * the zone's start must be added to reach the same byte in the record.
 */
#include "support/SetupRecordBuilder.h"

namespace testutil
{
namespace
{
// A byte array that grows as it is written. Writes may come in any order, and bytes skipped over
// read as 0.
class Writer
{
public:
    // Makes sure the bytes up to and including position exist.
    void reach (int position)
    {
        if ((int) data.size() <= position)
            data.resize ((size_t) position + 1, 0);
    }
    void byte (int position, int value)
    {
        reach (position);
        data[(size_t) position] = (juce::uint8) (value & 0xff);
    }
    void word16 (int position, int value)
    {
        // High byte first: 12000 is 0x2EE0 and is stored as 2E, E0.
        byte (position, value >> 8);
        byte (position + 1, value);
    }
    void long32 (int position, int value)
    {
        const auto v = (juce::uint32) value;
        byte (position, (int) (v >> 24));
        byte (position + 1, (int) (v >> 16));
        byte (position + 2, (int) (v >> 8));
        byte (position + 3, (int) v);
    }
    int size() const { return (int) data.size(); }
    std::vector<juce::uint8> data;
};

int typedLength (int type)
{
    // Types outside 0-4 take the 6-byte form, as the 7 among the default types does. Those eight
    // defaults add up to 117 bytes.
    switch (type)
    {
        case 0:
            return 10;
        case 1:
            return 12;
        case 2:
            return 21;
        case 3:
            return 39;
        case 4:
            return 9;
        default:
            return 6;
    }
}

ZoneImage layOut (const ZoneDescription& desc, int extraInLastChunk)
{
    ZoneImage image;
    Writer w;
    w.byte (0, 3);
    w.byte (1, 27);
    w.byte (2, 1);
    w.byte (3, desc.channel);
    w.byte (18, 0);
    w.byte (19, 127);
    w.byte (35, 0);

    // Controller entries: count at C + 5, entries from C + 8.
    int e = 35;
    w.long32 (e + 5, (int) desc.controllerModes.size());
    // From here on e is the byte before an entry, so an entry fills e + 1 to e + len. With e at 35
    // the count takes bytes 40-43 and the first entry begins at 44.
    e += 8;
    w.reach (e);
    for (auto mode : desc.controllerModes)
    {
        image.controllerEntries.push_back (e);
        const int len = (mode & 0xff) == 0xff ? 3 : 53;
        w.reach (e + len);
        w.byte (e + 3, mode);
        e += len;
    }

    // The default controller entries take 53 + 3 + 53 + 53 = 162 bytes, which puts this at 43 +
    // 162 = 205.
    image.switchSection = e;
    w.long32 (e + 5, (int) desc.switchModes.size());
    e += 8;
    w.reach (e);
    for (auto mode : desc.switchModes)
    {
        image.switchEntries.push_back (e);
        const int len = (mode & 0xff) == 0xff ? 4 : (desc.longLayout ? 157 : 153);
        w.reach (e + len);
        w.byte (e + 4, mode);
        e += len;
    }

    image.typedSection = e;
    for (auto type : desc.typedTypes)
    {
        image.typedEntries.push_back (e);
        const int len = typedLength (type);
        w.reach (e + len);
        // The four type bytes end at e + 6, which is just the last byte of the shortest entry.
        w.long32 (e + 3, type);
        e += len;
    }

    const int d = e + 4;
    w.reach (d);
    const int a = d + 1;
    image.arpBase = a;
    int r = 0;
    if (desc.stepSequence)
    {
        const int n = desc.stepCounts[0];
        w.reach (a + 51);
        // The classic form leaves this byte at 0, so it tells the two forms apart.
        w.byte (a + 41, 1);
        w.word16 (a + 16, desc.tempoWord);
        w.byte (a + 51, n);
        int q = a + 51;
        q += n + 6;
        w.byte (q, desc.stepCounts[1]);
        q += desc.stepCounts[1] + 6;
        w.byte (q, desc.stepCounts[2]);
        q += desc.stepCounts[2] + 4;
        q += 6;
        w.byte (q, desc.stepCounts[3]);
        w.reach (q + desc.stepCounts[3]);
        q += desc.stepCounts[3] + 4;
        // With four counts of 16 this comes to a + 133.
        r = q - 8;
    }
    else
    {
        w.reach (d + 46);
        w.word16 (a + 16, desc.tempoWord);
        int x = d + 46;
        for (int k = 0; k < 4; ++k)
        {
            int flag = desc.chunkFlags[(size_t) k];
            int n = desc.chunkLengths[(size_t) k];
            if (k == 3 && extraInLastChunk > 0)
            {
                // The last chunk's length counts only with a flag above 0, so padding has to
                // switch it on. A length given beside a flag of 0 then counts as well, and the
                // block may end up longer than the minimum.
                flag = (juce::int8) flag > 0 ? flag : 1;
                n += extraInLastChunk;
            }
            w.byte (x + 3, flag);
            w.word16 (x + 5, n);
            // The flag is read as a signed byte: 200 becomes -56, so its length word is written
            // but no data follows.
            const int used = (juce::int8) flag > 0 ? n : 0;
            w.reach (x + 6 + used);
            x += 6 + used;
        }
        r = x;
    }

    image.riffPosition = r;
    image.programPart = r + 45;
    image.finalList = r + 52;
    w.reach (image.finalList);
    const auto count = (int) desc.finalList.size();
    w.word16 (image.finalList, count);
    for (int k = 0; k < count; ++k)
        for (int b = 0; b < 4; ++b)
            w.byte (image.finalList + 2 + 4 * k + b, desc.finalList[(size_t) k][(size_t) b]);
    // The 2 count bytes, 4 bytes per entry and 2 zero bytes at the end.
    image.length = image.finalList + 4 * count + 4;
    w.reach (image.length - 1);
    jassert (w.size() == image.length);
    image.bytes = juce::MemoryBlock (w.data.data(), w.data.size());
    return image;
}
} // namespace

ZoneImage buildZone (const ZoneDescription& desc)
{
    // The first pass measures, the second pads. The default long zone comes to 947 bytes, so 53 go
    // into the last chunk to make 1000.
    auto image = layOut (desc, 0);
    if (!desc.stepSequence && image.length < desc.minimumSize)
        image = layOut (desc, desc.minimumSize - image.length);
    return image;
}

SetupImage buildSetup (const juce::String& name, const std::vector<ZoneDescription>& zones, bool longLayout,
                       int trailingBytes)
{
    SetupImage setup;
    const int common = longLayout ? 462 : 369;
    Writer w;
    // Sizes the common block exactly, since zones are appended at the end of the array and cursor
    // starts from the same number.
    w.reach (common - 1);
    // Short names are filled up with spaces, longer ones cut at 20 characters.
    for (int k = 0; k < 20; ++k)
        w.byte (k, k < name.length() ? (int) name[k] : ' ');
    w.byte (20, 'W');
    w.byte (21, 'T');
    w.byte (22, '5');
    w.byte (23, 3);
    w.byte (24, longLayout ? 14 : 10);
    w.byte (longLayout ? 67 : 49, (int) zones.size());

    int cursor = common;
    for (const auto& desc : zones)
    {
        // The zone's own longLayout sets the length of its switch entries; the record's flag is
        // not passed down, so callers must give matching values.
        auto image = buildZone (desc);
        setup.zoneStarts.push_back (cursor);
        setup.zoneLengths.push_back (image.length);
        const auto* src = static_cast<const juce::uint8*> (image.bytes.getData());
        w.data.insert (w.data.end(), src, src + image.bytes.getSize());
        cursor += image.length;
        setup.zones.push_back (std::move (image));
    }
    w.data.insert (w.data.end(), (size_t) trailingBytes, (juce::uint8) 0x55);
    setup.record = juce::MemoryBlock (w.data.data(), w.data.size());
    return setup;
}

std::vector<ZoneDescription> defaultZones (int n, bool longLayout)
{
    std::vector<ZoneDescription> zones ((size_t) n);
    for (int k = 0; k < n; ++k)
    {
        zones[(size_t) k].channel = k + 1;
        zones[(size_t) k].longLayout = longLayout;
    }
    return zones;
}
} // namespace testutil

namespace testutil
{
juce::MemoryBlock setupWithZones (const juce::String& name, const std::vector<ZoneLook>& looks,
                                  const std::vector<ZoneDescription>& descriptions)
{
    auto image = buildSetup (name, descriptions.size() == looks.size() ? descriptions
                                                                       : defaultZones ((int) looks.size()));
    auto* bytes = static_cast<juce::uint8*> (image.record.getData());
    for (size_t z = 0; z < looks.size(); ++z)
    {
        const int start = image.zoneStarts[z];
        const auto& look = looks[z];
        // Overwrites what layOut put at 2, 18 and 19 of the zone.
        bytes[start + 2] = (juce::uint8) look.status;
        bytes[start + 18] = (juce::uint8) look.low;
        bytes[start + 19] = (juce::uint8) look.high;
        const int program = start + image.zones[z].programPart;
        bytes[program] = (juce::uint8) ((look.program >> 8) & 0xFF);
        bytes[program + 1] = (juce::uint8) (look.program & 0xFF);
    }
    return image.record;
}
} // namespace testutil
