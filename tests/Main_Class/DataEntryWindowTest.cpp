// The virtual parameter table and the data-entry panel in the real window, over the simulated
// instrument: the table of channel 4 opened by the program selector's INFO, an edit of a row typed
// on the keypad, which reaches the instrument, the channel's edit buffer and the row, and the
// edits that must send nothing.

#include "Main_Class/WindowTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/VinfoPclass.h"
#include "panels/vptGrid.h"
#include "program_edit/ProgComm_CommonCont.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "selectors/FavoriteCont.h"
#include "selectors/iPrgSelClass.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"
#include "widgets/FavBut.h"
#include "widgets/GvtBut.h"
#include "widgets/QorCont.h"
#include "widgets/i_Control.h"
#include "widgets/i_Grid.h"

#include <cstring>
#include <map>

namespace
{
using Command = testutil::SimulatedInstrument::ControllerCommand;

constexpr int channel = 3; // MIDI channel 4
constexpr int program = 7;

juce::MemoryBlock assignedProgram()
{
    return testutil::ProgramRecordBuilder ("Assigned Rhodes", 2)
        .byte (30, 2)
        .paramNames ({ { 5, 0xffff, "Tremolo Rate" },
                       { 9, 0xffff, "Tremolo Depth" },
                       { 12, 0xffff, "Drive" },
                       { 20, 0xffff, "Reverb Send" } })
        .assignments ({ { 1, 5, 64, 71 }, { 4, 9, 255, 255 }, { 0, 12, 10, 1 }, { 2, 20, 100, 73 } })
        .build();
}
} // namespace

class DataEntryWindow : public InstrumentWindowTest<>
{
protected:
    DataEntryWindow() { opensWindowAtStart = false; }

    void beforeWindow() override
    {
        writeBankFile (MidiCntrState::getProgramCacheFile(), objtype::program,
                       { { program, assignedProgram() } }, 8);
        instrument->setChannelProgram (channel, program);
    }

    // The window with channel 4 on its program, and the table opened by INFO on the program
    // selector of channel 4.
    VinfoPclass& openTable()
    {
        openWindow();
        EXPECT_TRUE (channelsFollowInstrument ({ { channel, program } }));
        click (showProgramSelector (channel, program).getFunctionButton (iPrgSelClass::infoButton));
        auto* table = main().getVirtualParameterTable();
        EXPECT_NE (table, nullptr);
        return *table;
    }

    // The window with channel 4 on its program, and EDIT pressed on its program selector.
    ProgramEdit* openEditor()
    {
        openWindow();
        EXPECT_TRUE (channelsFollowInstrument ({ { channel, program } }));
        click (showProgramSelector (channel, program).getFunctionButton (iPrgSelClass::editButton));
        return main().getProgramEditor();
    }

    // A press on a cell of the table's grid, through the window.
    void clickCell (VinfoPclass& table, int row, int column)
    {
        const auto& c = vptGrid::columns[(size_t) column];
        click (table.getGrid(), { c.left + c.width / 2, row * vptGrid::rowHeight + vptGrid::rowHeight / 2 });
    }

    i_Control& dataEntry()
    {
        auto* panel = main().getDataEntry();
        EXPECT_NE (panel, nullptr);
        return *panel;
    }

    void typeKeys (std::initializer_list<const char*> captions)
    {
        for (auto caption : captions)
            for (int i = 0; i < i_Control::numKeys; ++i)
                if (std::strcmp (i_Control::keys[(size_t) i].caption, caption) == 0)
                    click (dataEntry().getKey (i));
    }

    // The commands the instrument decoded since its list held `from`, up to a marker sent behind.
    std::vector<Command> commandsSince (size_t from)
    {
        settle(); // what the call left in the message loop goes first
        const auto sentBefore = instrument->getControllerCommands().size();
        hub().sendCommand (0, 99, 0, 15, 99, 99, 99, 99, 99);
        const Command marker{ 15, { 99, 99, 99, 99, 99 }, 99 };
        EXPECT_TRUE (testutil::pumpUntil (
            [&]
            {
                const auto all = instrument->getControllerCommands();
                return all.size() > sentBefore && all.back() == marker;
            }));
        auto all = instrument->getControllerCommands();
        std::vector<Command> result (all.begin() + (std::ptrdiff_t) from, all.end());
        result.pop_back();
        return result;
    }

    ObjProgramEditClass& edit() { return *hub().getRoot().getProgramEdit (channel); }
    int rowByte (int row, int k)
    {
        return (juce::uint8) edit().record[edit().getAssignmentSectionOffset() + 4 + 4 * row + k];
    }
};

TEST_F (DataEntryWindow, InfoShowsTheVirtualParameterTableOfChannelFour)
{
    auto& table = openTable();
    EXPECT_TRUE (table.isShowing());
    EXPECT_EQ (table.getChannel(), channel);
    EXPECT_EQ (table.getBounds(),
               juce::Rectangle<int> (0, 64, main().getWidth(), main().getHeight() - 64 - 20))
        << "the panel area down to the foot bar";
    EXPECT_EQ (table.getGrid().assignmentRows(), 4);
    EXPECT_EQ (table.getGrid().cellText (0, vptGrid::nameColumn), "Tremolo Rate");
    EXPECT_EQ (table.getGrid().cellText (0, vptGrid::sourceNameColumn), "KNOB 1");
    EXPECT_EQ (table.getGrid().cellText (3, vptGrid::subsystemColumn), "Aux 1");

    const auto image = screenshot ("virtual_parameter_table_window.png");
    // The grid's line between the id and name columns, bright against the dark rows beside it.
    const auto grid = table.getGrid().getBounds() + table.getPosition();
    const auto line = image.getPixelAt (grid.getX() + 45, grid.getY() + 300);
    const auto beside = image.getPixelAt (grid.getX() + 60, grid.getY() + 300);
    EXPECT_GT (line.getBrightness(), 0.6f);
    EXPECT_LT (beside.getBrightness(), 0.3f);

    // EXIT closes it; the program selector below is still there.
    click (table.getExitButton());
    EXPECT_FALSE (table.isVisible());
    EXPECT_TRUE (main().getProgramSelector()->isShowing());
}

TEST_F (DataEntryWindow, MidiCcOfARowOpensTheDataEntryColumnAtTheRightEdgeOnTheRowsValue)
{
    auto& table = openTable();
    // The 1024-pixel window holds a main component narrower than 1024: the column stays at 744.
    ASSERT_EQ (window->getWidth(), 1024);
    ASSERT_LT (main().getWidth(), 1024);
    clickCell (table, 0, vptGrid::sourceColumn);
    auto& panel = dataEntry();
    EXPECT_TRUE (panel.isOpen());
    EXPECT_EQ (panel.getBounds(), main().getLocalBounds());
    EXPECT_EQ (panel.getTitleLabel().getText(), "MIDI CC");
    EXPECT_EQ (panel.getValueLabel().getText(), "71") << "at the row's value, not the editor's minimum";
    EXPECT_EQ (panel.getList().valueAt (panel.getList().getSelectedIndex()), 71);
    EXPECT_EQ (panel.getList().getBounds().getX(), 744 + 10);

    const auto image = screenshot ("data_entry_midi_cc_window.png");
    EXPECT_EQ (image.getPixelAt (744 + 4, 400), juce::Colour (i_Control::columnColour))
        << "the column at 744";
    EXPECT_NE (image.getPixelAt (744 - 4, 400), juce::Colour (i_Control::columnColour));
    const auto enter = i_Control::keyBounds (i_Control::keys[14], 1024);
    EXPECT_NE (image.getPixelAt (enter.getCentreX(), enter.getY() + 5),
               juce::Colour (i_Control::columnColour))
        << "ENTER where the key table puts it";
}

TEST_F (DataEntryWindow, TypedValuesReachTheInstrumentTheRecordAndTheRowTogether)
{
    auto& table = openTable();
    clickCell (table, 0, vptGrid::sourceColumn);

    // -12 is no MIDI controller: ENTER drops it, nothing is sent, and the column says which
    // numbers the row takes until the next key.
    auto from = instrument->getControllerCommands().size();
    typeKeys ({ "1", "2", "-" });
    EXPECT_EQ (dataEntry().getEntryLabel().getText(), "-12");
    typeKeys ({ "ENTER" });
    EXPECT_TRUE (commandsSince (from).empty());
    EXPECT_EQ (rowByte (0, 3), 71);
    EXPECT_EQ (dataEntry().getValueLabel().getText(), "Out of range: 1 to 127");
    EXPECT_TRUE (dataEntry().getValueLabel().isShowing());
    screenshot ("data_entry_out_of_range_window.png");

    from = instrument->getControllerCommands().size();
    typeKeys ({ "1", "2", "ENTER" });
    EXPECT_EQ (commandsSince (from), std::vector<Command> ({ { channel, { 1, 0, 9, 0, 2 }, 12 } }));
    EXPECT_EQ (rowByte (0, 3), 12);
    EXPECT_EQ (table.getGrid().cellText (0, vptGrid::sourceColumn), "# 12");
    EXPECT_EQ (table.getGrid().cellText (0, vptGrid::sourceNameColumn), "KNOB 6");
    EXPECT_TRUE (dataEntry().isOpen());

    // A negative entry value: typed as its digits, then "-".
    click (dataEntry(), { 100, 300 }); // the dimmed part closes the panel
    EXPECT_FALSE (dataEntry().isOpen());
    clickCell (table, 3, vptGrid::valueColumn);
    EXPECT_EQ (dataEntry().getValueLabel().getText(), "100");
    from = instrument->getControllerCommands().size();
    typeKeys ({ "1", "-", "ENTER" });
    EXPECT_EQ (commandsSince (from), std::vector<Command> ({ { channel, { 1, 0, 9, 3, 1 }, -1 } }));
    EXPECT_EQ (rowByte (3, 2), 0xff);
    EXPECT_EQ (table.getGrid().cellText (3, vptGrid::valueColumn), "---");
    screenshot ("data_entry_entry_value_window.png");
}

TEST_F (DataEntryWindow, ADoubleClickWithNoRowSelectedAndAnEditorThatWentSendNothing)
{
    auto& table = openTable();
    clickCell (table, 0, vptGrid::sourceColumn);
    auto& list = dataEntry().getList();
    list.setItems (list.getTexts(), list.getValues(), 999); // no row selected
    ASSERT_EQ (list.getSelectedIndex(), -1);

    // A double click on the scroll strip, through the window.
    const auto from = instrument->getControllerCommands().size();
    doubleClick (list, { 225, 400 });
    EXPECT_FALSE (dataEntry().isOpen());
    EXPECT_TRUE (commandsSince (from).empty());
    EXPECT_EQ (rowByte (0, 3), 71);

    // The table goes with a page change while its editor is being edited: the panel is closed
    // first, and a value applied afterwards goes nowhere.
    clickCell (table, 0, vptGrid::sourceColumn);
    ASSERT_TRUE (dataEntry().isOpen());
    main().showPanel (PageIds::mixer, true, 0, 0, 0);
    EXPECT_FALSE (dataEntry().isOpen());
    ASSERT_TRUE (testutil::pumpUntil ([this] { return main().getPanels().getNumRetired() == 0; }));
    EXPECT_EQ (main().getVirtualParameterTable(), nullptr);
    EXPECT_EQ (dataEntry().getEditedControl(), nullptr);
    allSentArrived();
    const auto after = instrument->getControllerCommands().size();
    dataEntry().applyValue (5);
    EXPECT_TRUE (commandsSince (after).empty());
}

// A number typed that the list does not hold is dropped with a word, and the range the column says
// is the range it takes: on the program editor's "Mod:" of aux 1, whose modulation sources end at
// 255, a number without a source and one past the end; on "Program Assign" of a favourite (held for
// a second), a number no program is at.
TEST_F (DataEntryWindow, ANumberTheListDoesNotHoldIsDroppedWithAWord)
{
    // The program editor's "Mod:" of aux 1: a click opens the column on its sources.
    auto* editor = openEditor();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    auto& mod = editor->getFxPage().getControl (ProgComm_FXCont::aux1Mod);
    click (mod);
    ASSERT_TRUE (dataEntry().isOpen());
    ASSERT_EQ (dataEntry().getTitleLabel().getText(), "Mod:");
    ASSERT_EQ (dataEntry().getEditedControl(), &mod);
    const int before = mod.getValue();
    const struct
    {
        const char* why;
        std::initializer_list<const char*> keys;
        const char* said;
        int sent; // the value the instrument got, or -1
    } sources[] = {
        { "past the last source", { "9", "9", "9", "9", "ENTER" }, "Out of range: 0 to 255", -1 },
        { "no source is 200", { "2", "0", "0", "ENTER" }, "Not in the list: 200", -1 },
        { "the last source is taken", { "2", "5", "5", "ENTER" }, "Soft Pd+ MW", 255 },
    };
    for (const auto& m : sources)
    {
        const auto from = instrument->getControllerCommands().size();
        typeKeys (m.keys);
        EXPECT_EQ (dataEntry().getValueLabel().getText(), m.said) << m.why;
        const auto sent = commandsSince (from);
        if (m.sent < 0)
        {
            EXPECT_TRUE (sent.empty()) << m.why;
            EXPECT_EQ (mod.getValue(), before) << m.why;
        }
        else
        {
            EXPECT_EQ (sent, std::vector<Command> ({ { channel, { 1, 0, 5, 0, 6 }, m.sent } })) << m.why;
            EXPECT_EQ (mod.getValue(), m.sent) << m.why;
        }
    }
    screenshot ("data_entry_mod_source_window.png");
    click (dataEntry(), { 100, 300 });
    ASSERT_FALSE (dataEntry().isOpen());

    // "Program Assign" of the program selector's first favourite, held for a second.
    auto& selector = showProgramSelector (channel, program);
    click (selector.getFunctionButton (iPrgSelClass::favoritesButton), { 20, 10 });
    ASSERT_NE (selector.favorites, nullptr);
    auto& slot = *selector.favorites->buttons[0];
    const juce::Point<int> onSlot (100, 50);
    ASSERT_TRUE (testutil::sendThroughPeer (slot, { { onSlot, false, 0 }, { onSlot, true, 10 } }));
    ASSERT_TRUE (testutil::pumpUntil ([&slot] { return slot.eventCode == FavBut::codeHeld; }));
    ASSERT_TRUE (testutil::sendThroughPeer (slot, { { onSlot, false, 0 } }));
    settle();
    ASSERT_TRUE (dataEntry().isOpen());
    ASSERT_EQ (dataEntry().getTitleLabel().getText(), "Program Assign");
    const int stored = hub().getFavoriteNumber (0);

    const struct
    {
        const char* why;
        std::initializer_list<const char*> keys;
        const char* said;
    } assignments[] = {
        { "a negative number is outside the range", { "3", "-", "ENTER" }, "Out of range: 0 to 8191" },
        { "no program is at 12", { "1", "2", "ENTER" }, "Not in the list: 12" },
    };
    for (const auto& a : assignments)
    {
        const auto from = settledLogSize();
        typeKeys (a.keys);
        EXPECT_EQ (dataEntry().getValueLabel().getText(), a.said) << a.why;
        allSentArrived();
        EXPECT_TRUE (loggedSince (from).empty()) << a.why << ": nothing chosen";
        EXPECT_EQ (hub().getFavoriteNumber (0), stored) << a.why << ": nothing stored";
    }
    screenshot ("data_entry_program_assign_not_listed.png");
}

// The keypad takes one digit more than the largest number of the list has: on "Out Pan" (-64 to
// 64, 129 rows) three digits, so a number past the range can be typed and is named as such.
TEST_F (DataEntryWindow, TheKeypadTakesOneDigitMoreThanTheListsLargestNumber)
{
    auto* editor = openEditor();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    auto& pan = editor->getCommonPage().getControl (ProgComm_CommonCont::outPan);
    doubleClick (pan, pan.getLocalBounds().getCentre());
    ASSERT_TRUE (dataEntry().isOpen());
    ASSERT_EQ (dataEntry().getEditedControl(), &pan);

    typeKeys ({ "1", "2", "3", "4" });
    EXPECT_EQ (dataEntry().getEntryLabel().getText(), "123");
    typeKeys ({ "ENTER" });
    EXPECT_EQ (dataEntry().getValueLabel().getText(), "Out of range: -64 to 64");
    screenshot ("data_entry_out_pan_three_digits.png");
}

// Each opening of the column starts with nothing typed, however the last one ended: digits left
// without ENTER on "Pitch Bend Range Up" (-123 to 123, room for four) or on "Out Pan" itself would
// fill the three digits of Out Pan (-64 to 64), drop what is typed there and make ENTER say
// "Out of range".
TEST_F (DataEntryWindow, EachOpeningOfTheColumnStartsWithNothingTyped)
{
    auto* editor = openEditor();
    ASSERT_TRUE (editor != nullptr && editor->isShowing());
    auto& page = editor->getCommonPage();
    auto& bendUp = page.getControl (ProgComm_CommonCont::pitchBendUp);
    auto& pan = page.getControl (ProgComm_CommonCont::outPan);
    auto& gain = page.getControl (ProgComm_CommonCont::outGain);
    // A value box opens the column on a click, a knob on a double click.
    const auto openOn = [this, &pan] (QorCont& control)
    {
        if (&control == &pan)
            doubleClick (control, control.getLocalBounds().getCentre());
        else
            click (control);
    };
    const juce::Point<int> dimmed (100, 300);
    const auto onGain = main().getLocalPoint (&gain, gain.getLocalBounds().getCentre());
    ASSERT_LT (onGain.x, i_Control::panelX (main().getWidth())) << "Out Gain lies under the dimmed part";

    const struct
    {
        const char* why;
        QorCont* first;
        std::initializer_list<const char*> left; // typed there, without ENTER
        juce::Point<int> closingPress;
        std::initializer_list<const char*> typed; // on Out Pan, before ENTER
        int taken;
        const char* said;
    } roads[] = {
        { "Pitch Bend Range Up, closed on the dimmed part",
          &bendUp,
          { "1", "2", "3" },
          dimmed,
          { "1", "2" },
          12,
          "R: 12" },
        { "Pitch Bend Range Up, closed by a press on Out Gain",
          &bendUp,
          { "1", "2", "3" },
          onGain,
          { "2", "1" },
          21,
          "R: 21" },
        { "Out Pan itself, closed and opened again",
          &pan,
          { "6", "4" },
          dimmed,
          { "1", "3", "-" },
          -13,
          "L: 13" },
    };
    for (const auto& r : roads)
    {
        SCOPED_TRACE (r.why);
        openOn (*r.first);
        ASSERT_TRUE (dataEntry().isOpen());
        ASSERT_EQ (dataEntry().getEditedControl(), r.first);
        typeKeys (r.left);
        click (dataEntry(), r.closingPress);
        ASSERT_FALSE (dataEntry().isOpen());

        openOn (pan);
        ASSERT_TRUE (dataEntry().isOpen());
        ASSERT_EQ (dataEntry().getEditedControl(), &pan);
        EXPECT_EQ (dataEntry().getEntryLabel().getText(), "");
        const auto from = instrument->getControllerCommands().size();
        typeKeys (r.typed);
        if (&r == std::begin (roads))
            screenshot ("data_entry_fresh_entry_window.png");
        typeKeys ({ "ENTER" });
        EXPECT_EQ (commandsSince (from), std::vector<Command> ({ { channel, { 1, 0, 1, 0, 22 }, r.taken } }));
        EXPECT_EQ (pan.getValue(), r.taken);
        EXPECT_EQ (dataEntry().getValueLabel().getText(), juce::String (r.said));
        click (dataEntry(), dimmed);
    }
}
