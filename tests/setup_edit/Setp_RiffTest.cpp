// The riff page: what Active shows, what each edit sends for which zone, the tick offset's range, the
// key-range boxes and strips, the tempo, and the words it hands to the shell.

#include "SetupEditTestSupport.h"

#include "look/FeelAndLook.h"
#include "setup_edit/Setp_Riff.h"
#include "support/RangesHeld.h"

namespace
{
// The riff fields of a zone, as the edit buffer reads them with command 35.
enum RiffField
{
    activeField = 257,
    songField = 260,
    rootField = 265,
    triggerLowField = 266,
    triggerHighField = 267,
    releaseLowField = 268,
    releaseHighField = 269,
    tempoWordField = 276,
};
} // namespace

class RiffPage : public SetupPagesOnWire
{
protected:
    void SetUp() override
    {
        SetupPagesOnWire::SetUp();
        page = std::make_unique<Setp_Riff> (*hub);
        page->setPanelBounds (1.0f, 110, 160, 840, 500);
    }
    void TearDown() override
    {
        page.reset();
        SetupPagesOnWire::TearDown();
    }

    QorCont& box (Setp_Riff::Control c) { return page->getControl (c); }

    // A user edit of a box, with the page told of it.
    std::vector<Bytes> edit (Setp_Riff::Control c, int value)
    {
        return sentBy ([&] { change (box (c), value); });
    }

    std::unique_ptr<Setp_Riff> page;
};

TEST_F (RiffPage, ActiveShowsTheRiffsControlsStripsFrameAndLabels)
{
    setField (35, 1, tempoWordField, -1); // "MULTI"
    page->setZone (1);
    const auto offPicture = picture (*page);
    for (int i = 0; i < Setp_Riff::numControls; ++i)
        EXPECT_EQ (page->controls[i]->isVisible(), i == Setp_Riff::active || i == Setp_Riff::song) << i;
    EXPECT_FALSE (page->getTriggerStrip().isVisible());

    edit (Setp_Riff::active, 1);
    for (int i = 0; i < Setp_Riff::numControls; ++i)
        EXPECT_EQ (page->controls[i]->isVisible(), i != Setp_Riff::tempo) << i << ": Tempo only with BPM";
    EXPECT_TRUE (page->getTriggerStrip().isVisible());
    EXPECT_TRUE (page->getRootStrip().isVisible());

    const auto onPicture = picture (*page);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (onPicture, "setup_riff_page.png").existsAsFile());
    EXPECT_TRUE (testutil::writePictureToBuildFolder (offPicture, "setup_riff_page_off.png").existsAsFile());
    // The frame's top edge, in a gap between controls: drawn only while active.
    const auto frame = Setp_Riff::frameBounds();
    const juce::Point<int> onFrame (frame.getX() + 300, frame.getY());
    EXPECT_NE (onPicture.getPixelAt (onFrame.x, onFrame.y), offPicture.getPixelAt (onFrame.x, onFrame.y));
    // The page draws the labels of the key boxes above them while active.
    const auto label = juce::Rectangle<int> (box (Setp_Riff::triggerLow).getX() - 20,
                                             box (Setp_Riff::triggerLow).getY() - 16, 90, 12);
    EXPECT_NE (
        widgettest::differingArea (onPicture.getClippedImage (label), offPicture.getClippedImage (label)),
        juce::Rectangle<int>());
}

TEST_F (RiffPage, EditsGoOutForTheShownZoneInTheRiffTable)
{
    EXPECT_EQ (edit (Setp_Riff::active, 1), group (5, 0, 6, 0, 0, 64, 1)) << "before any zone: zone 0";
    edit (Setp_Riff::active, 0);
    page->setZone (2); // the third zone
    const struct
    {
        Setp_Riff::Control control;
        int value, fifth, high, low;
        const char* why;
    } cases[] = {
        { Setp_Riff::active, 1, 0, 64, 1, "8193 = 64 x 128 + 1" },
        { Setp_Riff::tickOffset, -100, 23, 63, 28, "8092 = 63 x 128 + 28" },
        { Setp_Riff::relSyncZone, 20, 24, 64, 20, "its field code is 24, not its list place" },
        { Setp_Riff::tempoSource, -2, 14, 63, 126, "SEQUENCE" },
        { Setp_Riff::duration, 1000, 22, 71, 104, "9192 = 71 x 128 + 104" },
        // The parameter message carries value + 8192 in 14 bits: a tick offset beyond is clamped.
        { Setp_Riff::tickOffset, -16000, 23, 0, 0, "-8192, the lowest that can be sent" },
        { Setp_Riff::tickOffset, 16000, 23, 127, 127, "8191, the highest" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (edit (c.control, c.value), group (5, 2, 6, 0, c.fifth, c.high, c.low)) << c.why;
    EXPECT_EQ (box (Setp_Riff::tickOffset).getValue(), 8191) << "the box shows what was sent";
}

TEST_F (RiffPage, ATriggerLowMovedAboveTheHighKeyTakesItAlongAndTheHighKeyGoesFirst)
{
    setField (35, 0, activeField, 1);
    setField (35, 0, triggerLowField, 20);
    setField (35, 0, triggerHighField, 60);
    page->setZone (0);
    EXPECT_EQ (page->getTriggerStrip().lowKey, 20);
    EXPECT_EQ (page->getTriggerStrip().highKey, 60);

    EXPECT_EQ (edit (Setp_Riff::triggerLow, 80),
               joined ({ group (5, 0, 6, 0, 7, 64, 80), group (5, 0, 6, 0, 6, 64, 80) }));
    EXPECT_EQ (box (Setp_Riff::triggerHigh).getValue(), 80);
    EXPECT_EQ (page->getTriggerStrip().lowKey, 80);
    EXPECT_EQ (page->getTriggerStrip().highKey, 80);
    EXPECT_EQ (buffer().getParamByCommand (35, 0, triggerLowField), 20) << "the buffer is not written";
}

// The trigger and release ranges' boxes dragged past each other and back, and a strip dragged over a
// range of one key, through the page's own window as the player drags them: the instrument holds
// what the boxes and the strips show, never a low key above the high key on the way.
TEST_F (RiffPage, KeyRangeEndsDraggedPastEachOtherReachTheInstrumentAsShown)
{
    setField (35, 0, activeField, 1);
    setField (35, 0, triggerLowField, 20);
    setField (35, 0, triggerHighField, 60);
    setField (35, 0, releaseLowField, 30);
    setField (35, 0, releaseHighField, 90);
    page->setZone (0);
    widgettest::OnDesktop desktop (*page);

    const struct
    {
        const char* name;
        Setp_Riff::Control low, high;
        ZoneKeyClass& strip;
        std::pair<int, int> stored;
    } ranges[] = {
        { "trigger", Setp_Riff::triggerLow, Setp_Riff::triggerHigh, page->getTriggerStrip(), { 20, 60 } },
        { "release", Setp_Riff::releaseLow, Setp_Riff::releaseHigh, page->getReleaseStrip(), { 30, 90 } },
    };
    constexpr int k = 2;                                           // a box's drag, down for fewer keys
    const int twentyKeys = 20 * ZoneKeyClass::wideStrip / 127 + 1; // the strip's drag, right for higher
    for (const auto& r : ranges)
    {
        SCOPED_TRACE (r.name);
        auto& low = box (r.low);
        auto& high = box (r.high);
        const auto shown = [&] { return std::make_pair (low.getValue(), high.getValue()); };
        ASSERT_EQ (shown(), r.stored);
        // The range's commands: the zone parameter of zone 0 in the riff table, its low or high key
        // (the trigger's fifth address bytes are 6 and 7, the release's 8 and 9).
        const int lowFifth = 6 + (r.low - Setp_Riff::triggerLow);
        const auto endOf = [lowFifth] (const testutil::SimulatedInstrument::ControllerCommand& c)
        {
            using testutil::RangeEnd;
            if (c.address[0] != 5 || c.address[1] != 0 || c.address[2] != 6 || c.address[3] != 0)
                return RangeEnd::none;
            return c.address[4] == lowFifth       ? RangeEnd::low
                   : c.address[4] == lowFifth + 1 ? RangeEnd::high
                                                  : RangeEnd::none;
        };
        testutil::checkRangeDrags (
            {
                { "High dragged below Low", high, { 0, (r.stored.second - 10) * k }, { 10, 10 } },
                { "the strip dragged up past the high key", r.strip, { twentyKeys, 0 }, { 30, 30 } },
                { "Low dragged up past High", low, { 0, -80 * k }, { 110, 110 } },
                { "High dragged up again", high, { 0, -10 * k }, { 110, 120 } },
                { "Low dragged down again", low, { 0, 50 * k }, { 60, 120 } },
            },
            *instrument, r.stored, endOf,
            [&] (juce::Component& target, juce::Point<int> from, juce::Point<int> to)
            {
                const auto a = page->getLocalPoint (&target, from), b = page->getLocalPoint (&target, to);
                sentBy (
                    [&]
                    {
                        desktop.send (a.x, a.y, false);
                        desktop.send (a.x, a.y, true);
                        desktop.send (b.x, b.y, true);
                        desktop.send (b.x, b.y, false);
                        for (auto* c :
                             std::initializer_list<juce::ChangeBroadcaster*>{ &low, &high, &r.strip })
                            c->dispatchPendingMessages();
                    });
            },
            shown,
            [&r] (std::pair<int, int> expected) {
                EXPECT_EQ (std::make_pair (r.strip.lowKey, r.strip.highKey), expected)
                    << "the strip shows it too";
            });
    }
    EXPECT_TRUE (
        testutil::writePictureToBuildFolder (picture (*page), "setup_riff_page_keys_dragged_past.png")
            .existsAsFile());
}

TEST_F (RiffPage, DraggingAStripSendsItsKeysAsEditsOfTheBoxes)
{
    setField (35, 0, activeField, 1);
    setField (35, 0, triggerLowField, 40);
    setField (35, 0, triggerHighField, 50);
    setField (35, 0, rootField, 60);
    page->setZone (0);

    auto& strip = page->getTriggerStrip();
    const auto sent = sentBy (
        [&]
        {
            strip.pressAt (100);
            strip.dragTo (100 + 4 * 505 / 127 + 1); // four keys to the right
            strip.dispatchPendingMessages();
        });
    EXPECT_EQ (sent, joined ({ group (5, 0, 6, 0, 6, 64, 44), group (5, 0, 6, 0, 7, 64, 54) }));
    EXPECT_EQ (box (Setp_Riff::triggerLow).getValue(), 44);
    EXPECT_EQ (box (Setp_Riff::triggerHigh).getValue(), 54);

    auto& root = page->getRootStrip();
    EXPECT_EQ (sentBy (
                   [&]
                   {
                       root.pressAt (300);
                       root.dragTo (300 - 2 * 505 / 127 - 1);
                       root.dispatchPendingMessages();
                   }),
               group (5, 0, 6, 0, 5, 64, 58));
}

TEST_F (RiffPage, TempoShowsOnlyForBpmAndReadsTheTempoWord)
{
    setField (35, 3, activeField, 1);
    setField (35, 3, tempoWordField, 12000);
    page->setZone (3);
    EXPECT_EQ (box (Setp_Riff::tempoSource).getValue(), 1);
    EXPECT_EQ (box (Setp_Riff::tempoSource).getValueText(), "BPM");
    EXPECT_EQ (box (Setp_Riff::tempo).getValue(), 120);
    EXPECT_TRUE (box (Setp_Riff::tempo).isVisible());

    edit (Setp_Riff::tempoSource, -1);
    EXPECT_EQ (box (Setp_Riff::tempoSource).getValueText(), "MULTI");
    EXPECT_FALSE (box (Setp_Riff::tempo).isVisible());
    edit (Setp_Riff::tempoSource, 1);
    EXPECT_TRUE (box (Setp_Riff::tempo).isVisible());
}

TEST_F (RiffPage, SongStartsAtOneAndValueTextsAreTheInstruments)
{
    // The song box's range starts at 1: a zone without a song shows song 1, not "NONE".
    setField (35, 0, songField, 0);
    page->setZone (0);
    EXPECT_EQ (box (Setp_Riff::song).getMinimum(), 1);
    EXPECT_EQ (box (Setp_Riff::song).getValue(), 1);

    const struct
    {
        Setp_Riff::Control control;
        int value;
        const char* text;
    } cases[] = {
        { Setp_Riff::srcTrack, -1, "ALL" },       { Setp_Riff::srcTrack, 0, "1" },
        { Setp_Riff::syncZone, 17, "Main Seq." }, { Setp_Riff::syncZone, 20, "Arp 3" },
        { Setp_Riff::loop, 2, "Once" },
    };
    for (const auto& c : cases)
    {
        box (c.control).setValue (c.value);
        EXPECT_EQ (box (c.control).getValueText(), c.text) << c.value;
    }
}

TEST_F (RiffPage, SongAsksForDataEntryAndTheSwitchBoxesStep)
{
    auto& song = box (Setp_Riff::song);
    song.mouseDown (widgettest::mouseAt (song, 20, 20));
    song.dispatchPendingMessages();
    ASSERT_EQ (page->events.size(), 1);
    EXPECT_EQ (getEventWordCode (page->events[0]), 19);
    EXPECT_EQ (page->dataEntryIndex, 1);

    auto& local = box (Setp_Riff::local);
    const auto sent = sentBy (
        [&]
        {
            local.mouseDown (widgettest::mouseAt (local, 10, 10));
            local.dispatchPendingMessages();
        });
    EXPECT_EQ (local.getValueText(), "ON");
    EXPECT_EQ (sent, group (5, 0, 6, 0, 11, 64, 1));
    EXPECT_EQ (page->events.size(), 1) << "a plain edit is no word for the shell";
}
