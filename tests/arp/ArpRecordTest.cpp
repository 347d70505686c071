// The arpeggiator record as the page decodes it, the two requests for it, and a preset bank object
// as the picker describes it.

#include "arp/ArpRecord.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjSecondaryBanks.h"
#include "support/ArpRecordBuilder.h"
#include "support/ProgramRecordBuilder.h"

#include <gtest/gtest.h>

using namespace arpcontrols;
using testutil::ArpRecordBuilder;

namespace
{
std::vector<int> toVector (const juce::Array<int>& a)
{
    // A std::vector compares with a literal list in one EXPECT_EQ, and a failure prints both rows
    // in full.
    return { a.begin(), a.end() };
}

juce::MemoryBlock request (int context, int index)
{
    juce::MemoryBlock out;
    // A refused context gives an empty block, whatever buildRequest may have left in out, so a
    // test can read a refusal as size 0.
    if (!arprecord::buildRequest (context, index, out))
        return {};
    return out;
}
} // namespace

TEST (ArpRecord, FieldsComeFromTheirRecordBytesBehindTheLeadIn)
{
    ArpRecordBuilder b;
    // Offset and value of each byte set by hand. Apart from the three switches that hold 1
    // (offsets 6, 26 and 37), the values differ from one another, so a field read from a
    // neighbouring offset shows up as a wrong number.
    const std::pair<int, int> bytes[] = { { 4, 40 },  { 5, 90 },  { 6, 1 },   { 7, 4 },  { 8, 5 },
                                          { 11, 77 }, { 13, 24 }, { 15, 66 }, { 18, 6 }, { 19, 111 },
                                          { 21, 12 }, { 22, 48 }, { 23, 3 },  { 26, 1 }, { 37, 1 },
                                          { 39, 7 },  { 45, 99 } };
    for (const auto& [offset, value] : bytes)
        b.byte (offset, value);
    const auto d = arprecord::decode (b.classic().block());

    const std::pair<Index, int> expected[] = {
        { keyZoneLow, 40 },     { keyZoneHigh, 90 },  { state, 1 },
        { latch, 4 },           { playOrder, 5 },     { velocityPattern, 77 },
        { beats, 24 },          { duration, 66 },     { velocity, 6 },
        { fixedVelocity, 111 }, { amount, 12 },       { shiftLimit, 48 },
        { limitOption, 3 },     { shiftMode, 1 },     { durationMode, 1 },
        { durationPattern, 7 }, { shiftPattern, 99 }, { mode, 0 },
        { syncType, 0 },
    };
    for (const auto& [control, value] : expected)
    {
        // The assertion comes first because the next line dereferences the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE (d.values[(size_t) control].has_value()) << row (control).label;
        EXPECT_EQ (*d.values[(size_t) control], value) << row (control).label;
    }
    // These come back as empty optionals and not as 0, so a reader can tell "not in this record"
    // from a real zero. numberSteps does get a value from a record with steps, as the step
    // sequence test shows.
    for (const auto kept : { syncTo, numberSteps, arpPreset })
        EXPECT_FALSE (d.values[(size_t) kept].has_value()) << row (kept).label << " keeps its value";
}

TEST (ArpRecord, TempoWordGivesTempoAndFraction)
{
    struct Case
    {
        int word, tempo, fraction;
        const char* why;
    } cases[] = {
        { 0x07D0, 20, 0, "2000: the lowest real tempo" },
        { 0x07CF, 19, 99, "1999: below 20 shows System, hundredths kept" },
        { 0x7D00, 320, 0, "32000: the highest" },
        { 0xFFFF, 655, 35, "65535: the Tempo control clamps 655 to 320" },
        { 0, 19, 0, "no tempo: System" },
    };
    // The word holds hundredths: 2000 / 100 gives tempo 20 and 2000 % 100 gives fraction 0. A
    // whole part below 20 comes out as 19, so word 0 gives 19 and not 0, while decode puts no
    // upper limit on it.
    for (const auto& c : cases)
    {
        const auto d = arprecord::decode (ArpRecordBuilder().tempoWord (c.word).block());
        EXPECT_EQ (*d.values[tempo], c.tempo) << c.why;
        EXPECT_EQ (*d.values[fraction], c.fraction) << c.why;
    }
}

TEST (ArpRecord, AmountIsSignedAndModeFollowsBitSeven)
{
    // Byte 21 is read as two's complement: 0xA8 is 168, and 168 - 256 = -88.
    const std::pair<int, int> amounts[] = { { 0xA8, -88 }, { 0x80, -128 }, { 0x58, 88 } };
    for (const auto& [byte, value] : amounts)
        EXPECT_EQ (*arprecord::decode (ArpRecordBuilder().byte (21, byte).block()).values[amount], value);

    // Bit 7 wins over the lower bits, so 0xFF is off just like 0x80. With bit 7 clear, 0 is
    // classic and the other values tried, 0x01 and 0x7F, are the step sequencer.
    const std::pair<int, int> modes[] = { { 0x80, modeOff },
                                          { 0xFF, modeOff },
                                          { 0x00, modeClassic },
                                          { 0x01, modeStepSequencer },
                                          { 0x7F, modeStepSequencer } };
    for (const auto& [byte, value] : modes)
        EXPECT_EQ (arprecord::decode (ArpRecordBuilder().byte (41, byte).block()).mode, value) << byte;
}

TEST (ArpRecord, StepSequenceGivesFourRowsOfNSteps)
{
    // Every row carries the byte 0xFF once, because that byte tells the two readings apart: -1 in
    // a signed row, 255 in an unsigned one.
    const auto d = arprecord::decode (
        ArpRecordBuilder()
            .steps ({ 0, 12, -12, 0xFF }, { 100, 0xFF, 64, 1 }, { 50, 100, 0xFF, 0 }, { 16, 8, 0xFF, 0 })
            .block());
    ASSERT_TRUE (d.hasSteps);
    EXPECT_EQ (d.stepCount, 4);
    EXPECT_EQ (*d.values[numberSteps], 4);
    EXPECT_EQ (toVector (d.notes), (std::vector<int>{ 0, 12, -12, -1 })) << "notes are signed";
    EXPECT_EQ (toVector (d.velocities), (std::vector<int>{ 100, -1, 64, 1 })) << "velocities are signed";
    EXPECT_EQ (toVector (d.durations), (std::vector<int>{ 50, 100, 255, 0 })) << "durations are unsigned";
    EXPECT_EQ (toVector (d.beats), (std::vector<int>{ 16, 8, 255, 0 })) << "beats are unsigned";
}

TEST (ArpRecord, StepCountIsTakenWholeAndStepsPastTheEndReadZero)
{
    // 255 steps announced, the record ends inside the note block: every row still gets 255 values.
    const auto d =
        arprecord::decode (ArpRecordBuilder().steps ({ 5, 6, 7 }, {}, {}, {}, 255).truncate (55).block());
    ASSERT_TRUE (d.hasSteps);
    EXPECT_EQ (d.stepCount, 255);
    // The size is asserted before the elements because juce::Array returns a default 0 for an
    // index outside it: on a row that is too short, the zero checks below would pass for the wrong
    // reason. The notes start at offset 52, so a cut at 55 keeps offsets 52 to 54, the values 5, 6
    // and 7.
    ASSERT_EQ (d.notes.size(), 255);
    ASSERT_EQ (d.beats.size(), 255);
    EXPECT_EQ (d.notes[2], 7);
    EXPECT_EQ (d.notes[3], 0) << "past the record's end";
    EXPECT_EQ (d.beats[254], 0);

    // A count of 0: the rows get no steps.
    const auto none = arprecord::decode (ArpRecordBuilder().steps ({}, {}, {}, {}).block());
    // A count of 0 that is present still sets hasSteps; a record too short to hold its count does
    // not.
    EXPECT_TRUE (none.hasSteps);
    EXPECT_EQ (none.stepCount, 0);
    EXPECT_TRUE (none.notes.isEmpty());

    // Beats running past the end of a record that stops inside the beat block.
    const auto shortBeats = arprecord::decode (
        ArpRecordBuilder().steps ({ 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 }).truncate (74 + 3 * 2 + 1).block());
    // With 2 steps the beats start at 74 + 3 * 2 = 80. The 81 bytes kept hold the first beat, 7,
    // at offset 80; the second lies past the end and reads 0.
    EXPECT_EQ (toVector (shortBeats.beats), (std::vector<int>{ 7, 0 }));
}

TEST (ArpRecord, ShortOrEmptyBlocksDecodeAsZeros)
{
    const auto empty = arprecord::decode ({});
    // The missing mode byte reads as 0, which is classic, and the missing tempo word as 0, which
    // gives 19.
    EXPECT_EQ (empty.mode, modeClassic);
    EXPECT_FALSE (empty.hasSteps);
    EXPECT_EQ (*empty.values[beats], 0) << "the control clamps it to 1";
    EXPECT_EQ (*empty.values[tempo], 19);

    // A step-sequencer record too short to hold its count brings no steps.
    const auto cut =
        arprecord::decode (ArpRecordBuilder().steps ({ 1 }, { 1 }, { 1 }, { 1 }).truncate (51).block());
    // The mode byte at offset 41 lies before the cut at 51, so the mode is still known although
    // the steps are not.
    EXPECT_EQ (cut.mode, modeStepSequencer);
    EXPECT_FALSE (cut.hasSteps);
}

TEST (ArpRecord, RequestsForProgramAndZone)
{
    // The 12-byte bodies the hub frames: bytes 4..9 become wire bytes 5..10 behind F0 07 46 08 dev.
    const auto program = request (programContext, 3);
    ASSERT_EQ (program.getSize(), 12u);
    // The index has a different place in each request: for a program it is byte 7, in front of the
    // block kind 6; for a zone it is byte 9, behind the block kind 2. In the zone request below
    // the last 0x02 is therefore the zone.
    const auto* p = static_cast<const juce::uint8*> (program.getData());
    EXPECT_EQ (std::vector<int> (p + 4, p + 10), (std::vector<int>{ 0x02, 0x00, 0x00, 0x03, 0x06, 0x00 }));

    const auto zone = request (setupZoneContext, 2);
    ASSERT_EQ (zone.getSize(), 12u);
    const auto* z = static_cast<const juce::uint8*> (zone.getData());
    EXPECT_EQ (std::vector<int> (z + 4, z + 10), (std::vector<int>{ 0x0B, 0x00, 0x00, 0x00, 0x02, 0x02 }));

    for (const int other : { 0, 2, 12, 14, 255 })
        EXPECT_EQ (request (other, 0).getSize(), 0u) << "context " << other << " asks for nothing";
}

TEST (ArpRecord, PresetBankObjectsDescribeTheirMode)
{
    ObjArpClass bank;
    const std::map<int, juce::MemoryBlock> objects{
        { 1, ArpRecordBuilder().classic().bankObject ("Up And Down") },
        { 2, ArpRecordBuilder()
                 .steps (std::vector<int> (16, 0), std::vector<int> (16, 100), std::vector<int> (16, 50),
                         std::vector<int> (16, 16))
                 .bankObject ("Sixteen Steps") },
        { 3, ArpRecordBuilder().byte (41, 0x80).bankObject ("Switched Off") },
    };
    // The records go through the same framing as a real bank. Frame 4 is there without an object,
    // so the three presets are followed by an empty number.
    bank.bank.load (ObjArpClass::typeCode, testutil::bankData (ObjArpClass::typeCode, objects, 4), 1, 4,
                    true);
    EXPECT_EQ (bank.bank.getArpModeText (1), "CLASSIC");
    // The text takes its number from the record's step count, here the 16 entries given to each
    // row. A record whose mode is off has no text at all.
    EXPECT_EQ (bank.bank.getArpModeText (2), "STEP. SEQ: 16");
    EXPECT_EQ (bank.bank.getArpModeText (3), "");
    EXPECT_EQ (bank.bank.getName (2).trimEnd(), "Sixteen Steps");
}
