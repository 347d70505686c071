// A host's write of the setup position (2304) reaches the message thread as a setup selected
// elsewhere: the setup edit buffer takes the stored setup and the window hears a select that is not
// its own and shows the setup, so the edit of the setup before never goes into the setup the host
// chose.

#include "app/ProcessorOverInstrument.h"

#include "app/AppBar.h"
#include "app/EditorInHostWindow.h"
#include "selectors/StpSelClass.h"
#include "setup_edit/ZonesArray.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"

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
};

TEST_F (HostSetupWrite, TheSetupAHostWritesIsTakenAsSelectedElsewhere)
{
    constexpr int keyLowField = 17;
    // The window shows setup 2, told and edited.
    hub().storeParameterValue (DATA_OPER::currentMultiPosition, 2);
    hub().loadMultiFromBank (2);
    ASSERT_TRUE (hub().tellCurrentSetup());
    hub().getSetupEdit().setParamByCommand (zonecommand::page, 0, keyLowField, 30);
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
