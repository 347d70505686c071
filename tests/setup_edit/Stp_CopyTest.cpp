// The zone import panel on a hub over the simulated instrument: what a chosen setup shows, what a
// row click copies into the setup edit buffer and sends, that a copy the hub refuses is not
// reported as done, and the panel's picture.

#include "setup_edit/Stp_Copy.h"

#include "MIDI_Engine/WireTestSupport.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "objects/SysexPacking.h"
#include "setup_edit/ZonesArray.h"
#include "support/BankBuilder.h"
#include "support/PictureSheet.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/QorCont.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Keys under which SetUp stores the records; the same numbers come back as the grid's ids and from
// getSourceIndex(), so the tests use one constant for all three.
constexpr int twoZoneSetup = 3, fiveZoneSetup = 8, sevenZoneSetup = 20;
// The zone number the edited setup's first zone carries; a copy into it must keep it.
constexpr int editedZoneNumber = 5;

// The stored setups: zone z of each on MIDI channel 9 + z, so every zone block differs.
std::vector<testutil::ZoneDescription> zonesOnChannels (int count)
{
    // Only the channel differs from the builder's default zones; the largest setup here, seven
    // zones, runs from 9 to 9 + 6 = 15.
    auto zones = testutil::defaultZones (count);
    for (int z = 0; z < count; ++z)
        zones[(size_t) z].channel = 9 + z;
    return zones;
}

// Flattens the messages into one byte stream, so a test can check a block by its offsets however
// many messages it was sent in.
Bytes joined (const std::vector<Bytes>& messages)
{
    Bytes wire;
    for (const auto& m : messages)
        wire.insert (wire.end(), m.begin(), m.end());
    return wire;
}
} // namespace

// The bank holds three setups to copy from and the edit buffer holds a fourth, so source and
// target are separate records. Tests open a panel, choose a setup, click a row, then compare the
// buffer, its change codes and the bytes sent.
class ZoneImport : public HubOnWire
{
protected:
    void SetUp() override
    {
        HubOnWire::SetUp();
        // Kept as a whole image, not just the record, because the copy test takes its expected
        // zone bytes from it.
        twoZones = testutil::buildSetup ("Two Zones", zonesOnChannels (2));
        const std::map<int, juce::MemoryBlock> records{
            { twoZoneSetup, twoZones.record },
            { fiveZoneSetup, testutil::buildSetup ("Five Zones", zonesOnChannels (5)).record },
            { sevenZoneSetup, testutil::buildSetup ("Seven Zones", zonesOnChannels (7)).record },
        };
        // A std::map is sorted by key, so rbegin() is the highest setup number: 20 + 1 = 21 here.
        // The same bound goes to the bank data and to the load, so a setup added to the map moves
        // both.
        const int last = records.rbegin()->first + 1;
        root().setupBank->bank.load (155, testutil::bankData (155, records, last), 1, last, true);

        // The setup being edited: three zones, the first numbered 5.
        edited().loadRecord (testutil::buildSetup ("Edited Split", testutil::defaultZones (3)).record);
        ASSERT_EQ (edited().indexZones(), 3);
        edited().getZone (0)->setZoneNumber (editedZoneNumber);
        // Emptied last, so a test that compares the codes sees those of its own actions only.
        edited().changeCodes.clear();
        sentBy ([] {});
    }

    ObjMultiClass& edited() { return *root().multiEdit; }

    // The target zone counts from 0, while the panel's texts count from 1. The event context and
    // filter are set before the panel is shown. The caller owns the panel, which a local variable
    // destroys before the fixture tears down the hub.
    std::unique_ptr<Stp_Copy> openPanel (int targetZone)
    {
        auto panel = std::make_unique<Stp_Copy> (*hub, targetZone);
        panel->getGrid().setEventContext (114, 0);
        panel->setFilter (Stp_Copy::filterStored, 0);
        panel->showPanel (0, 0, 1024, 744);
        return panel;
    }

    // A click on the grid row of the setup, as the grid reports it.
    static void choose (Stp_Copy& panel, int setup)
    {
        // A fatal failure here leaves only this helper; the calling test carries on, so its later
        // checks may fail too.
        ASSERT_GT (panel.getGrid().selectById (setup, true), 0);
        EXPECT_TRUE (testutil::runPendingMessages());
    }

    // A press on the key strip of a row of the zone view (select mode).
    static void clickRow (Stp_Copy& panel, int row)
    {
        auto& strip = panel.getZoneView().getKeyStrip (row);
        strip.mouseDown (widgettest::mouseAt (strip, 100, 5));
        // Released where it was pressed, so this is a plain click with no drag. The pending
        // messages then run before the caller looks at the result.
        strip.mouseUp (widgettest::mouseAt (strip, 100, 5));
        EXPECT_TRUE (testutil::runPendingMessages());
    }

    static std::vector<juce::String> visibleTargets (const Stp_Copy& panel)
    {
        // Walks every target button, so comparing the whole list also proves that the others are
        // hidden.
        std::vector<juce::String> shown;
        for (int i = 0; i < Stp_Copy::targetCount; ++i)
            if (panel.getTargetButton (i).isVisible())
                shown.push_back (panel.getTargetButton (i).getText());
        return shown;
    }

    juce::MemoryBlock editedZone (int zone)
    {
        // The block is the caller's own copy, so one taken before a click can be compared with the
        // zone afterwards.
        juce::MemoryBlock block;
        edited().getZoneBlock (zone, block);
        return block;
    }

    testutil::SetupImage twoZones;
};

TEST_F (ZoneImport, OpensOnTheEditorsZoneWithOnlyGridDoneAndTitle)
{
    auto panel = openPanel (2);
    EXPECT_TRUE (panel->getTargetButton (2).getToggleState());
    for (int i : { 0, 1, 3, 4 })
        EXPECT_FALSE (panel->getTargetButton (i).getToggleState()) << i;
    EXPECT_EQ (panel->titleText(), "Copy to Edited Split Zone 3 From:");
    EXPECT_EQ (panel->getGrid().getIds(), juce::Array<int> ({ twoZoneSetup, fiveZoneSetup, sevenZoneSetup }));
    // 680 / 20 gives 34 pixels a row. The grid ends at 40 + 680 = 720 in a panel 744 high; a 21st
    // row would end at 754 and not fit.
    EXPECT_EQ (panel->getGrid().getBounds(), juce::Rectangle<int> (20, 40, 274, 680)) << "20 whole rows";

    EXPECT_TRUE (panel->getDoneButton().isVisible());
    EXPECT_FALSE (panel->getZoneView().isVisible());
    EXPECT_FALSE (panel->getStatusLabel().isVisible());
    EXPECT_TRUE (visibleTargets (*panel).empty());

    // A row click before any setup is chosen copies nothing.
    EXPECT_TRUE (sentBy ([&] { EXPECT_FALSE (panel->copyZone (0, 0)); }).empty());
    EXPECT_TRUE (edited().changeCodes.isEmpty());
}

TEST_F (ZoneImport, AChosenSetupShowsItsZonesAndOneTargetButtonPerZone)
{
    struct Case
    {
        int setup;
        std::vector<juce::String> targets;
        int viewHeight;
        // The view's height is 28 for each zone plus 20, but at least 136. Seven zones give 28 x 7
        // + 20 = 216, although only five target buttons show.
        const char* why;
    };
    const Case cases[] = {
        { twoZoneSetup, { "1", "2" }, 136, "28 x 2 + 20 = 76 is raised to the least height" },
        { fiveZoneSetup, { "1", "2", "3", "4", "5" }, 160, "28 x 5 + 20" },
        { sevenZoneSetup,
          { "1", "2", "3", "4", "5" },
          216,
          "five buttons at most; the height counts every zone" },
    };
    // One panel serves all the cases, so each choice must also replace what the previous setup
    // left on show.
    auto panel = openPanel (0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        choose (*panel, c.setup);
        EXPECT_EQ (panel->getSourceIndex(), c.setup);
        EXPECT_TRUE (panel->getZoneView().isVisible());
        EXPECT_EQ (visibleTargets (*panel), c.targets);
        EXPECT_EQ (panel->getZoneView().getBounds(), juce::Rectangle<int> (342, 74, 594, c.viewHeight));
    }
    EXPECT_TRUE (edited().changeCodes.isEmpty()) << "choosing a setup leaves the edit buffer alone";
    EXPECT_EQ (edited().getName().trim(), "Edited Split");
}

TEST_F (ZoneImport, RowTwoIntoZoneOneReplacesTheZoneKeepsItsNumberAndSendsIt)
{
    auto panel = openPanel (2);
    choose (*panel, twoZoneSetup);
    // Moves the target from zone 3, where the panel opened, to zone 1, so the copy must follow the
    // button and not the opening zone.
    panel->buttonClicked (&panel->getTargetButton (0), 0);
    EXPECT_TRUE (panel->getTargetButton (0).getToggleState());
    EXPECT_FALSE (panel->getTargetButton (2).getToggleState());
    EXPECT_EQ (panel->titleText(), "Copy to Edited Split Zone 1 From:");

    const auto sent = sentBy ([&] { clickRow (*panel, 1); });

    auto expected = twoZones.zones[1].bytes;
    // Byte 3 of a zone block carries the zone number. The expected block is the source's second
    // zone with that one byte set to 5, the number the target had.
    writeBlockByte (expected, 3, editedZoneNumber);
    EXPECT_EQ (editedZone (0), expected);
    EXPECT_EQ (edited().getZone (0)->getZoneNumber(), editedZoneNumber);
    EXPECT_EQ (edited().changeCodes, juce::Array<int> ({ 0 }));

    const auto wire = joined (sent);
    // Guards the slices below: twelve header bytes, then at least something to unpack.
    ASSERT_GT (wire.size(), 13u);
    EXPECT_EQ (Bytes (wire.begin(), wire.begin() + 12),
               (Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01 }));
    // MIDI data bytes carry seven bits, so the zone travels packed and is unpacked before it is
    // compared with the eight-bit block.
    EXPECT_EQ (unpackSysex8to7 (juce::MemoryBlock (wire.data() + 12, wire.size() - 12)), expected);

    EXPECT_EQ (panel->getStatusText(),
               "Two Zones: zone 2: " + panel->getZoneView().getProgramAssign (1).getValueText().trimEnd() +
                   " - Copied.");
}

TEST_F (ZoneImport, ACopyTheEditedSetupCannotTakeIsNotReportedAsCopied)
{
    // The chosen setup has five zones, the edited one three: target button 5 is there, zone 5 is not.
    auto panel = openPanel (0);
    choose (*panel, fiveZoneSetup);
    panel->buttonClicked (&panel->getTargetButton (4), 4);
    // Zone 3 is the last one the edited setup has, so a target wrongly clamped into range would
    // show up as a change here.
    const auto before = editedZone (2);

    EXPECT_TRUE (sentBy ([&] { clickRow (*panel, 0); }).empty());
    EXPECT_TRUE (edited().changeCodes.isEmpty());
    // The count must stay at 3: a missing target zone is refused, not created.
    EXPECT_EQ (edited().getZoneCount(), 3);
    EXPECT_EQ (editedZone (2), before);
    EXPECT_FALSE (panel->getStatusText().endsWith (Stp_Copy::copiedSuffix())) << panel->getStatusText();
    EXPECT_EQ (panel->getStatusText(),
               "Five Zones: zone 1: " + panel->getZoneView().getProgramAssign (0).getValueText().trimEnd() +
                   " - Not copied: the edited setup has no zone 5.");
}

TEST_F (ZoneImport, AnotherSetupClearsTheRowAndNeverCopiesAZoneOfTheOneBefore)
{
    auto panel = openPanel (0);
    choose (*panel, fiveZoneSetup);
    clickRow (*panel, 3);
    // Asserted first, because the checks on clearing mean nothing unless a row was selected and a
    // status shown.
    ASSERT_TRUE (panel->getStatusText().endsWith (" - Copied."));
    edited().changeCodes.clear();

    choose (*panel, twoZoneSetup);
    EXPECT_EQ (panel->getZoneView().selectedRow, -1);
    EXPECT_EQ (panel->getStatusText(), "");
    // Zone 4 belonged to the setup chosen before; the two-zone setup has none to give.
    EXPECT_TRUE (sentBy ([&] { EXPECT_FALSE (panel->copyZone (3, 0)); }).empty());
    EXPECT_TRUE (edited().changeCodes.isEmpty());
    EXPECT_TRUE (sentBy ([&] { EXPECT_FALSE (panel->copyZone (5, 0)); }).empty()) << "beyond the five rows";
}

TEST_F (ZoneImport, DonePostsTheCloseWord)
{
    auto panel = openPanel (0);
    panel->buttonClicked (&panel->getDoneButton(), Stp_Copy::doneCommand);
    panel->buttonClicked (&panel->getDoneButton(), Stp_Copy::doneCommand);
    const auto words = panel->takeWords();
    // Two presses give two words: equal words are queued, not merged. takeWords() also empties the
    // queue, which the next check relies on.
    EXPECT_EQ (words, juce::Array<PanelEventWord> ({ 0x000d000000000000ull, 0x000d000000000000ull }));
    EXPECT_EQ (panel->pendingWords(), 0);
}

TEST_F (ZoneImport, DrawsThePanelTheTitleAndTheLitTarget)
{
    auto panel = openPanel (1);
    choose (*panel, fiveZoneSetup);
    clickRow (*panel, 0);
    const auto image = testutil::pictureWithProgramLook (*panel);
    // Written before the pixel checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "zone_import_panel.png").existsAsFile());

    // The default panel fill beside the grid, below the zone view.
    EXPECT_EQ (image.getPixelAt (320, 600), juce::Colour (0xff2a2a2a));
    // Bright title glyphs on the line above the grid.
    const auto title = Stp_Copy::titleBounds (panel->getGrid().getBounds());
    // Counts pixels over an area instead of testing one point, since the exact glyph shapes depend
    // on the font drawing. The fill 0x2a has a brightness of 42 / 255, about 0.16, far below the
    // 0.8 limit.
    int bright = 0;
    for (int y = title.getY(); y < title.getBottom(); ++y)
        for (int x = title.getX(); x < title.getX() + 150; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.8f)
                ++bright;
    EXPECT_GT (bright, 40);
    // Target button 2 is lit (blue outline), button 1 is not.
    const auto lit = Stp_Copy::targetBounds (1);
    const auto unlit = Stp_Copy::targetBounds (0);
    // One pixel of exactly the outline colour is enough, so blended edge pixels do no harm.
    // Finding it in the lit button shows that the search works, which gives the negative check on
    // the other button its meaning.
    auto blueIn = [&image] (juce::Rectangle<int> r)
    {
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                if (image.getPixelAt (x, y) == juce::Colour (GvtBut::pillOutlineOn))
                    return true;
        return false;
    };
    EXPECT_TRUE (blueIn (lit));
    EXPECT_FALSE (blueIn (unlit));
}
