// The zone import panel in the real window over the simulated instrument: opened as IMPORT ZONE
// opens it, a setup chosen in its grid, row 1 clicked into the edited setup's first zone, and DONE
// closing it through the window.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "objects/BlockAccess.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/Stp_Copy.h"
#include "setup_edit/ZonesArray.h"
#include "support/ProgramRecordBuilder.h"
#include "support/SetupRecordBuilder.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/ZoneKeyClass.h"

#include <map>

using testutil::ZoneLook;

namespace
{
constexpr int stageSplit = 4, layers = 9;
// The first zone of "Stage Split": keys 0-59, program 3.
const ZoneLook splitLow{ 2, 0, 59, 3 };
constexpr int editedZoneNumber = 6;

bool isZoneMessage (const Bytes& m)
{
    return m.size() > 12 && Bytes (m.begin(), m.begin() + 12) == Bytes{ 0xF0, 0x07, 0x46, 0x08, 0x00, 0x0B,
                                                                        0x00, 0x00, 0x00, 0x02, 0x00, 0x01 };
}
} // namespace

class ZoneImportWindow : public InstrumentWindowTest<>
{
protected:
    void beforeWindow() override
    {
        writeBankFile (
            MidiCntrState::getMultiCacheFile(), objtype::setup,
            { { stageSplit, testutil::setupWithZones ("Stage Split", { splitLow, { 2, 60, 127, 12 } }) },
              { layers, testutil::setupWithZones ("Layers", std::vector<ZoneLook> (4)) } },
            layers + 1);
    }

    void afterWindow() override
    {
        // The setup the editor holds: three zones spread over the keyboard, the first numbered 6.
        auto& edited = *hub().getRoot().multiEdit;
        edited.loadRecord (testutil::setupWithZones ("Edited", { { 2, 0, 30, 1 }, { 2, 31, 90, 2 }, {} }));
        ASSERT_EQ (edited.indexZones(), 3);
        edited.getZone (0)->setZoneNumber (editedZoneNumber);
        edited.changeCodes.clear();
    }

    juce::MemoryBlock editedZone (int zone)
    {
        juce::MemoryBlock block;
        hub().getRoot().multiEdit->getZoneBlock (zone, block);
        return block;
    }
};

TEST_F (ZoneImportWindow, RowOneOfAStoredSetupReplacesTheFirstZoneAndGoesToTheInstrument)
{
    // IMPORT ZONE while the editor shows its third zone.
    main().showStpCopy (true, 2, 0);
    settle();
    auto* panel = main().getZoneImport();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isShowing());
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, main().getWidth(), main().getHeight() - 24));
    EXPECT_EQ (panel->getGrid().getContextA(), 114);
    EXPECT_TRUE (panel->getTargetButton (2).getToggleState());

    // The player clicks "Stage Split" in the grid, target button 1 and the first row's key strip.
    const int row = panel->getGrid().getIds().indexOf (stageSplit);
    ASSERT_GE (row, 0);
    click (panel->getGrid(), { 120, row * Stp_Copy::gridRowHeight + 17 });
    ASSERT_EQ (panel->getSourceIndex(), stageSplit);
    click (panel->getTargetButton (0));
    ASSERT_EQ (panel->getTargetZone(), 0);
    instrument->clearLog();
    auto& strip = panel->getZoneView().getKeyStrip (0);
    click (strip, { 100, strip.getHeight() / 2 });

    ASSERT_TRUE (instrument->waitForReceived (isZoneMessage, 1)) << "the zone message at the instrument";
    // The edited setup's first zone is Stage Split's first: its keys, its program, its own number.
    const auto zone = editedZone (0);
    EXPECT_EQ (readBlockByte (zone, 18), splitLow.low);
    EXPECT_EQ (readBlockByte (zone, 19), splitLow.high);
    EXPECT_EQ (readBlockByte (zone, 3), editedZoneNumber);
    EXPECT_EQ (hub().getRoot().multiEdit->changeCodes, juce::Array<int> ({ 0 }));
    EXPECT_EQ (readBlockByte (editedZone (1), 19), 90) << "the other zones stay";
    EXPECT_TRUE (panel->getStatusText().startsWith ("Stage Split: zone 1: "));
    EXPECT_TRUE (panel->getStatusText().endsWith (" - Copied."));

    const auto image = screenshot ("zone_import_window.png");
    EXPECT_EQ (image.getPixelAt (600, 600), juce::Colour (0xff2a2a2a)) << "the panel over the window";
    const auto title = Stp_Copy::titleBounds (panel->getGrid().getBounds());
    int bright = 0;
    for (int y = title.getY(); y < title.getBottom(); ++y)
        for (int x = title.getX(); x < title.getX() + 120; ++x)
            bright += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
    EXPECT_GT (bright, 30) << "the title";
    // DONE is whole inside the window and covers neither the zone view nor a target button.
    const auto& done = panel->getDoneButton();
    const auto doneArea = main().getLocalArea (&done, done.getLocalBounds());
    EXPECT_TRUE (main().getLocalBounds().contains (doneArea)) << doneArea.toString();
    EXPECT_FALSE (done.getBounds().intersects (panel->getZoneView().getBounds()));
    for (int i = 0; i < Stp_Copy::targetCount; ++i)
        EXPECT_FALSE (done.getBounds().intersects (Stp_Copy::targetBounds (i))) << i;

    // DONE through the window: the panel goes from the message loop, after its own click.
    click (panel->getDoneButton());
    EXPECT_TRUE (testutil::pumpUntil ([this] { return main().getZoneImport() == nullptr; }));
    settle();
}
