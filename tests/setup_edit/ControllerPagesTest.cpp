// The controller pages: their rows, the requests a Mode or Velocity change sends, the data-entry
// words they hand to the shell, scrolling, the ribbon's sections and the pictures of the wheel and
// switch pages.

#include "SetupEditTestSupport.h"

#include "look/FeelAndLook.h"
#include "objects/BlockAccess.h"
#include "setup_edit/Multi_Slider.h"
#include "setup_edit/Multi_Switch.h"
#include "setup_edit/Setp_CCPedal.h"
#include "setup_edit/Setp_KeyTrig.h"
#include "setup_edit/Setp_Knobs.h"
#include "setup_edit/Setp_Pads.h"
#include "setup_edit/Setp_PedalSW.h"
#include "setup_edit/Setp_Pressure.h"
#include "setup_edit/Setp_Ribbon.h"
#include "setup_edit/Setp_Switches.h"
#include "setup_edit/Setp_Wheel.h"

namespace
{
// What the shell passes to every page.
template <typename Page> void placeAsTheShellDoes (Page& page)
{
    // The arguments after the scale are x, y, width and height. The pixel and scroll tests count
    // on the 840 x 500 size: a wheel row is 836 wide at x 2, and the switch page's scroll maximum
    // of 1800 belongs to this height.
    page.setPanelBounds (1.0f, 110, 160, 840, 500);
}

// Each entry joins a row's title and controller number, and its index is the row number. A
// comparison therefore catches a wrong order as well as a wrong controller, which matters because
// controller numbers do not follow row order: Knob 6 is row 5 but controller 4.
juce::StringArray rowTitles (const ControllerPage& page)
{
    juce::StringArray titles;
    for (int i = 0; i < page.getNumRows(); ++i)
        titles.add (page.getRow (i)->getTitle() + ":" + juce::String (page.getRow (i)->getController()));
    return titles;
}
} // namespace

TEST_F (SetupPagesOnWire, EachPageBuildsItsRowsWithTheirControllers)
{
    Setp_Wheel wheel (*hub);
    EXPECT_EQ (rowTitles (wheel).joinIntoString (" "), "Pitch Up:0 Pitch Down:1 Mod Wheel:2");
    Setp_Knobs knobs (*hub);
    EXPECT_EQ (rowTitles (knobs).joinIntoString (" "),
               "Knob 1:19 Knob 2:20 Knob 3:21 Knob 4:22 Knob 5:23 Knob 6:4 Knob 7:5 Knob 8:6 Knob 9:7 "
               "Knob 10:14 Knob 11:15 Knob 12:16 Knob 13:17 Knob 14:18 Knob 15:24");
    Setp_Switches switches (*hub);
    EXPECT_EQ (rowTitles (switches).joinIntoString (" "),
               "CC Sequencer:1 Variation Sw.:4 Arp Sw.:3 Arp Latch:2 Switch 1:31 Switch 2:32 Switch 3:33 "
               "Switch 4:34 Switch 5:36 Switch 6:8 Switch 7:9 Switch 8:10 Switch 9:11 Switch 10:12 "
               "Switch 11:13 Switch 12:14 Switch 13:15 Switch 14:16 Switch 15:37");
    Setp_Pads pads (*hub);
    EXPECT_EQ (rowTitles (pads)[0], "Pad 1:30");
    EXPECT_EQ (rowTitles (pads)[15], "Pad 16:45");
    Setp_KeyTrig keys (*hub);
    EXPECT_EQ (rowTitles (keys)[0], "Key 1:18");
    EXPECT_EQ (rowTitles (keys)[11], "Key 12:29");
    Setp_CCPedal pedal (*hub);
    Setp_Pressure pressure (*hub);
    EXPECT_EQ (rowTitles (pedal).joinIntoString (" ") + " " + rowTitles (pressure).joinIntoString (" "),
               "CC Pedal:8 Pressure:3");

    Setp_PedalSW pedalSwitches (*hub);
    placeAsTheShellDoes (pedalSwitches);
    EXPECT_EQ (rowTitles (pedalSwitches).joinIntoString (" "),
               "Pedal SW 1a:5 Pedal SW 1b:17 Pedal SW 2a:6 Pedal SW 2b:7");
    // All four pedal rows exist from the start and only their visibility differs, so rows 2 and 3
    // can still be reached through getRow while hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (pedalSwitches.getRow (i)->isVisible(), i < 2) << "only pedal 1 is shown, row " << i;
}

TEST_F (SetupPagesOnWire, AModeChangeSendsItsValueAndOneZoneRequestTheSameModeNone)
{
    Setp_Wheel page (*hub);
    placeAsTheShellDoes (page);
    page.setZone (zoneWithWheelsOff);
    auto& row = *page.getRow (0);
    auto& mode = *row.controls[Multi_Slider::modeBox];
    // Mode -1 is off, where the row shows no box but Mode. Starting from there makes the change to
    // 0 a real one, with boxes to bring into view and zone data to ask for.
    ASSERT_EQ (row.getMode(), -1);
    ASSERT_FALSE (row.controls[Multi_Slider::scaleBox]->isVisible());

    // A value travels as value + 8192 split into two 7-bit numbers, so mode 0 goes out as 64, 0.
    // The zone request must follow the value. It names zone 3, the same zone the value was sent
    // to.
    EXPECT_EQ (sentBy ([&] { change (mode, 0); }),
               joined ({ group (5, 3, 2, 0, 14, 64, 0), { setupRequest (2, 3) } }));
    for (int box = 1; box < Multi_Slider::numBoxes; ++box)
        EXPECT_TRUE (row.controls[box]->isVisible()) << box;

    // The same value again: the box posts nothing, and the row's mode is already 0.
    EXPECT_TRUE (sentBy ([&] { change (mode, 0); }).empty());
    // Posting the event by hand gets past the box's own check for an unchanged value, so this
    // reaches the row's check: a mode equal to the current one must lead to neither a value nor a
    // request.
    mode.postEvent (QorCont::kindValueChanged, 0, 0);
    EXPECT_TRUE (sentBy ([&] { mode.dispatchPendingMessages(); }).empty());
}

// The word passes through two queues: the box's dispatch lets the row hand it to the page, and the
// page's dispatch then tells the shell. The calls must come in that order. Each case uses a
// different page, so events[0] is the word of that case.
TEST_F (SetupPagesOnWire, ADataEntryClickReachesTheShellAsOneWordNamingRowAndControl)
{
    Setp_Knobs knobs (*hub);
    Setp_Switches switches (*hub);
    Setp_Wheel wheel (*hub);
    Setp_KeyTrig keys (*hub);
    const struct
    {
        ControllerPage* page;
        int row, control;
        const char* what;
    } cases[] = {
        { &knobs, 14, Multi_Slider::destinationBox, "Knob 15 is row 14, not controller 24" },
        { &switches, 18, Multi_Switch::onValueBox, "Switch 15" },
        { &wheel, 2, Multi_Slider::scaleBox, "Mod Wheel" },
        { &keys, 4, 10, "Key 5, Key 1 box" },
    };
    for (const auto& c : cases)
    {
        testutil::ChangeCounter toShell (*c.page);
        auto& box = *c.page->getRow (c.row)->controls[c.control];
        // This ordinary value word waits in front of the click's word. Just one word may come out
        // at the page, so the value word has to be consumed on the way and not passed on as a
        // request for data entry.
        box.postEvent (QorCont::kindValueChanged, 0, 5);
        box.mouseDown (widgettest::mouseAt (box, 5, 5)); // a wide range asks for the data-entry panel
        box.dispatchPendingMessages();
        c.page->dispatchPendingMessages();
        ASSERT_EQ (c.page->events.size(), 1) << c.what;
        EXPECT_EQ (getEventWordCode (c.page->events[0]), 19) << c.what;
        // The page keeps row and control apart from the word, and getDataEntryControl finds the
        // box from them. The row is an index into the page: for Knob 15 it is 14, while its
        // controller 24 would point past the 15 rows.
        EXPECT_EQ (c.page->dataEntryRow, c.row) << c.what;
        EXPECT_EQ (c.page->dataEntryControl, c.control) << c.what;
        EXPECT_EQ (c.page->getDataEntryControl(), &box) << c.what;
        EXPECT_EQ (box.getNumWaitingWords(), 0) << c.what;
        EXPECT_EQ (toShell.count, 1) << c.what;
    }
    // The key row, called after its page, finds the box's words gone.
    EXPECT_TRUE (static_cast<Multi_Key*> (keys.getRow (4))->events.isEmpty());
}

// Velocity -1 stands for a velocity per key, whose values lie in a table of their own, so the
// change is followed by a request of class 5 for the zone. Going back to 0 needs no table and
// sends the value alone.
TEST_F (SetupPagesOnWire, PerKeyVelocityAsksForTheZonesControllerTableOnce)
{
    Setp_Pads pads (*hub);
    Setp_Switches switches (*hub);
    Setp_PedalSW pedals (*hub);
    for (ControllerPage* page : std::initializer_list<ControllerPage*>{ &pads, &switches, &pedals })
    {
        placeAsTheShellDoes (*page);
        if (page == &pads)
            pads.setZone (2);
        else if (page == &switches)
            switches.setZone (2);
        else
            pedals.setZone (2);
        // Row 0 is controller 30 on the pads page, 1 on the switches page and 5 on the pedal page.
        // Taking the number from the row lets one expectation serve all three.
        auto& row = *page->getRow (0);
        const int c = row.getController();
        auto& velocity = *row.controls[Multi_Switch::velocityBox];
        // -1 + 8192 = 8191 = 63 x 128 + 127, which gives the last two numbers of the value
        // message.
        EXPECT_EQ (sentBy ([&] { change (velocity, -1); }),
                   joined ({ group (5, 2, 3, c, 20, 63, 127), { setupRequest (5, 2) } }))
            << row.getTitle();
        EXPECT_EQ (row.getVelocityMode(), -1);
        EXPECT_EQ (sentBy ([&] { change (velocity, 0); }), group (5, 2, 3, c, 20, 64, 0)) << row.getTitle();
    }
}

// While dragged, the rows follow the bar exactly; on release the offset goes to the nearest
// multiple of the row pitch, 76 for knobs and 110 for switches and pads. Exactly half a pitch goes
// down: 165 = 110 + 55 ends at 110, and 166 at 220.
TEST_F (SetupPagesOnWire, ReleasedScrollBarsSnapToTheRowPitch)
{
    Setp_Knobs knobs (*hub);
    Setp_Switches switches (*hub);
    Setp_Pads pads (*hub);
    Setp_KeyTrig keys (*hub);
    const struct
    {
        ControllerPage* page;
        int position;
        bool released;
        int offset;
    } cases[] = {
        { &knobs, 115, false, 115 },      { &knobs, 115, true, 152 },    // 115 = 1 x 76 + 39, more than half
        { &switches, 165, true, 110 },    { &switches, 166, true, 220 }, // 55 is exactly half: down
        { &switches, 1800, false, 1800 }, { &pads, 54, true, 0 },
        { &pads, 56, true, 110 },         { &keys, 440, false, 880 },
        { &keys, 27, false, 54 },         { &keys, 27, true, 0 }, // twice the bar
    };
    for (const auto& c : cases)
    {
        placeAsTheShellDoes (*c.page);
        auto& bar = *c.page->getScrollBar();
        // Event and position are set by hand in place of a mouse drag. The change message is
        // asynchronous, so the page scrolls only when dispatchPendingMessages delivers it; without
        // that call the offset would still be the old one.
        bar.lastEvent = LscrollClass::eventMoved;
        bar.position = c.position;
        if (c.released)
            bar.release();
        else
            bar.sendChangeMessage();
        bar.dispatchPendingMessages();
        EXPECT_EQ (c.page->getScrollOffset(), c.offset)
            << c.position << (c.released ? " released" : " dragged");
        EXPECT_EQ (c.page->getRow (1)->getY(), c.page->rowBounds (1).getY());
        EXPECT_EQ (c.page->getRow (1)->getX(), c.page->getLayout().rowX) << "only y moves";
    }

    // At the switch page's maximum the last row stands at y 182 and nothing lies below it.
    placeAsTheShellDoes (switches);
    // Row 18 starts at 2 + 18 x 110 = 1982, and 1982 - 1800 = 182.
    switches.scrollTo (1800);
    EXPECT_EQ (switches.getRow (18)->getBounds(), juce::Rectangle<int> (2, 182, 780, 110));

    // One wheel notch moves the rows by 40 pixels, without snapping.
    auto& bar = *switches.getScrollBar();
    // The position is put back to 0 first because the page stands at 1800. The result also rules
    // out snapping: 40 is less than half of 110 and would have gone back to 0.
    bar.position = 0;
    bar.wheel (1.0f);
    bar.dispatchPendingMessages();
    EXPECT_EQ (switches.getScrollOffset(), 40);
}

TEST_F (SetupPagesOnWire, SelectingAZoneRefreshesEveryKnobRowAndSharesEntriesWithTheSliders)
{
    // The index is controller x 10 + 2 and the value 10 + controller, so the number a row shows
    // tells which entry it read. Knob 6 has controller 4: index 42, value 14. Had it used its row
    // number 5, it would have looked at index 52.
    for (const int controller : { 4, 7, 14, 18, 24 })
        setField (37, 1, controller * 10 + 2, 10 + controller); // Scale
    setField (37, 1, 3 * 10 + 2, 77);                           // Pressure's scale
    // Sliders use command 37 with ten indices per controller, switches command 39 with a hundred.
    // Controller 3 is thus index 32 in one list and 302 in the other, and the values 77 and 5 must
    // not mix.
    setField (39, 1, 3 * 100 + 2, 5);                           // the switch with index 3 is another list
    Setp_Knobs knobs (*hub);
    placeAsTheShellDoes (knobs);
    knobs.setZone (1);
    EXPECT_EQ (knobs.getRow (5)->controls[Multi_Slider::scaleBox]->getValue(), 14) << "Knob 6";
    EXPECT_EQ (knobs.getRow (8)->controls[Multi_Slider::scaleBox]->getValue(), 17) << "Knob 9";
    EXPECT_EQ (knobs.getRow (13)->controls[Multi_Slider::scaleBox]->getValue(), 28) << "Knob 14";
    EXPECT_EQ (knobs.getRow (14)->controls[Multi_Slider::scaleBox]->getValue(), 34) << "Knob 15";

    // A slider built outside the page with Knob 6's controller shows the same 14: the entry
    // belongs to the controller and zone, not to the row object.
    Multi_Slider slider (*hub, "Slider 1", 4);
    slider.setZone (1);
    EXPECT_EQ (slider.controls[Multi_Slider::scaleBox]->getValue(), 14);

    Setp_Pressure pressure (*hub);
    pressure.setZone (1);
    Multi_Switch arpSwitch (*hub, "Arp Sw.", 3);
    arpSwitch.setZone (1);
    EXPECT_EQ (pressure.getRow (0)->controls[Multi_Slider::scaleBox]->getValue(), 77);
    EXPECT_EQ (arpSwitch.controls[Multi_Switch::onValueBox]->getValue(), 5);
}

// The section count is a field of the common part, read and written with zone 0: 1 shows three
// sectors and 0 shows one. The page gets no zone here, so refreshAndRepaint takes the place of
// setZone in loading the stored value.
TEST_F (SetupPagesOnWire, OneSectionHidesSectorsTwoAndThreeAndIsKeptInCommonByteThirtyEight)
{
    setField (3, 0, Setp_Ribbon::sectionIndex, 1);
    Setp_Ribbon page (*hub);
    placeAsTheShellDoes (page);
    page.refreshAndRepaint();
    for (int s = 0; s < 3; ++s)
        EXPECT_TRUE (page.getRow (s)->isVisible()) << s;
    EXPECT_EQ (page.getRow (2)->getBounds(), juce::Rectangle<int> (0, 360, 780, 130));

    auto& sections = page.getSectionControl();
    EXPECT_EQ (sentBy (
                   [&]
                   {
                       sections.mouseDown (widgettest::mouseAt (sections, 5, 5)); // two values: a click steps
                       sections.dispatchPendingMessages();
                   }),
               group (4, 0, 0, 0, 2, 64, 0));
    EXPECT_EQ (sections.getValueText(), "One Section");
    EXPECT_TRUE (page.getRow (0)->isVisible());
    EXPECT_FALSE (page.getRow (1)->isVisible());
    EXPECT_FALSE (page.getRow (2)->isVisible());
    // The edit is checked twice, through the parameter lookup and in the raw common part, so a
    // lookup that agrees only with itself would not pass.
    EXPECT_EQ (buffer().getParamByCommand (3, 0, Setp_Ribbon::sectionIndex), 0);
    EXPECT_EQ (readBlockByte (buffer().getCommon().getCommonPart(), 38), 0) << "common byte 38";
    // A control with two values steps on the click itself, so no data-entry word may reach the
    // page.
    EXPECT_TRUE (page.events.isEmpty());
}

TEST_F (SetupPagesOnWire, TheWheelPagePicture)
{
    // Index controller x 10 + 7 holds the mode: wheels 0 and 2 are on and wheel 1 is off. The
    // fields must be stored before setZone, which reads them into the rows.
    setField (37, 0, 0 * 10 + 7, 0);
    setField (37, 0, 1 * 10 + 7, -1);
    setField (37, 0, 2 * 10 + 7, 0);
    setField (37, 0, 2 * 10 + 0, 1); // Mod Wheel
    Setp_Wheel page (*hub);
    placeAsTheShellDoes (page);
    page.setZone (0);
    EXPECT_EQ (page.getRow (2)->getBounds(), juce::Rectangle<int> (2, 154, 836, 76)) << "rows end at y 230";

    const auto image = picture (page);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "setup_wheel_page.png").existsAsFile());
    // Below the rows the page's own panel colour.
    EXPECT_EQ (image.getPixelAt (420, 300), juce::Colour (hub->getLook().headerColour));
    // Row 1 is off: only Mode's label; row 0 is on and labels Scale.
    const auto brightIn = [&image] (juce::Rectangle<int> r)
    {
        // One pixel brighter than 0.6 counts as drawn text. This asks only whether a label is
        // there and does not depend on its font or exact shape.
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                    return true;
        return false;
    };
    // labelBounds is relative to the row, while the picture is of the whole page, so the row's
    // position is added.
    const auto labelOf = [&page] (int row, int box)
    { return page.getRow (row)->labelBounds (box) + page.getRow (row)->getPosition(); };
    EXPECT_TRUE (brightIn (labelOf (0, Multi_Slider::scaleBox)));
    EXPECT_TRUE (brightIn (labelOf (1, Multi_Slider::modeBox)));
    EXPECT_FALSE (brightIn (labelOf (1, Multi_Slider::scaleBox)));
    EXPECT_TRUE (brightIn (juce::Rectangle<int> (20, 34, 60, 12) + page.getRow (2)->getPosition()))
        << "title";
}

TEST_F (SetupPagesOnWire, TheSwitchPagePicture)
{
    // For switches the mode is at controller x 100 + 7. Rows 0 and 1 of this page have controllers
    // 1 and 4, hence the indices 107 and 407.
    setField (39, 0, 1 * 100 + 7, 0);
    setField (39, 0, 4 * 100 + 7, -1);
    Setp_Switches page (*hub);
    placeAsTheShellDoes (page);
    page.setZone (0);

    const auto image = picture (page);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "setup_switch_page.png").existsAsFile());
    const int w = page.getWidth(), h = page.getHeight();
    // The page has a light line along its top and left and a dark one along its right and bottom.
    // The last column and row are w - 1 and h - 1.
    EXPECT_EQ (image.getPixelAt (400, 0), juce::Colour (ControllerPage::edgeLight));
    EXPECT_EQ (image.getPixelAt (0, 300), juce::Colour (ControllerPage::edgeLight));
    EXPECT_EQ (image.getPixelAt (w - 1, 300), juce::Colour (ControllerPage::edgeDark));
    EXPECT_EQ (image.getPixelAt (787, h - 1), juce::Colour (ControllerPage::edgeDark));
    // Between the rows' right end (782) and the scroll bar (793) the page's own colour.
    EXPECT_EQ (image.getPixelAt (787, 250), juce::Colour (hub->getLook().headerColour));
    // Row 0 in MIDI CC shows its Destination box; row 1 is off and does not.
    const auto& on = *page.getRow (0);
    const auto& off = *page.getRow (1);
    EXPECT_TRUE (on.controls[Multi_Switch::destinationBox]->isVisible());
    EXPECT_FALSE (off.controls[Multi_Switch::destinationBox]->isVisible());
    // A hidden box keeps its bounds, so the off row tells what colour stands where the box is not
    // drawn. The on row must differ from it at its own box.
    const auto place = off.controls[Multi_Switch::destinationBox]->getBounds() + off.getPosition();
    const auto there = image.getPixelAt (place.getCentreX(), place.getCentreY());
    const auto shown = on.controls[Multi_Switch::destinationBox]->getBounds() + on.getPosition();
    EXPECT_NE (image.getPixelAt (shown.getCentreX(), shown.getCentreY() - 2), there);
}
