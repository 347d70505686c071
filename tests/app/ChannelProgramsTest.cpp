// The channels' programs in the processor's hub: which channels take their program when a receive
// ends, what they keep, and the edit buffer of a program the bank does not hold, on every road a
// program comes by.

#include "MIDI_Engine/HubTestSupport.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "support/ProgramRecordBuilder.h"

#include <functional>
#include <map>

namespace
{
juce::MemoryBlock programRecord (const juce::String& name, int category)
{
    return testutil::ProgramRecordBuilder (name, 2).byte (30, category).layerName (0, name).build();
}

constexpr int commonStart = 25; // the record byte of common byte 0
constexpr int insertChainParam = 0, levelParam = 10;

// A program that assigns controller 74 to a synth parameter, and plays through insert chain 12 at
// 3 dB.
juce::MemoryBlock programWithController (const juce::String& name, int category)
{
    return testutil::ProgramRecordBuilder (name, 2)
        .byte (30, category)
        .word16 (commonStart + 84, 12)
        .byte (commonStart + 55, 3)
        .layerName (0, name)
        .paramNames ({ { 0x80, 0xffff, "Cutoff" } })
        .assignments ({ { 1, 0x80, 64, 74 } })
        .build();
}
} // namespace

class ChannelPrograms : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        processor = std::make_unique<VorpexAudioProcessor>();
        hub().getProgramBank().bank.load (
            ObjProgramBankClass::typeCode,
            testutil::bankData (
                ObjProgramBankClass::typeCode,
                { { 10, programRecord ("Kept Ten", 1) }, { 23, programWithController ("Slow Pad", 9) } }, 40),
            1, 40, true);
    }

    void TearDown() override
    {
        processor.reset();
        DataFolderTest::TearDown();
    }

    MidiCntrState& hub() { return processor->getHub(); }
    ObjProgramEditClass& edit (int channel) { return *hub().getProgramEdit (channel); }
    int channelParam (int channel, int k)
    {
        return hub().getParameterValue (DATA_OPER::channelParamPosition (channel, k));
    }

    void choose (int channel, int program)
    {
        hub().setProgramParameterFromUi (
            DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam), program, false);
    }

    // What a receive leaves in the bank.
    void received (int program, const juce::MemoryBlock& record)
    {
        ASSERT_TRUE (hub().getProgramBank().bank.replaceObject (program, record));
    }

    std::unique_ptr<VorpexAudioProcessor> processor;
};

TEST_F (ChannelPrograms, AtTheEndOfAReceiveOnlyTheChannelsWithoutARecordTakeTheirProgram)
{
    struct Case
    {
        const char* why;
        std::function<void()> give; // how the channel got its program
        bool awaitsBefore, awaitsAfter;
        const char* nameAfter;
    };
    const Case cases[] = {
        { "in the bank when chosen: its record (and edits) stay though the receive brought another copy",
          [this] { choose (0, 10); }, false, false, "Kept Ten" },
        { "not in the bank when chosen, brought by the receive: it takes it", [this] { choose (1, 20); },
          false, true, "Twenty" },
        { "not in the bank, and the receive did not bring it: it stays empty", [this] { choose (2, 30); },
          false, false, "" },
        { "a loaded program left for one the bank did not hold: empty, so it takes it",
          [this]
          {
              choose (3, 10);
              choose (3, 20);
          },
          false, true, "Twenty" },
    };
    for (int i = 0; i < (int) std::size (cases); ++i)
        cases[i].give();
    edit (0).setField (progrecord::Field::insertFxChain, 77); // the player's edit of channel 1's program

    for (int i = 0; i < (int) std::size (cases); ++i)
        EXPECT_EQ (hub().channelAwaitsItsProgram (i), cases[i].awaitsBefore) << cases[i].why;

    received (10, programRecord ("Other Ten", 2));
    received (20, programRecord ("Twenty", 5));
    for (int i = 0; i < (int) std::size (cases); ++i)
        EXPECT_EQ (hub().channelAwaitsItsProgram (i), cases[i].awaitsAfter) << cases[i].why;

    hub().takeShortEvents();
    hub().receiveMode = true;
    hub().endReceive();
    EXPECT_FALSE (hub().receiveMode.load());
    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        EXPECT_EQ (edit (i).getName().trimEnd(), juce::String (cases[i].nameAfter)) << cases[i].why;
        EXPECT_FALSE (hub().channelAwaitsItsProgram (i)) << cases[i].why;
    }
    EXPECT_EQ (edit (0).getInsertFxChain(), 77) << "the edit stays";
    EXPECT_EQ (edit (1).getCategory(), 5);
    EXPECT_EQ (edit (1).getLayerCount(), 2);
    EXPECT_EQ (hub().getZoneProgram (1), 20);

    const auto events = hub().takeShortEvents();
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ (getShortEventStatus (events[0]), ShortEventCode::receiveEnded);
    EXPECT_EQ (events[0], (ShortEventWord) 0x0C000000);

    // Choosing the program it took loads nothing again.
    edit (1).setField (progrecord::Field::insertFxChain, 55);
    choose (1, 20);
    EXPECT_EQ (edit (1).getInsertFxChain(), 55);
}

TEST_F (ChannelPrograms, AProgramTheBankDoesNotHoldLeavesTheBufferAsAtAFirstStartOnEveryRoad)
{
    constexpr int channel = 6;
    // The arrangement of channel 7 on program 1, kept as a plug-in host keeps one.
    choose (channel, 1);
    juce::MemoryBlock arrangementOnOne;
    processor->getCurrentProgramStateInformation (arrangementOnOne);

    struct Road
    {
        const char* what;
        std::function<void()> giveProgramOne;
    };
    const Road roads[] = {
        { "chosen on a page", [this] { choose (channel, 1); } },
        { "the instrument's program change", [this] { hub().applyReceivedProgram (channel, 1); } },
        { "an arrangement put into effect",
          [this, &arrangementOnOne]
          {
              processor->setCurrentProgramStateInformation (arrangementOnOne.getData(),
                                                            (int) arrangementOnOne.getSize());
          } },
    };
    for (const auto& road : roads)
    {
        choose (channel, 23);
        ASSERT_EQ (edit (channel).getName().trimEnd(), "Slow Pad") << road.what;
        ASSERT_EQ (edit (channel).virtualParams->rowCount, 1) << road.what;
        ASSERT_EQ (hub().getVPHolder().getSynthCount (channel), 1) << road.what;
        ASSERT_EQ (channelParam (channel, insertChainParam), 12) << road.what;
        ASSERT_EQ (channelParam (channel, levelParam), 3) << road.what;

        road.giveProgramOne();
        EXPECT_EQ (hub().getZoneProgram (channel), 1) << road.what;
        EXPECT_TRUE (edit (channel).record.isEmpty()) << road.what;
        EXPECT_EQ (edit (channel).getName(), "") << road.what;
        EXPECT_EQ (edit (channel).getCategory(), 0) << road.what;
        EXPECT_EQ (edit (channel).layers[0]->data.getSize(), 0u) << road.what;
        EXPECT_EQ (edit (channel).virtualParams->rowCount, 0) << road.what;
        EXPECT_EQ (hub().getVPHolder().getSynthCount (channel), 0) << road.what;
        // Nor does the program before play on through its chain and its level.
        EXPECT_EQ (channelParam (channel, insertChainParam), 0) << road.what;
        EXPECT_EQ (channelParam (channel, levelParam), 0) << road.what;
    }
}

TEST_F (ChannelPrograms, AProgramTheBankLosesLeavesTheChannelsOnItTheirEdits)
{
    choose (0, 23);
    choose (1, 10);
    choose (2, 23);
    edit (0).setField (progrecord::Field::insertFxChain, 55); // the player's edit of channel 1's program
    edit (1).setField (progrecord::Field::insertFxChain, 77); // and of channel 2's
    hub().takeParameterEvents();
    hub().takeShortEvents();

    // What a receive or a write's read-back does with a slot the instrument refuses, then the
    // receive's end.
    hub().getProgramBank().bank.removeObjectBytes (23);
    ASSERT_FALSE (hub().getProgramBank().exists (23));
    hub().endReceive();

    // The instrument's channels still play the edits: the buffers and the channels' values stay.
    for (int channel : { 0, 2 })
    {
        EXPECT_EQ (hub().getZoneProgram (channel), 23) << channel;
        EXPECT_EQ (edit (channel).getName().trimEnd(), "Slow Pad") << channel;
        EXPECT_NE (edit (channel).layers[0]->data.getSize(), 0u) << channel;
        EXPECT_EQ (hub().getVPHolder().getSynthCount (channel), 1) << channel;
        EXPECT_EQ (channelParam (channel, levelParam), 3) << channel;
    }
    EXPECT_EQ (edit (0).getInsertFxChain(), 55);
    EXPECT_EQ (channelParam (2, insertChainParam), 12);
    EXPECT_EQ (edit (1).getName().trimEnd(), "Kept Ten") << "a program still in the bank keeps its edits";
    EXPECT_EQ (edit (1).getInsertFxChain(), 77);
    // Nothing but the receive's end is told: the pages show the channels on 23 anew from there.
    EXPECT_TRUE (hub().takeParameterEvents().isEmpty());
    const auto ends = hub().takeShortEvents();
    ASSERT_EQ (ends.size(), 1);
    EXPECT_EQ (getShortEventStatus (ends[0]), ShortEventCode::receiveEnded);

    // A receive that brings it back leaves the edits too.
    received (23, programWithController ("Slow Pad Back", 9));
    hub().endReceive();
    EXPECT_EQ (edit (0).getName().trimEnd(), "Slow Pad");
    EXPECT_EQ (edit (0).getInsertFxChain(), 55);

    // A confirmed write of channel 1's edit into its own slot: channel 1 takes what came back, and
    // the pages are told; channel 3 keeps its own edit, and a write from a channel on another
    // program changes nothing.
    received (23, programWithController ("Slow Pad Two", 9));
    hub().endProgramWrite (1, 23);
    EXPECT_EQ (edit (0).getName().trimEnd(), "Slow Pad");
    EXPECT_TRUE (hub().takeParameterEvents().isEmpty());
    hub().endProgramWrite (0, 23);
    EXPECT_EQ (edit (0).getName().trimEnd(), "Slow Pad Two");
    EXPECT_EQ (edit (0).getInsertFxChain(), 12);
    EXPECT_EQ (edit (2).getName().trimEnd(), "Slow Pad");
    const auto events = hub().takeParameterEvents();
    ASSERT_EQ (events.size(), 1);
    EXPECT_EQ (events[0], makeParameterEventWord (parameterChangedEvent, 11, 23));
}
