// The setup editor in the desktop window over the simulated instrument: EDIT on a setup shows it,
// a zone button asks the instrument for that zone's parts, an edit on the MIX page reaches the
// instrument and the setup edit buffer after the page has read every zone from the instrument, and
// an edit on COMMON or MULTI FX stays on the page through a zone button, EXIT and EDIT again.

#include "Main_Class/WindowTestSupport.h"

#include "app/AppBar.h"
#include "instrument/MakerProtocol.h"
#include "instrument/WT5Class.h"
#include "look/FeelAndLook.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "selectors/StpSelClass.h"
#include "setup_edit/Setp_Common.h"
#include "setup_edit/Setp_FX.h"
#include "setup_edit/Setp_Mix.h"
#include "setup_edit/Setp_Zone.h"
#include "setup_edit/SetupEdit.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/LCD_Comp.h"
#include "widgets/progBarSM.h"

#include <algorithm>
#include <array>
#include <string>

using testutil::SimulatedInstrument;

namespace
{
constexpr int setupNumber = 12;
constexpr int zoneCount = 4;
constexpr int setupClass = maker::messageClass::setup; // maker messages of the setup edit buffer
constexpr int statusByte = 2;                          // a zone block's Status

// F0 07 46 08 00 0B 00 00 00 02 <zone> 01 <block packed 7-in-8> F7: the instrument's answer.
Bytes zoneAnswer (int zone, const juce::MemoryBlock& block)
{
    return testutil::SimulatedInstrument::blockAnswer (setupClass, 0, maker::setupKind::zone, zone, block);
}

bool isSetupRequest (const Bytes& m)
{
    return m.size() == 13 && m[0] == 0xF0 && m[5] == setupClass;
}
} // namespace

class SetupEditorWindow : public InstrumentWindowTest<>
{
protected:
    void afterWindow() override
    {
        // Setup 12 of four active zones in the bank; the instrument answers a zone request with
        // the same zone.
        auto setup = testutil::buildSetup ("Stage Split", testutil::defaultZones (zoneCount));
        for (int z = 0; z < zoneCount; ++z)
            writeBlockByte (setup.record, setup.zoneStarts[(size_t) z] + statusByte, Setp_Zone::statusActive);
        loadBank (ObjSetupBankClass::typeCode, { { setupNumber, setup.record } }, setupNumber + 1);
        ObjMultiClass instrumentSetup;
        instrumentSetup.loadRecord (setup.record);
        ASSERT_EQ (instrumentSetup.indexZones(), zoneCount);
        for (int z = 0; z < zoneCount; ++z)
        {
            juce::MemoryBlock block;
            instrumentSetup.getZoneBlock (z, block);
            instrumentZones.push_back (block);
        }
        instrument->setResponder (setupClass,
                                  [this] (const Bytes& m) -> std::vector<Bytes>
                                  {
                                      const int kind = m[9], zone = m[10];
                                      if (kind != 2 || zone >= (int) instrumentZones.size())
                                          return {};
                                      return { zoneAnswer (zone, instrumentZones[(size_t) zone]) };
                                  });
    }

    // MULTI, a click on setup 12 in the setup selector, then its EDIT.
    SetupEdit& editSetup()
    {
        click (*main().getAppBar()->getTab (AppBar::multiTab));
        auto* selector = main().getSetupSelector();
        EXPECT_NE (selector, nullptr);
        const int row = selector->grid->getIds().indexOf (setupNumber);
        EXPECT_GE (row, 0);
        click (*selector->grid, { 120, row * 58 + 30 });
        EXPECT_EQ (hub().getCurrentMulti(), setupNumber);
        click (selector->getFunctionButton (StpSelClass::editButton), { 20, 10 });
        settle();
        // The opening asked for zone 1's parts once, its controller table among them, and the zone's
        // answer brings one more request for the table: two in all.
        const auto isTableRequest = [] (const Bytes& m) { return isSetupRequest (m) && m[9] == 5; };
        EXPECT_TRUE (instrumentGot (isTableRequest, 2));
        settle();
        EXPECT_EQ (instrument->countReceived (isTableRequest), 2);
        auto* editor = main().getSetupEditor();
        EXPECT_NE (editor, nullptr);
        return *editor;
    }

    std::vector<juce::MemoryBlock> instrumentZones;
};

TEST_F (SetupEditorWindow, EditOnASetupShowsTheSetupEditor)
{
    auto& editor = editSetup();
    EXPECT_TRUE (main().getPanels().isShown (PanelId::setupEditor));
    EXPECT_FALSE (main().getSetupSelector()->isVisible());
    EXPECT_TRUE (editor.isShowing());
    EXPECT_EQ (hub().currentPage, SetupEdit::pageCode);
    EXPECT_EQ (editor.getDisplay().getName().trimEnd(), "Stage Split");
    for (int i = 0; i < SetupEdit::numZoneButtons; ++i)
        EXPECT_EQ (editor.getZoneButton (i).isVisible(), i < zoneCount) << i;
    ASSERT_NE (editor.getPageAs<Setp_Zone>(), nullptr);
    EXPECT_TRUE (editor.getPageAs<Setp_Zone>()->isZoneActive());

    const auto image = snapshot();
    testutil::writePictureToBuildFolder (image, "setup_editor_in_window.png");
    const auto shellInWindow = main().getLocalArea (&editor, editor.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (shellInWindow.getX() + 60, shellInWindow.getY() + 100),
               juce::Colour (SetupEdit::shellColour));
    const auto pageInWindow = main().getLocalArea (&editor, editor.getPage()->getBounds());
    EXPECT_EQ (image.getPixelAt (pageInWindow.getX() + 500, pageInWindow.getY() + 460),
               juce::Colour (hub().getLook().headerColour))
        << "the ZONE page's panel";

    // EXIT returns to the setup selector, in multi mode.
    click (editor.getExitButton());
    EXPECT_FALSE (main().getPanels().isShown (PanelId::setupEditor));
    EXPECT_FALSE (editor.isVisible());
    EXPECT_TRUE (main().getSetupSelector()->isShowing());
    EXPECT_EQ (hub().currentPage, StpSelClass::pageCode);
    EXPECT_EQ (hub().playMode, MainComp::multiMode);
}

// EXIT goes back to the setup selector without a word to the instrument: the instrument is in multi
// mode already, and the player pressed nothing that changes it. Each EXIT, as the player goes
// out and in again.
TEST_F (SetupEditorWindow, ExitSendsNoPlayModeToTheInstrument)
{
    const auto isPlayMode = [] (const SimulatedInstrument::ControllerCommand& c) {
        return c.channel == 0 && c.address == std::array<int, 5>{ 12, 0, 0, 0, 11 };
    };
    const auto playModesSent = [&]
    {
        allSentArrived();
        const auto commands = instrument->getControllerCommands();
        return std::count_if (commands.begin(), commands.end(), isPlayMode);
    };
    auto& editor = editSetup();
    ASSERT_EQ (hub().playMode, MainComp::multiMode);
    const auto before = playModesSent();
    for (int exit = 1; exit <= 2; ++exit)
    {
        SCOPED_TRACE ("EXIT " + std::to_string (exit));
        click (editor.getExitButton());
        auto* selector = main().getSetupSelector();
        ASSERT_NE (selector, nullptr);
        ASSERT_TRUE (selector->isShowing());
        EXPECT_EQ (playModesSent(), before) << "no play mode on the wire";
        EXPECT_EQ (hub().playMode, MainComp::multiMode);
        click (selector->getFunctionButton (StpSelClass::editButton), { 20, 10 });
        ASSERT_TRUE (editor.isShowing());
    }
}

TEST_F (SetupEditorWindow, SelectingZoneThreeAsksForItsPartsInOrder)
{
    auto& editor = editSetup();
    instrument->clearLog();
    click (editor.getZoneButton (2));
    EXPECT_EQ (editor.getCurrentZone(), 2);
    ASSERT_TRUE (instrumentGot (isSetupRequest, 5));
    std::vector<Bytes> requests;
    for (const auto& m : instrument->getLog())
        if (isSetupRequest (m))
            requests.push_back (m);
    const auto request = [] (int kind, int zone)
    {
        return Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0, 0, 0, (juce::uint8) kind, (juce::uint8) zone,
                      0,    0xF7 };
    };
    // Zone, controller table, common block, multi info; then, once the zone's block has come, its
    // controller table again.
    EXPECT_EQ (requests, (std::vector<Bytes>{ request (2, 2), request (5, 2), request (1, 0), request (51, 0),
                                              request (5, 2) }));
}

TEST_F (SetupEditorWindow, ZoneThreeVolumeOnTheMixPageReachesTheInstrumentAndTheBuffer)
{
    auto& editor = editSetup();
    instrument->clearLog();
    click (editor.getPageButton (1));
    ASSERT_NE (editor.getPageAs<Setp_Mix>(), nullptr);
    // The page reads every zone from the instrument; the strip goes after the last.
    ASSERT_TRUE (testutil::pumpUntil ([&] { return !editor.isRefreshRunActive(); }));
    EXPECT_EQ (instrument->countReceived ([] (const Bytes& m) { return isSetupRequest (m) && m[9] == 2; }),
               zoneCount);

    auto& volume = editor.getPageAs<Setp_Mix>()->getControl (Setp_Mix::volumeList, 2);
    ASSERT_TRUE (volume.isShowing());
    allSentArrived();
    const size_t before = instrument->getControllerCommands().size();
    volume.setValueFromUser (100);
    ASSERT_TRUE (testutil::pumpUntil ([&] { return instrument->getControllerCommands().size() > before; }));
    settle();
    const auto commands = instrument->getControllerCommands();
    ASSERT_EQ (commands.size(), before + 1);
    EXPECT_EQ (commands.back(), (SimulatedInstrument::ControllerCommand{ 0, { 5, 2, 0, 0, 23 }, 100 }));
    EXPECT_EQ (hub().getRoot().multiEdit->getParamByCommand (43, 2, 26), 100);

    const auto image = snapshot();
    testutil::writePictureToBuildFolder (image, "setup_mix_page_in_window.png");
}

TEST_F (SetupEditorWindow, CommonAndMultiFxEditsStayThroughAZoneButtonExitAndEditAgain)
{
    struct Case
    {
        const char* name;
        int pageType;
        std::function<QorCont&(SetupEdit&)> control;
        const char* picture;
    };
    const Case cases[] = {
        { "COMMON: Tempo", SetupEdit::commonPage,
          [] (SetupEdit& e) -> QorCont&
          { return e.getPageAs<Setp_Common>()->getControl (Setp_Common::tempo); },
          "setup_common_page_in_window.png" },
        { "MULTI FX: AUX 1 send of channel 1", SetupEdit::fxPage,
          [] (SetupEdit& e) -> QorCont& { return e.getPageAs<Setp_FX>()->getSend (0, 0); },
          "setup_multi_fx_page_in_window.png" },
    };
    auto& editor = editSetup();
    const auto openPage = [&] (int type)
    {
        for (int k = 0; k < SetupEdit::numPageButtons; ++k)
            if (SetupEdit::pageTypeOfButton (k) == type)
                click (editor.getPageButton (k));
        EXPECT_EQ (editor.getCurrentPageType(), type);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        openPage (c.pageType);
        auto& before = c.control (editor);
        ASSERT_TRUE (before.isShowing());
        const int valueBefore = before.getValue();
        allSentArrived();
        const size_t sentBefore = instrument->getControllerCommands().size();
        const auto centre = before.getLocalBounds().getCentre();
        drag (before, centre, centre.translated (0, -40));
        allSentArrived();
        const int edited = c.control (editor).getValue();
        ASSERT_NE (edited, valueBefore) << "the drag moved the control";
        const auto commands = instrument->getControllerCommands();
        ASSERT_GT (commands.size(), sentBefore);
        EXPECT_EQ (commands.back().value, edited) << "the instrument got the value shown";

        click (editor.getZoneButton (2));
        EXPECT_EQ (c.control (editor).getValue(), edited) << "after a zone button";
        screenshot (c.picture);

        // Away and back as the player goes: EXIT to the setup selector, its EDIT, the page button. The
        // instrument keeps what it was sent, so its zone 1 answers with the edit too.
        hub().getRoot().multiEdit->getZoneBlock (0, instrumentZones[0]);
        click (editor.getExitButton());
        auto* selector = main().getSetupSelector();
        ASSERT_NE (selector, nullptr);
        EXPECT_TRUE (selector->isShowing()) << "EXIT leads back to the setup selector";
        click (selector->getFunctionButton (StpSelClass::editButton), { 20, 10 });
        ASSERT_TRUE (editor.isShowing());
        openPage (c.pageType);
        EXPECT_EQ (c.control (editor).getValue(), edited) << "the page opened again";
    }
}
