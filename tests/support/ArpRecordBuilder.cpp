/*
 * Collects the parts of an arpeggiator record through chained setters and puts them together only
 * when record() is called. The setters write into the fixed bytes or store the step lists, and
 * block() and bankObject() wrap whatever record() returns, so a truncation applies to the record
 * and not to the bytes in front of it.
 */
#include "support/ArpRecordBuilder.h"

namespace testutil
{
ArpRecordBuilder::ArpRecordBuilder()
    : fixed (52, 0)
{
    fixed[4] = 36; // key zone 36..96
    fixed[5] = 96;
    fixed[13] = 16; // 1/16
    fixed[15] = 80;
    fixed[19] = 100;
}

ArpRecordBuilder& ArpRecordBuilder::byte (int offset, int value)
{
    // Writing past the end grows the vector and fills the gap with zeros; the offset must not be
    // negative.
    if (offset >= (int) fixed.size())
        fixed.resize ((size_t) offset + 1, 0);
    fixed[(size_t) offset] = (juce::uint8) value;
    return *this;
}

ArpRecordBuilder& ArpRecordBuilder::tempoWord (int word)
{
    // A word of 1200 (0x04B0) is stored as 4 and 176.
    return byte (16, (word >> 8) & 0xff).byte (17, word & 0xff);
}

ArpRecordBuilder& ArpRecordBuilder::classic()
{
    rows.clear();
    return byte (41, 0);
}

ArpRecordBuilder& ArpRecordBuilder::steps (const std::vector<int>& notes, const std::vector<int>& velocities,
                                           const std::vector<int>& durations, const std::vector<int>& beats,
                                           int count)
{
    rows = { notes, velocities, durations, beats };
    stepCount = count < 0 ? (int) notes.size() : count;
    return byte (41, 1);
}

ArpRecordBuilder& ArpRecordBuilder::truncate (int size)
{
    cut = size;
    return *this;
}

juce::MemoryBlock ArpRecordBuilder::record() const
{
    std::vector<juce::uint8> r (fixed.begin(), fixed.begin() + 51);
    const int n = stepCount < 0 ? 0 : stepCount;
    r.push_back ((juce::uint8) n);
    for (size_t k = 0; k < rows.size(); ++k)
    {
        // The first list needs no header here because byte 51, just written, is its count. Two
        // steps give 52 + 2, then 6 + 2 twice, then 4 + 6 + 2 for the beats: 82 bytes.
        if (k > 0)
        {
            const int headerLead = k == 3 ? 4 : 0;
            r.insert (r.end(), (size_t) headerLead, 0);
            r.insert (r.end(), 5, 0);
            r.push_back ((juce::uint8) n);
        }
        for (const int v : rows[k])
            r.push_back ((juce::uint8) (v & 0xff));
    }
    // Bytes set beyond offset 51 are used only without step lists, which would otherwise occupy
    // the same place.
    for (size_t k = 52; k < fixed.size() && rows.empty(); ++k)
        r.push_back (fixed[k]);
    if (cut >= 0 && cut < (int) r.size())
        r.resize ((size_t) cut);
    return juce::MemoryBlock (r.data(), r.size());
}

juce::MemoryBlock ArpRecordBuilder::block() const
{
    juce::MemoryBlock b (4, true);
    b.append (record().getData(), record().getSize());
    return b;
}

juce::MemoryBlock ArpRecordBuilder::bankObject (const juce::String& name) const
{
    juce::MemoryBlock b;
    // Padding comes before cutting, so short and long ASCII names both end up exactly 20 bytes
    // long.
    const auto padded = name.paddedRight (' ', 20).substring (0, 20);
    b.append (padded.toRawUTF8(), 20);
    b.append (record().getData(), record().getSize());
    return b;
}
} // namespace testutil
