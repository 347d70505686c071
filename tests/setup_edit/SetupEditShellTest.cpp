// The setup editor's shell: its zone buttons, the requests it sends on each occasion and in which
// order, what each change code of the edit buffer refreshes, the MIX page's refresh run, the
// write-back of a rearranged zone, the words it hands the main component and the ARP page.

#include "SetupEditTestSupport.h"

#include "MIDI_Engine/DATA_OPER.h"
#include "arp/Arp_Cont.h"
#include "arp/Edit_Arp.h"
#include "objects/SysexPacking.h"
#include "setup_edit/Setp_Common.h"
#include "setup_edit/Setp_Mix.h"
#include "setup_edit/Setp_Wheel.h"
#include "setup_edit/Setp_Zone.h"
#include "setup_edit/SetupEdit.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/progBarSM.h"

class SetupEditShell : public SetupPagesOnWire
{
protected:
    void SetUp() override
    {
        SetupPagesOnWire::SetUp();
        hub->storeParameterValue (DATA_OPER::currentMultiPosition, 25);
    }

    void TearDown() override
    {
        shell.reset();
        SetupPagesOnWire::TearDown();
    }

    void loadSetup (int n)
    {
        buffer().loadRecord (testutil::buildSetup ("Shell", testutil::defaultZones (n)).record);
        ASSERT_EQ (buffer().indexZones(), n);
    }

    // The shell as the main component shows it, what that sent forgotten.
    SetupEdit& open()
    {
        sentBy (
            [this]
            {
                shell = std::make_unique<SetupEdit> (*hub);
                shell->showPanel (0, 0, 64, 1024, 684);
            });
        return *shell;
    }

    void clickPage (int type)
    {
        for (int k = 0; k < SetupEdit::numPageButtons; ++k)
            if (SetupEdit::pageTypeOfButton (k) == type)
                shell->buttonClicked (&shell->getPageButton (k), type);
    }

    // A step of the arrangement whose messages the test does not look at.
    void quietly (const std::function<void()>& step) { sentBy (step); }

    // The buffer announces what it queued, as after an answer of the instrument.
    void announce() { buffer().dispatchPendingMessages(); }

    // Zone z's block arrives from the instrument.
    void zoneArrives (int z)
    {
        juce::MemoryBlock block;
        buffer().getZoneBlock (z, block);
        buffer().setZoneData (block, z, true);
        announce();
    }

    // A change code the buffer would not queue itself.
    void codeArrives (int code)
    {
        buffer().changeCodes.add (code);
        buffer().sendChangeMessage();
        announce();
    }

    Bytes request (int kind, int zone = 0) const { return setupRequest (kind, zone); }
    Bytes masterRequest() const
    {
        const auto device = (juce::uint8) hub->getPortControl()->getDeviceId();
        return { 0xF0, 0x07, 0x46, 0x08, device, 0x04, 0, 0, 0, 0, 0, 0, 0xF7 };
    }
    std::vector<Bytes> zoneData (int zone) const
    {
        return { request (2, zone), request (5, zone), request (1), request (51) };
    }

    std::unique_ptr<SetupEdit> shell;
};

// The shell lies from the top bar (64) down to 20 above the window's bottom, and the foot bar covers
// its last 4 rows. A page is 500 high at 110, 160 where that leaves room; in a shorter shell it ends
// where the foot bar begins.
TEST (SetupEditPageArea, EndsAboveTheFootBarInAShortWindow)
{
    const struct
    {
        int windowHeight;
        int pageBottom; // in the shell
        const char* why;
    } cases[] = {
        { 760, 660, "the application's window as it opens: 500 high, 12 above the foot bar" },
        { 748, 660, "the foot bar's top at the page's foot" },
        { 730, 642, "a plug-in host's: ends at the foot bar's top, 642" },
        { 1080, 660, "a tall window: 500 high" },
        { 200, 160, "no room at all: an empty page, never a negative one" },
    };
    for (const auto& c : cases)
    {
        const int shellHeight = c.windowHeight - 64 - 20;
        const auto area = SetupEdit::pageArea (shellHeight);
        EXPECT_EQ (area.withHeight (0), juce::Rectangle<int> (110, 160, 840, 0)) << c.why;
        EXPECT_EQ (area.getBottom(), c.pageBottom) << c.why;
    }
}

TEST_F (SetupEditShell, ZoneButtonsFollowTheZoneCountAndAnEmptySetupAsksForNoZone)
{
    const struct
    {
        int zones, shown;
    } cases[] = { { 3, 3 }, { 16, 5 } };
    for (const auto& c : cases)
    {
        loadSetup (c.zones);
        auto& s = open();
        for (int i = 0; i < SetupEdit::numZoneButtons; ++i)
            EXPECT_EQ (s.getZoneButton (i).isVisible(), i < c.shown) << c.zones << " zones, button " << i;
        EXPECT_TRUE (s.getZoneButton (0).getToggleState());
        EXPECT_EQ (s.getZoneButton (1).getText(), "2");
    }

    // Zero zones: no button shown or lit, and selecting sends nothing.
    buffer().getCommon().setZoneCount (0);
    auto& s = open();
    for (int i = 0; i < SetupEdit::numZoneButtons; ++i)
    {
        EXPECT_FALSE (s.getZoneButton (i).isVisible()) << i;
        EXPECT_FALSE (s.getZoneButton (i).getToggleState()) << i;
    }
    EXPECT_TRUE (sentBy ([&] { s.selectZone (0); }).empty());
    EXPECT_TRUE (sentBy ([&] { clickPage (SetupEdit::wheelPage); }).empty());
    EXPECT_EQ (s.getCurrentZone(), 0);
}

TEST_F (SetupEditShell, ShowingRecordsThePageAndFillsTheDisplay)
{
    const auto sent = sentBy (
        [this]
        {
            shell = std::make_unique<SetupEdit> (*hub);
            shell->showPanel (0, 0, 64, 1024, 684);
        });
    // Made: nothing; shown: zone 1's parts, once (the multi info among them).
    EXPECT_EQ (sent, zoneData (0));
    EXPECT_EQ (hub->currentPage, SetupEdit::pageCode);
    EXPECT_EQ (shell->getDisplay().getName().trimEnd(), "Controllers");
    EXPECT_EQ (shell->getDisplay().getPosition(), juce::Point<int> (294, 14));
    EXPECT_EQ (shell->getLcdFrame(), juce::Rectangle<int> (294, 14, 280, 150));
    EXPECT_EQ (shell->getExitButton().getBounds(), juce::Rectangle<int> (944, 638, 60, 36));
    ASSERT_NE (shell->getPageAs<Setp_Zone>(), nullptr);
    EXPECT_EQ (shell->getPage()->getBounds(), juce::Rectangle<int> (110, 160, 840, 500));
}

// However the editor comes back (hidden and restored, or shown again where it is for another setup),
// from whichever page, it opens on the ZONE page and zone 1, and asks for zone 1 once.
TEST_F (SetupEditShell, ShownAgainFromAnyPageItAsksForZoneOneOnce)
{
    const struct
    {
        int pageBefore;
        int zoneBefore;
        bool restored; // hidden and restored, or shown again where it is
    } cases[] = {
        { SetupEdit::zonePage, 2, true },   { SetupEdit::mixPage, 1, true },
        { SetupEdit::commonPage, 3, true }, { SetupEdit::fxPage, 0, false },
        { SetupEdit::knobPage, 2, false },  { SetupEdit::zonePage, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "page " << c.pageBefore << ", zone " << c.zoneBefore
                                         << (c.restored ? ", restored" : ", shown again"));
        auto& s = open();
        quietly (
            [&]
            {
                s.selectZone (c.zoneBefore);
                clickPage (c.pageBefore);
                if (c.restored)
                    s.hidePanel();
            });
        const auto sent = sentBy (
            [&]
            {
                if (c.restored)
                    s.restorePanel (0);
                else
                    s.showPanel (0, s.getX(), s.getY(), s.getWidth(), s.getHeight());
            });
        EXPECT_EQ (sent, zoneData (0));
        EXPECT_EQ (s.getCurrentPageType(), (int) SetupEdit::zonePage);
        EXPECT_EQ (s.getCurrentZone(), 0);
        EXPECT_FALSE (s.isRefreshRunActive()) << "no strip over the ZONE page";
    }

    // A setup without zones asks for the multi info alone.
    buffer().getCommon().setZoneCount (0);
    auto& s = open();
    EXPECT_EQ (sentBy ([&] { s.showPanel (0, 0, 64, 1024, 684); }), std::vector<Bytes>{ request (51) });
}

TEST_F (SetupEditShell, EachOccasionSendsItsRequestsInOrder)
{
    auto& s = open();
    const struct
    {
        std::function<void()> occasion;
        std::vector<Bytes> expected;
        const char* what;
    } cases[] = {
        { [&] { clickPage (SetupEdit::wheelPage); }, { request (2, 0) }, "WHEEL opened" },
        { [&] { s.buttonClicked (&s.getZoneButton (2), 2); }, zoneData (2), "zone 3 selected on WHEEL" },
        { [&] { zoneArrives (2); }, { request (5, 2) }, "its block arrived: its controller table again" },
        { [&] { zoneArrives (0); }, { request (5, 2) }, "another zone's block: still the current table" },
        { [&] { clickPage (SetupEdit::commonPage); }, { request (0), request (2, 0) }, "COMMON opened" },
        { [&] { s.selectZone (1); }, { request (0), masterRequest() }, "zone selected on COMMON" },
        { [&] { clickPage (SetupEdit::fxPage); }, { request (1) }, "MULTI FX opened" },
        { [&] { clickPage (SetupEdit::zonePage); }, zoneData (1), "ZONE opened" },
        { [&] { clickPage (SetupEdit::knobPage); }, { request (2, 1) }, "KNOB opened" },
        { [&] { clickPage (SetupEdit::arpPage); }, {}, "ARP opened: the arpeggiator page asks itself" },
    };
    for (const auto& c : cases)
    {
        auto sent = sentBy (c.occasion);
        // The arpeggiator frame asks for the zone's block with its own request.
        if (std::string (c.what).rfind ("ARP", 0) == 0)
            sent.erase (std::remove (sent.begin(), sent.end(), request (2, 1)), sent.end());
        EXPECT_EQ (sent, c.expected) << c.what;
    }
}

TEST_F (SetupEditShell, CodesRefreshTheOpenPageAndCodesBeyondTheZonesAreIgnored)
{
    auto& s = open();
    quietly (
        [&]
        {
            clickPage (SetupEdit::wheelPage);
            s.selectZone (1);
        });
    auto* wheel = s.getPageAs<Setp_Wheel>();
    ASSERT_NE (wheel, nullptr);

    // A controller table of zone 3 while zone 2 is current: the page shows zone 3.
    EXPECT_TRUE (sentBy (
                     [&]
                     {
                         buffer().storeControllerTable (juce::MemoryBlock (400, true), 3, true);
                         announce();
                     })
                     .empty());
    EXPECT_EQ (wheel->getShownZone(), 3);
    EXPECT_EQ (s.getCurrentZone(), 1);

    // Codes of zones the setup (4 zones) does not have, or no zone at all, change nothing.
    quietly ([&] { s.selectZone (1); });
    for (int code : { 4, 15, 104, 116, 120, 199 })
    {
        EXPECT_TRUE (sentBy ([&] { codeArrives (code); }).empty()) << code;
        EXPECT_EQ (wheel->getShownZone(), 1) << code;
    }

    // A new header that lowers the count to 2 while zone 4 is current makes zone 2 current.
    quietly ([&] { s.selectZone (3); });
    buffer().getCommon().setZoneCount (2);
    const auto sent = sentBy ([&] { codeArrives (ObjMultiClass::changeCommonHeader); });
    EXPECT_EQ (s.getCurrentZone(), 1);
    EXPECT_TRUE (s.getZoneButton (1).getToggleState());
    EXPECT_FALSE (s.getZoneButton (3).getToggleState());
    EXPECT_FALSE (s.getZoneButton (2).isVisible());
    EXPECT_EQ (wheel->getShownZone(), 1);
    EXPECT_EQ (sent, zoneData (1));
}

// The MIX page shows what the edit buffer holds as soon as it opens, before any answer, and again at
// once when the buffer was loaded anew and a zone is chosen (the setup chosen again while it is open).
// Without a MIDI output it shows the same, no run waits for answers that cannot come, and an edit
// goes into the buffer.
TEST_F (SetupEditShell, TheMixPageShowsTheBufferAtOnceAlsoWithoutAnOutput)
{
    constexpr int statusField = 2, volumeField = 26, statusMuted = 1;
    const int volumes[zones] = { 10, 40, 70, 100 };
    const auto fill = [&] (int volumeShift)
    {
        for (int z = 0; z < zones; ++z)
        {
            setField (43, z, statusField, z == 1 ? statusMuted : Setp_Mix::statusActive);
            setField (43, z, volumeField, volumes[z] + volumeShift);
        }
    };
    const auto expectShown = [&] (Setp_Mix& mix, int volumeShift)
    {
        for (int z = 0; z < zones; ++z)
        {
            const bool active = z != 1;
            EXPECT_EQ (mix.getControl (Setp_Mix::statusList, z).getValue(),
                       active ? Setp_Mix::statusActive : statusMuted)
                << "zone " << z + 1;
            EXPECT_TRUE (mix.getControl (Setp_Mix::statusList, z).isVisible()) << "zone " << z + 1;
            EXPECT_EQ (mix.getControl (Setp_Mix::volumeList, z).isVisible(), active) << "zone " << z + 1;
            EXPECT_EQ (mix.getControl (Setp_Mix::volumeList, z).getValue(), volumes[z] + volumeShift)
                << "zone " << z + 1;
        }
    };

    fill (0);
    auto& s = open();
    quietly ([&] { clickPage (SetupEdit::mixPage); });
    auto* mix = s.getPageAs<Setp_Mix>();
    ASSERT_NE (mix, nullptr);
    EXPECT_TRUE (s.isRefreshRunActive()) << "the instrument is asked for every zone";
    expectShown (*mix, 0);

    // The buffer loaded anew (as when the setup is chosen again), no answer yet: a zone chosen shows it.
    fill (5);
    quietly ([&] { s.selectZone (2); });
    expectShown (*mix, 5);

    auto& ports = *hub->getPortControl();
    ports.closeDevice (false, ports.currentOutputIndex);
    ASSERT_FALSE (ports.isOutputOpen());
    s.showPage (0, SetupEdit::zonePage);
    s.showPage (0, SetupEdit::mixPage);
    mix = s.getPageAs<Setp_Mix>();
    ASSERT_NE (mix, nullptr);
    EXPECT_FALSE (s.isRefreshRunActive()) << "nothing can answer";
    EXPECT_EQ (s.getRefreshStrip(), nullptr);
    expectShown (*mix, 5);
    change (mix->getControl (Setp_Mix::volumeList, 3), 33);
    EXPECT_EQ (buffer().getParamByCommand (43, 3, volumeField), 33);
}

TEST_F (SetupEditShell, TheMixRefreshRunReadsEveryZoneFromTheCurrentOneOn)
{
    const struct
    {
        int current;
        std::vector<int> asked; // the zones the run asks for after each block, in order
    } cases[] = { { 0, { 1, 2, 3 } }, { 2, { 1, 2, 3 } } };
    for (const auto& c : cases)
    {
        auto& s = open();
        quietly ([&] { s.selectZone (c.current); });
        EXPECT_EQ (sentBy ([&] { clickPage (SetupEdit::mixPage); }), zoneData (c.current));
        ASSERT_TRUE (s.isRefreshRunActive());
        auto* strip = s.getRefreshStrip();
        ASSERT_NE (strip, nullptr);
        EXPECT_EQ (strip->getStepCount(), zones);
        EXPECT_EQ (strip->getBounds(), s.getLocalBounds());

        // Each block counts a step and asks for the zone of the new step.
        std::vector<int> blocks{ c.current };
        blocks.insert (blocks.end(), c.asked.begin(), c.asked.end());
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            const auto sent = sentBy ([&] { zoneArrives (blocks[i]); });
            if (i < c.asked.size())
                EXPECT_EQ (sent, std::vector<Bytes>{ request (2, c.asked[i]) }) << "after block " << i;
            else
                EXPECT_TRUE (sent.empty()) << "the last block asks for nothing";
            EXPECT_EQ (strip->getProgress(), (int) i + 1);
        }
        strip->dispatchPendingMessages();
        EXPECT_FALSE (s.isRefreshRunActive());
        EXPECT_EQ (s.getRefreshStrip(), nullptr);
    }
}

TEST_F (SetupEditShell, ARearrangedZoneIsWrittenBackOnceAndItsEchoCountsNoStep)
{
    auto& s = open();
    quietly ([&] { s.selectZone (1); });
    buffer().zoneReorderFlags[1] = true;
    juce::MemoryBlock block;
    buffer().getZoneBlock (1, block);
    const auto device = (juce::uint8) hub->getPortControl()->getDeviceId();
    Bytes zoneMessage{ 0xF0, 0x07, 0x46, 0x08, device, 0x0B, 0x00, 0x00, 0x00, 0x02, 0x01, 0x01 };
    const auto packed = packSysex7to8 (block, true);
    zoneMessage.insert (zoneMessage.end(), static_cast<const juce::uint8*> (packed.getData()),
                        static_cast<const juce::uint8*> (packed.getData()) + packed.getSize());

    // The first block of any zone while zone 2 is current sends zone 2 back, then asks as usual.
    EXPECT_EQ (sentBy ([&] { zoneArrives (3); }), (std::vector<Bytes>{ zoneMessage, request (5, 1) }));
    EXPECT_FALSE (buffer().zoneReorderFlags[1]);
    EXPECT_TRUE (sentBy ([&] { announce(); }).empty()) << "the stored-again block only refreshes";
    EXPECT_EQ (sentBy ([&] { zoneArrives (1); }), std::vector<Bytes>{ request (5, 1) }) << "once";

    // During a refresh run the echo is not a step.
    quietly (
        [&]
        {
            s.selectZone (0);
            clickPage (SetupEdit::mixPage);
        });
    buffer().zoneReorderFlags[0] = true;
    const auto first = sentBy ([&] { zoneArrives (0); });
    ASSERT_EQ (first.size(), 2u);
    EXPECT_EQ (first[1], request (2, 1));
    EXPECT_TRUE (sentBy ([&] { announce(); }).empty());
    EXPECT_EQ (s.getRefreshStrip()->getProgress(), 1);
    EXPECT_EQ (sentBy ([&] { zoneArrives (1); }), std::vector<Bytes>{ request (2, 2) });
}

TEST_F (SetupEditShell, ButtonsAndPagesHandTheMainComponentTheirWords)
{
    auto& s = open();
    s.selectZone (2);
    s.buttonClicked (&s.getImportButton(), SetupEdit::importCommand);
    s.buttonClicked (&s.getWriteButton(), SetupEdit::writeCommand);
    s.buttonClicked (&s.getExitButton(), SetupEdit::exitCommand);
    EXPECT_EQ (s.takeWords(),
               (juce::Array<PanelEventWord>{ (22ull << 48) | ((2ull + 1824) << 16) | 25,
                                             (20ull << 48) | (1824ull << 16) | 25, 13ull << 48 }));

    // The ZONE page passes 18 and 19; of 17 and 19 only 19, naming the control; its queue empties.
    auto* zonePage = s.getPageAs<Setp_Zone>();
    ASSERT_NE (zonePage, nullptr);
    zonePage->dataEntryIndex = Setp_Zone::transpose;
    const auto word = [] (int code) { return makePanelEventWord (code, 21, 0, 0, 5); };
    zonePage->events.addArray ({ word (17), word (19) });
    zonePage->sendChangeMessage();
    zonePage->dispatchPendingMessages();
    EXPECT_EQ (s.takeWords(), juce::Array<PanelEventWord>{ word (19) });
    EXPECT_EQ (s.controlToEdit, &zonePage->getControl (Setp_Zone::transpose));
    EXPECT_TRUE (zonePage->events.isEmpty());
    for (int code : { 18, 19 })
    {
        zonePage->events.add (word (code));
        zonePage->sendChangeMessage();
        zonePage->dispatchPendingMessages();
        EXPECT_EQ (s.takeWords(), juce::Array<PanelEventWord>{ word (code) }) << code;
    }

    // COMMON passes data entry only.
    clickPage (SetupEdit::commonPage);
    auto* common = s.getPageAs<Setp_Common>();
    ASSERT_NE (common, nullptr);
    common->events.add (word (18));
    common->sendChangeMessage();
    common->dispatchPendingMessages();
    EXPECT_TRUE (s.takeWords().isEmpty());
    EXPECT_TRUE (common->events.isEmpty());
}

TEST_F (SetupEditShell, ArpCoversTheShellAndItsExitBringsBackTheZonePage)
{
    auto& s = open();
    s.selectZone (1);
    juce::Component::SafePointer<juce::Component> zonePage (s.getPage());
    clickPage (SetupEdit::arpPage);
    EXPECT_NE (zonePage, nullptr) << "the closed page goes from the message loop";
    EXPECT_TRUE (testutil::pumpUntil ([&] { return zonePage == nullptr; }));
    ASSERT_TRUE (s.getArpHost().isOpen());
    EXPECT_EQ (hub->arpEditContext, SetupEdit::arpEditContext);
    EXPECT_EQ (hub->arpEditIndex, 1);
    EXPECT_FALSE (s.getExitButton().isVisible());
    EXPECT_EQ (s.getArpHost().getEditor()->getBounds(), s.getLocalBounds());

    // The arpeggiator page's EXIT, pressed as the player does: the frame goes later, EXIT and the
    // ZONE page come back.
    juce::Component::SafePointer<juce::Component> frame (s.getArpHost().getEditor());
    s.getArpHost().getEditor()->getPage().getExitButton().press();
    EXPECT_TRUE (s.getExitButton().isVisible());
    EXPECT_EQ (s.getCurrentPageType(), SetupEdit::zonePage);
    EXPECT_NE (s.getPageAs<Setp_Zone>(), nullptr);
    EXPECT_TRUE (s.getPageButton (0).getToggleState());
    EXPECT_TRUE (testutil::pumpUntil ([&] { return frame == nullptr; }));

    // Hidden while ARP is open and shown again: the ZONE page with EXIT.
    clickPage (SetupEdit::arpPage);
    s.hidePanel();
    EXPECT_FALSE (s.getArpHost().isOpen());
    EXPECT_EQ (s.getPosition(), juce::Point<int> (SetupEdit::parkedX, SetupEdit::parkedY));
    s.restorePanel (0);
    EXPECT_EQ (s.getBounds(), juce::Rectangle<int> (0, 64, 1024, 684));
    EXPECT_EQ (s.getCurrentPageType(), SetupEdit::zonePage);
    EXPECT_TRUE (s.getExitButton().isVisible());
}

TEST_F (SetupEditShell, TheShellPicture)
{
    auto& s = open();
    s.setBounds (0, 0, 1024, 684);
    const auto image = picture (s);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "setup_editor_shell.png").existsAsFile());
    EXPECT_EQ (image.getPixelAt (60, 100), juce::Colour (SetupEdit::shellColour));
    const auto lcd = s.getDisplay().getBounds();
    EXPECT_EQ (image.getPixelAt (lcd.getX() - 10, lcd.getY() + 20), juce::Colours::black)
        << "the black field behind the display";
}
