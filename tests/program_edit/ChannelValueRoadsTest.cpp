// A channel's values written on each road into them and read on every other, over a hub on the
// simulated instrument. The roads: the mixer strip and the program-mode page (the channel parameter,
// sent and kept in the channel's program), the program editor (its command, kept in the edit buffer
// as sent), the instrument's answer (the common block the editor asks for at EDIT) and a program
// chosen that holds the value. The readers: the channel parameter the mixer and the program-mode page
// show, the program editor's fields, and the record bytes a WRITE stores. Pan and level go below 0.

#include "ProgramEditTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "objects/BlockAccess.h"

#include <functional>

using namespace progedit;

namespace
{
constexpr int channel = 3, program = 12, otherProgram = 13;
// Record bytes: the FX output bits (bits 1 and 2 the aux types), the two sends (bit 7 POST), pan
// and level, the insert chain.
constexpr int fxOutputByte = 108, aux1SendByte = 111, aux2SendByte = 112, panByte = 83, levelByte = 80,
              insertChainByte = 109;

juce::MemoryBlock startingProgram()
{
    return ProgramRecordBuilder ("Roads", 1)
        .byte (fxOutputByte, 0x06)
        .byte (aux1SendByte, 0x80 | 18)
        .byte (aux2SendByte, 0x80 | 40)
        .word16 (insertChainByte, 300)
        .build();
}

using Read = std::function<int (const ObjProgramEditClass&)>;

struct Value
{
    const char* what;
    int k;                                  // the channel parameter
    std::array<int, 5> editorAddress;       // the program editor's command ({} where it sends none)
    int editorKind;                         // the local kind it sends with
    int value;                              // as every page shows it
    std::vector<std::pair<int, int>> bytes; // the record bytes that hold it
    Read editorRead;
};

const Value values[] = {
    { "pan L:12",
      9,
      { 1, 0, 1, 0, 22 },
      1,
      -12,
      { { panByte, 0xF4 } },
      [] (const ObjProgramEditClass& e) { return e.getOutPan(); } },
    { "pan hard left",
      9,
      { 1, 0, 1, 0, 22 },
      1,
      -64,
      { { panByte, 0xC0 } },
      [] (const ObjProgramEditClass& e) { return e.getOutPan(); } },
    { "pan hard right",
      9,
      { 1, 0, 1, 0, 22 },
      1,
      64,
      { { panByte, 0x40 } },
      [] (const ObjProgramEditClass& e) { return e.getOutPan(); } },
    { "level -96 dB",
      10,
      { 1, 0, 1, 0, 20 },
      1,
      -96,
      { { levelByte, 0xA0 } },
      [] (const ObjProgramEditClass& e) { return e.getOutGain(); } },
    { "level -40 dB",
      10,
      { 1, 0, 1, 0, 20 },
      1,
      -40,
      { { levelByte, 0xD8 } },
      [] (const ObjProgramEditClass& e) { return e.getOutGain(); } },
    { "level +24 dB",
      10,
      { 1, 0, 1, 0, 20 },
      1,
      24,
      { { levelByte, 24 } },
      [] (const ObjProgramEditClass& e) { return e.getOutGain(); } },
    { "Aux 1 send, POST kept",
      DATA_OPER::aux1SendParam,
      { 1, 0, 5, 0, 2 },
      1,
      77,
      { { aux1SendByte, 0x80 | 77 } },
      [] (const ObjProgramEditClass& e) { return e.getAux1SendLevel(); } },
    { "Aux 2 send, POST kept",
      DATA_OPER::aux2SendParam,
      { 1, 0, 5, 0, 3 },
      1,
      100,
      { { aux2SendByte, 0x80 | 100 } },
      [] (const ObjProgramEditClass& e) { return e.getAux2SendLevel(); } },
    { "insert output, the aux types kept",
      1,
      {},
      0,
      1,
      { { fxOutputByte, 0x07 } },
      [] (const ObjProgramEditClass& e) { return e.getInsertOutputSec(); } },
    { "insert FX chain",
      DATA_OPER::insertChainParam,
      {},
      0,
      8000,
      { { insertChainByte, 0x1F }, { insertChainByte + 1, 0x40 } },
      [] (const ObjProgramEditClass& e) { return e.getInsertFxChain(); } },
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
            ASSERT_NE (hub->getParameterValue (position (v.k)), v.value) << "the program starts elsewhere";
            if (!road.write (v))
                continue;

            // The mixer and the program-mode page: the value, inside the range they show.
            const int shown = hub->getParameterValue (position (v.k));
            EXPECT_EQ (shown, v.value);
            EXPECT_TRUE (shown >= table.getMinimum (position (v.k)) &&
                         shown <= table.getMaximum (position (v.k)));
            if (road.announces)
                EXPECT_TRUE (announced (v.k, v.value));
            // The program editor.
            EXPECT_EQ (v.editorRead (edit), v.value);
            // The record a WRITE stores, the bits beside the value as they were.
            for (const auto& [offset, byte] : v.bytes)
                EXPECT_EQ (readBlockByte (edit.record, offset) & 0xFF, byte) << "record byte " << offset;

            // A step from the value shown goes out from there, as a drag on the strip sends it.
            if (v.k == 9 || v.k == 10)
            {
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
