// A channel's values written on each road into them and read on every other, over a hub on the
// simulated instrument. The roads: the mixer strip and the program-mode page (the channel parameter,
// sent and kept in the channel's program), the program editor (its command, kept in the edit buffer
// as sent), the instrument's answer (the common block the editor asks for at EDIT) and a program
// chosen that holds the value. The readers: the channel parameter the mixer and the program-mode page
// show, the program editor's fields, the record bytes a WRITE stores and the bank's reading of a
// program it holds. Pan, level and the pitch-bend ranges go below 0; the values that share a byte
// (the play bits, the FX output bits with the aux types, a send level with its pre/post bit) keep
// the bits beside them on every road.

#include "ProgramEditTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "objects/BlockAccess.h"
#include "objects/ObjProgramBankClass.h"

#include <functional>

using namespace progedit;
using progrecord::Field;

namespace
{
constexpr int channel = 3, program = 12, otherProgram = 13;
// Record bytes: the FX output bits (bits 1 and 2 the aux types), the two sends (bit 7 POST), pan
// and level, the insert chain; the play bits (bit 2 Globals, bit 4 Legato Play, bit 7 none of
// ours), the pitch-bend ranges, portamento rate, Drum Remap, the pan mode, the aux chains, the
// modulation sources and the aux outputs.
constexpr int fxOutputByte = 108, aux1SendByte = 111, aux2SendByte = 112, panByte = 83, levelByte = 80,
              insertChainByte = 109, playByte = 61, bendUpByte = 62, bendDownByte = 78, rateByte = 63,
              drumRemapByte = 65, panModeByte = 82, aux1ChainByte = 121, aux2ChainByte = 133,
              aux1ModByte = 115, aux2ModByte = 116, aux1OutputByte = 120, aux2OutputByte = 132;

juce::MemoryBlock startingProgram()
{
    return ProgramRecordBuilder ("Roads", 1)
        .byte (fxOutputByte, 0x06)
        .byte (aux1SendByte, 0x80 | 18)
        .byte (aux2SendByte, 0x80 | 40)
        .word16 (insertChainByte, 300)
        .byte (playByte, 0x94)
        .byte (bendUpByte, 2)
        .byte (bendDownByte, 2)
        .byte (rateByte, 10)
        .byte (aux1OutputByte, 0x80)
        .byte (aux2OutputByte, 0x80)
        .word16 (aux1ChainByte, 5)
        .word16 (aux2ChainByte, 6)
        .build();
}

constexpr int noParam = -1;
// The program editor's addresses: a value the hub keeps as sent, and the whole bytes under which
// the local kind picks the value.
constexpr std::array<int, 5> playBitsAddress{ 1, 0, 1, 0, 2 }, fxOutputAddress{ 1, 0, 5, 0, 0 },
    aux1SendAddress{ 1, 0, 5, 0, 2 }, aux2SendAddress{ 1, 0, 5, 0, 3 };
constexpr std::array<int, 5> editorsOwn (int a5)
{
    return { 1, 0, 1, 0, a5 };
}
constexpr int kept = 1, negatedKept = 6;

using Read = std::function<int (const ObjProgramEditClass&)>;

struct Value
{
    const char* what;
    int k;                                  // the channel parameter (noParam where it shows as none)
    std::array<int, 5> editorAddress;       // the program editor's command ({} where it sends none)
    int editorKind;                         // the local kind it sends with
    int value;                              // as every page shows it
    std::vector<std::pair<int, int>> bytes; // the record bytes that hold it
    Read editorRead;
    Field field; // where the record's layout places it
    // A pre/post switch on the mixer never travels to the instrument, so it is not the program's.
    bool keptFromMixer = true;
};

const Value values[] = {
    { "pan L:12",
      9,
      { 1, 0, 1, 0, 22 },
      1,
      -12,
      { { panByte, 0xF4 } },
      [] (const ObjProgramEditClass& e) { return e.getOutPan(); },
      Field::outPan },
    { "pan hard left",
      9,
      { 1, 0, 1, 0, 22 },
      1,
      -64,
      { { panByte, 0xC0 } },
      [] (const ObjProgramEditClass& e) { return e.getOutPan(); },
      Field::outPan },
    { "pan hard right",
      9,
      { 1, 0, 1, 0, 22 },
      1,
      64,
      { { panByte, 0x40 } },
      [] (const ObjProgramEditClass& e) { return e.getOutPan(); },
      Field::outPan },
    { "level -96 dB",
      10,
      { 1, 0, 1, 0, 20 },
      1,
      -96,
      { { levelByte, 0xA0 } },
      [] (const ObjProgramEditClass& e) { return e.getOutGain(); },
      Field::outGain },
    { "level -40 dB",
      10,
      { 1, 0, 1, 0, 20 },
      1,
      -40,
      { { levelByte, 0xD8 } },
      [] (const ObjProgramEditClass& e) { return e.getOutGain(); },
      Field::outGain },
    { "level +24 dB",
      10,
      { 1, 0, 1, 0, 20 },
      1,
      24,
      { { levelByte, 24 } },
      [] (const ObjProgramEditClass& e) { return e.getOutGain(); },
      Field::outGain },
    { "Aux 1 send, POST kept",
      DATA_OPER::aux1SendParam,
      { 1, 0, 5, 0, 2 },
      1,
      77,
      { { aux1SendByte, 0x80 | 77 } },
      [] (const ObjProgramEditClass& e) { return e.getAux1SendLevel(); },
      Field::aux1SendLevel },
    { "Aux 2 send, POST kept",
      DATA_OPER::aux2SendParam,
      { 1, 0, 5, 0, 3 },
      1,
      100,
      { { aux2SendByte, 0x80 | 100 } },
      [] (const ObjProgramEditClass& e) { return e.getAux2SendLevel(); },
      Field::aux2SendLevel },
    { "insert output, the aux types kept",
      1,
      {},
      0,
      1,
      { { fxOutputByte, 0x07 } },
      [] (const ObjProgramEditClass& e) { return e.getInsertOutputSec(); },
      Field::insertOutput },
    { "insert FX chain",
      DATA_OPER::insertChainParam,
      {},
      0,
      8000,
      { { insertChainByte, 0x1F }, { insertChainByte + 1, 0x40 } },
      [] (const ObjProgramEditClass& e) { return e.getInsertFxChain(); },
      Field::insertFxChain },
    { "insert output through the FX output byte",
      1,
      fxOutputAddress,
      1,
      1,
      { { fxOutputByte, 0x07 } },
      [] (const ObjProgramEditClass& e) { return e.getInsertOutputSec(); },
      Field::insertOutput },
    { "Aux 1 type dB, the other bits kept",
      noParam,
      {},
      0,
      0,
      { { fxOutputByte, 0x04 } },
      [] (const ObjProgramEditClass& e) { return e.getAux1Type(); },
      Field::aux1Type },
    { "Aux 2 type dB, the other bits kept",
      noParam,
      {},
      0,
      0,
      { { fxOutputByte, 0x02 } },
      [] (const ObjProgramEditClass& e) { return e.getAux2Type(); },
      Field::aux2Type },
    { "Aux 1 PRE, the send level kept",
      5,
      aux1SendAddress,
      2,
      0,
      { { aux1SendByte, 18 } },
      [] (const ObjProgramEditClass& e) { return e.getAux1PrePost(); },
      Field::aux1PrePost,
      false },
    { "Aux 2 PRE, the send level kept",
      8,
      aux2SendAddress,
      2,
      0,
      { { aux2SendByte, 40 } },
      [] (const ObjProgramEditClass& e) { return e.getAux2PrePost(); },
      Field::aux2PrePost,
      false },
    { "Aux 1 FX chain",
      DATA_OPER::aux1ChainParam,
      {},
      0,
      4000,
      { { aux1ChainByte, 0x0F }, { aux1ChainByte + 1, 0xA0 } },
      [] (const ObjProgramEditClass& e) { return e.getAux1FxChain(); },
      Field::aux1FxChain },
    { "Aux 2 FX chain",
      DATA_OPER::aux2ChainParam,
      {},
      0,
      8192,
      { { aux2ChainByte, 0x20 }, { aux2ChainByte + 1, 0x00 } },
      [] (const ObjProgramEditClass& e) { return e.getAux2FxChain(); },
      Field::aux2FxChain },
    { "Monophonic on",
      noParam,
      editorsOwn (24),
      kept,
      1,
      { { playByte, 0x95 } },
      [] (const ObjProgramEditClass& e) { return e.getMonophonic(); },
      Field::monophonic },
    { "Portamento on",
      noParam,
      editorsOwn (25),
      kept,
      1,
      { { playByte, 0x96 } },
      [] (const ObjProgramEditClass& e) { return e.getPortamento(); },
      Field::portamento },
    { "portamento Attack on",
      noParam,
      editorsOwn (26),
      kept,
      1,
      { { playByte, 0x9C } },
      [] (const ObjProgramEditClass& e) { return e.getPortamentoAttack(); },
      Field::portamentoAttack },
    { "Legato Play off",
      noParam,
      editorsOwn (27),
      kept,
      0,
      { { playByte, 0x84 } },
      [] (const ObjProgramEditClass& e) { return e.getLegatoPlay(); },
      Field::legatoPlay },
    { "Mono Sample Xfade on, the Attack bit",
      noParam,
      editorsOwn (28),
      kept,
      1,
      { { playByte, 0x9C } },
      [] (const ObjProgramEditClass& e) { return e.getMonoSampleXfade(); },
      Field::portamentoAttack },
    { "Globals off",
      noParam,
      {},
      0,
      0,
      { { playByte, 0x90 } },
      [] (const ObjProgramEditClass& e) { return e.getGlobalsFlag(); },
      Field::globals },
    { "Monophonic on through the play-bits byte",
      noParam,
      playBitsAddress,
      1,
      1,
      { { playByte, 0x95 } },
      [] (const ObjProgramEditClass& e) { return e.getMonophonic(); },
      Field::monophonic },
    { "Portamento on through the play-bits byte",
      noParam,
      playBitsAddress,
      2,
      1,
      { { playByte, 0x96 } },
      [] (const ObjProgramEditClass& e) { return e.getPortamento(); },
      Field::portamento },
    { "Attack on through the play-bits byte",
      noParam,
      playBitsAddress,
      4,
      1,
      { { playByte, 0x9C } },
      [] (const ObjProgramEditClass& e) { return e.getPortamentoAttack(); },
      Field::portamentoAttack },
    { "Pitch Bend Range Up -12",
      noParam,
      editorsOwn (3),
      kept,
      -12,
      { { bendUpByte, 0xF4 } },
      [] (const ObjProgramEditClass& e) { return e.getPitchBendRangeUp(); },
      Field::pitchBendRangeUp },
    { "Pitch Bend Range Up 123",
      noParam,
      editorsOwn (3),
      kept,
      123,
      { { bendUpByte, 123 } },
      [] (const ObjProgramEditClass& e) { return e.getPitchBendRangeUp(); },
      Field::pitchBendRangeUp },
    { "Pitch Bend Range Dn -7, kept as 7",
      noParam,
      editorsOwn (19),
      negatedKept,
      -7,
      { { bendDownByte, 7 } },
      [] (const ObjProgramEditClass& e) { return e.getPitchBendRangeDown(); },
      Field::pitchBendRangeDown },
    { "Pitch Bend Range Dn 5, kept as -5",
      noParam,
      editorsOwn (19),
      negatedKept,
      5,
      { { bendDownByte, 0xFB } },
      [] (const ObjProgramEditClass& e) { return e.getPitchBendRangeDown(); },
      Field::pitchBendRangeDown },
    { "portamento Rate 127",
      noParam,
      editorsOwn (4),
      kept,
      127,
      { { rateByte, 127 } },
      [] (const ObjProgramEditClass& e) { return e.getPortamentoRate(); },
      Field::portamentoRate },
    { "Drum Remap 2",
      noParam,
      editorsOwn (6),
      kept,
      2,
      { { drumRemapByte, 2 } },
      [] (const ObjProgramEditClass& e) { return e.getDrumRemap(); },
      Field::drumRemap },
    { "Out Pan Mode 1",
      noParam,
      editorsOwn (21),
      kept,
      1,
      { { panModeByte, 1 } },
      [] (const ObjProgramEditClass& e) { return e.getOutPanMode(); },
      Field::outPanMode },
    { "Aux 1 modulation source 200",
      noParam,
      {},
      0,
      200,
      { { aux1ModByte, 200 } },
      [] (const ObjProgramEditClass& e) { return e.getAux1ModSource(); },
      Field::aux1ModSource },
    { "Aux 2 modulation source 130",
      noParam,
      {},
      0,
      130,
      { { aux2ModByte, 130 } },
      [] (const ObjProgramEditClass& e) { return e.getAux2ModSource(); },
      Field::aux2ModSource },
    { "Aux 1 output SEC., the other bits kept",
      noParam,
      {},
      0,
      1,
      { { aux1OutputByte, 0x81 } },
      [] (const ObjProgramEditClass& e) { return e.getAux1OutputSec(); },
      Field::aux1Output },
    { "Aux 2 output SEC., the other bits kept",
      noParam,
      {},
      0,
      1,
      { { aux2OutputByte, 0x81 } },
      [] (const ObjProgramEditClass& e) { return e.getAux2OutputSec(); },
      Field::aux2Output },
};
} // namespace

class ChannelValueRoads : public ProgramEditOnWire
{
protected:
    int position (int k) const { return DATA_OPER::channelParamPosition (channel, k); }

    // The channel plays the starting program afresh, as a program chosen in the selector.
    void choose()
    {
        hub->reloadProgramOnNextApply (channel);
        hub->setProgramParameter (position (DATA_OPER::zoneProgramParam), program, false, false);
        hub->takeParameterEvents();
    }

    // The starting program with the value in its bytes.
    static juce::MemoryBlock holding (const Value& v)
    {
        auto record = startingProgram();
        for (const auto& [offset, byte] : v.bytes)
            writeBlockByte (record, offset, byte);
        return record;
    }

    bool announced (int k, int value)
    {
        for (auto word : hub->takeParameterEvents())
            if (getParameterEventPosition (word) == position (k) && getParameterEventValue (word) == value)
                return true;
        return false;
    }
};

TEST_F (ChannelValueRoads, EveryValueWrittenOnOneRoadReadsTheSameOnEveryOther)
{
    loadPrograms ({ { program, startingProgram() } });
    auto& edit = buffer (channel);
    const auto& table = hub->getParameterTable();

    const struct
    {
        const char* road;
        bool announces; // the pages shown take the value at once
        std::function<bool (const Value&)> write;
    } roads[] = {
        { "the mixer strip or the program-mode page", false,
          [this] (const Value& v)
          {
              if (v.k == noParam || !v.keptFromMixer)
                  return false;
              hub->setParameter (position (v.k), v.value, true, false);
              hub->storeChannelValueInProgram (position (v.k), v.value);
              return true;
          } },
        { "the program editor", true,
          [this] (const Value& v)
          {
              if (v.editorKind == 0)
                  return false;
              const auto& a = v.editorAddress;
              hub->sendCommand (v.editorKind, a[0], 0, channel, a[1], a[2], a[3], a[4], v.value);
              return true;
          } },
        { "the instrument's answer at EDIT", true,
          [this] (const Value& v)
          {
              receive (commonBlockAnswer (channel, holding (v)));
              return true;
          } },
        { "a program chosen in the program selector", false,
          [this] (const Value& v)
          {
              loadPrograms ({ { program, startingProgram() }, { otherProgram, holding (v) } });
              hub->setProgramParameter (position (DATA_OPER::zoneProgramParam), otherProgram, false, false);
              return true;
          } },
    };

    for (const auto& road : roads)
        for (const auto& v : values)
        {
            SCOPED_TRACE (juce::String (road.road) + ": " + v.what);
            choose();
            if (v.k != noParam)
                ASSERT_NE (hub->getParameterValue (position (v.k)), v.value)
                    << "the program starts elsewhere";
            ASSERT_NE (v.editorRead (edit), v.value) << "the program starts elsewhere";
            if (!road.write (v))
                continue;

            // The mixer and the program-mode page: the value, inside the range they show.
            if (v.k != noParam)
            {
                const int shown = hub->getParameterValue (position (v.k));
                EXPECT_EQ (shown, v.value);
                EXPECT_TRUE (shown >= table.getMinimum (position (v.k)) &&
                             shown <= table.getMaximum (position (v.k)));
                if (road.announces)
                    EXPECT_TRUE (announced (v.k, v.value));
            }
            // The program editor.
            EXPECT_EQ (v.editorRead (edit), v.value);
            // The record a WRITE stores, the bits beside the value as they were.
            for (const auto& [offset, byte] : v.bytes)
                EXPECT_EQ (readBlockByte (edit.record, offset) & 0xFF, byte) << "record byte " << offset;
            // The bank reads a program it holds as the edit buffer reads the same bytes.
            if (hub->getZoneProgram (channel) == otherProgram)
                EXPECT_EQ (root().programBank->getField (otherProgram, v.field), edit.getField (v.field));

            // A step from the value shown goes out from there, as a drag on the strip sends it.
            if (v.k == 9 || v.k == 10)
            {
                const int shown = hub->getParameterValue (position (v.k));
                // Pan and level go out on the editor's address.
                const int step = v.value > 0 ? -1 : 1;
                const auto sent =
                    sentBy ([&] { hub->setParameter (position (v.k), shown + step, true, false); });
                const auto expected = command (channel + 1, v.editorAddress, shown + step);
                ASSERT_GE (sent.size(), expected.size());
                EXPECT_EQ (std::vector<Bytes> (sent.end() - (long) expected.size(), sent.end()), expected);
            }
        }
}
