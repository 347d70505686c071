// The zone overview over the simulated instrument: the rows it draws for setups of 3 and 16 zones,
// the veil over a muted zone, what an edit sends in edit mode, and that select mode sends nothing.

#include "setup_edit/ZonesArray.h"

#include "MIDI_Engine/WireTestSupport.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/courtain.h"
#include "support/PictureSheet.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/QorCont.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

using testutil::ZoneLook;

namespace
{
// Zone z of the test setups: key ranges that move up the keyboard, zone 2 muted.
std::vector<ZoneLook> zoneLooks (int count)
{
    // Neighbouring ranges overlap by twelve keys: index 0 covers 0..23, index 1 covers 12..35 and
    // index 2 covers 24..47, with programs 100, 101 and 102. Status 1 is the muted state and goes
    // to index 1 alone; the other zones get 2.
    std::vector<ZoneLook> looks;
    for (int z = 0; z < count; ++z)
        looks.push_back ({ z == 1 ? 1 : 2, 12 * z, 12 * z + 23, 100 + z });
    return looks;
}

juce::MouseWheelDetails wheelUp()
{
    // The braces zero the remaining fields, so the turn is purely vertical; a positive deltaY
    // means upwards.
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 1.0f;
    return wheel;
}

} // namespace

// The tests build a view with overview(), drive it inside sentBy() and compare the bytes that went
// out with those command() builds. GoogleTest makes a new fixture for each test, so no setup
// carries over from one to the next.
class ZoneOverview : public HubOnWire
{
protected:
    // The overview in the setup selector's place and size, showing a setup of count zones.
    std::unique_ptr<ZonesArray> overview (bool selectMode, int count)
    {
        multi.loadRecord (testutil::setupWithZones ("Split", zoneLooks (count)));
        auto view = std::make_unique<ZonesArray> (*hub, selectMode);
        view->setPanelBounds (0, 0, 670, 368);
        view->showSetup (multi);
        return view;
    }

    juce::Image picture (ZonesArray& view, const juce::String& name)
    {
        // EXPECT rather than ASSERT: a failed write marks the test as failed, yet the image still
        // reaches the caller for its pixel checks. ASSERT cannot be used in a function that
        // returns a value.
        const auto image = testutil::pictureWithProgramLook (view);
        EXPECT_TRUE (testutil::writePictureToBuildFolder (image, name).existsAsFile());
        return image;
    }

    // Whether any pixel of the box is close to the label colour.
    static bool hasLabelText (const juce::Image& image, juce::Rectangle<int> box)
    {
        // One bright pixel is enough, and the right and bottom edges are exclusive, so an empty
        // box gives false.
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                    return true;
        return false;
    }

    // JUCE change messages are delivered later by the message loop. Tests call this after each
    // simulated input, before they read a state or a count that depends on those messages.
    static void settle() { EXPECT_TRUE (testutil::runPendingMessages()); }

    // Kept in the fixture so that it outlives the views, which are locals of the test bodies, and
    // so that a test can show the same setup a second time.
    ObjMultiClass multi;
};

// Covers a setup with fewer zones than rows and one with more. With 3 zones, rows 3 and 4 must be
// empty; with 16, the first five zones fill the view.
TEST_F (ZoneOverview, DrawsTheRowsOfSetupsOfThreeAndSixteenZones)
{
    struct Case
    {
        int zones;
        int rowsShown;
    };
    for (const auto c : { Case{ 3, 3 }, Case{ 16, 5 } })
    {
        auto view = overview (false, c.zones);
        EXPECT_EQ (view->getZoneCount(), c.zones);
        const auto image = picture (*view, "zone_overview_" + juce::String (c.zones) + "_zones.png");
        for (int row = 0; row < ZonesArray::rowCount; ++row)
        {
            const bool shown = row < c.rowsShown;
            // The five extra looks keep the index valid for rows without a zone: with 3 zones the
            // list has 8 entries, so row 4 can still be read although nothing is shown there.
            const auto look = zoneLooks (c.zones + 5)[(size_t) row];
            EXPECT_EQ (view->getKeyLow (row).isVisible(), shown) << c.zones << " zones, row " << row;
            EXPECT_EQ (view->getKeyStrip (row).isVisible(), shown);
            EXPECT_EQ (view->getProgramAssign (row).isVisible(), shown);
            EXPECT_EQ (hasLabelText (image, ZonesArray::labelBounds (row)), shown) << "the row's number";
            // Zone 2 is muted: a veil covers its row; rows without a zone have none.
            EXPECT_EQ (view->isVeiled (row), shown && look.status == 1) << c.zones << " zones, row " << row;
            // A hidden row has no zone to compare with, so its values are left unchecked.
            if (!shown)
                continue;
            EXPECT_EQ (view->getKeyLow (row).getValue(), look.low);
            EXPECT_EQ (view->getKeyHigh (row).getValue(), look.high);
            EXPECT_EQ (view->getProgramAssign (row).getValue(), look.program);
            EXPECT_EQ (view->getKeyStrip (row).lowKey, look.low);
            EXPECT_EQ (view->getKeyStrip (row).highKey, look.high);
            // The strip is lit over the range and shaded outside it.
            const auto strip = view->getKeyStrip (row).getBounds();
            // keyPosition() gives an x within the strip, so the strip's own x is added to reach
            // the picture's coordinates. For row 0 the lit sample is taken at key 0 and the shaded
            // one at key 25, two past the high key 23.
            const int litX =
                strip.getX() + ZoneKeyClass::keyPosition (ZoneKeyClass::narrowStrip, look.low) + 2;
            const int shadedX =
                strip.getX() + ZoneKeyClass::keyPosition (ZoneKeyClass::narrowStrip, look.high + 2) + 2;
            const auto lit = image.getPixelAt (litX, strip.getBottom() - 3);
            const auto shaded = image.getPixelAt (shadedX, strip.getBottom() - 3);
            // The veil darkens lit and shaded keys alike and so shrinks the gap between them,
            // which is why the muted row needs a margin of only 0.05 instead of 0.2.
            EXPECT_GT (lit.getBrightness(), shaded.getBrightness() + (look.status == 1 ? 0.05f : 0.2f))
                << row;
        }
        // The veil darkens its row: key 14 is lit in the first two rows, but darker in the muted one.
        const int keyX =
            view->getKeyStrip (0).getX() + ZoneKeyClass::keyPosition (ZoneKeyClass::narrowStrip, 14) + 2;
        // Key 14 lies in both 0..23 and 12..35, so the veil is what should make the difference.
        // The x comes from row 0 and is used for row 1 too, which relies on both strips starting
        // at the same x.
        const auto open = image.getPixelAt (keyX, view->getKeyStrip (0).getBottom() - 3);
        const auto veiled = image.getPixelAt (keyX, view->getKeyStrip (1).getBottom() - 3);
        EXPECT_GT (open.getBrightness(), veiled.getBrightness() + 0.2f);
    }
}

// Row 4 has no zone in a setup of three, so it tells the two states apart: refreshRows() makes it
// visible, and the next showSetup() hides it again.
TEST_F (ZoneOverview, RefreshShowsAllFiveRowsUntilTheNextSetup)
{
    auto view = overview (false, 3);
    view->refreshRows();
    for (int row = 0; row < ZonesArray::rowCount; ++row)
        EXPECT_TRUE (view->getKeyHigh (row).isVisible()) << row;
    view->showSetup (multi);
    EXPECT_FALSE (view->getKeyHigh (4).isVisible());
}

// Row 2 holds 24..47. Pulling High down to 20 would leave Low at 24 above it, so Low is sent as 20
// first and High follows. Pushing Low up to 60 is the mirror case, with High sent first. A High of
// 30 does not cross Low, so a single command goes out.
TEST_F (ZoneOverview, InEditModeAKeyPastItsPartnerPullsThePartnerAlongAndSendsItFirst)
{
    // The instrument never holds a low key above the high key: the partner goes first.
    struct Case
    {
        const char* what;
        bool high;
        int value;
        std::pair<int, int> shown;
        std::vector<std::pair<int, int>> sent; // last address byte (15 low, 16 high), value
    };
    const Case cases[] = {
        { "High of 24..47 dragged below Low", true, 20, { 20, 20 }, { { 15, 20 }, { 16, 20 } } },
        { "Low of 24..47 dragged above High", false, 60, { 60, 60 }, { { 16, 60 }, { 15, 60 } } },
        { "High of 24..47 dragged down, still above Low", true, 30, { 24, 30 }, { { 16, 30 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto view = overview (false, 3);
        auto& box = c.high ? view->getKeyHigh (2) : view->getKeyLow (2);
        // settle() runs inside the lambda so that anything sent from a queued message is still
        // captured.
        const auto sent = sentBy (
            [&]
            {
                box.setValueFromUser (c.value);
                settle();
            });
        std::vector<Bytes> expected;
        for (const auto& [address, value] : c.sent)
        {
            // The second address byte is the zone's index counted from 0, here 2 for zone 3. The
            // messages of each command are joined into one list, so the comparison checks their
            // order as well as their content.
            const auto one = command (1, { 5, 2, 0, 0, address }, value);
            expected.insert (expected.end(), one.begin(), one.end());
        }
        EXPECT_EQ (sent, expected) << "zone 3's keys";
        EXPECT_EQ (std::make_pair (view->getKeyLow (2).getValue(), view->getKeyHigh (2).getValue()), c.shown);
        // The strip must follow the boxes, including the partner key that the user did not touch.
        EXPECT_EQ (std::make_pair (view->getKeyStrip (2).lowKey, view->getKeyStrip (2).highKey), c.shown);
    }
}

// A drag moves the whole range and keeps its width of 23 keys: 0..23 becomes 10..33 or 41..64. A
// new low of 10 still fits under the old high 23, so low goes first. A new low of 41 does not, so
// high must be raised to 64 before it.
TEST_F (ZoneOverview, InEditModeAStripDragSendsBothKeysInAnOrderThatKeepsLowUnderHigh)
{
    struct Case
    {
        const char* what;
        int pixels; // to the right, 2.8 to a key
        int low, high;
        bool highFirst;
    };
    const Case cases[] = {
        { "ten keys up, the new low under the old high: low first", 28, 10, 33, false },
        { "up past the old high key: high first, the instrument never holds 41 above 23", 28 * 4, 41, 64,
          true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto view = overview (false, 3);
        auto& strip = view->getKeyStrip (0); // 0..23
        const auto sent = sentBy (
            [&]
            {
                // Only the distance between press and release differs between the cases; the press
                // itself stays at x 10, inside the range 0..23.
                strip.pressAt (10);
                strip.dragTo (10 + c.pixels);
                settle();
            });
        // The same two commands are expected in both cases, and highFirst decides only which one
        // leads.
        auto expected =
            c.highFirst ? command (1, { 5, 0, 0, 0, 16 }, c.high) : command (1, { 5, 0, 0, 0, 15 }, c.low);
        const auto second =
            c.highFirst ? command (1, { 5, 0, 0, 0, 15 }, c.low) : command (1, { 5, 0, 0, 0, 16 }, c.high);
        expected.insert (expected.end(), second.begin(), second.end());
        EXPECT_EQ (sent, expected);
        EXPECT_EQ (view->getKeyLow (0).getValue(), c.low);
        EXPECT_EQ (view->getKeyHigh (0).getValue(), c.high);
    }
}

// Uses the same gestures that would edit a zone in edit mode and checks three things: no bytes
// leave, the values stay as loaded, and a press moves the selection and notifies listeners.
TEST_F (ZoneOverview, SelectModeSendsNothingAndSelectsTheRowPressed)
{
    auto view = overview (true, 3);
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } changes;
    view->addChangeListener (&changes);

    const auto sent = sentBy (
        [&]
        {
            // A wheel turn, a press and a drag over the key boxes, a drag along the strip.
            auto& high = view->getKeyHigh (0);
            // The drag runs 55 pixels down the box, so a box that still reacted to wheel or drag
            // would no longer show 23 at the end.
            high.mouseWheelMove (widgettest::mouseAt (high, 5, 5), wheelUp());
            high.mouseDown (widgettest::mouseAt (high, 5, 5));
            high.mouseDrag (widgettest::mouseAt (high, 5, 60));
            high.mouseUp (widgettest::mouseAt (high, 5, 60));
            settle();
            EXPECT_EQ (view->selectedRow, 0);

            auto& program = view->getProgramAssign (2);
            program.mouseWheelMove (widgettest::mouseAt (program, 5, 5), wheelUp());
            program.mouseDown (widgettest::mouseAt (program, 5, 5));
            settle();
            EXPECT_EQ (view->selectedRow, 0) << "a press on Program Assign does not select its row";

            auto& strip = view->getKeyStrip (2);
            strip.mouseDown (widgettest::mouseAt (strip, 100, 5));
            strip.mouseDrag (widgettest::mouseAt (strip, 300, 5));
            settle();
            EXPECT_EQ (view->selectedRow, 2);

            // The muted zone's row is selected through its veil.
            view->getCourtain (1).mouseDown (widgettest::mouseAt (view->getCourtain (1), 50, 10));
            // Settling after each press matters for the count below: JUCE merges change messages
            // that are still pending, so several presses in a row could arrive as one callback.
            settle();
            EXPECT_EQ (view->selectedRow, 1);
        });
    EXPECT_TRUE (sent.empty()) << sent.size() << " messages";
    // Rows 0, 2 and 1 were selected in turn, which gives at least three notifications; further
    // ones are allowed.
    EXPECT_GE (changes.count, 3);
    // These are the values from zoneLooks(): high 23 for index 0, program 102 and keys 24..47 for
    // index 2.
    EXPECT_EQ (view->getKeyHigh (0).getValue(), 23);
    EXPECT_EQ (view->getProgramAssign (2).getValue(), 102);
    EXPECT_EQ (view->getKeyStrip (2).lowKey, 24);
    EXPECT_EQ (view->getKeyStrip (2).highKey, 47);

    const auto image = picture (*view, "zone_overview_select_mode.png");
    const auto box = ZonesArray::highlightBounds (1);
    // getRight() is exclusive, so one less is the last column of the box. Row 1 was selected last
    // and is also the muted one, so the outline has to stay bright on a veiled row.
    EXPECT_EQ (image.getPixelAt (box.getRight() - 1, box.getY() + 10).getBrightness() > 0.4f, true)
        << "the selected row's outline";
    // The counter is declared after the view and is therefore destroyed before it, so it must be
    // unregistered while it still exists.
    view->removeChangeListener (&changes);
}
