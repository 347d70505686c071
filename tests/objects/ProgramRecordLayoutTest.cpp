// The program record's values where the edit buffer and the bank read and write them, against
// records laid out byte by byte by the test's own builder.

#include "objects/ProgramRecordLayout.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"

#include "support/ProgramRecordBuilder.h"

#include <gtest/gtest.h>

#include <set>

using progrecord::Field;
using testutil::ProgramRecordBuilder;

namespace
{
// Every byte of the common block holds 0xA5 (bits 0, 2, 5 and 7 set), so a value written where it
// does not belong, or bits beside a value that do not stay, show in the record.
constexpr int pattern = 0xA5;

// Returns the builder rather than a finished record, so that holding() can still set a row's bytes
// before build(). Only the offsets from commonStart up to organStart, the last one left out, get
// the pattern; the rest stays as the builder lays it out.
ProgramRecordBuilder patterned()
{
    ProgramRecordBuilder builder ("Layout", 1);
    for (int offset = progrecord::commonStart; offset < progrecord::organStart; ++offset)
        builder.byte (offset, pattern);
    return builder;
}

// One row serves both directions: holding() turns its bytes into the record the value is read
// from, and the write test expects that same record after setField().
struct Case
{
    Field field;
    int value;
    std::vector<std::pair<int, int>> bytes; // the record's bytes holding it, written over the pattern
    const char* what;
};

// Values are chosen so that a wrong bit, sign or width shows. A single-bit field gets the opposite
// of the pattern's bit: bit 1 of 0xA5 is 0, so Portamento 1 gives 0xA7; bit 2 is 1, so Globals 0
// gives 0xA1. Words lie high byte first: 32769 is 0x80, 0x01 and would come out negative if read
// as signed. A send level shares its byte with pre/post, so 20 (0x14) beside the pattern's set bit
// 7 is 0x94.
const Case cases[] = {
    { Field::category, -3, { { 30, 0xFD } }, "category, signed" },
    { Field::subCategory, 7, { { 31, 0x07 } }, "sub-category" },
    { Field::song, -2, { { 32, 0xFF }, { 33, 0xFE } }, "Song, a signed word" },
    { Field::monophonic, 0, { { 61, 0xA4 } }, "Monophonic, bit 0" },
    { Field::portamento, 1, { { 61, 0xA7 } }, "Portamento, bit 1" },
    { Field::globals, 0, { { 61, 0xA1 } }, "Globals, bit 2" },
    { Field::portamentoAttack, 1, { { 61, 0xAD } }, "portamento Attack, bit 3" },
    { Field::legatoPlay, 1, { { 61, 0xB5 } }, "Legato Play, bit 4" },
    { Field::pitchBendRangeUp, -12, { { 62, 0xF4 } }, "Pitch Bend Range Up, signed" },
    { Field::portamentoRate, 200, { { 63, 0xC8 } }, "portamento Rate, unsigned" },
    { Field::drumRemap, 128, { { 65, 0x80 } }, "Drum Remap, unsigned" },
    { Field::pitchBendRangeDown, -7, { { 78, 0xF9 } }, "Pitch Bend Range Dn, signed" },
    { Field::outGain, -96, { { 80, 0xA0 } }, "Out Gain, signed dB" },
    { Field::outPanMode, 1, { { 82, 0x01 } }, "Out Pan Mode" },
    { Field::outPan, -64, { { 83, 0xC0 } }, "Out Pan, signed, left below 0" },
    { Field::insertOutput, 0, { { 108, 0xA4 } }, "insert output, bit 0" },
    { Field::aux1Type, 1, { { 108, 0xA7 } }, "Aux 1 type, bit 1" },
    { Field::aux2Type, 0, { { 108, 0xA1 } }, "Aux 2 type, bit 2" },
    { Field::insertFxChain, 32769, { { 109, 0x80 }, { 110, 0x01 } }, "insert FX chain, an unsigned word" },
    { Field::aux1SendLevel, 20, { { 111, 0x94 } }, "Aux 1 send, bits 0 to 6" },
    { Field::aux1PrePost, 0, { { 111, 0x25 } }, "Aux 1 pre/post, bit 7" },
    { Field::aux2SendLevel, 127, { { 112, 0xFF } }, "Aux 2 send, bits 0 to 6" },
    { Field::aux2PrePost, 0, { { 112, 0x25 } }, "Aux 2 pre/post, bit 7" },
    { Field::aux1ModSource, 200, { { 115, 0xC8 } }, "Aux 1 modulation source, unsigned" },
    { Field::aux2ModSource, 255, { { 116, 0xFF } }, "Aux 2 modulation source, unsigned" },
    { Field::aux1Output, 0, { { 120, 0xA4 } }, "Aux 1 output, bit 0" },
    { Field::aux1FxChain, 65535, { { 121, 0xFF }, { 122, 0xFF } }, "Aux 1 FX chain, an unsigned word" },
    { Field::aux2Output, 0, { { 132, 0xA4 } }, "Aux 2 output, bit 0" },
    { Field::aux2FxChain, 8192, { { 133, 0x20 }, { 134, 0x00 } }, "Aux 2 FX chain, an unsigned word" },
};

// The row's bytes replace whole bytes of the pattern, which is why a bit field's row has to spell
// out the neighbouring bits as well.
juce::MemoryBlock holding (const Case& c)
{
    auto builder = patterned();
    for (const auto& [offset, byte] : c.bytes)
        builder.byte (offset, byte);
    return builder.build();
}

} // namespace

// A set counts a field once however many rows name it, so a repeated row cannot make up for a
// missing one.
TEST (ProgramRecordLayout, EveryFieldHasACase)
{
    std::set<int> covered;
    for (const auto& c : cases)
        covered.insert ((int) c.field);
    EXPECT_EQ ((int) covered.size(), (int) Field::numFields);
}

TEST (ProgramRecordLayout, TheEditBufferAndTheBankReadEachValueWhereTheRecordHoldsIt)
{
    ObjProgramBankClass programs;
    std::vector<juce::MemoryBlock> records;
    for (const auto& c : cases)
        records.push_back (holding (c));
    // Record k becomes program k + 1, since the bank numbers its programs from 1; the loop below
    // relies on that.
    testutil::loadBank (programs.bank, ObjProgramBankClass::typeCode, records);

    for (size_t k = 0; k < std::size (cases); ++k)
    {
        const auto& c = cases[k];
        SCOPED_TRACE (c.what);
        ObjProgramEditClass edit;
        edit.loadRecord (records[k]);
        EXPECT_EQ (edit.getField (c.field), c.value);
        EXPECT_EQ (programs.getField ((int) k + 1, c.field), c.value);
    }
}

TEST (ProgramRecordLayout, AValueWrittenIntoTheEditBufferChangesOnlyItsBits)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ObjProgramEditClass edit;
        edit.loadRecord (patterned().build());
        edit.setField (c.field, c.value);
        // Comparing the whole record, not just the field, catches a changed neighbour bit, a stray
        // byte or a changed size.
        EXPECT_EQ (edit.record, holding (c));
    }

    // A value wider than its bits leaves the bits beside them: a send level of 200 keeps POST.
    ObjProgramEditClass edit;
    edit.loadRecord (patterned().build());
    edit.setField (Field::aux1SendLevel, 200);
    // 200 is 0xC8; its low seven bits are 0x48, so 72 is read back.
    EXPECT_EQ (edit.getField (Field::aux1SendLevel), 200 & 0x7F);
    EXPECT_EQ (edit.getField (Field::aux1PrePost), 1);
}

TEST (ProgramRecordLayout, AValueNotWholeInsideTheRecordReadsZeroAndIsNeverWritten)
{
    // The record ends inside the insert chain's word: its first byte is there, its second is not.
    const auto whole = patterned().build();
    // 110 bytes keep offsets 0 to 109. The insert chain needs 109 and 110, the Aux 1 send lies at
    // 111, and the insert output at 108 is still inside, with the pattern's bit 0 set.
    const auto cut = juce::MemoryBlock (whole.getData(), 110);
    ObjProgramEditClass edit;
    edit.loadRecord (cut);
    EXPECT_EQ (edit.getField (Field::insertFxChain), 0);
    EXPECT_EQ (edit.getField (Field::aux1SendLevel), 0);
    EXPECT_EQ (edit.getField (Field::insertOutput), 1);

    // The first write would fit by half, the second (offsets 133 and 134) not at all. Neither may
    // store a single byte or lengthen the record, so the record must still equal the cut one.
    edit.setField (Field::insertFxChain, 300);
    edit.setField (Field::aux2FxChain, 300);
    EXPECT_EQ (edit.record, cut);

    ObjProgramBankClass programs;
    testutil::loadBank (programs.bank, ObjProgramBankClass::typeCode, { cut });
    EXPECT_EQ (programs.getField (1, Field::insertFxChain), 0);
    EXPECT_EQ (programs.getField (1, Field::insertOutput), 1);
    EXPECT_EQ (programs.getField (2, Field::insertOutput), 0) << "a program the bank does not hold";
}
