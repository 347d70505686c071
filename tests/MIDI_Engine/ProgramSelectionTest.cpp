/*
 * Checks how a program chosen for a zone, by the window or by a program change from the
 * instrument, reaches the zone's edit buffer, parameter positions, controller map and the wire. A
 * test loads records into the bank, calls the hub, then compares stored values, queued parameter
 * events and exact sysex bytes. Zone values sit at zone * 16 + k, so position 43 is the program (k
 * = 11) of zone 2. Taking the parameter events empties their queue, so the order of calls inside a
 * test matters. The last two tests cover importing a zone into the setup and choosing a setup.
 */
#include "WireTestSupport.h"

#include "objects/BlockAccess.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/SysexPacking.h"
#include "support/BankBuilder.h"
#include "support/SetupRecordBuilder.h"

namespace
{
using testutil::AssignmentRow;
using testutil::FxChainRecordBuilder;
using testutil::ParamNameEntry;
using testutil::ProgramRecordBuilder;

// Offsets written as common + n count from here: common + 84 is record byte 109, the numbering
// that the failure messages further down use.
constexpr int common = 25; // record byte of common byte 0

// Program 12 of the tests: FX chains 300 / 40 / 7 and the bytes of the channel parameters.
ProgramRecordBuilder programTwelve()
{
    ProgramRecordBuilder p ("Twelve", 2);
    // The send bytes hold a level in the low seven bits and a separate bit 7: 0x85 reads as level
    // 5, 0xFF as level 127, both with the bit set. 200 and 0xF0 lie above 127, so a signed read
    // turns them negative (200 - 256 = -56).
    p.word16 (common + 84, 300)
        .byte (common + 83, 0x03)
        .word16 (common + 96, 40)
        .byte (common + 86, 0x85)
        .word16 (common + 108, 7)
        .byte (common + 87, 0xFF)
        .byte (common + 58, 200)
        .byte (common + 55, 0xF0);
    return p;
}

// Keeps the queue order, so comparing the whole list also catches a missing, extra or reordered
// event.
std::vector<std::pair<int, int>> positionsAndValues (const juce::Array<ParameterEventWord>& words)
{
    std::vector<std::pair<int, int>> result;
    for (auto w : words)
        result.emplace_back (getParameterEventPosition (w), getParameterEventValue (w));
    return result;
}

using Pairs = std::vector<std::pair<int, int>>;
} // namespace

class ProgramSelection : public HubOnWire
{
protected:
    void SetUp() override
    {
        HubOnWire::SetUp();
        // Drops what the start queued; otherwise the exact event lists compared in the tests would
        // begin with events they did not cause.
        hub->takeParameterEvents();
    }

    int value (int position) const { return hub->getParameterValue (position); }
    int controllerPosition (int zone, int controller) const
    {
        return DATA_OPER::receivedControllerPosition (zone, controller);
    }
    // The name is stored in the parameter table at the controller's own position; the tests take
    // an empty string as a controller without a name.
    juce::String controllerName (int zone, int controller) const
    {
        return hub->getParameterTable().getNameId (controllerPosition (zone, controller));
    }
};

TEST_F (ProgramSelection, AChosenProgramFillsTheChannelAndIsSelectedOnTheInstrument)
{
    // At start every zone has program 1.
    for (int zone = 0; zone < 16; ++zone)
    {
        EXPECT_EQ (hub->zoneAppliedProgram[(size_t) zone], 1) << zone;
        EXPECT_EQ (value (zone * 16 + 11), 1) << zone;
    }

    const auto record = programTwelve().build();
    loadPrograms ({ { 12, record } });
    // 999 is a marker: a position that still holds it after the load was not written, which is
    // what k = 2, 12 and 13 are expected to show.
    for (int p = 32; p < 48; ++p)
        hub->storeParameterValue (p, 999);

    // Position 43 is 2 * 16 + 11, so the message carries zone 2, then bank 0 and program 12 in the
    // three bytes before the closing 0xF7.
    const auto sent = sentBy ([&] { hub->setProgramParameterFromUi (43, 12, true); });

    EXPECT_EQ (sent, (std::vector<Bytes>{ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, 0x02, 0x00, 0x0C, 0xF7 } }));
    EXPECT_TRUE (root().getProgramEdit (2)->record.matches (record.getData(), record.getSize()));
    EXPECT_EQ (hub->zoneAppliedProgram[2], 12);

    // Pan and level read signed: the pan byte 200 is L:56, the level byte 0xF0 -16 dB.
    const int expected[16] = { 300, 1, 999, 40, 5, 1, 7, 127, 1, -56, -16, 12, 999, 999, 0, 12 };
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (value (32 + k), expected[k]) << "channel parameter " << k;
    EXPECT_EQ (positionsAndValues (hub->takeParameterEvents()), (Pairs{ { 43, 12 } }));

    // The same program again: selected and announced again, but nothing is reloaded.
    hub->storeParameterValue (41, 5);
    // Both the position and the record byte now differ from the stored program, so a reload would
    // show in either of them.
    root().getProgramEdit (2)->setRecordByte (common + 58, 1);
    EXPECT_EQ (sentBy ([&] { hub->setProgramParameterFromUi (43, 12, true); }), sent);
    EXPECT_EQ (value (41), 5);
    EXPECT_EQ (readBlockByte (root().getProgramEdit (2)->record, common + 58), 1);
    EXPECT_EQ (positionsAndValues (hub->takeParameterEvents()), (Pairs{ { 43, 12 } }));

    // Program 200 travels as bank 1, program 72; program 0 is selected but never applied.
    EXPECT_EQ (sentBy ([&] { hub->setProgramParameterFromUi (91, 200, true); }),
               (std::vector<Bytes>{ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x20, 0x05, 0x01, 0x48, 0xF7 } }));
    // 200 is 1 * 128 + 72: position 91 (5 * 16 + 11) keeps the whole number, while 94 and 95 hold
    // its bank and its program within the bank.
    EXPECT_EQ (value (91), 200);
    EXPECT_EQ (value (94), 1);
    EXPECT_EQ (value (95), 72);
    EXPECT_EQ (sentBy ([&] { hub->setProgramParameterFromUi (91, 0, true); }).size(), 1u);
    EXPECT_EQ (value (91), 200);
    EXPECT_EQ (hub->zoneAppliedProgram[5], 200);

    // Only a zone's program position chooses a program; without send nothing goes out.
    EXPECT_TRUE (sentBy ([&] { hub->setProgramParameterFromUi (41, 12, true); }).empty());
    EXPECT_TRUE (sentBy ([&] { hub->setParameter (27, 12, false, true); }).empty());
    EXPECT_EQ (hub->zoneAppliedProgram[1], 12);
    hub->takeParameterEvents();
}

TEST_F (ProgramSelection, AProgramChangeFromTheInstrumentTakesTheSamePathWithoutSending)
{
    const auto record = programTwelve().build();
    loadPrograms ({ { 12, record } });
    // Taken before the instrument speaks, so that the last check looks only at what the hub sent
    // in answer.
    const auto from = settledLogSize();

    // 0xC2 is a program change on the channel with index 2. It is sent twice, yet one event is
    // expected at the end: a repeat from the instrument is not announced again, unlike a repeated
    // choice in the window.
    instrument->send ({ 0xC2, 12 });
    instrument->send ({ 0xC2, 12 });
    ASSERT_TRUE (until ([this] { return hub->zoneAppliedProgram[2] == 12; }));
    // The condition above is already true after the first message. Waiting for delivery and
    // draining the input makes sure the second one has been handled too before the events are
    // counted.
    ASSERT_TRUE (instrument->getFromInstrument().waitUntilDelivered());
    hub->drainMidiInput();

    EXPECT_TRUE (root().getProgramEdit (2)->record.matches (record.getData(), record.getSize()));
    EXPECT_EQ (value (32), 300);
    EXPECT_EQ (positionsAndValues (hub->takeParameterEvents()), (Pairs{ { 43, 12 } }));
    EXPECT_TRUE (sentSince (from).empty());
}

// The instrument plays what the window selected: its program change back to the program it played
// before is a change, although that program was the last one it reported.
TEST_F (ProgramSelection, AProgramChangeBackAfterTheWindowsSelectIsTaken)
{
    loadPrograms ({ { 3, ProgramRecordBuilder ("Three", 1).build() }, { 12, programTwelve().build() } });
    instrument->send ({ 0xC2, 3 });
    ASSERT_TRUE (until ([this] { return hub->zoneAppliedProgram[2] == 3; }));
    hub->setProgramParameterFromUi (43, 12, true);
    // The window's select replaces the 3 reported earlier as the channel's last program, so the 3
    // that arrives next differs from it and is not dropped as a repeat.
    EXPECT_EQ (hub->getChannelLastProgram (2), 12);
    hub->takeParameterEvents();

    instrument->send ({ 0xC2, 3 });
    EXPECT_TRUE (until ([this] { return hub->zoneAppliedProgram[2] == 3; }));
    EXPECT_EQ (positionsAndValues (hub->takeParameterEvents()), (Pairs{ { 43, 3 } }));
}

TEST_F (ProgramSelection, ChannelParametersFollowTheRecordAsFarAsItGoes)
{
    // A program the bank does not hold empties the buffer, as at a first start: nothing of the
    // program before stays on the zone, which takes the values of no program (all 0) and the
    // number.
    loadPrograms ({ { 12, programTwelve().build() } });
    hub->setProgramParameter (43, 12, false, false);
    // Differs from both the 300 of program 12 and the expected 0, so the check at position 32
    // proves that the next call really wrote it.
    hub->storeParameterValue (32, 1);
    hub->setProgramParameter (43, 13, false, false);
    EXPECT_EQ (value (32), 0);
    EXPECT_EQ (value (43), 13);
    EXPECT_EQ (value (47), 13);
    EXPECT_TRUE (hub->getProgramEdit (2)->record.isEmpty());

    // A record whose common block ends after 95 bytes: the bytes it lacks read as 0.
    const auto shortRecord = testutil::BankBuilder::record ("Short", 120, 0x11);
    // A record with fewer than 30 common bytes refreshes nothing but the program number.
    const auto tinyRecord = testutil::BankBuilder::record ("Tiny", 50, 0x11);
    loadPrograms ({ { 20, shortRecord }, { 21, tinyRecord } });
    for (int p = 48; p < 64; ++p)
        hub->storeParameterValue (p, 999);

    // 64 - 5 is 59, the program position of zone 3 (48 + 11). The 120 bytes end at index 119, so
    // the word at 109 is read and those at 121 and 133 are not. The send byte 0x11 has bit 7
    // clear: position 52 gets 0x11 and 53 gets 0.
    hub->setProgramParameter (64 - 5, 20, false, false);
    EXPECT_EQ (value (48), 0x1111) << "record bytes 109-110";
    EXPECT_EQ (value (51), 0) << "record bytes 121-122 lie past the end";
    EXPECT_EQ (value (52), 0x11);
    EXPECT_EQ (value (53), 0);
    EXPECT_EQ (value (54), 0) << "record bytes 133-134 lie past the end";
    EXPECT_EQ (value (55), 0x11);
    EXPECT_EQ (value (56), 0);
    EXPECT_EQ (value (57), 0x11);
    EXPECT_EQ (value (58), 0x11);
    EXPECT_EQ (value (59), 20);

    // Unlike a program missing from the bank, which sets the zone's values to 0, a record that is
    // present but too short leaves them: 0x1111 still comes from program 20. Only the program
    // number, its bank and its number within the bank move on.
    hub->setProgramParameter (59, 21, false, false);
    EXPECT_EQ (value (48), 0x1111) << "left as it was";
    EXPECT_EQ (value (59), 21);
    EXPECT_EQ (value (62), 0);
    EXPECT_EQ (value (63), 21);
    EXPECT_EQ (hub->zoneAppliedProgram[3], 21);
}

// A channel value the window sends into the instrument's program goes into the channel's edit buffer,
// in the field the program editor reads, and the bits beside it stay. Values never sent stay out.
TEST_F (ProgramSelection, AChannelValueSentGoesIntoTheChannelsProgram)
{
    loadPrograms ({ { 12, programTwelve().build() } });
    hub->setProgramParameter (43, 12, false, false);
    // The reference is used to the end of the test, also after program 13 is chosen, so it relies
    // on the hub emptying this same buffer object and not putting another in its place.
    auto& edit = *hub->getProgramEdit (2);
    // The record's fields as the edit buffer reads them.
    using Read = std::function<int (const ObjProgramEditClass&)>;
    // Each value differs from what program 12 holds in that field (1234 against 300, 77 against
    // 5), so a write that did nothing would fail. The gain is stored as one byte: -40 is 0xD8 and
    // needs the signed cast to compare equal.
    const struct
    {
        int k, value;
        Read read;
    } cases[] = {
        { 0, 1234, [] (const ObjProgramEditClass& e) { return e.getInsertFxChain(); } },
        { 1, 0, [] (const ObjProgramEditClass& e) { return e.getInsertOutputSec(); } },
        { 3, 8000, [] (const ObjProgramEditClass& e) { return e.getAux1FxChain(); } },
        { 4, 77, [] (const ObjProgramEditClass& e) { return e.getAux1SendLevel(); } },
        { 6, 2, [] (const ObjProgramEditClass& e) { return e.getAux2FxChain(); } },
        { 7, 3, [] (const ObjProgramEditClass& e) { return e.getAux2SendLevel(); } },
        { 9, 100, [] (const ObjProgramEditClass& e) { return e.getOutPan(); } },
        { 10, -40, [] (const ObjProgramEditClass& e) { return (int) (juce::int8) e.getOutGain(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.k);
        // Runs once per field on the same buffer, so the writes add up. Level 77 over the byte
        // 0x85 has to keep bit 7, which gives 77 + 128 = 0xCD; the pre/post checks after the loop
        // depend on that.
        hub->storeChannelValueInProgram (32 + c.k, c.value);
        EXPECT_EQ (c.read (edit), c.value);
    }
    // The bits beside the fields written stay: the aux types (bits 1 and 2 of byte 108) and the
    // sends' pre/post bits (bit 7 of 111 and 112).
    EXPECT_EQ (edit.getAux1Type(), 1);
    EXPECT_EQ (edit.getAux1PrePost(), 1);
    EXPECT_EQ (edit.getAux2PrePost(), 1);

    // Values never sent (FX allocation, the AUX output switches) stay out of the record.
    const auto before = edit.record;
    for (const int k : { 2, 5, 8 })
        hub->storeChannelValueInProgram (32 + k, 0);
    EXPECT_EQ (edit.record, before);

    // A buffer without a record keeps none.
    hub->setProgramParameter (43, 13, false, false);
    hub->storeChannelValueInProgram (36, 50);
    EXPECT_TRUE (edit.record.isEmpty());
}

TEST_F (ProgramSelection, ChangingAnFxSlotReloadsTheNamesBeforeStoring)
{
    loadFxChains (
        { { 5, FxChainRecordBuilder ("Ins").unit (3).paramNames ({ { 10, 1, "InsDrive" } }).build() },
          { 7, FxChainRecordBuilder ("Aux2").unit (4).paramNames ({ { 30, 1, "Aux2Mixing" } }).build() },
          { 40, FxChainRecordBuilder ("Aux1").unit (5).paramNames ({ { 20, 1, "Aux1Time" } }).build() } });
    auto program = ProgramRecordBuilder ("Fx", 1);
    // The words are the insert, AUX 1 and AUX 2 chains. Chain 6 is left out of the bank on
    // purpose, so the AUX 1 list starts empty and its controller 21 has no name until the chain
    // changes.
    program.word16 (common + 84, 5).word16 (common + 96, 6).word16 (common + 108, 7);
    program.paramNames ({ { 1, 1, "Cutoff" } });
    // A row gives the list, the parameter id, the value and the controller: { 2, 20, 9, 21 } puts
    // AUX 1 parameter 20 with value 9 on controller 21. Its name comes from the chain in that
    // slot.
    program.assignments ({ { 2, 20, 9, 21 }, { 4, 10, 8, 22 }, { 3, 30, 7, 23 } });
    loadPrograms ({ { 3, program.build() } });

    hub->setProgramParameter (11, 3, false, false);
    // Held by reference, so the checks after each chain change see the refreshed lists without
    // fetching the table again.
    const auto& table = *root().getProgramEdit (0)->virtualParams;
    EXPECT_EQ (table.fxListA.names[0], "InsDrive");
    EXPECT_EQ (table.fxListB.count, 0) << "chain 6 is not in the bank";
    EXPECT_EQ (table.fxListC.names[0], "Aux2Mixing");
    EXPECT_EQ (controllerName (0, 21), "");
    EXPECT_EQ (controllerName (0, 22), "InsDrive");
    EXPECT_EQ (controllerName (0, 23), "Aux2Mixing");

    // Position 3 is zone 0's AUX 1 chain: the lists follow (insert 5, 40, AUX 2 7), then 40 is stored.
    hub->setParameter (3, 40, false, true);
    EXPECT_EQ (table.fxListA.names[0], "InsDrive");
    EXPECT_EQ (table.fxListB.names[0], "Aux1Time");
    EXPECT_EQ (table.fxListC.names[0], "Aux2Mixing");
    EXPECT_EQ (controllerName (0, 21), "Aux1Time");
    EXPECT_EQ (value (controllerPosition (0, 21)), 9);
    EXPECT_EQ (value (3), 40);
    EXPECT_EQ (positionsAndValues (hub->takeParameterEvents()), (Pairs{ { 3, 40 } }));

    // With send on, the chain also goes to the instrument as its command.
    EXPECT_EQ (sentBy ([&] { hub->setParameter (0, 7, true, false); }), command (1, { 1, 0, 5, 0, 1 }, 7));
    EXPECT_EQ (table.fxListA.names[0], "Aux2Mixing");
}

TEST_F (ProgramSelection, EachControllerIsListedOnceForTheFirstRowThatClaimsIt)
{
    auto program = ProgramRecordBuilder ("Map", 1);
    program.paramNames ({ { 1, 1, "Cutoff" },
                          { 2, 1, "Reso" },
                          { 3, 1, "Drive" },
                          { 4, 1, "Send" },
                          { 5, 1, "Layer" },
                          { 6, 1, "Bank" } });
    // List 1 is Synth, 2 AUX 1, 3 AUX 2 and 4 the insert; the rows with list 0 and 5 name no
    // controller. Row order matters: the first two rows both want controller 20, and the earlier
    // one gets it.
    program.assignments ({ { 1, 1, 10, 20 },
                           { 2, 2, 11, 20 },
                           { 1, 6, 12, 0 },
                           { 4, 6, 13, 32 },
                           { 5, 5, 14, 30 },
                           { 0, 5, 14, 31 },
                           { 3, 3, 15, 40 },
                           { 4, 4, 16, 41 },
                           { 1, 4, 17, 255 } });
    loadPrograms ({ { 12, program.build() } });
    // Controller 7 has no row in the program, so a name and a value set beforehand show whether
    // building the map clears controllers it does not assign.
    hub->storeParameterValue (controllerPosition (2, 7), 55);
    hub->getParameterTable().setControllerName (controllerPosition (2, 7), "Earlier");

    hub->setProgramParameter (43, 12, false, false);
    const auto& vp = hub->getVPHolder();
    // Of the three Synth rows only the one on controller 20 counts; those on 0 and 255 are passed
    // over. The insert row on 32 is passed over too, which leaves 41 as the only insert entry.
    EXPECT_EQ (vp.getSynthCount (2), 1);
    EXPECT_EQ (vp.getSynthEntry (2, 0), 20);
    EXPECT_EQ (vp.getAux1Count (2), 0) << "controller 20 was claimed by the Synth row";
    EXPECT_EQ (vp.getAux2Count (2), 1);
    EXPECT_EQ (vp.getAux2Entry (2, 0), 40);
    EXPECT_EQ (vp.getPrgInsertCount (2), 1);
    EXPECT_EQ (vp.getPrgInsertEntry (2, 0), 41);

    EXPECT_EQ (controllerName (2, 20), "Cutoff");
    EXPECT_EQ (value (controllerPosition (2, 20)), 10);
    EXPECT_EQ (controllerName (2, 40), "Drive");
    EXPECT_EQ (value (controllerPosition (2, 41)), 16);
    for (int controller : { 0, 30, 31, 32 })
        EXPECT_EQ (controllerName (2, controller), "") << controller;
    EXPECT_EQ (controllerName (2, 7), "Earlier")
        << "a controller this program does not assign keeps its name";
    EXPECT_EQ (value (controllerPosition (2, 7)), 55);

    // A control source beyond the MIDI range is skipped: nothing of another channel or of the globals
    // is written, and the next row may claim the controller.
    auto& table = *root().getProgramEdit (2)->virtualParams;
    // Row 0 is the Synth row that held controller 20 and row 7 the insert row on 41. With both out
    // of range, the AUX 1 row in second place gets controller 20 and the insert list becomes
    // empty.
    table.rowSources.set (0, 200);
    table.rowSources.set (7, 300);
    // A source of 200 run through the position formula lands among another channel's controllers,
    // so a rebuild without a range check would leave a name or value there.
    const int strayPosition = controllerPosition (2, 200);
    hub->rebuildZoneControllerMap (2);
    EXPECT_EQ (vp.getSynthCount (2), 0);
    EXPECT_EQ (vp.getAux1Count (2), 1);
    EXPECT_EQ (vp.getAux1Entry (2, 0), 20);
    EXPECT_EQ (vp.getPrgInsertCount (2), 0);
    EXPECT_EQ (controllerName (2, 20), "Reso");
    for (const int stray : { strayPosition, controllerPosition (2, 300) })
    {
        EXPECT_EQ (hub->getParameterTable().getNameId (stray), "") << "another channel's controller";
        EXPECT_EQ (value (stray), 0);
    }
}

TEST_F (ProgramSelection, ProgramBlocksAndTheNameBlockGoToTheEditBuffer)
{
    auto program = programTwelve();
    program.paramNames ({ { 1, 1, "Cutoff" } }).assignments ({ { 1, 1, 10, 20 } });
    loadPrograms ({ { 12, program.build() } });

    const auto sent = sentBy ([&] { hub->sendProgramBlocks (12, 3, "ignored"); });
    ASSERT_EQ (sent.size(), 3u);
    const juce::MemoryBlock expectedBlocks[] = { root().getProgramVirtualParamBlock (12, true),
                                                 root().getProgramAssignmentBlock (12, true),
                                                 root().getProgramCommonBlock (12, true) };
    // The blocks go out as names, assignments, common. The flag is 3 while more blocks follow and
    // 1 on the last.
    const int kinds[] = { 4, 5, 0 }, flags[] = { 3, 3, 1 };
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& m = sent[i];
        ASSERT_GT (m.size(), 13u);
        EXPECT_EQ (Bytes (m.begin(), m.begin() + 12),
                   (Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x03, (juce::uint8) kinds[i], 0x00,
                           (juce::uint8) flags[i] }));
        // The slice starts after the 12 header bytes and still includes the closing 0xF7, so the
        // comparison holds only if unpacking yields no extra byte for it.
        const auto data = unpackSysex8to7 (juce::MemoryBlock (m.data() + 12, m.size() - 12));
        EXPECT_EQ (data, expectedBlocks[i]) << "block " << i;
    }
    EXPECT_EQ (expectedBlocks[2].getSize(), 153u) << "the common block with its name";

    EXPECT_TRUE (sentBy ([&] { hub->sendProgramBlocks (13, 3, ""); }).empty()) << "not in the bank";

    // The name block of channel 2's edit buffer.
    hub->setProgramParameter (43, 12, false, false);
    // Object 0 is the edit buffer, 2 the channel and 1 the flag of a last block; the channel and
    // the flag return as header bytes 8 and 11. The two calls at the end show that object 12 and
    // channel 16 send nothing.
    const auto nameBlock = sentBy ([&] { hub->sendVirtualParamBlock (0, 2, 1); });
    ASSERT_EQ (nameBlock.size(), 1u);
    EXPECT_EQ (Bytes (nameBlock[0].begin(), nameBlock[0].begin() + 12),
               (Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01 }));
    EXPECT_EQ (unpackSysex8to7 (juce::MemoryBlock (nameBlock[0].data() + 12, nameBlock[0].size() - 12)),
               expectedBlocks[0]);
    EXPECT_TRUE (sentBy ([&] { hub->sendVirtualParamBlock (12, 2, 1); }).empty());
    EXPECT_TRUE (sentBy ([&] { hub->sendVirtualParamBlock (0, 16, 1); }).empty());
}

TEST_F (ProgramSelection, AnImportedZoneKeepsItsNumber)
{
    auto& multi = *root().multiEdit;
    multi.loadRecord (testutil::buildSetup ("Setup", testutil::defaultZones (4)).record);
    ASSERT_EQ (multi.getZoneCount(), 4);
    multi.getZone (2)->setZoneNumber (2);
    // Cleared after the preparation, so that the list compared later holds only the code the
    // import adds.
    multi.changeCodes.clear();

    testutil::ZoneDescription other;
    other.channel = 9;
    auto imported = testutil::buildZone (other).bytes;
    // Byte 3 of a zone block is its zone number. The 7 belongs to the imported zone and must give
    // way to the number of the place it goes to, here 2.
    writeBlockByte (imported, 3, 7);
    bool stored = false;
    const auto sent = sentBy ([&] { stored = hub->importZone (imported, 2); });
    EXPECT_TRUE (stored);

    auto expectedBlock = imported;
    writeBlockByte (expectedBlock, 3, 2);
    juce::MemoryBlock zone;
    multi.getZoneBlock (2, zone);
    EXPECT_EQ (zone, expectedBlock);
    EXPECT_EQ (multi.getZone (2)->getZoneNumber(), 2);
    EXPECT_EQ (multi.changeCodes, juce::Array<int> ({ 2 }));

    // One message, in 256-byte pieces on the wire.
    Bytes wire;
    for (const auto& m : sent)
        wire.insert (wire.end(), m.begin(), m.end());
    ASSERT_GT (wire.size(), 13u);
    EXPECT_EQ (Bytes (wire.begin(), wire.begin() + 12),
               (Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x02, 0x02, 0x01 }));
    EXPECT_EQ (unpackSysex8to7 (juce::MemoryBlock (wire.data() + 12, wire.size() - 12)), expectedBlock);

    // Empty blocks and zones outside the setup send nothing, change nothing and say so.
    EXPECT_TRUE (sentBy ([&] { stored = hub->importZone ({}, 2); }).empty());
    EXPECT_FALSE (stored);
    // The setup has four zones, 0 to 3, so 4 is the first index past the end.
    EXPECT_TRUE (sentBy ([&] { stored = hub->importZone (imported, 4); }).empty());
    EXPECT_FALSE (stored);
    EXPECT_TRUE (sentBy ([&] { stored = hub->importZone (imported, -1); }).empty());
    EXPECT_FALSE (stored);
    multi.getZoneBlock (2, zone);
    EXPECT_EQ (zone, expectedBlock);
}

TEST_F (ProgramSelection, ChoosingASetupSendsTheCurrentMultiWithoutStoringIt)
{
    EXPECT_EQ (sentBy ([&] { hub->sendParameter2304 (5, true); }),
               (std::vector<Bytes>{ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00, 0x05, 0xF7 } }));
    EXPECT_EQ (positionsAndValues (hub->takeParameterEvents()), (Pairs{ { 2304, 5 } }));
    // The select went out and the event was queued, yet the current setup is still 1: the caller
    // has to store the new number itself.
    EXPECT_EQ (hub->getCurrentMulti(), 1);
    EXPECT_TRUE (sentBy ([&] { hub->sendParameter2304 (6, false); }).empty());
    EXPECT_EQ (positionsAndValues (hub->takeParameterEvents()), (Pairs{ { 2304, 6 } }));
}
