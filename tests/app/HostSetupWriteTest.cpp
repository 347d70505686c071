// A host's write of the setup position (2304) reaches the message thread as a setup selected
// elsewhere: the setup edit buffer takes the stored setup and the window hears a select that is not
// its own and shows the setup, so the edit of the setup before never goes into the setup the host
// chose, and a setup written back is told again before the next edit. An arrangement the host applies
// in setup mode leaves the stored setup in the buffer, with the editor closed too.

#include "app/ProcessorOverInstrument.h"

#include "app/AppBar.h"
#include "app/EditorInHostWindow.h"
#include "selectors/StpSelClass.h"
#include "setup_edit/ZonesArray.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ZoneKeyClass.h"

#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/subObjZone.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"

#include <thread>

class HostSetupWrite : public ProcessorOverInstrument
{
protected:
    void SetUp() override
    {
        ProcessorOverInstrument::SetUp();
        hub().getSetupBank().bank.load (
            ObjSetupBankClass::typeCode,
            testutil::bankData (ObjSetupBankClass::typeCode,
                                { { 2, testutil::buildSetup ("Two", testutil::defaultZones (2)).record },
                                  { 3, testutil::buildSetup ("Three", testutil::defaultZones (1)).record } },
                                20),
            1, 20, true);
    }

    std::vector<testutil::Bytes> sentBy (const std::function<void()>& call)
    {
        return wire::sentBy (hub(), *instrument, call);
    }

    // Setup 2 current, told, and zone 1's low key edited to 30 in the buffer and on the instrument.
    void playEditedTwo()
    {
        hub().storeParameterValue (DATA_OPER::currentMultiPosition, 2);
        hub().loadMultiFromBank (2);
        ASSERT_TRUE (hub().tellCurrentSetup());
        hub().getSetupEdit().setParamByCommand (zonecommand::page, 0, keyLowField, editedLowKey);
        hub().sendSetupEdit();
        ASSERT_TRUE (hub().setupEditDiffersFromBank (2));
    }

    // The host writes the setup from a thread of its own; the message thread takes it at its poll.
    void hostWrites (int setup)
    {
        std::thread host (
            [this, setup]
            {
                processor->setParameter (
                    DATA_OPER::currentMultiPosition,
                    processor->toNormalisedValue (DATA_OPER::currentMultiPosition, setup));
            });
        host.join();
        ASSERT_TRUE (testutil::pumpUntil ([this, setup] { return hub().getSetupInEditBuffer() == setup; }));
    }

    static constexpr int keyLowField = 17, editedLowKey = 30;
};

TEST_F (HostSetupWrite, TheSetupAHostWritesIsTakenAsSelectedElsewhere)
{
    // The window shows setup 2, told and edited.
    hub().storeParameterValue (DATA_OPER::currentMultiPosition, 2);
    hub().loadMultiFromBank (2);
    ASSERT_TRUE (hub().tellCurrentSetup());
    hub().getSetupEdit().setParamByCommand (zonecommand::page, 0, keyLowField, editedLowKey);
    ASSERT_TRUE (hub().setupEditDiffersFromBank (2));
    hub().takeParameterEvents();

    // The host writes 3 from a thread of its own; the message thread takes it at its poll. Nothing
    // goes to the instrument for it.
    const auto sentByTheWrite = sentBy (
        [this]
        {
            std::thread host (
                [this]
                {
                    processor->setParameter (
                        DATA_OPER::currentMultiPosition,
                        processor->toNormalisedValue (DATA_OPER::currentMultiPosition, 3));
                });
            host.join();
            ASSERT_TRUE (testutil::pumpUntil ([this] { return hub().getSetupInEditBuffer() == 3; }));
        });
    EXPECT_TRUE (sentByTheWrite.empty());
    EXPECT_EQ (hub().getSetupEdit().getName().trimEnd(), "Three");
    juce::Array<ParameterEventWord> setupEvents;
    for (auto word : hub().takeParameterEvents())
        if (getParameterEventPosition (word) == DATA_OPER::currentMultiPosition)
            setupEvents.add (word);
    ASSERT_EQ (setupEvents.size(), 1);
    EXPECT_EQ (getParameterEventValue (setupEvents[0]), 3);
    EXPECT_FALSE (MidiCntrState::isWindowSetupSelect (setupEvents[0])) << "made elsewhere";

    // The next preview edit tells the instrument setup 3 alone: setup 2's edit stays out of it.
    bool told = false;
    EXPECT_EQ (sentBy ([&] { told = hub().tellCurrentSetup(); }),
               (std::vector<testutil::Bytes>{ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00, 0x03, 0xF7 } }));
    EXPECT_TRUE (told);

    // Written again with the setup the buffer holds: nothing more to take.
    hub().takeParameterEvents();
    processor->setParameter (DATA_OPER::currentMultiPosition,
                             processor->toNormalisedValue (DATA_OPER::currentMultiPosition, 3));
    hub().takeHostSetup();
    EXPECT_TRUE (hub().takeParameterEvents().isEmpty());
}

// The instrument plays setup 2 with the window's edit; the host writes 3, then 2 again, from a
// thread of its own. The buffer holds setup 2 as stored, the instrument still the edit: the next
// preview edit selects setup 2 again, so the instrument plays what the window shows.
TEST_F (HostSetupWrite, ASetupWrittenBackIsToldAgainAtTheNextEdit)
{
    ASSERT_NO_FATAL_FAILURE (playEditedTwo());
    EXPECT_TRUE (sentBy (
                     [this]
                     {
                         hostWrites (3);
                         hostWrites (2);
                     })
                     .empty())
        << "nothing goes to the instrument for the writes";
    EXPECT_EQ (hub().getSetupEdit().getName().trimEnd(), "Two");
    EXPECT_FALSE (hub().setupEditDiffersFromBank (2)) << "the buffer holds setup 2 as stored";

    bool told = false;
    EXPECT_EQ (sentBy ([&] { told = hub().tellCurrentSetup(); }),
               (std::vector<testutil::Bytes>{ { 0xF0, 0x07, 0x46, 0x08, 0x00, 0x11, 0x00, 0x02, 0xF7 } }));
    EXPECT_TRUE (told);
    EXPECT_FALSE (hub().setupEditDiffersFromBank (2));
}

// The plug-in's editor in its host's window shows setup 2 in the setup selector; the host writes 3:
// the selector lights setup 3 and shows it, with its zones.
TEST_F (HostSetupWrite, TheEditorShowsTheSetupTheHostWrites)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    hub().storeParameterValue (DATA_OPER::currentMultiPosition, 2);
    EditorInHostWindow inHost;
    ASSERT_NO_FATAL_FAILURE (inHost.open (*processor));
    auto* main = inHost.main;
    auto& multi = *main->getAppBar()->getTab (AppBar::multiTab);
    ASSERT_TRUE (testutil::clickThroughPeer (multi, multi.getLocalBounds().getCentre()));
    ASSERT_TRUE (testutil::pumpUntil (
        [main] { return main->getSetupSelector() != nullptr && main->getSetupSelector()->isShowing(); }));
    auto* selector = main->getSetupSelector();
    ASSERT_EQ (selector->getDisplay().getObjectId(), 2);

    std::thread host (
        [this]
        {
            processor->setParameter (DATA_OPER::currentMultiPosition,
                                     processor->toNormalisedValue (DATA_OPER::currentMultiPosition, 3));
        });
    host.join();
    EXPECT_TRUE (testutil::pumpUntil ([selector] { return selector->getDisplay().getObjectId() == 3; }));
    EXPECT_EQ (selector->getDisplay().getName().trim(), "Three");
    EXPECT_EQ (selector->grid->getSelectedId(), 3);
    EXPECT_EQ (selector->getZonePreview().getZoneCount(), 1);
    EXPECT_EQ (hub().getSetupInEditBuffer(), 3);
}

// An arrangement kept in setup mode, applied by the host while the plug-in's editor is closed: the
// instrument loads the stored setup, and so does the setup edit buffer, as with the editor open (an
// edit not written goes, of the setup shown too). The editor opened after shows the stored setup, and
// nothing selects it again: the instrument was told.
TEST_F (HostSetupWrite, AnArrangementAppliedWithTheEditorClosedLeavesTheStoredSetupInTheBuffer)
{
    auto& p = *processor;
    const auto setupSelects = [] (const std::vector<testutil::Bytes>& sent)
    {
        std::vector<int> setups;
        for (const auto& m : sent)
            if (m.size() == 9 && m[5] == 0x11)
                setups.push_back (m[6] * 128 + m[7]);
        return setups;
    };
    struct Case
    {
        const char* why;
        int setup; // the arrangement's
        const char* name;
        int zones;
    };
    // The setup shown last: the editor opened after shows it.
    const Case cases[] = {
        { "another setup", 3, "Three", 1 },
        { "the setup the buffer holds with an edit", 2, "Two", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        ASSERT_NO_FATAL_FAILURE (playEditedTwo());
        auto record = p.getPlugBank().getRecord (1);
        auto* r = static_cast<juce::uint8*> (record.getData());
        r[56] = 0;
        r[57] = (juce::uint8) c.setup;
        r[58] = 2; // setup mode
        ASSERT_TRUE (p.getPlugBank().putRecord (12, record));

        EXPECT_EQ (setupSelects (sentBy ([&p] { p.setCurrentProgram (12); })), std::vector<int>{ c.setup });
        EXPECT_EQ (hub().getCurrentMulti(), c.setup);
        EXPECT_EQ (hub().getSetupTold(), c.setup);
        EXPECT_EQ (hub().getSetupInEditBuffer(), c.setup);
        EXPECT_EQ (hub().getSetupEdit().getName().trimEnd(), c.name);
        EXPECT_EQ (hub().getSetupEdit().getZoneCount(), c.zones);
        EXPECT_EQ (hub().getSetupEdit().getParamByCommand (zonecommand::page, 0, keyLowField), 0)
            << "zone 1's low key as stored";
        EXPECT_FALSE (hub().setupEditDiffersFromBank (c.setup));
        EXPECT_TRUE (sentBy ([this] { hub().tellCurrentSetup(); }).empty()) << "told";
    }

    QJ7_SKIP_WITHOUT_DISPLAY();
    EditorInHostWindow inHost;
    StpSelClass* selector = nullptr;
    const auto sentByTheOpening = sentBy (
        [&]
        {
            ASSERT_NO_FATAL_FAILURE (inHost.open (p));
            auto* main = inHost.main;
            auto& multi = *main->getAppBar()->getTab (AppBar::multiTab);
            ASSERT_TRUE (testutil::clickThroughPeer (multi, multi.getLocalBounds().getCentre()));
            ASSERT_TRUE (testutil::pumpUntil (
                [main]
                { return main->getSetupSelector() != nullptr && main->getSetupSelector()->isShowing(); }));
            selector = main->getSetupSelector();
        });
    ASSERT_NE (selector, nullptr);
    EXPECT_TRUE (setupSelects (sentByTheOpening).empty()) << "the instrument was told";
    EXPECT_EQ (selector->getDisplay().getObjectId(), 2);
    EXPECT_EQ (selector->getDisplay().getName().trim(), "Two");
    EXPECT_EQ (selector->getZonePreview().getZoneCount(), 2);
    EXPECT_EQ (selector->getZonePreview().getKeyStrip (0).lowKey, 0) << "the stored setup, not the edit";
    EXPECT_FALSE (hub().setupEditDiffersFromBank (2));
}
