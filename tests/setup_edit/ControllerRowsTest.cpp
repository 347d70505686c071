// The controller rows: what each box puts on the wire in which zone, the views by mode and velocity,
// and the velocity table they read.

#include "SetupEditTestSupport.h"

#include "setup_edit/Multi_Key.h"
#include "setup_edit/Multi_Ribbon.h"
#include "setup_edit/Multi_Slider.h"
#include "setup_edit/Multi_Switch.h"
#include "setup_edit/SetupRequests.h"

#include <functional>

namespace
{
// Bit i stands for box i, so a whole view compares as one number. 32 bits are enough for the key
// row, whose highest box in these tests is bit 25. isVisible reads the box's own flag, so the row
// needs no window.
juce::uint32 visibleBoxes (const ControllerRowFrame& row)
{
    juce::uint32 mask = 0;
    for (int i = 0; i < row.controls.size(); ++i)
        if (row.controls[i]->isVisible())
            mask |= 1u << i;
    return mask;
}
} // namespace

// The address is zone, list (2 for sliders), controller and field code. The field code is not the
// box's position in the row: Curve goes out as code 7, Scale as 1.
TEST_F (SetupPagesOnWire, SliderBoxesSendTheirFieldForTheRowsControllerAndZone)
{
    Multi_Slider row (*hub, "CC Pedal", 8);
    row.setZone (3);
    const struct
    {
        int box, value, fieldCode, high, low;
    } cases[] = {
        { Multi_Slider::scaleBox, 50, 1, 64, 50 }, // 50 + 8192 = 64 x 128 + 50
        { Multi_Slider::destinationBox, 12, 0, 64, 12 },
        { Multi_Slider::addBox, -1, 2, 63, 127 }, // "NONE": 8191 = 63 x 128 + 127
        { Multi_Slider::curveBox, 3, 7, 64, 3 },
        { Multi_Slider::scaleBox, -300, 1, 61, 84 }, // 7892 = 61 x 128 + 84
    };
    for (const auto& c : cases)
        EXPECT_EQ (sentBy ([&] { row.controls[c.box]->setValueFromUser (c.value); }),
                   group (5, 3, 2, 8, c.fieldCode, c.high, c.low))
            << "box " << c.box << " value " << c.value;
}

// These two fields are sent for all 16 zones although the row stands in zone 3. The messages must
// come in zone order from 0 to 15, as the two lists are compared element by element.
TEST_F (SetupPagesOnWire, EntryPositionAndExitValueGoOutOncePerZone)
{
    Multi_Slider row (*hub, "CC Pedal", 8);
    row.setZone (3);
    for (const auto& [box, fieldCode] :
         { std::pair{ (int) Multi_Slider::exitBox, 6 }, std::pair{ (int) Multi_Slider::entryBox, 5 } })
    {
        std::vector<Bytes> expected;
        for (int zone = 0; zone < 16; ++zone)
            for (auto& m : group (5, zone, 2, 8, fieldCode, 64, 100))
                expected.push_back (m);
        auto& control = *row.controls[box];
        EXPECT_EQ (sentBy ([&control] { control.setValueFromUser (100); }), expected) << "box " << box;
    }
}

// Controller 8's fields lie at 82, 86 and 87. Reading has to fill the boxes without counting as an
// edit, otherwise selecting a zone would send its own values back. The stored curve 0 is raised to
// 1, the lowest value the box accepts.
TEST_F (SetupPagesOnWire, ASliderRowReadsItsZoneClampedAndSendsNothingWhileReading)
{
    setField (37, 2, 8 * 10 + 2, 120); // Scale
    setField (37, 2, 8 * 10 + 6, 0);   // Curve 0 lies below the range
    setField (37, 2, 8 * 10 + 7, 0);   // Mode "MIDI CC"
    Multi_Slider row (*hub, "CC Pedal", 8);
    EXPECT_EQ (row.getMode(), -1) << "a new row is off";
    EXPECT_EQ (visibleBoxes (row), 1u) << "only Mode";

    EXPECT_TRUE (sentBy ([&] { row.setZone (2); }).empty());
    EXPECT_EQ (row.getMode(), 0);
    EXPECT_EQ (visibleBoxes (row), 0x7fu);
    EXPECT_EQ (row.controls[Multi_Slider::scaleBox]->getValue(), 120);
    EXPECT_EQ (row.controls[Multi_Slider::curveBox]->getValue(), 1);
    EXPECT_EQ (row.controls[Multi_Slider::curveBox]->getValueText(), "Linear");
    EXPECT_TRUE (sentBy ([&] { row.setMode (0, true); }).empty()) << "the same mode asks for nothing";
}

TEST_F (SetupPagesOnWire, SwitchRowsSendInTheSwitchListAndRepeatTheDestination)
{
    // The 3 in the address is the switch list. It keeps this pedal apart from the slider with the
    // same controller number 5, which would be addressed through list 2.
    Multi_Switch pedal (*hub, "Pedal SW 1a", 5);
    pedal.setZone (2);
    EXPECT_EQ (sentBy ([&] { pedal.controls[Multi_Switch::onValueBox]->setValueFromUser (100); }),
               group (5, 2, 3, 5, 2, 64, 100));
    // Controller 5 keeps a second destination (field code 1); a pad does not, so it sends the same twice.
    EXPECT_EQ (sentBy ([&] { pedal.controls[Multi_Switch::destinationBox]->setValueFromUser (12); }),
               joined ({ group (5, 2, 3, 5, 0, 64, 12), group (5, 2, 3, 5, 1, 64, 12) }));

    Multi_Switch pad (*hub, "Pad 1", 30);
    pad.setZone (2);
    EXPECT_EQ (sentBy ([&] { pad.controls[Multi_Switch::destinationBox]->setValueFromUser (12); }),
               joined ({ group (5, 2, 3, 30, 0, 64, 12), group (5, 2, 3, 30, 0, 64, 12) }));
}

// Mode and velocity together choose the view. The key row in notes shows bits 0 to 3 and 9 to 17,
// and a velocity per key adds the eight boxes 18 to 25. In MIDI CC the velocity has no influence:
// key rows show bits 0 to 8, switch rows bits 0 to 6.
TEST_F (SetupPagesOnWire, SwitchAndKeyRowsShowTheBoxesOfTheirModeAndVelocity)
{
    constexpr juce::uint32 modeAndType = 0x3u;
    const struct
    {
        bool keyRow;
        int mode, velocity;
        juce::uint32 shown;
        int shownMode;
        const char* why;
    } cases[] = {
        { true, 1, -1, modeAndType | 0xcu | (0x1ffu << 9) | (0xffu << 18), 1,
          "notes with a velocity per key" },
        { true, 1, 0, modeAndType | 0xcu | (0x1ffu << 9), 1, "notes, one velocity" },
        { true, 0, -1, 0x1ffu, 0, "MIDI CC: Do, Key and the controller boxes" },
        { true, -1, -1, modeAndType, -1, "off" },
        { false, 1, -1, 0x7fu, 0, "a switch row shows mode 1 as MIDI CC" },
        { false, 0, 5, 0x7fu, 0, "MIDI CC" },
        { false, -1, 0, modeAndType, -1, "off" },
    };
    for (const auto& c : cases)
    {
        const int controller = c.keyRow ? 20 : 10;
        const int command = c.keyRow ? 111 : 39;
        // Both lists keep the mode at controller x 100 + 7 and the velocity at + 18, so key
        // controller 20 uses 2007 and 2018 under command 111, and switch controller 10 uses 1007
        // and 1018 under command 39.
        setField (command, 1, controller * 100 + 7, c.mode);
        setField (command, 1, controller * 100 + 18, c.velocity);
        std::unique_ptr<ControllerRowFrame> row;
        if (c.keyRow)
            row = std::make_unique<Multi_Key> (*hub, "Key 3", controller);
        else
            row = std::make_unique<Multi_Switch> (*hub, "Switch 8", controller);
        // The fields are already stored here, yet the row still shows the off view: building a row
        // reads nothing, only setZone does.
        EXPECT_EQ (visibleBoxes (*row), modeAndType) << c.why << ": before the zone is read";
        row->setZone (1);
        EXPECT_EQ (row->getMode(), c.shownMode) << c.why;
        EXPECT_EQ (visibleBoxes (*row), c.shown) << c.why;
    }
}

TEST_F (SetupPagesOnWire, AKeyRowSwitchedToNotesKeepsItsVelocityBoxesUntilTheVelocityIsSetAgain)
{
    setField (111, 0, 2000 + 7, 0);
    setField (111, 0, 2000 + 18, -1);
    Multi_Key row (*hub, "Key 3", 20);
    row.setZone (0);
    // The stored velocity is already -1, but setMode alone does not bring up the per-key boxes.
    // Code that switches a row to notes has to call setVelocityMode afterwards to get them.
    row.setMode (1, false);
    EXPECT_FALSE (row.controls[Multi_Key::firstVelBox]->isVisible());
    EXPECT_TRUE (row.controls[Multi_Key::velocityBox]->isVisible());
    row.setVelocityMode (-1);
    EXPECT_TRUE (row.controls[Multi_Key::firstVelBox]->isVisible());
    row.setVelocityMode (0);
    EXPECT_FALSE (row.controls[Multi_Key::firstVelBox]->isVisible()) << "AUTO hides them";
}

// Controller c owns the eight signed bytes from c x 8, so 368 bytes hold controllers 0 to 45 and
// the last entry is bytes 360 to 367. With 364 bytes, byte 360 exists but the entry is incomplete,
// and even its first value reads 0.
TEST (VelocityTable, AnEntryIsReadOnlyWhenAllItsEightBytesLieInTheTable)
{
    juce::MemoryBlock table (368, true);
    static_cast<juce::int8*> (table.getData())[360 + 7] = -3;
    static_cast<juce::int8*> (table.getData())[160] = 90;
    const struct
    {
        size_t size;
        int controller, k, expected;
    } cases[] = {
        { 368, 45, 7, -3 }, // pad 16 in a table that holds its entry
        { 367, 45, 7, 0 },  // one byte short: the entry is not there
        { 364, 45, 0, 0 },  // half an entry
        { 368, 20, 0, 90 }, // key trigger 20: bytes 160-167
        { 0, 0, 0, 0 },     // nothing received yet
        { 368, -1, 0, 0 },  { 368, 20, 8, 0 },
    };
    for (const auto& c : cases)
    {
        // The copy holds only the first c.size bytes, so each case sees a table that really ends
        // there. Size 0 gives an empty block.
        juce::MemoryBlock t (table.getData(), c.size);
        EXPECT_EQ (ControllerRowFrame::velocityTableValue (t, c.controller, c.k), c.expected)
            << "size " << c.size << " controller " << c.controller << " k " << c.k;
    }
}

TEST_F (SetupPagesOnWire, VelocityBoxesLoadTheirControllersEntryOnlyWhileShown)
{
    auto& table = buffer().velocityTable;
    table.setSize (500, true);
    // Key controller 20 starts at byte 20 x 8 = 160. The third byte is negative to show that a box
    // displays 0 for it and does not take the sign over.
    for (int k = 0; k < 8; ++k)
        table[(size_t) (160 + k)] = (char) (k == 2 ? -5 : 10 * (k + 1));
    setField (111, 0, 2000 + 7, 1);
    setField (111, 0, 2000 + 18, 0);
    Multi_Key row (*hub, "Key 3", 20);
    row.setZone (0);
    row.loadVelTable();
    EXPECT_EQ (row.controls[Multi_Key::firstVelBox]->getValue(), 0) << "hidden: not loaded";

    row.setVelocityMode (-1);
    // The table is loaded again because the first call skipped the hidden boxes. Rows must be in
    // the per-key view before loadVelTable has an effect on them.
    row.loadVelTable();
    const int expected[] = { 10, 20, 0, 40, 50, 60, 70, 80 }; // a negative byte shows 0
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (row.controls[Multi_Key::firstVelBox + k]->getValue(), expected[k]) << k;

    // Pad 16 lies past the 45 entries a controller table fills; a short table reads 0 for it.
    table.setSize (364);
    Multi_Switch pad (*hub, "Pad 16", 45);
    pad.setMode (1, false);
    pad.setVelocityMode (-1);
    // The 9 makes sure the 0 below comes from loading: a box left alone would still show 9.
    // Controller 45 would need bytes 360 to 367, and the table ends at 364.
    pad.controls[Multi_Switch::firstVelBox]->setValue (9);
    pad.loadVelTable();
    EXPECT_EQ (pad.controls[Multi_Switch::firstVelBox]->getValue(), 0);
}

// Vel 1 .. Vel 8 live in the zone's controller table, not in the zone's block: a value sent there is
// kept in the velocity table where the row reads it again, and the table asked for before it is
// outdated (its answer would bring the old velocity back); the zone's block is not.
TEST_F (SetupPagesOnWire, AVelocitySentIsKeptInTheVelocityTableAndOutdatesTheTableAskedFor)
{
    constexpr int zone = 1;
    struct Case
    {
        const char* row;
        std::function<std::unique_ptr<ControllerRowFrame>()> make;
        int firstVelBox;
    };
    const Case cases[] = {
        { "switch", [this] { return std::make_unique<Multi_Switch> (*hub, "Switch 8", 10); },
          Multi_Switch::firstVelBox },
        { "key trigger", [this] { return std::make_unique<Multi_Key> (*hub, "Key 3", 20); },
          Multi_Key::firstVelBox },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        auto row = c.make();
        row->setZone (zone);
        row->setMode (1, false);
        row->setVelocityMode (-1);
        ASSERT_TRUE (row->controls[c.firstVelBox + 2]->isVisible());
        // Both answers are made outstanding first, the controller table's and the zone block's.
        // Only then can the two takeAnswer checks tell which of them the edit has outdated.
        requestMultiSub5 (*hub, zone);
        requestMultiZone (*hub, zone);

        auto& vel3 = *row->controls[c.firstVelBox + 2];
        vel3.setValue (90);
        // keepEdit takes the index of the box and stores the value the box holds, so setValue must
        // come first. The third velocity lands at controller x 8 + 2: byte 82 for the switch and
        // 162 for the key.
        row->keepEdit (c.firstVelBox + 2);
        const auto kept = [&] (int k)
        { return ControllerRowFrame::velocityTableValue (buffer().velocityTable, row->getController(), k); };
        EXPECT_EQ (kept (2), 90);
        EXPECT_EQ (kept (1), 0) << "its neighbour stays";
        EXPECT_FALSE (buffer().takeAnswer (ObjMultiClass::changeVelocityTableBase + zone))
            << "the table asked for";
        EXPECT_TRUE (buffer().takeAnswer (zone)) << "the zone's block holds no velocity";

        // The box is set to 0 without keepEdit, so the table still has 90. Getting 90 back proves
        // that loadVelTable reads the table.
        vel3.setValue (0);
        row->loadVelTable();
        EXPECT_EQ (vel3.getValue(), 90) << "read again";
    }
}

// A ribbon row has two homes: Destination goes to slider controller 13 in zone 0, while Spring
// goes to the common part under section number 2. No zone is ever set on the row, and refresh
// reads Curve from zone 0, index 13 x 10 + 6 = 136.
TEST_F (SetupPagesOnWire, RibbonRowsSendTheSectionsAddressesInZoneZero)
{
    Multi_Ribbon row (*hub, "Sector 3", 2);
    EXPECT_EQ (sentBy ([&] { row.controls[Multi_Ribbon::destinationBox]->setValueFromUser (5); }),
               group (5, 0, 2, 13, 0, 64, 5));
    EXPECT_EQ (sentBy ([&] { row.controls[Multi_Ribbon::springBox]->setValueFromUser (1); }),
               group (4, 0, 1, 2, 1, 64, 1));

    setField (3, 0, 28 + 8, 99); // Center of section 2: common byte 36
    setField (37, 0, 136, 4);    // Curve of controller 13 in zone 0
    setField (37, 2, 136, 7);    // the same entry of another zone is not the ribbon's
    row.refresh();
    EXPECT_EQ (row.controls[Multi_Ribbon::centerBox]->getValue(), 99);
    EXPECT_EQ (row.controls[Multi_Ribbon::curveBox]->getValue(), 4);
}
