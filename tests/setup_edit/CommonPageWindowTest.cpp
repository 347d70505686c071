// The setup editor's COMMON page in a window over the simulated instrument, pressed through the
// window's peer as the player presses it: every edit reaches the instrument and the setup edit
// buffer, so whatever makes the page read the buffer again (a click beside the controls, a zone
// button, the page opened again) shows the edit; the clock source leaves the buffer's tempo as the
// instrument has it; setup data that arrive later show too, whichever zone is current.

#include "SetupEditorWindow.h"

#include "objects/SysexPacking.h"
#include "setup_edit/Setp_Common.h"

namespace
{
using setupwindow::firstDifference;
using setupwindow::setupClass;
using setupwindow::zoneBlockOf;
using testutil::SimulatedInstrument;

constexpr int tempoWordAtStart = 12000; // 120.00 bpm: the internal clock
// The instrument's master tempo, which Internal sends: not the 120 the buffer defaults to.
constexpr int masterTempo = 98;
constexpr int masterTempoOffset = 23; // the master block's tempo word, tempo x 100, high byte first
constexpr int masterBlockSize = 128;
constexpr int tempoWordInArp = 16; // a zone's tempo word, from its arpeggiator base, high byte first
// The common part's header as the instrument sends it: the name, then bytes 23..67 packed.
constexpr int nameLength = 20, headerStart = 23, headerLength = 45;
// Common part bytes of the page's fields.
constexpr int auxFxByte = 46, yh4Byte = 48, padsByte = 54;
// The instrument's tempo, as a seven-controller command (tempo 0 is the external clock).
const std::array<int, 5> tempoAddress{ { 5, 0, 5, 0, 24 } };
// A point of the page beside every control: the page's own background.
const juce::Point<int> beside{ 700, 400 };

// A setup of the fixture's four zones whose first zone (index 0) has the tempo word.
testutil::SetupImage setupWithTempo (int tempoWord)
{
    auto descriptions = testutil::defaultZones (4);
    descriptions[0].tempoWord = tempoWord;
    return testutil::buildSetup ("Common", descriptions);
}

// F0 07 46 08 00 0B 00 00 00 00 00 01 <name> <header packed 7-in-8> F7: the header the instrument
// sends, taken from a common part.
Bytes headerAnswer (const juce::MemoryBlock& commonPart)
{
    Bytes m{ 0xF0, 0x07,
             0x46, 0x08,
             0x00, (juce::uint8) setupClass,
             0x00, 0x00,
             0x00, (juce::uint8) maker::setupKind::header,
             0x00, (juce::uint8) maker::answerFlag };
    const auto* bytes = static_cast<const juce::uint8*> (commonPart.getData());
    m.insert (m.end(), bytes, bytes + nameLength);
    const auto packed = packSysex7to8 (juce::MemoryBlock (bytes + headerStart, headerLength), true);
    const auto* p = static_cast<const juce::uint8*> (packed.getData());
    m.insert (m.end(), p, p + packed.getSize());
    return m;
}
} // namespace

class CommonPageWindow : public SetupEditorWindow
{
protected:
    testutil::SetupImage instrumentSetup() const override { return setupWithTempo (tempoWordAtStart); }

    void SetUp() override
    {
        SetupEditorWindow::SetUp();
        if (!isOpen())
            return;
        Bytes master (masterBlockSize, 0);
        master[masterTempoOffset] = (juce::uint8) ((masterTempo * 100) >> 8);
        master[masterTempoOffset + 1] = (juce::uint8) ((masterTempo * 100) & 0xFF);
        instrument->setMasterBlock (maker::masterKind::block3, master);
        root().master->setBlock3 (juce::MemoryBlock (master.data(), master.size()), false);
        openCommon();
    }

    // The first zone carries the last tempo the instrument was sent since its log was cleared.
    juce::MemoryBlock zoneAsSent (int zone) const override
    {
        auto block = SetupEditorWindow::zoneAsSent (zone);
        if (zone == Setp_Common::tempoZone)
            for (const auto& c : instrument->getControllerCommands())
                if (c.channel == 0 && c.address == tempoAddress)
                {
                    block[(size_t) tempoWordPosition] = (char) ((c.value * 100) >> 8);
                    block[(size_t) tempoWordPosition + 1] = (char) ((c.value * 100) & 0xFF);
                }
        return block;
    }

    void loadBuffer (int tempoWord) { SetupEditorWindow::loadBuffer (setupWithTempo (tempoWord).record); }

    void clickBeside() { click (*page(), beside); }

    void openCommon()
    {
        clickPageButton (SetupEdit::commonPage);
        ASSERT_NE (page(), nullptr);
        ASSERT_TRUE (page()->isShowing());
    }

    // A value the data-entry panel gives a box: as its last step, it sets the value, posts and sends.
    void enter (Setp_Common::Control c, int value) { control (c).setValueAndNotify (value, true, true); }

    // Tempo 139, dragged up 38 pixels from 120 on the knob (two pixels a step).
    void dragTempoTo139() { dragUp (control (Setp_Common::tempo), 38); }

    Setp_Common* page() const { return shell->getPageAs<Setp_Common>(); }
    QorCont& control (Setp_Common::Control c) const { return page()->getControl (c); }

    // Where the first zone's block holds its tempo word.
    const int tempoWordPosition = setupWithTempo (tempoWordAtStart).zones[0].arpBase + tempoWordInArp;
};

TEST_F (CommonPageWindow, EveryEditStillShowsAfterAClickBesideAndTheBufferHoldsItAsTheInstrumentDoes)
{
    using C = Setp_Common;
    const auto tempoTo = [] (int v) { return command (1, tempoAddress, v); };
    const auto clickClock = [this] { click (control (C::clockSource)); };
    const struct
    {
        const char* what;
        std::function<void()> edit;
        std::vector<Bytes> wire;
        C::Control shown;
        int value;
        bool tempoShown;
        int commonByte; // the common part's byte that takes the value, or -1
        int tempoWord;  // the first zone's tempo word afterwards
    } cases[] = {
        { "Tempo dragged from 120 to 139", [this] { dragTempoTo139(); }, tempoTo (139), C::tempo, 139, true,
          -1, 13900 },
        { "Fraction 50", [this] { enter (C::fraction, 50); }, command (1, { 5, 0, 5, 0, 25 }, 50),
          C::fraction, 50, true, -1, 12050 },
        { "AUX FX Channel 3", [this] { enter (C::auxFxChannel, 3); }, command (1, { 4, 0, 0, 0, 9 }, 3),
          C::auxFxChannel, 3, true, auxFxByte, tempoWordAtStart },
        { "YH4 Channel 7", [this] { enter (C::yh4Channel, 7); }, command (1, { 4, 0, 0, 0, 10 }, 7),
          C::yh4Channel, 7, true, yh4Byte, tempoWordAtStart },
        { "Pads Control 12", [this] { enter (C::padsControl, 12); }, command (1, { 4, 0, 0, 0, 11 }, 12),
          C::padsControl, 12, true, padsByte, tempoWordAtStart },
        { "Clock Source clicked to External: tempo 0", clickClock, tempoTo (0), C::clockSource, 1, false, -1,
          0 },
        { "Clock Source External, then Internal: the master tempo",
          [&]
          {
              clickClock();
              clickClock();
          },
          joined ({ tempoTo (0), tempoTo (masterTempo) }), C::tempo, masterTempo, true, -1,
          masterTempo * 100 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        loadBuffer (tempoWordAtStart);
        clickBeside();
        ASSERT_EQ (control (C::tempo).getValue(), 120);
        ASSERT_NE (control (c.shown).getValue(), c.value);
        const auto commonBefore = buffer().getCommon().getCommonPart();
        const auto zonesBefore = zoneBlocks();

        EXPECT_EQ (sentBy (c.edit), c.wire);
        settle();
        EXPECT_EQ (control (c.shown).getValue(), c.value) << "on the page as edited";
        clickBeside();
        EXPECT_EQ (control (c.shown).getValue(), c.value) << "on the page after a click beside";
        EXPECT_EQ (page()->areTempoControlsShown(), c.tempoShown);

        // The buffer holds the edit and nothing else changed.
        auto commonAfter = commonBefore;
        if (c.commonByte >= 0)
            commonAfter[(size_t) c.commonByte] = (char) c.value;
        EXPECT_EQ (firstDifference (buffer().getCommon().getCommonPart(), commonAfter), "") << "common part";
        auto zonesAfter = zonesBefore;
        zonesAfter[0] = zoneBlockOf (setupWithTempo (c.tempoWord).record, 0);
        const auto zonesNow = zoneBlocks();
        for (size_t z = 0; z < zonesNow.size(); ++z)
            EXPECT_EQ (firstDifference (zonesNow[z], zonesAfter[z]), "") << "zone " << z;
    }
}

TEST_F (CommonPageWindow, SetupDataArrivingLaterShowsWhileAnotherZoneIsCurrent)
{
    dragTempoTo139();
    clickBeside();
    click (shell->getZoneButton (2));
    ASSERT_EQ (shell->getCurrentZone(), 2);
    ASSERT_EQ (control (Setp_Common::tempo).getValue(), 139) << "a zone button shows the edit";

    using C = Setp_Common;
    const auto zoneZeroWith = [this] (int tempoWord)
    {
        return [this, tempoWord]
        {
            instrument->send (
                SimulatedInstrument::blockAnswer (setupClass, 0, maker::setupKind::zone, 0,
                                                  zoneBlockOf (setupWithTempo (tempoWord).record, 0)));
        };
    };
    const auto headerWith = [this] (int byte, int value)
    {
        return [this, byte, value]
        {
            auto commonPart = buffer().getCommon().getCommonPart();
            commonPart[(size_t) byte] = (char) value;
            instrument->send (headerAnswer (commonPart));
        };
    };
    const struct
    {
        const char* what;
        std::function<void()> arrive;
        C::Control shown;
        int value;
        bool tempoShown;
    } cases[] = {
        { "zone 1's block at 87.50 bpm", zoneZeroWith (8750), C::tempo, 87, true },
        { "zone 1's block at 87.25 bpm", zoneZeroWith (8725), C::fraction, 25, true },
        { "zone 1's block on the external clock", zoneZeroWith (0), C::clockSource, 1, false },
        { "zone 1's block back on 139", zoneZeroWith (13900), C::tempo, 139, true },
        { "the header with AUX FX Channel 5", headerWith (auxFxByte, 5), C::auxFxChannel, 5, true },
        { "the header with YH4 Channel 9", headerWith (yh4Byte, 9), C::yh4Channel, 9, true },
        { "the header with Pads Control 20", headerWith (padsByte, 20), C::padsControl, 20, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const int before =
            buffer().getParamByCommand (control (c.shown).getCommand(), 0, control (c.shown).getModelIndex());
        c.arrive();
        // The hub stores the data in the buffer; the editor hears of it from the message loop.
        ASSERT_TRUE (testutil::pumpUntil (
            [&]
            {
                return buffer().getParamByCommand (control (c.shown).getCommand(), 0,
                                                   control (c.shown).getModelIndex()) == c.value;
            }))
            << "was " << before;
        settle();
        EXPECT_EQ (control (c.shown).getValue(), c.value) << "shown once it arrived";
        EXPECT_EQ (page()->areTempoControlsShown(), c.tempoShown);
        clickBeside();
        EXPECT_EQ (control (c.shown).getValue(), c.value) << "and after a click beside";
        EXPECT_EQ (shell->getCurrentZone(), 2);
    }
}

TEST_F (CommonPageWindow, TempoDraggedTo139StaysThroughClicksZoneButtonsAndReopeningOnZoneThree)
{
    dragTempoTo139();
    EXPECT_EQ (instrument->getControllerCommands().back(),
               (SimulatedInstrument::ControllerCommand{ 0, tempoAddress, 139 }));
    for (int i = 0; i < 3; ++i)
    {
        clickBeside();
        EXPECT_EQ (control (Setp_Common::tempo).getValue(), 139) << "click beside " << i + 1;
    }
    const auto shown = picture (*page());
    EXPECT_TRUE (
        testutil::writePictureToBuildFolder (shown, "setup_common_page_after_edit.png").existsAsFile());

    click (shell->getZoneButton (2));
    EXPECT_EQ (control (Setp_Common::tempo).getValue(), 139) << "after the zone button";

    // Another page, then COMMON again, with zone 3 current: it reads the buffer and zone 1's block
    // comes from the instrument.
    clickPageButton (SetupEdit::zonePage);
    ASSERT_EQ (shell->getCurrentZone(), 2);
    const auto zoneOneRequests = [this]
    { return instrument->countReceived ([this] (const Bytes& m) { return m == setupRequest (2, 0); }); };
    const int asked = zoneOneRequests();
    openCommon();
    EXPECT_EQ (zoneOneRequests(), asked + 1) << "COMMON asks for zone 1's block";
    EXPECT_EQ (control (Setp_Common::tempo).getValue(), 139) << "COMMON opened again";

    // The picture after the edit is the page that reads 139 from a setup, not 120.
    const auto pictureOfSetupAt = [this] (int tempoWord)
    {
        loadBuffer (tempoWord);
        Setp_Common reference (*hub);
        reference.setPanelBounds (1.0f, 0, 0, page()->getWidth(), page()->getHeight());
        reference.refresh();
        return picture (reference);
    };
    EXPECT_TRUE (widgettest::samePixels (shown, pictureOfSetupAt (13900)));
    const auto at120 = pictureOfSetupAt (tempoWordAtStart);
    EXPECT_FALSE (widgettest::samePixels (shown, at120));
    EXPECT_TRUE (control (Setp_Common::tempo).getBounds().contains (widgettest::differingArea (shown, at120)))
        << "only the tempo knob differs";
}
