// The setup editor in a window over a simulated instrument that keeps what it is sent: each switch
// Mode and zone Volume command changes its setup edit buffer, and it answers a zone request with the
// zone as it then holds it, laid out by the setup record builder (an unassigned switch in its short
// form). Pressed through the window's peer as the player presses it: every SWITCH row sends its own
// switch and shows its own Mode, also while the instrument is silent, and an edit made while an
// answer is on its way survives that answer on the ZONE and SWITCH pages.

#include "SetupEditorWindow.h"

#include "setup_edit/Multi_Switch.h"
#include "setup_edit/Setp_Switches.h"
#include "setup_edit/Setp_Zone.h"
#include "support/HeldAnswers.h"

namespace
{
using testutil::SimulatedInstrument;

constexpr int zoneCount = 4;
constexpr int switchCount = 46;
constexpr int switchList = 3;                    // CC 112 of a switch's fields
constexpr int switchModeField = 17;              // CC 114 of a switch's Mode
constexpr int volumeGroup = 0, volumeIndex = 23; // CC 112 and CC 114 of a zone's Volume
constexpr int statusByte = 2, statusActive = 2;  // a zone block's Status
constexpr int volumeInProgramPart = 11;          // a zone's Volume, from its program part
constexpr int volumeAtStart = 60;
constexpr int modeOff = -1, modeMidiCc = 0;

// What the instrument holds of its setup edit buffer, described for the builder: every even switch
// unassigned (as Variation Sw., switch 4) and every odd one MIDI CC (as Arp Sw., switch 3).
struct HeldSetup
{
    std::vector<testutil::ZoneDescription> zones = testutil::defaultZones (zoneCount);
    std::array<int, zoneCount> volumes{ { volumeAtStart, volumeAtStart, volumeAtStart, volumeAtStart } };

    HeldSetup()
    {
        for (auto& z : zones)
        {
            z.controllerModes.assign (25, 0);
            z.switchModes.resize (switchCount);
            for (int s = 0; s < switchCount; ++s)
                z.switchModes[(size_t) s] = s % 2 == 0 ? 0xFF : 0;
        }
    }

    int switchMode (int zone, int s) const
    {
        return (juce::int8) zones[(size_t) zone].switchModes[(size_t) s];
    }

    // A seven-controller command as the instrument takes it.
    void apply (const SimulatedInstrument::ControllerCommand& c)
    {
        const auto& a = c.address;
        if (c.channel != 0 || a[0] != 5 || !juce::isPositiveAndBelow (a[1], zoneCount))
            return;
        if (a[2] == switchList && a[4] == switchModeField && juce::isPositiveAndBelow (a[3], switchCount))
            zones[(size_t) a[1]].switchModes[(size_t) a[3]] = c.value & 0xFF;
        if (a[2] == volumeGroup && a[3] == 0 && a[4] == volumeIndex)
            volumes[(size_t) a[1]] = c.value;
    }

    juce::MemoryBlock zoneBlock (int zone) const
    {
        const auto image = testutil::buildZone (zones[(size_t) zone]);
        auto block = image.bytes;
        block[(size_t) statusByte] = (char) statusActive;
        block[(size_t) (image.programPart + volumeInProgramPart)] = (char) volumes[(size_t) zone];
        return block;
    }

    testutil::SetupImage record() const
    {
        auto setup = testutil::buildSetup ("Wide", zones);
        for (int z = 0; z < zoneCount; ++z)
        {
            const int start = setup.zoneStarts[(size_t) z];
            setup.record[(size_t) (start + statusByte)] = (char) statusActive;
            setup.record[(size_t) (start + setup.zones[(size_t) z].programPart + volumeInProgramPart)] =
                (char) volumes[(size_t) z];
        }
        return setup;
    }
};
} // namespace

class ZoneAnswersWindow : public SetupEditorWindow
{
protected:
    testutil::SetupImage instrumentSetup() const override { return HeldSetup().record(); }

    void SetUp() override
    {
        SetupEditorWindow::SetUp();
        if (!isOpen())
            return;
        // The answer is made when the request arrives: from every command that came before it.
        instrument->setResponder (setupwindow::setupClass,
                                  [this] (const Bytes& m) -> std::vector<Bytes>
                                  {
                                      const int kind = m[9], zone = m[10];
                                      if (kind != maker::setupKind::zone || zone >= zoneCount)
                                          return {};
                                      auto answer = SimulatedInstrument::blockAnswer (
                                          setupwindow::setupClass, 0, kind, zone, held().zoneBlock (zone));
                                      if (heldAnswers.keep (answer))
                                          return {};
                                      return { answer };
                                  });
    }

    // The instrument's setup edit buffer as its commands have left it.
    HeldSetup held() const
    {
        HeldSetup setup;
        for (const auto& c : instrument->getControllerCommands())
            setup.apply (c);
        return setup;
    }

    // Zone answers wait until release() sends them, in order.
    void holdAnswers() { heldAnswers.hold(); }
    void release()
    {
        for (const auto& a : heldAnswers.release())
            instrument->send (a);
        settle();
    }
    size_t heldCount() { return heldAnswers.count(); }

    int zoneRequests() const
    {
        return instrument->countReceived ([this] (const Bytes& m)
                                          { return m == setupRequest (maker::setupKind::zone, 1); });
    }

    testutil::HeldAnswers heldAnswers;
};

TEST_F (ZoneAnswersWindow, EverySwitchRowSendsItsOwnSwitchAndShowsItsOwnMode)
{
    if (!isOpen())
        return;
    clickPageButton (SetupEdit::switchPage);
    click (shell->getZoneButton (1));
    auto* page = shell->getPageAs<Setp_Switches>();
    ASSERT_NE (page, nullptr);
    ASSERT_EQ (shell->getCurrentZone(), 1);
    constexpr int zone = 1;

    const auto modesShown = [&]
    {
        std::vector<int> shown;
        for (int r = 0; r < page->getNumRows(); ++r)
            shown.push_back (page->getRow (r)->controls[Multi_Switch::modeBox]->getValue());
        return shown;
    };
    const auto modesHeld = [&]
    {
        std::vector<int> modes;
        const auto setup = held();
        for (int r = 0; r < page->getNumRows(); ++r)
            modes.push_back (setup.switchMode (zone, page->getRow (r)->getController()));
        return modes;
    };
    ASSERT_EQ (modesShown(), modesHeld()) << "as opened";

    // Each row's Mode box toggled in turn, the instrument silent: each sends its own switch.
    instrument->setSilent (true);
    for (int r = 0; r < page->getNumRows(); ++r)
    {
        auto& row = *page->getRow (r);
        SCOPED_TRACE (row.getTitle());
        page->scrollTo (r * Multi_Switch::rowHeight); // where the scroll bar puts the row
        auto& mode = *row.controls[Multi_Switch::modeBox];
        const int toggled = mode.getValue() == modeOff ? modeMidiCc : modeOff;
        const auto before = instrument->getControllerCommands().size();
        click (mode);
        ASSERT_TRUE (
            testutil::pumpUntil ([&] { return instrument->getControllerCommands().size() > before; }));
        settle();
        const auto commands = instrument->getControllerCommands();
        ASSERT_EQ (commands.size(), before + 1) << "one command";
        EXPECT_EQ (commands.back(),
                   (SimulatedInstrument::ControllerCommand{
                       0, { { 5, zone, switchList, row.getController(), switchModeField } }, toggled }));
        EXPECT_EQ (mode.getValue(), toggled);
    }

    // A zone button of the same zone reads the page again: from the buffer alone while the instrument
    // is silent, then from its answer.
    page->scrollTo (0);
    click (shell->getZoneButton (zone));
    EXPECT_EQ (modesShown(), modesHeld()) << "from the buffer";
    EXPECT_TRUE (testutil::writePictureToBuildFolder (picture (*shell), "setup_switch_page_after_toggle.png")
                     .existsAsFile());
    instrument->setSilent (false);
    click (shell->getZoneButton (zone));
    EXPECT_EQ (modesShown(), modesHeld()) << "from the answer";
}

TEST_F (ZoneAnswersWindow, AnEditMadeWhileTheAnswerIsOnItsWaySurvivesTheAnswer)
{
    if (!isOpen())
        return;
    struct Road
    {
        const char* name;
        int pageType;
        std::function<QorCont&()> control;
        std::function<void (QorCont&)> edit;
        // What the instrument holds of the edited value, and what the buffer holds.
        std::function<int()> heldValue;
        std::function<int()> buffered;
        const char* picture;
    };
    constexpr int zone = 1;
    const Road roads[] = {
        { "ZONE: Volume", SetupEdit::zonePage,
          [this]() -> QorCont& { return shell->getPageAs<Setp_Zone>()->getControl (Setp_Zone::volume); },
          [this] (QorCont& c) { dragUp (c, 30); }, [this] { return held().volumes[zone]; },
          [this] { return buffer().getParamByCommand (zonecommand::page, zone, zonepage::volume); },
          "setup_zone_page_after_late_answer.png" },
        { "SWITCH: Arp Sw. Mode", SetupEdit::switchPage,
          [this]() -> QorCont&
          {
              auto* row = shell->getPageAs<Setp_Switches>()->getRow (2);
              EXPECT_EQ (row->getTitle(), "Arp Sw.");
              return *row->controls[Multi_Switch::modeBox];
          },
          [this] (QorCont& c) { click (c); }, [this] { return held().switchMode (zone, 3); },
          [this] { return buffer().getParamByCommand (zonecommand::switchEntry, zone, 307); },
          "setup_switch_page_after_toggle.png" },
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.name);
        clickPageButton (road.pageType);
        ASSERT_EQ (shell->getCurrentPageType(), road.pageType);
        click (shell->getZoneButton (zone));
        const int before = road.control().getValue();
        ASSERT_EQ (before, road.heldValue());

        // The player chooses the zone again; its answer is slow.
        holdAnswers();
        click (shell->getZoneButton (zone));
        ASSERT_TRUE (testutil::pumpUntil ([&] { return heldCount() > 0; })) << "the zone was asked for";
        const auto sent = instrument->getControllerCommands().size();
        road.edit (road.control());
        ASSERT_TRUE (testutil::pumpUntil ([&] { return instrument->getControllerCommands().size() > sent; }));
        settle();
        const int edited = road.control().getValue();
        ASSERT_NE (edited, before);
        ASSERT_EQ (road.heldValue(), edited) << "the instrument took the edit";

        // The answer made before the edit arrives, then whatever the page asks for after it.
        const int asked = zoneRequests();
        release();
        EXPECT_GT (zoneRequests(), asked) << "the zone is asked for again";
        EXPECT_EQ (road.control().getValue(), edited) << "the page shows the edit";
        EXPECT_EQ (road.heldValue(), edited) << "which the instrument holds";
        EXPECT_EQ (road.buffered(), edited) << "and the buffer too";
        if (road.pageType == SetupEdit::switchPage)
        {
            auto& variation = *shell->getPageAs<Setp_Switches>()->getRow (1);
            EXPECT_EQ (variation.getTitle(), "Variation Sw.");
            EXPECT_EQ (variation.controls[Multi_Switch::modeBox]->getValue(), held().switchMode (zone, 4))
                << "Variation Sw. keeps its own Mode";
        }
        if (road.picture != nullptr)
            EXPECT_TRUE (testutil::writePictureToBuildFolder (picture (*shell), road.picture).existsAsFile());
    }
}
