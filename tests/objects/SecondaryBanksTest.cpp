/*
 * Checks how the smaller banks, the master blocks and the multi info texts read their bytes, and
 * what they give when those bytes are absent. Bank tests lay out numbered frames with BankBuilder,
 * load them and then select or read objects. Master tests hand over blocks made byte by byte and
 * read the fields back, then follow the change message a setter sends. Multi info tests wrap a
 * text in a sysex answer, store it in a loaded bank, and look at both the text and the place of
 * the object after it.
 */
#include "objects/BlockAccess.h"
#include "objects/ObjMasterClass.h"
#include "objects/ObjMultiInfoClass.h"
#include "objects/ObjSecondaryBanks.h"
#include "objects/SysexPacking.h"
#include "support/BankBuilder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using testutil::BankBuilder;
using testutil::bytes;

namespace
{
// Works for a class with a bank, a current record, selectObject(), getBankTypeCode() and a static
// typeCode. Names are asked for from -1 to 4, so a negative number has to give an empty name too.
template <typename Bank> void expectFreshBankIsEmpty()
{
    Bank bank;
    EXPECT_TRUE (bank.bank.getIndexList (4, 0).isEmpty());
    for (int i = -1; i < 5; ++i)
        EXPECT_TRUE (bank.bank.getName (i).isEmpty());
    bank.selectObject (1);
    EXPECT_TRUE (bank.current.isEmpty());
    EXPECT_EQ (bank.getBankTypeCode(), Bank::typeCode);
}
} // namespace

TEST (SecondaryBanks, FreshBanksListAndNameNothing)
{
    expectFreshBankIsEmpty<ObjAlgClass>();
    expectFreshBankIsEmpty<ObjArpClass>();
    expectFreshBankIsEmpty<ObjKeyMapClass>();
    expectFreshBankIsEmpty<ObjPatIntClass>();
    expectFreshBankIsEmpty<ObjPatShiftClass>();
    expectFreshBankIsEmpty<ObjPatVelClass>();
    expectFreshBankIsEmpty<ObjSampleClass>();
    expectFreshBankIsEmpty<ObjSongClass>();
    expectFreshBankIsEmpty<ObjFXPresetClass>();
    expectFreshBankIsEmpty<ObjMultiInfoClass>();
}

TEST (SecondaryBanks, SelectCopiesAnExistingObjectAndEmptiesOtherwise)
{
    ObjKeyMapClass keyMaps;
    BankBuilder builder (ObjKeyMapClass::typeCode);
    // Frame 3 lies one past the last number loaded (2), just as MultiInfoBank below builds 129
    // frames for objects 1 to 128.
    builder.frame (1, BankBuilder::record ("Stretch", 64, 3)).frame (2, {}).frame (3, {});
    keyMaps.bank.load (ObjKeyMapClass::typeCode, builder.build(), 1, 2, true);

    keyMaps.selectObject (1);
    EXPECT_EQ (keyMaps.current.getSize(), 64u);
    // Object 2 is empty, so selecting it must clear the 64 bytes left in current by object 1.
    keyMaps.selectObject (2);
    EXPECT_TRUE (keyMaps.current.isEmpty());

    ObjFXPresetClass presets;
    // The builder's data carries the key map type code, so loading it as FX presets returns 0 and
    // leaves nothing to select.
    EXPECT_EQ (presets.bank.load (ObjFXPresetClass::typeCode, builder.build(), 1, 2, true), 0);
    presets.selectObject (1);
    EXPECT_TRUE (presets.current.isEmpty());
}

// ------------------------------------------------------------------------------------------------

namespace
{
// Counts the callbacks that arrive, not the setter calls; a change still pending is not counted
// until it is dispatched.
struct ChangeCounter : juce::ChangeListener
{
    int changes = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
};

// Thirty zeroed bytes with the tempo word at 23 and 24, high byte first, and byte 26 free to set.
juce::MemoryBlock block3WithTempo (int hi, int lo, int byte26 = 0)
{
    juce::MemoryBlock b (30, true);
    writeBlockByte (b, 23, hi);
    writeBlockByte (b, 24, lo);
    writeBlockByte (b, 26, byte26);
    return b;
}
} // namespace

TEST (ObjMasterClass, TempoAndPartFields)
{
    ObjMasterClass master;
    EXPECT_EQ (master.getTempo(), 0);
    EXPECT_EQ (master.getChannelProgram (15), 0);
    EXPECT_EQ (master.block1.getSize(), 200u);

    // The tempo word is in hundredths: 0x2ee0 is 12000, read as 120 and fraction 0; 0x2f09 below
    // is 12041, read as 120 and fraction 41.
    master.setBlock3 (block3WithTempo (0x2e, 0xe0), false);
    EXPECT_EQ (master.getTempo(), 120);
    EXPECT_EQ (master.getTempoFraction(), 0);
    master.setBlock3 (block3WithTempo (0x2f, 0x09, 0xfe), false);
    EXPECT_EQ (master.getTempo(), 120);
    EXPECT_EQ (master.getTempoFraction(), 41);
    EXPECT_EQ (master.getBlock3Byte26(), -2);
    master.setBlock3 (juce::MemoryBlock (10, true), false);
    EXPECT_EQ (master.getTempo(), 0) << "a short answer has no tempo";
    EXPECT_EQ (master.block3.getSize(), 10u);

    // Sixteen parts of 8 bytes each. Part 15's program is the word at 122 and 123, high byte
    // first. Byte 4 reads unsigned (0xc8 is 200), while byte 6 is signed: 0xfe is -2, which
    // getPartByte6OrZero() turns into 0, and 0x7f stays 127.
    juce::MemoryBlock parts (128, true);
    writeBlockByte (parts, 8 * 15 + 2, 0x12);
    writeBlockByte (parts, 8 * 15 + 3, 0x34);
    writeBlockByte (parts, 8 * 3 + 4, 0xc8);
    writeBlockByte (parts, 8 * 3 + 5, 7);
    writeBlockByte (parts, 8 * 3 + 6, 0xfe);
    writeBlockByte (parts, 8 * 4 + 6, 0x7f);
    master.setBlock4 (parts, false);
    EXPECT_EQ (master.getChannelProgram (15), 0x1234);
    EXPECT_EQ (master.getPartByte4 (3), 200);
    EXPECT_EQ (master.getPartByte5 (3), 7);
    EXPECT_EQ (master.getPartSignedByte6 (3), -2);
    EXPECT_EQ (master.getPartByte6OrZero (3), 0);
    EXPECT_EQ (master.getPartByte6OrZero (4), 127);
    for (int part : { -1, 16, 1000 })
    {
        EXPECT_EQ (master.getChannelProgram (part), 0);
        EXPECT_EQ (master.getPartSignedByte6 (part), 0);
    }
    // Part 0's program needs bytes 2 and 3 and only byte 2 is there; the answer is 0, not the 256
    // that half a word would give.
    master.setBlock4 (bytes ({ 0, 0, 1 }), false);
    EXPECT_EQ (master.getChannelProgram (0), 0) << "field cut off by a short block";
}

TEST (ObjMasterClass, NotifyRecordsTheBlockAndSendsOneChange)
{
    ObjMasterClass master;
    ChangeCounter counter;
    master.addChangeListener (&counter);

    // With notify false the block is stored silently: changedBlock keeps its 0 and no message is
    // left to dispatch.
    master.setBlock4 (bytes ({ 1, 2 }), false);
    master.dispatchPendingMessages();
    EXPECT_EQ (master.changedBlock, 0);
    EXPECT_EQ (counter.changes, 0);

    const std::pair<void (ObjMasterClass::*) (const juce::MemoryBlock&, bool), int> setters[] = {
        { &ObjMasterClass::setBlock1, 1 },
        { &ObjMasterClass::setBlock2, 2 },
        { &ObjMasterClass::setBlock3, 3 },
        { &ObjMasterClass::setBlock4, 4 },
    };
    for (const auto& [setter, number] : setters)
    {
        (master.*setter) (bytes ({ number }), true);
        EXPECT_EQ (master.changedBlock, number);
        // Change messages are asynchronous and pending ones merge into one callback, so each
        // setter's message is dispatched before the next; otherwise the count would fall short of
        // 4.
        master.dispatchPendingMessages();
    }
    EXPECT_EQ (counter.changes, 4);
    master.removeChangeListener (&counter);
}

// ------------------------------------------------------------------------------------------------

namespace
{
// A multi info answer as the hub hands it over (without the leading F0).
juce::MemoryBlock multiInfoMessage (int number, const juce::MemoryBlock& payload)
{
    // The object number is split into two 7-bit halves, because sysex data bytes must stay below
    // 128: 200 goes out as 1, 72. The payload is packed for the same reason.
    auto message = bytes ({ 0x07, 0x46, 0x08, 0x00, 11, number / 128, number % 128, 32, 51, 0, 1 });
    const auto packed = packSysex7to8 (payload, true);
    message.append (packed.getData(), packed.getSize());
    return message;
}

// Ten leading bytes, then the text without its closing NUL. Byte 9 is always 0 here, so flag8
// alone decides whether the payload counts as having a text.
juce::MemoryBlock payloadWithText (const char* text, int flag8 = 1)
{
    auto payload = bytes ({ 0, 0, 0, 0, 0, 0, 0, 0, flag8, 0 });
    payload.append (text, strlen (text));
    return payload;
}

// Holds 128 empty objects ready to be filled. The 129th frame marks where object 128 ends, so a
// stored text has a following offset to move.
struct MultiInfoBank
{
    MultiInfoBank()
    {
        BankBuilder builder (ObjMultiInfoClass::typeCode);
        builder.emptyFrames (1, 129);
        info.bank.load (ObjMultiInfoClass::typeCode, builder.build(), 1, 128, true);
    }
    ObjMultiInfoClass info;
};
} // namespace

TEST (ObjMultiInfoClass, StoresReceivedTextsAndMovesLaterObjects)
{
    MultiInfoBank bank;
    auto& info = bank.info;
    const auto offset6 = info.bank.getRawOffset (6);

    EXPECT_TRUE (info.storeFromSysex (multiInfoMessage (5, payloadWithText ("Split bass@and piano"))));
    EXPECT_EQ (info.getInfoText (5, false), "Split bass\r\nand piano");
    EXPECT_EQ (info.getInfoText (5, true), "Split bass and piano");
    // The stored text is 20 bytes with '@' as one byte; it becomes a line break or a blank only
    // when read. Object 6 starts that much later and is still empty.
    EXPECT_EQ (info.bank.getRawOffset (6), offset6 + 20);
    EXPECT_EQ (info.getInfoText (6, false), "");

    EXPECT_TRUE (info.storeFromSysex (multiInfoMessage (5, payloadWithText ("Line one\nLine two"))));
    EXPECT_EQ (info.getInfoText (5, false), "Line one") << "stops at a byte below 20";
    // A new text replaces the old one: object 6 moves back from 20 to 8 bytes past its first
    // place, the length of "Line one".
    EXPECT_EQ (info.bank.getRawOffset (6), offset6 + 8);

    EXPECT_TRUE (info.storeFromSysex (multiInfoMessage (5, payloadWithText ("gone", 0))));
    EXPECT_EQ (info.getInfoText (5, false), "") << "bytes 8 and 9 both 0: no text";
    EXPECT_EQ (info.bank.getRawOffset (6), offset6);

    EXPECT_FALSE (info.storeFromSysex (multiInfoMessage (129, payloadWithText ("x"))))
        << "its end is unknown";
    EXPECT_FALSE (info.storeFromSysex (multiInfoMessage (200, payloadWithText ("x")))) << "no frame";
}

TEST (ObjMultiInfoClass, ShortOrDamagedMessagesAreHarmless)
{
    MultiInfoBank bank;
    auto& info = bank.info;
    info.storeFromSysex (multiInfoMessage (7, payloadWithText ("Keep")));
    const auto before = info.bank.allData;

    EXPECT_FALSE (info.storeFromSysex ({}));
    // This message ends right after the object number 7, so it names an object that exists but
    // brings no payload; object 7 must keep its text.
    EXPECT_FALSE (info.storeFromSysex (bytes ({ 0x07, 0x46, 0x08, 0x00, 11, 0, 7 })));
    EXPECT_EQ (info.bank.allData, before);

    // A payload of fewer than 10 bytes empties the text.
    EXPECT_TRUE (info.storeFromSysex (multiInfoMessage (7, bytes ({ 1, 2, 3 }))));
    EXPECT_EQ (info.getInfoText (7, false), "");

    EXPECT_TRUE (ObjMultiInfoClass::buildRecord ({}).isEmpty());
    // The ten leading bytes are dropped, leaving the three of "abc".
    EXPECT_EQ (ObjMultiInfoClass::buildRecord (payloadWithText ("abc")).getSize(), 3u);
}

TEST (ObjMultiInfoClass, InfoTextSkipsNulAndHighBytes)
{
    ObjMultiInfoClass info;
    BankBuilder builder (ObjMultiInfoClass::typeCode);
    // Loaded straight into the bank, these bytes skip the cutting done by storeFromSysex().
    // Reading drops the NUL and 0xe9, turns '@' into a blank and keeps the 5, so a control byte
    // does not end the text here.
    builder.frame (1, bytes ({ 'a', 0, 'b', 0xe9, '@', 0x05 })).frame (2, {});
    info.bank.load (ObjMultiInfoClass::typeCode, builder.build(), 1, 1, true);
    EXPECT_EQ (info.getInfoText (1, true), juce::String ("ab ") + juce::String::charToString (5));
    EXPECT_EQ (info.getInfoText (2, true), "");
    EXPECT_EQ (info.getInfoText (-1, true), "");
}
