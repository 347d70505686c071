// The setup edit buffer at the end of a receive: one without a record takes the current setup when
// the bank now holds it, as choosing the setup loads it; one with a record keeps it; nothing of
// this goes to the instrument. And the setup the instrument was told, which a receive keeps, with
// what goes to the instrument where it was not told before anything enters its setup edit buffer,
// also after the buffer took a stored setup without a select (a host's write of the setup).

#include "WireTestSupport.h"

#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/SysexPacking.h"
#include "objects/subObjZone.h"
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

    // The instrument's output port chosen again: nothing is told there.
    void chooseTheOutputAgain()
    {
        juce::StringArray outputs;
        hub->getPortControl()->getOutputDeviceNames (outputs);
        hub->selectOutputPort (outputs.size());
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

// The setup the instrument was last told is the last setup select sent, whichever road sent it. A
// receive only reads stored objects, so it keeps it (a whole receive and a one-object read alike):
// the setup editor selects nothing again and the instrument keeps the player's setup edits. An
// output port chosen forgets it: whatever listens there was not told (and so does a setup the buffer
// takes without a select: ASetupTakenWithoutASelectIsToldAtTheNextEdit).
TEST_F (SetupEditAtReceiveEnd, TheSetupToldIsTheLastSelectSentAReceiveKeepsItAndAPortChosenForgetsIt)
{
    ASSERT_EQ (hub->getSetupTold(), 0) << "nothing told at a start";
    hub->sendParameter2304 (3, false);
    EXPECT_EQ (hub->getSetupTold(), 0) << "a setup shown without sending";
    hub->sendParameter2304 (3, true);
    EXPECT_EQ (hub->getSetupTold(), 3) << "the setup list's select";
    hub->sendParameter (DATA_OPER::currentMultiPosition, 4);
    EXPECT_EQ (hub->getSetupTold(), 4) << "a select sent on another road (an arrangement applied)";

    hub->endObjectRead();
    EXPECT_EQ (hub->getSetupTold(), 4) << "a one-object read";
    hub->endReceive();
    EXPECT_EQ (hub->getSetupTold(), 4) << "a receive of whole banks";

    // A select sent while no port was open, or to an instrument on another port, reached nobody the
    // port now leads to: choosing the output port forgets it.
    juce::StringArray outputs;
    hub->getPortControl()->getOutputDeviceNames (outputs);
    ASSERT_FALSE (outputs.isEmpty());
    hub->selectOutputPort (outputs.size());
    EXPECT_EQ (hub->getSetupTold(), 0) << "an output port chosen";
}

// Before anything goes into the instrument's setup edit buffer the current setup is selected where
// the instrument was not told it; the select loads the stored setup there, so an edit the window's
// buffer holds goes after it (each zone, the common block, the header, then Pads Control, which no
// block carries) and stays in the buffer.
TEST_F (SetupEditAtReceiveEnd, TellingTheCurrentSetupKeepsTheEditTheBufferHolds)
{
    constexpr int keyLowField = 17;
    struct Case
    {
        const char* why;
        int current;
        int toldBefore; // the setup sent before (0: none)
        bool edited;    // zone 1's low key changed in the buffer
        bool selected;  // a select of the current setup goes out
        int zonesAfter; // the zone blocks after the select; with them go the common block, the
                        // header and Pads Control
    };
    const Case cases[] = {
        { "not told, the buffer as stored: the select alone", 2, 0, false, true, 0 },
        { "not told, the buffer edited: the select, then its two zones, its common block, its header and "
          "Pads "
          "Control",
          2, 0, true, true, 2 },
        { "another setup told: the select", 2, 3, false, true, 0 },
        { "told: nothing", 2, 2, true, false, 0 },
        { "a setup the bank does not hold: nothing", 7, 0, false, false, 0 },
    };
    bankHolds ({ { 2, setupRecord ("Two", 2) }, { 3, setupRecord ("Three", 1) } });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        chooseTheOutputAgain(); // nothing told
        if (c.toldBefore > 0)
            sentBy ([&] { hub->sendParameter2304 (c.toldBefore, true); });
        hub->storeParameterValue (DATA_OPER::currentMultiPosition, c.current);
        hub->loadMultiFromBank (c.current == 7 ? 2 : c.current);
        if (c.edited)
            buffer().setParamByCommand (zonecommand::page, 0, keyLowField, 30);
        const auto before = buffer().getParamByCommand (zonecommand::page, 0, keyLowField);

        bool told = false;
        const auto sent = sentBy ([&] { told = hub->tellCurrentSetup(); });
        EXPECT_EQ (told, c.selected);
        // Pads Control goes as a controller command: CC 110-114 carry its address, 118 and 119 its value.
        const size_t padsControlMessages = 7;
        const size_t blocksAfter = c.zonesAfter > 0 ? (size_t) c.zonesAfter + 2 : 0;
        const size_t after = blocksAfter > 0 ? blocksAfter + padsControlMessages : 0;
        ASSERT_EQ (sent.size(), (size_t) (c.selected ? 1 + after : 0));
        if (c.selected)
        {
            EXPECT_EQ (sent[0],
                       Bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00, (juce::uint8) c.current, 0xF7 }));
            EXPECT_EQ (hub->getSetupTold(), c.current);
        }
        for (int k = 1; k <= (int) blocksAfter; ++k)
        {
            // Class 11, object 0 (the edit buffer), kind 2 zone / 1 common / 0 header, its index, more
            // (3) / last (1).
            const auto& m = sent[(size_t) k];
            const bool zone = k <= c.zonesAfter;
            const bool header = k == (int) blocksAfter;
            const juce::uint8 kind = zone ? 2 : (header ? 0 : 1);
            EXPECT_EQ (Bytes (m.begin(), m.begin() + 12),
                       Bytes ({ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x00, 0x00, 0x00, kind,
                                (juce::uint8) (zone ? k - 1 : 0), (juce::uint8) (header ? 1 : 3) }))
                << "block " << k;
            if (k == 1 && m.size() > 13)
                EXPECT_EQ (
                    readBlockByte (unpackSysex8to7 (juce::MemoryBlock (m.data() + 12, m.size() - 13)), 18),
                    30)
                    << "zone 1 carries the edited low key";
        }
        if (after > 0)
        {
            const int expectedControllers[] = { 110, 111, 112, 113, 114, 118, 119 };
            const int expectedAddress[] = { 4, 0, 0, 0, 11 }; // the setup's common settings, Pads Control
            for (size_t i = 0; i < padsControlMessages; ++i)
            {
                const auto& m = sent[1 + blocksAfter + i];
                ASSERT_EQ (m.size(), 3u);
                EXPECT_EQ (m[0], 0xB0) << "on MIDI channel 1";
                EXPECT_EQ (m[1], expectedControllers[i]);
                if (i < 5)
                    EXPECT_EQ (m[2], expectedAddress[i]) << "controller " << expectedControllers[i];
            }
        }
        EXPECT_EQ (buffer().getParamByCommand (zonecommand::page, 0, keyLowField), before)
            << "the buffer kept";
        EXPECT_EQ (hub->setupEditDiffersFromBank (c.current), c.edited && c.current != 7);
    }
}

// The buffer holds an edit of setup 2 while the current setup is 3 (a host wrote position 2304): the
// select of 3 goes out alone, and the buffer takes 3 as stored; setup 2's zones, common block and
// header never go into setup 3.
TEST_F (SetupEditAtReceiveEnd, TellingTheCurrentSetupSendsNoEditOfAnotherSetup)
{
    constexpr int keyLowField = 17;
    bankHolds ({ { 2, setupRecord ("Two", 2) }, { 3, setupRecord ("Three", 1) } });
    chooseTheOutputAgain();
    hub->loadMultiFromBank (2);
    buffer().setParamByCommand (zonecommand::page, 0, keyLowField, 30);
    ASSERT_TRUE (hub->setupEditDiffersFromBank (2));
    hub->storeParameterValue (DATA_OPER::currentMultiPosition, 3);

    bool told = false;
    const auto sent = sentBy ([&] { told = hub->tellCurrentSetup(); });
    EXPECT_TRUE (told);
    EXPECT_EQ (sent, std::vector<Bytes> ({ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00, 0x03, 0xF7 } }));
    EXPECT_EQ (hub->getSetupTold(), 3);
    EXPECT_EQ (hub->getSetupInEditBuffer(), 3);
    EXPECT_EQ (buffer().getName().trimEnd(), "Three");
    EXPECT_EQ (buffer().getZoneCount(), 1);
    EXPECT_FALSE (hub->setupEditDiffersFromBank (3));
}

// The instrument plays setup 2 with an edit the window sent there. The setup changes under it
// without a select (a host writes the setup, or the window shows a setup without sending): the
// instrument keeps what it had, and the buffer takes the stored copy of the setup it did not hold.
// Where that brings the buffer back to setup 2 as stored, the instrument still holds the edit: the
// next tell selects setup 2 again, so it plays what the buffer and the window show. Back to the
// setup the buffer holds, nothing is reloaded and nothing is told again: the edit is in both.
TEST_F (SetupEditAtReceiveEnd, ASetupTakenWithoutASelectIsToldAtTheNextEdit)
{
    constexpr int keyLowField = 17;
    using Road = std::function<void (MidiCntrState&, int setup)>;
    const Road hostWrites = [] (MidiCntrState& h, int setup)
    {
        h.storeParameterValue (DATA_OPER::currentMultiPosition, setup);
        h.takeHostSetup();
    };
    const Road windowShows = [] (MidiCntrState& h, int setup)
    { h.chooseSetup (setup, false, fromWindowOrigin); };
    struct Case
    {
        const char* why;
        const Road& road;
        std::vector<int> setups; // taken in turn
        int selected;            // the setup the next tell selects (0: nothing goes out)
        const char* nameAfter;
        bool editKept;
    };
    const Case cases[] = {
        { "the host writes 3, then 2 again: the buffer holds 2 as stored, the instrument 2 with the "
          "edit: 2 is selected again",
          hostWrites,
          { 3, 2 },
          2,
          "Two",
          false },
        { "the host writes 3: 3 is selected, alone", hostWrites, { 3 }, 3, "Three", false },
        { "the host writes 2, the setup the buffer holds: the edit stays in both, nothing goes out",
          hostWrites,
          { 2 },
          0,
          "Two",
          true },
        { "the host writes 3, 2 and 2 again: 2 as stored, selected again",
          hostWrites,
          { 3, 2, 2 },
          2,
          "Two",
          false },
        { "the window shows 3, then 2 without sending: 2 is selected again",
          windowShows,
          { 3, 2 },
          2,
          "Two",
          false },
    };
    bankHolds ({ { 2, setupRecord ("Two", 2) }, { 3, setupRecord ("Three", 1) } });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        chooseTheOutputAgain(); // nothing told
        hub->storeParameterValue (DATA_OPER::currentMultiPosition, 2);
        hub->loadMultiFromBank (2);
        ASSERT_EQ (sentBy ([this] { hub->tellCurrentSetup(); }).size(), 1u) << "setup 2 told";
        buffer().setParamByCommand (zonecommand::page, 0, keyLowField, 30); // and edited there
        ASSERT_TRUE (hub->setupEditDiffersFromBank (2));
        hub->sendSetupEdit();

        EXPECT_TRUE (sentBy (
                         [&]
                         {
                             for (int setup : c.setups)
                                 c.road (*hub, setup);
                         })
                         .empty())
            << "the instrument is not told at once";
        EXPECT_EQ (hub->getSetupInEditBuffer(), c.setups.back());
        EXPECT_EQ (buffer().getName().trimEnd(), juce::String (c.nameAfter));
        EXPECT_EQ (hub->setupEditDiffersFromBank (c.setups.back()), c.editKept);

        bool told = false;
        const auto sent = sentBy ([&] { told = hub->tellCurrentSetup(); });
        EXPECT_EQ (told, c.selected > 0);
        if (c.selected > 0)
            EXPECT_EQ (sent, std::vector<Bytes> ({ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00,
                                                     (juce::uint8) c.selected, 0xF7 } }))
                << "the select alone: the buffer holds the stored setup";
        else
            EXPECT_TRUE (sent.empty());
        EXPECT_EQ (hub->getSetupTold(), c.setups.back());
        EXPECT_EQ (buffer().getName().trimEnd(), juce::String (c.nameAfter)) << "the buffer kept";
        EXPECT_EQ (hub->setupEditDiffersFromBank (c.setups.back()), c.editKept);
        EXPECT_TRUE (sentBy ([this] { hub->tellCurrentSetup(); }).empty()) << "told once";
    }
}
