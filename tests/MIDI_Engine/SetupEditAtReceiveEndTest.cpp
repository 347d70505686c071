// The setup edit buffer at the end of a receive: one without a record takes the current setup when
// the bank now holds it, as choosing the setup loads it; one with a record keeps it; nothing of
// this goes to the instrument.

#include "WireTestSupport.h"

#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "support/SetupRecordBuilder.h"

#include <map>

namespace
{
juce::MemoryBlock setupRecord (const juce::String& name, int zones)
{
    return testutil::buildSetup (name, testutil::defaultZones (zones)).record;
}

using Records = std::map<int, juce::MemoryBlock>;
} // namespace

class SetupEditAtReceiveEnd : public HubOnWire
{
protected:
    ObjMultiClass& buffer() { return hub->getSetupEdit(); }
    ObjBankCore& bank() { return hub->getSetupBank().bank; }

    // The setup bank holding the records, as a cache read at start leaves it.
    void bankHolds (const Records& records)
    {
        bank().load (ObjSetupBankClass::typeCode,
                     testutil::bankData (ObjSetupBankClass::typeCode, records, 20), 1, 20, true);
    }

    // What a receive leaves in the bank.
    void received (const Records& records)
    {
        for (const auto& [number, record] : records)
            ASSERT_TRUE (bank().replaceObject (number, record)) << number;
    }
};

TEST_F (SetupEditAtReceiveEnd, OnlyABufferWithoutARecordTakesTheCurrentSetup)
{
    struct Case
    {
        const char* why;
        int current;
        Records before;  // the bank before the receive
        int loaded;      // the setup the buffer took before (0: none, as at a first start)
        bool edited;     // the player renamed the setup in the buffer
        Records brought; // what the receive brought
        const char* nameAfter;
        int zonesAfter;
        bool taken;
    };
    const Case cases[] = {
        { "a first start: the buffer empty, the receive brings the current setup: it takes it",
          2,
          {},
          0,
          false,
          { { 1, setupRecord ("Split One", 2) }, { 2, setupRecord ("Layer Two", 3) } },
          "Layer Two",
          3,
          true },
        { "the buffer holds the current setup: it stays though the receive brought another copy",
          1,
          { { 1, setupRecord ("Old One", 2) } },
          1,
          false,
          { { 1, setupRecord ("New One", 4) } },
          "Old One",
          2,
          false },
        { "the buffer holds an edit of the current setup: the edit stays",
          1,
          { { 1, setupRecord ("Old One", 2) } },
          1,
          true,
          { { 1, setupRecord ("New One", 4) } },
          "Edited",
          2,
          false },
        { "the buffer holds another setup than the current one: it stays",
          3,
          { { 1, setupRecord ("Old One", 2) } },
          1,
          false,
          { { 3, setupRecord ("Three", 4) } },
          "Old One",
          2,
          false },
        { "the receive did not bring the current setup: the buffer stays empty",
          5,
          {},
          0,
          false,
          { { 1, setupRecord ("Split One", 2) }, { 2, setupRecord ("Layer Two", 3) } },
          "",
          0,
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        bankHolds (c.before);
        buffer().loadRecord ({});
        hub->loadMultiFromBank (c.loaded);
        ASSERT_EQ (buffer().record.isEmpty(), c.loaded == 0);
        if (c.edited)
            buffer().setCommonHeader (juce::MemoryBlock ("Edited", 6), {}, false);
        hub->storeParameterValue (DATA_OPER::currentMultiPosition, c.current);
        EXPECT_FALSE (hub->setupEditAwaitsItsSetup());

        received (c.brought);
        EXPECT_EQ (hub->setupEditAwaitsItsSetup(), c.taken);

        hub->takeShortEvents();
        hub->takeParameterEvents();
        hub->receiveMode = true;
        EXPECT_TRUE (sentBy ([this] { hub->endReceive(); }).empty()) << "nothing goes to the instrument";
        EXPECT_FALSE (hub->receiveMode.load());
        EXPECT_EQ (buffer().getName().trimEnd(), juce::String (c.nameAfter));
        EXPECT_EQ (buffer().getZoneCount(), c.zonesAfter);
        EXPECT_EQ (buffer().record.isEmpty(), !c.taken && c.loaded == 0);
        EXPECT_FALSE (hub->setupEditAwaitsItsSetup());
        EXPECT_EQ (hub->getCurrentMulti(), c.current) << "the current setup stays";
        EXPECT_TRUE (hub->takeParameterEvents().isEmpty()) << "no parameter changed";

        // The pages hear the end, and whether the buffer took the current setup (data 1).
        const auto events = hub->takeShortEvents();
        ASSERT_EQ (events.size(), 1);
        EXPECT_EQ (events[0], (ShortEventWord) (c.taken ? 0x0C000100 : 0x0C000000));
    }
}

// The setup the instrument was last told to select is forgotten by a receive of whole banks, after
// which the instrument's own edit buffer is not known, and by an output port opened; the end of a
// one-object read (a write's
// slot check or read-back, INFO's receive) keeps it, so the setup editor does not select the setup
// again and the instrument keeps the player's setup edits.
TEST_F (SetupEditAtReceiveEnd, AWholeReceiveOrAPortChosenForgetsTheSetupTheInstrumentWasTold)
{
    auto& told = hub->getRoot().setupSelectedOnInstrument;
    told = 3;
    hub->endObjectRead();
    EXPECT_EQ (told, 3) << "a one-object read";
    hub->endReceive();
    EXPECT_EQ (told, 0) << "a receive of whole banks";

    // A select sent while no port was open, or to an instrument on another port, reached nobody the
    // port now leads to: choosing the output port forgets it too.
    told = 3;
    juce::StringArray outputs;
    hub->getPortControl()->getOutputDeviceNames (outputs);
    ASSERT_FALSE (outputs.isEmpty());
    hub->selectOutputPort (outputs.size());
    EXPECT_EQ (told, 0) << "an output port chosen";
}
