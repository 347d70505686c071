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

// The program editor's command for a value: its address and the local kind it sends with.
struct Editor
{
    std::array<int, 5> address;
    int kind;
};
constexpr Editor sendsNone{ {}, 0 };
// A value the hub keeps as sent, under the editor's own address (fifth byte a5).
constexpr Editor keeps (int a5)
{
    return { { 1, 0, 1, 0, a5 }, 1 };
}
// Pitch Bend Range Dn: sent negated and kept as the positive range.
constexpr Editor keepsNegated (int a5)
{
    return { { 1, 0, 1, 0, a5 }, 6 };
}
// A whole byte, the local kind picking the value in it.
constexpr Editor playBits (int kind)
{
    return { { 1, 0, 1, 0, 2 }, kind };
}
constexpr Editor fxOutputBits (int kind)
{
    return { { 1, 0, 5, 0, 0 }, kind };
}
constexpr Editor aux1Send (int kind)
{
    return { { 1, 0, 5, 0, 2 }, kind };
}
constexpr Editor aux2Send (int kind)
{
    return { { 1, 0, 5, 0, 3 }, kind };
}

using E = ObjProgramEditClass;
using Read = int (E::*)() const; // the program editor's field, as its pages read it

struct Value
{
    const char* what;
    int k;                                  // the channel parameter (noParam where it shows as none)
    Editor editor;                          // the program editor's command (sendsNone where it sends none)
    int value;                              // as every page shows it
    std::vector<std::pair<int, int>> bytes; // the record bytes that hold it
    Read editorRead;
    Field field; // where the record's layout places it
    // A pre/post switch on the mixer never travels to the instrument, so it is not the program's.
    bool keptFromMixer = true;
};

constexpr bool notFromMixer = false;
constexpr int aux1Level = DATA_OPER::aux1SendParam, aux2Level = DATA_OPER::aux2SendParam,
              insertChain = DATA_OPER::insertChainParam, aux1Chain = DATA_OPER::aux1ChainParam,
              aux2Chain = DATA_OPER::aux2ChainParam;

// clang-format off
const Value values[] = {
    // what                                     k            editor             value record bytes                                                  read through               field
    { "pan L:12",                               9,           keeps (22),        -12,  { { panByte, 0xF4 } },                                        &E::getOutPan,             Field::outPan },
    { "pan hard left",                          9,           keeps (22),        -64,  { { panByte, 0xC0 } },                                        &E::getOutPan,             Field::outPan },
    { "pan hard right",                         9,           keeps (22),        64,   { { panByte, 0x40 } },                                        &E::getOutPan,             Field::outPan },
    { "level -96 dB",                           10,          keeps (20),        -96,  { { levelByte, 0xA0 } },                                      &E::getOutGain,            Field::outGain },
    { "level -40 dB",                           10,          keeps (20),        -40,  { { levelByte, 0xD8 } },                                      &E::getOutGain,            Field::outGain },
    { "level +24 dB",                           10,          keeps (20),        24,   { { levelByte, 24 } },                                        &E::getOutGain,            Field::outGain },
    { "Aux 1 send, POST kept",                  aux1Level,   aux1Send (1),      77,   { { aux1SendByte, 0x80 | 77 } },                              &E::getAux1SendLevel,      Field::aux1SendLevel },
    { "Aux 2 send, POST kept",                  aux2Level,   aux2Send (1),      100,  { { aux2SendByte, 0x80 | 100 } },                             &E::getAux2SendLevel,      Field::aux2SendLevel },
    { "insert output, the aux types kept",      1,           sendsNone,         1,    { { fxOutputByte, 0x07 } },                                   &E::getInsertOutputSec,    Field::insertOutput },
    { "insert FX chain",                        insertChain, sendsNone,         8000, { { insertChainByte, 0x1F }, { insertChainByte + 1, 0x40 } }, &E::getInsertFxChain,      Field::insertFxChain },
    { "insert output through its byte",         1,           fxOutputBits (1),  1,    { { fxOutputByte, 0x07 } },                                   &E::getInsertOutputSec,    Field::insertOutput },
    { "Aux 1 type dB, the other bits kept",     noParam,     sendsNone,         0,    { { fxOutputByte, 0x04 } },                                   &E::getAux1Type,           Field::aux1Type },
    { "Aux 2 type dB, the other bits kept",     noParam,     sendsNone,         0,    { { fxOutputByte, 0x02 } },                                   &E::getAux2Type,           Field::aux2Type },
    { "Aux 1 PRE, the send level kept",         5,           aux1Send (2),      0,    { { aux1SendByte, 18 } },                                     &E::getAux1PrePost,        Field::aux1PrePost,        notFromMixer },
    { "Aux 2 PRE, the send level kept",         8,           aux2Send (2),      0,    { { aux2SendByte, 40 } },                                     &E::getAux2PrePost,        Field::aux2PrePost,        notFromMixer },
    { "Aux 1 FX chain",                         aux1Chain,   sendsNone,         4000, { { aux1ChainByte, 0x0F }, { aux1ChainByte + 1, 0xA0 } },     &E::getAux1FxChain,        Field::aux1FxChain },
    { "Aux 2 FX chain",                         aux2Chain,   sendsNone,         8192, { { aux2ChainByte, 0x20 }, { aux2ChainByte + 1, 0x00 } },     &E::getAux2FxChain,        Field::aux2FxChain },
    { "Monophonic on",                          noParam,     keeps (24),        1,    { { playByte, 0x95 } },                                       &E::getMonophonic,         Field::monophonic },
    { "Portamento on",                          noParam,     keeps (25),        1,    { { playByte, 0x96 } },                                       &E::getPortamento,         Field::portamento },
    { "portamento Attack on",                   noParam,     keeps (26),        1,    { { playByte, 0x9C } },                                       &E::getPortamentoAttack,   Field::portamentoAttack },
    { "Legato Play off",                        noParam,     keeps (27),        0,    { { playByte, 0x84 } },                                       &E::getLegatoPlay,         Field::legatoPlay },
    { "Mono Sample Xfade on, the Attack bit",   noParam,     keeps (28),        1,    { { playByte, 0x9C } },                                       &E::getMonoSampleXfade,    Field::portamentoAttack },
    { "Globals off",                            noParam,     sendsNone,         0,    { { playByte, 0x90 } },                                       &E::getGlobalsFlag,        Field::globals },
    { "Monophonic on through its byte",         noParam,     playBits (1),      1,    { { playByte, 0x95 } },                                       &E::getMonophonic,         Field::monophonic },
    { "Portamento on through its byte",         noParam,     playBits (2),      1,    { { playByte, 0x96 } },                                       &E::getPortamento,         Field::portamento },
    { "Attack on through its byte",             noParam,     playBits (4),      1,    { { playByte, 0x9C } },                                       &E::getPortamentoAttack,   Field::portamentoAttack },
    { "Pitch Bend Range Up -12",                noParam,     keeps (3),         -12,  { { bendUpByte, 0xF4 } },                                     &E::getPitchBendRangeUp,   Field::pitchBendRangeUp },
    { "Pitch Bend Range Up 123",                noParam,     keeps (3),         123,  { { bendUpByte, 123 } },                                      &E::getPitchBendRangeUp,   Field::pitchBendRangeUp },
    { "Pitch Bend Range Dn -7, kept as 7",      noParam,     keepsNegated (19), -7,   { { bendDownByte, 7 } },                                      &E::getPitchBendRangeDown, Field::pitchBendRangeDown },
    { "Pitch Bend Range Dn 5, kept as -5",      noParam,     keepsNegated (19), 5,    { { bendDownByte, 0xFB } },                                   &E::getPitchBendRangeDown, Field::pitchBendRangeDown },
    { "portamento Rate 127",                    noParam,     keeps (4),         127,  { { rateByte, 127 } },                                        &E::getPortamentoRate,     Field::portamentoRate },
    { "Drum Remap 2",                           noParam,     keeps (6),         2,    { { drumRemapByte, 2 } },                                     &E::getDrumRemap,          Field::drumRemap },
    { "Out Pan Mode 1",                         noParam,     keeps (21),        1,    { { panModeByte, 1 } },                                       &E::getOutPanMode,         Field::outPanMode },
    { "Aux 1 modulation source 200",            noParam,     sendsNone,         200,  { { aux1ModByte, 200 } },                                     &E::getAux1ModSource,      Field::aux1ModSource },
    { "Aux 2 modulation source 130",            noParam,     sendsNone,         130,  { { aux2ModByte, 130 } },                                     &E::getAux2ModSource,      Field::aux2ModSource },
    { "Aux 1 output SEC., the other bits kept", noParam,     sendsNone,         1,    { { aux1OutputByte, 0x81 } },                                 &E::getAux1OutputSec,      Field::aux1Output },
    { "Aux 2 output SEC., the other bits kept", noParam,     sendsNone,         1,    { { aux2OutputByte, 0x81 } },                                 &E::getAux2OutputSec,      Field::aux2Output },
};
// clang-format on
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
              if (v.editor.kind == 0)
                  return false;
              const auto& a = v.editor.address;
              hub->sendCommand (v.editor.kind, a[0], 0, channel, a[1], a[2], a[3], a[4], v.value);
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
            ASSERT_NE ((edit.*v.editorRead)(), v.value) << "the program starts elsewhere";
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
            EXPECT_EQ ((edit.*v.editorRead)(), v.value);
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
                const auto expected = command (channel + 1, v.editor.address, shown + step);
                ASSERT_GE (sent.size(), expected.size());
                EXPECT_EQ (std::vector<Bytes> (sent.end() - (long) expected.size(), sent.end()), expected);
            }
        }
}
