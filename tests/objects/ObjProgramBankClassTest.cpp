/*
 * Loads built program records into the bank of an ObjProgramBankClass and checks where it finds
 * the parts of a record, how it decodes single bytes, and what it does with absent or damaged
 * programs. A record holds a name, common and YH4 bytes, layers of 318 bytes from byte 249, then a
 * parameter-name section and an assignment section whose positions depend on what precedes them.
 * Programs are numbered from 1 in load order, layers and entries from 0. The fixture gives each
 * test its own bank, which load must fill before programs are read.
 */
#include "objects/ObjProgramBankClass.h"

#include "support/BankBuilder.h"
#include "support/ProgramRecordBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::AssignmentRow;
using testutil::ParamNameEntry;
using testutil::ProgramRecordBuilder;

namespace
{
struct ProgramBankFixture : public ::testing::Test
{
    ObjProgramBankClass programs;

    // Fills the bank member directly, without going through the setters, so no change code is set
    // by loading. The first record becomes program 1.
    void load (const std::vector<juce::MemoryBlock>& records)
    {
        testutil::loadBank (programs.bank, ObjProgramBankClass::typeCode, records);
    }

    int byteAt (int offset) const { return programs.getProgramByte (1, 0, offset) & 0xff; }
};

// The char is turned into a one-character string first, because repeatedString repeats strings.
juce::String repeated (char c, int n)
{
    return juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) c), n);
}
} // namespace

TEST_F (ProgramBankFixture, SectionsFollowTheLayersWithAGapByteBelow32Layers)
{
    const std::vector<ParamNameEntry> entries{ { 28, 0xffff, "Cutoff" }, { 29, 34, "Resonance" } };
    const std::vector<AssignmentRow> rows{ { 1, 28, 0, 71 }, { 2, 29, 255, 255 }, { 4, 5, 3, 72 } };
    load ({ ProgramRecordBuilder ("P31", 31).paramNames (entries).assignments (rows).rest (740).build(),
            ProgramRecordBuilder ("P32", 32).paramNames (entries).assignments (rows).rest (740).build(),
            ProgramRecordBuilder ("Empty", 1).rest (10).build() });

    // 31 layers end at 249 + 31 * 318 = 10107 and one gap byte follows, giving 10108. 32 layers
    // end at 249 + 32 * 318 = 10425, where the section starts directly.
    EXPECT_EQ (programs.getParamNameSectionOffset (1, 0), 10108);
    EXPECT_EQ (programs.getParamNameSectionOffset (2, 0), 10425);
    for (int p : { 1, 2 })
    {
        SCOPED_TRACE (p);
        // A section has a 4-byte head, and each entry takes 8 bytes plus its name without padding:
        // 4 + 14 + 17 = 35. The assignment section starts right behind it.
        const auto length = 4 + (8 + 6) + (8 + 9);
        EXPECT_EQ (programs.getParamNameSectionLength (p, 0), length);
        EXPECT_EQ (programs.getAssignmentSectionOffset (p, 0),
                   programs.getParamNameSectionOffset (p, 0) + length);
        EXPECT_EQ (programs.getAssignmentSectionLength (p, 0), 4 + 4 * 3);
        EXPECT_EQ (programs.getAssignmentCount (p, 0), 3);
        EXPECT_EQ (programs.getAssignmentSource (p, 0, 2), 72);
        // A stored 255 in a row means no value and is returned as -1.
        EXPECT_EQ (programs.getAssignmentEntryValue (p, 0, 1), -1);
        EXPECT_EQ (programs.getParamNameText (p, 0, 1), "Resonance");
        EXPECT_EQ (programs.getParamNameId (p, 0, 1), 29);
        // Only entries 0 and 1 exist, so the index just past them reads as 0.
        EXPECT_EQ (programs.getParamNameId (p, 0, 2), 0);
        EXPECT_EQ (programs.getLayerName (p, 0, 30), "Layer 31            ");
    }

    // An empty parameter-name section is its 4-byte head; the rows follow at once.
    EXPECT_EQ (programs.getParamNameSectionLength (3, 0), 4);
    // One layer, the gap byte and the empty name section put the rows at 572.
    EXPECT_EQ (programs.getAssignmentSectionOffset (3, 0), 249 + 318 + 1 + 4);
    EXPECT_EQ (programs.getAssignmentSectionLength (3, 0), 4);
}

TEST_F (ProgramBankFixture, SectionBlocksCarryAnOptionalLengthHead)
{
    // Two entries of 8 + 230 and 8 + 227 bytes: 4 + 238 + 235 = 477 bytes.
    const std::vector<ParamNameEntry> entries{ { 1, 0xffff, repeated ('a', 230) },
                                               { 2, 0xffff, repeated ('b', 227) } };
    const std::vector<AssignmentRow> rows{ { 1, 1, 0, 71 } };
    load ({ ProgramRecordBuilder ("Long", 2).paramNames (entries).assignments (rows).rest (20).build() });

    juce::MemoryBlock plain, headed, assign;
    programs.getParamNameSection (1, 0, plain, false);
    programs.getParamNameSection (1, 0, headed, true);
    programs.getAssignmentSection (1, 0, assign, true);

    // The flag adds four bytes in front and leaves the section itself unchanged.
    ASSERT_EQ (plain.getSize(), 477u);
    ASSERT_EQ (headed.getSize(), 481u);
    EXPECT_EQ (testutil::toVector (headed).at (0), 0);
    EXPECT_EQ (testutil::toVector (headed).at (1), 0);
    // The length is stored high byte first and does not count its own four bytes: 1 * 256 + 221 =
    // 477. A section of more than 255 bytes is needed to show that the carry into the second byte
    // works.
    EXPECT_EQ (testutil::toVector (headed).at (2), 1);
    EXPECT_EQ (testutil::toVector (headed).at (3), 221);
    EXPECT_EQ (juce::MemoryBlock (headed.begin() + 4, 477), plain);
    // Length 8, then the section: a 4-byte head ending in the row count 1, and the single row 1,
    // 1, 0, 71.
    EXPECT_EQ (testutil::toVector (assign),
               (std::vector<juce::uint8>{ 0, 0, 0, 8, 0, 3, 0, 1, 1, 1, 0, 71 }));
}

TEST_F (ProgramBankFixture, AnAuxSendByteReadsAsItsLevelAndItsPrePostBit)
{
    load ({ ProgramRecordBuilder().byte (111, 0xe4).build() });
    // 0xe4 is 128 + 100: the low seven bits are the level, 100, and the top bit is the pre/post
    // switch, 1.
    EXPECT_EQ (programs.getAux1SendLevel (1, 0), 100);
    EXPECT_EQ (programs.getAux1PrePost (1, 0), 1);
}

TEST_F (ProgramBankFixture, NamesFieldsAndEngine)
{
    // Sets single bytes at known record offsets, each chosen so that a wrong sign, byte order or
    // offset gives another result. Layer 1 is the second layer, so its bytes lie 318 further on
    // than those of layer 0.
    auto odd = ProgramRecordBuilder ("Caf", 2)
                   .byte (3, 0xe9)
                   .byte (157, 'x')
                   .word16 (109, 4321)
                   .word16 (121, 7)
                   .word16 (133, 8)
                   .byte (78, 12)
                   .byte (80, 0xfa)
                   .layerByte (1, 208, 0xa0)
                   .layerByte (1, 7, 0x24)
                   .layerByte (1, 142, 0x0c)
                   .layerByte (1, 143, 0xde)
                   .build();
    load ({ ProgramRecordBuilder (repeated (' ', 20), 1).build(), odd });

    // A blank name stays 20 spaces long and is not trimmed, unlike the empty string an absent
    // program gives.
    EXPECT_EQ (programs.getProgramName (1, 0), repeated (' ', 20));
    EXPECT_EQ (programs.getEngineName (1, 0), "ZEFT");
    // Byte 0xe9 is outside ASCII and is left out of the name, which therefore has 19 characters: 3
    // letters and 16 spaces.
    EXPECT_EQ (programs.getProgramName (2, 0), "Caf" + repeated (' ', 16));
    EXPECT_TRUE (programs.isYH4Program (2, 0));
    EXPECT_EQ (programs.getEngineName (2, 0), "YH4");
    EXPECT_EQ (programs.getInsertFxChain (2, 0), 4321);
    EXPECT_EQ (programs.getAux1FxChain (2, 0), 7);
    EXPECT_EQ (programs.getAux2FxChain (2, 0), 8);
    // The range is stored as a positive 12 and returned negated.
    EXPECT_EQ (programs.getPitchBendRangeDown (2, 0), -12);
    // Signed bytes: 0xfa is 250 - 256 = -6, and the layer level 0xa0 below is 160 - 256 = -96.
    EXPECT_EQ (programs.getOutGain (2, 0), -6);
    EXPECT_EQ (programs.getLayerLevel (2, 0, 1), -96);
    EXPECT_EQ (programs.hasLayerKeyMap2 (2, 0, 1), 1);
    // Two bytes, high one first: 0x0c * 256 + 0xde = 3072 + 222 = 3294.
    EXPECT_EQ (programs.getLayerKeyMap1 (2, 0, 1), 3294);

    juce::MemoryBlock common, organ, layer;
    programs.getCommonBlock (2, 0, common);
    programs.getYH4Block (2, 0, organ);
    programs.getLayerBlock (2, 0, 1, layer);
    EXPECT_EQ (common.getSize(), 133u);
    EXPECT_EQ (organ.getSize(), 92u);
    EXPECT_EQ (organ[0], 'x');
    // The common block covers bytes 25 to 157 and the YH4 block bytes 157 to 248, so they share
    // byte 157. It is the last byte of one and the first of the other, and a write through either
    // block changes both.
    EXPECT_EQ (common[132], 'x');
    EXPECT_EQ (layer.getSize(), 318u);
    // MemoryBlock returns plain char, which may be signed, so the cast is needed for 0xa0 to
    // compare equal.
    EXPECT_EQ ((juce::uint8) layer[208], 0xa0);
}

TEST_F (ProgramBankFixture, AbsentProgramsReadZeroAndNeverNotify)
{
    // Program 1 is whole, program 2 is an empty record, and program 3 has 20 bytes, enough for a
    // name and nothing else.
    load (
        { ProgramRecordBuilder().build(), juce::MemoryBlock(), testutil::BankBuilder::record ("Tiny", 20) });
    int messages = 0;
    struct Counter : juce::ChangeListener
    {
        int& n;
        explicit Counter (int& c)
            : n (c)
        {
        }
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; }
    } counter (messages);
    programs.addChangeListener (&counter);

    // Covers an empty record, one that is too short, a number past the end of the bank and a
    // negative one. All count as absent.
    for (int p : { 2, 3, 99, -1 })
    {
        SCOPED_TRACE (p);
        EXPECT_FALSE (programs.exists (p));
        EXPECT_EQ (programs.getOffset (p), -1);
        EXPECT_EQ (programs.getEngineName (p, 0), "ZEFT");
        if (p != 3) // a record of 20 bytes still has its name
        {
            EXPECT_EQ (programs.getProgramName (p, 0), "");
            juce::MemoryBlock section, common;
            programs.getParamNameSection (p, 0, section, false);
            programs.getCommonBlock (p, 0, common);
            // Absent programs still give blocks of the usual minimum size filled with zeros, so
            // callers can read the head or the common bytes without asking first.
            EXPECT_EQ (section, juce::MemoryBlock (4, true));
            EXPECT_EQ (common, juce::MemoryBlock (133, true));
        }
        // These three calls ask for a notification or a write on an absent program. None may leave
        // a trace, which the checks after the loop confirm for all four numbers together.
        programs.setCurrentObject (testutil::bytes ({ 1, 2, 3 }), p, true);
        programs.notifyCode34 ({}, p, true);
        programs.setProgramByte (p, 0, 61, 1);
    }
    EXPECT_EQ (programs.changeCode, 0);
    EXPECT_EQ (programs.currentObject.getSize(), 0u);

    // The same call on an existing program stores the object and sets both code and index, so the
    // silence above came from the program number.
    programs.setCurrentObject (testutil::bytes ({ 1, 2, 3 }), 1, true);
    EXPECT_EQ (programs.changeCode, 33);
    EXPECT_EQ (programs.changeIndex, 1);
    EXPECT_EQ (programs.currentObject, testutil::bytes ({ 1, 2, 3 }));
    // With the last argument false the code stays at 33; the same call with true replaces it by
    // the 7 that was passed in.
    programs.notifyLayerChange ({}, 1, 7, false);
    EXPECT_EQ (programs.changeCode, 33);
    programs.notifyLayerChange ({}, 1, 7, true);
    EXPECT_EQ (programs.changeCode, 7);

    juce::MemoryBlock common (133, true);
    // Byte 5 of the common block is byte 30 of the record, where the category is read.
    common[5] = 9;
    programs.setCommonBlock (common, 1, true);
    EXPECT_EQ (programs.getCategory (1, 0), 9);
    EXPECT_EQ (programs.changeCode, 32);

    // Change messages arrive asynchronously, so the loop has to be pumped before the count can
    // rise.
    EXPECT_TRUE (testutil::pumpUntil ([&] { return messages > 0; }));
    // The counter is a local and is destroyed before the fixture's bank object, so it must not
    // stay registered.
    programs.removeChangeListener (&counter);
}

TEST_F (ProgramBankFixture, DamagedSectionsNeverReachOutsideTheRecord)
{
    // The entry count claims 255 entries with long names and the rows 65535: everything past the record
    // reads as zero, and the bytes of the next program are never touched.
    juce::MemoryBlock names = testutil::bytes ({ 1, 2, 0, 255, 0, 0, 0, 5, 0, 0, 0, 250 });
    // The head claims 255 entries and the first entry a name of 250 bytes, far more than the
    // section holds.
    auto damaged = ProgramRecordBuilder ("Damaged", 1).rawParamNameSection (names).build();
    // This record follows directly in the bank, so a read or write past the damaged one would meet
    // its bytes.
    auto next = ProgramRecordBuilder ("Next", 1).paramNames ({ { 3, 0xffff, "Next name" } }).build();
    load ({ damaged, next });

    juce::MemoryBlock section;
    programs.getParamNameSection (1, 0, section, false);
    // The block keeps the length that the damaged counts claim, so length and content stay in
    // agreement.
    EXPECT_EQ (section.getSize(), (size_t) programs.getParamNameSectionLength (1, 0));
    // The number of section bytes the record really has. Up to there the block must equal the
    // record's tail, and from there on it must be zero.
    const auto inside = (size_t) ((int) damaged.getSize() - programs.getParamNameSectionOffset (1, 0));
    EXPECT_EQ (juce::MemoryBlock (section.getData(), inside),
               juce::MemoryBlock (damaged.begin() + damaged.getSize() - inside, inside));
    // An assertion stops at the first wrong byte instead of reporting every one that follows.
    for (size_t k = inside; k < section.getSize(); ++k)
        ASSERT_EQ (section[k], 0) << k;

    // The stored counts give 0 when the claimed entries do not fit, whereas the section length
    // above still follows the claim.
    EXPECT_EQ (programs.getStoredParamNameCount (1), 0);
    EXPECT_EQ (programs.getParamNameText (1, 0, 0), "");
    EXPECT_EQ (programs.getParamNameText (1, 0, 200), "");
    EXPECT_EQ (programs.getStoredAssignmentCount (1), 0);
    // The program has one layer, and layer 5 would start at 249 + 5 * 318 = 1839, so the write has
    // no place to go.
    programs.setLayerBlock (1, 0, 5, juce::MemoryBlock (318, true));
    // A word at the last byte would put its second half into the next record; the comparison below
    // shows that record unchanged.
    programs.setProgramWord16 (1, 0, (int) damaged.getSize() - 1, 0xffff);
    EXPECT_EQ (programs.bank.getObject (2), next);
    EXPECT_EQ (programs.getParamNameText (2, 0, 0), "Next name");
}
