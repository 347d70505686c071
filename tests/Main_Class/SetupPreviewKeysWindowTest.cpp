// The setup selector's preview: a zone's key boxes dragged past each other, in the real window over
// the simulated instrument that keeps its own setup edit buffer (see SetupEditKeptWindow.h). The
// instrument never holds a low key above its high key, and holds the keys the preview shows.

#include "Main_Class/SetupEditKeptWindow.h"

#include "setup_edit/Setp_Zone.h"
#include "support/RangesHeld.h"
#include "widgets/ZoneKeyClass.h"

namespace
{
// Zone 2 of the setup shown (row 1 of the preview) plays keys 60 to 127.
constexpr int row = 1, storedLow = 60, storedHigh = 127;
constexpr int lowAddress = 15, highAddress = 16; // the last address byte of the key commands
} // namespace

class SetupPreviewKeysWindow : public SetupEditKeptWindow
{
protected:
    // The preview's box, dragged from its centre by (dx, dy) as the player drags it.
    void dragBox (QorCont& box, int dx, int dy)
    {
        const auto centre = box.getLocalBounds().getCentre();
        drag (box, centre, centre.translated (dx, dy));
        allSentArrived();
    }

    // Zone 2's keys after each key command the instrument got once it had `from` commands: every
    // range it held on the way, the keys followed from the stored range on.
    std::vector<std::pair<int, int>> rangesHeld (size_t from)
    {
        using testutil::RangeEnd;
        return testutil::rangesHeld (instrument->getControllerCommands(), from, { storedLow, storedHigh },
                                     [] (const testutil::SimulatedInstrument::ControllerCommand& c)
                                     {
                                         if (c.address[0] != 5 || c.address[1] != row || c.address[2] != 0 ||
                                             c.address[3] != 0)
                                             return RangeEnd::none;
                                         return c.address[4] == lowAddress    ? RangeEnd::low
                                                : c.address[4] == highAddress ? RangeEnd::high
                                                                              : RangeEnd::none;
                                     });
    }

    // A place that shows zone 2's keys: its two boxes, its keyboard strip and the pixels a key takes
    // in a drag.
    struct KeyPlace
    {
        QorCont& low;
        QorCont& high;
        ZoneKeyClass& strip;
        int pixelsPerKey;
    };

    // Drags each box past the other and back, as the player drags them; checks every range the
    // instrument held on the way and the range it holds at the end.
    void dragPastEachOther (const KeyPlace& place, const juce::String& picture)
    {
        const auto shown = [&place] { return std::make_pair (place.low.getValue(), place.high.getValue()); };
        ASSERT_TRUE (place.high.isShowing());
        ASSERT_EQ (shown(), std::make_pair (storedLow, storedHigh));
        const int k = place.pixelsPerKey;
        const struct
        {
            const char* what;
            QorCont& box;
            int keysDown;
            std::pair<int, int> expected;
        } drags[] = {
            // High from 127 to 9, under Low's 60.
            { "High dragged below Low", place.high, 118, { 9, 9 } },
            { "Low dragged up past High", place.low, -100, { 109, 109 } },
            { "High dragged up again", place.high, -10, { 109, 119 } },
            { "Low dragged down again", place.low, 50, { 59, 119 } },
        };
        for (const auto& d : drags)
        {
            SCOPED_TRACE (d.what);
            const auto before = instrument->getControllerCommands().size();
            dragBox (d.box, 0, d.keysDown * k);
            EXPECT_EQ (shown(), d.expected);
            const auto ranges = rangesHeld (before);
            ASSERT_FALSE (ranges.empty()) << "the keys were sent";
            for (const auto& [low, high] : ranges)
                EXPECT_LE (low, high) << "the instrument held " << low << " above " << high;
            EXPECT_EQ (instrument->keyRange (row), d.expected) << "the instrument plays what is shown";
            EXPECT_EQ (std::make_pair (place.strip.lowKey, place.strip.highKey), d.expected)
                << "the strip shows it too";
        }
        screenshot (picture);
    }

    // High dragged down past Low and back up in one press, the pointer moving a few pixels at a time
    // and the program running between the moves, as a player's drag comes: Low goes down with High and
    // stays there. The instrument never holds a low key above the high key on the way.
    void dragPastAndBackInOnePress (const KeyPlace& place)
    {
        constexpr int downTo = 30, backTo = 100;
        const int k = place.pixelsPerKey;
        auto& box = place.high;
        auto* peer = box.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto before = instrument->getControllerCommands().size();
        const auto centre = box.getLocalBounds().getCentre();
        static juce::int64 time = 500000;
        const auto send = [&] (int dy, bool down)
        {
            const auto at = peer->getComponent().getLocalPoint (&box, centre.translated (0, dy)).toFloat();
            testutil::sendToPeer (*peer, at, down, time += 20);
            EXPECT_TRUE (testutil::runPendingMessages());
        };
        send (0, false);
        send (0, true);
        for (int dy = 0; dy <= (storedHigh - downTo) * k; dy += 5)
            send (dy, true);
        send ((storedHigh - downTo) * k, true);
        for (int dy = (storedHigh - downTo) * k; dy >= (storedHigh - backTo) * k; dy -= 5)
            send (dy, true);
        send ((storedHigh - backTo) * k, true);
        send ((storedHigh - backTo) * k, false);
        settle();
        allSentArrived();
        EXPECT_EQ (std::make_pair (place.low.getValue(), place.high.getValue()),
                   std::make_pair (downTo, backTo));
        const auto ranges = rangesHeld (before);
        ASSERT_FALSE (ranges.empty()) << "the keys were sent";
        for (const auto& [low, high] : ranges)
            EXPECT_LE (low, high) << "the instrument held " << low << " above " << high;
        EXPECT_EQ (instrument->keyRange (row), std::make_pair (downTo, backTo))
            << "the instrument plays what is shown";
        EXPECT_EQ (std::make_pair (place.strip.lowKey, place.strip.highKey), std::make_pair (downTo, backTo));
    }
};

TEST_F (SetupPreviewKeysWindow,
        KeysDraggedPastEachOtherInThePreviewNeverLeaveTheInstrumentALowKeyAboveTheHighKey)
{
    auto& preview = selector().getZonePreview();
    dragPastEachOther ({ preview.getKeyLow (row), preview.getKeyHigh (row), preview.getKeyStrip (row), 3 },
                       "setup_preview_keys_dragged_past.png");
}

TEST_F (SetupPreviewKeysWindow,
        KeysDraggedPastEachOtherOnTheZonePageNeverLeaveTheInstrumentALowKeyAboveTheHighKey)
{
    pressEdit();
    click (editor().getZoneButton (row));
    auto* page = editor().getPageAs<Setp_Zone>();
    ASSERT_NE (page, nullptr);
    ASSERT_EQ (page->getShownZone(), row);
    dragPastEachOther ({ page->getControl (Setp_Zone::keyLow), page->getControl (Setp_Zone::keyHigh),
                         page->getKeyRangeView(), 4 },
                       "setup_zone_page_keys_dragged_past.png");
}

TEST_F (SetupPreviewKeysWindow, HighDraggedPastLowAndBackInOnePressLeavesTheInstrumentWhatIsShown)
{
    auto& preview = selector().getZonePreview();
    dragPastAndBackInOnePress (
        { preview.getKeyLow (row), preview.getKeyHigh (row), preview.getKeyStrip (row), 3 });
    screenshot ("setup_preview_keys_dragged_past_and_back.png");

    pressEdit();
    click (editor().getZoneButton (row));
    auto* page = editor().getPageAs<Setp_Zone>();
    ASSERT_NE (page, nullptr);
    auto& low = page->getControl (Setp_Zone::keyLow);
    auto& high = page->getControl (Setp_Zone::keyHigh);
    ASSERT_EQ (std::make_pair (low.getValue(), high.getValue()), std::make_pair (30, 100))
        << "the ZONE page shows what the preview left";
    // Back to the stored range, then the same drag on the ZONE page.
    low.setValueFromUser (storedLow);
    high.setValueFromUser (storedHigh);
    settle();
    ASSERT_EQ (instrument->keyRange (row), std::make_pair (storedLow, storedHigh));
    dragPastAndBackInOnePress ({ low, high, page->getKeyRangeView(), 4 });
    screenshot ("setup_zone_page_keys_dragged_past_and_back.png");
}
