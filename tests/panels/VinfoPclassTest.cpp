// The virtual parameter table over a hub on the simulated instrument: which cell a press selects,
// how the scroll bar and the wheel move the rows, the EXIT word, and an edit that reaches the
// instrument, the channel's edit buffer and the table's row together.

#include "panels/VinfoPclass.h"
#include "panels/vptGrid.h"
#include "widgets/LscrollClass.h"

#include "MIDI_Engine/DATA_OPER.h"
#include "MIDI_Engine/WireTestSupport.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/VirtualParamTable.h"
#include "support/PictureSheet.h"
#include "widgets/QorCont.h"

#include <gtest/gtest.h>

namespace
{
using testutil::AssignmentRow;

constexpr int channel = 3; // MIDI channel 4
constexpr int programNumber = 12;

// Three named parameters and three rows: a knob, a row without a source or value, the wheel.
juce::MemoryBlock programWithAssignments()
{
    return testutil::ProgramRecordBuilder ("Assigned", 2)
        .paramNames ({ { 5, 0xffff, "Cutoff" }, { 9, 0xffff, "Resonance" }, { 12, 0xffff, "Drive" } })
        .assignments ({ { 1, 5, 64, 71 }, { 4, 9, 255, 255 }, { 0, 12, 10, 1 } })
        .build();
}
} // namespace

class VirtualParameterTable : public HubOnWire
{
protected:
    void SetUp() override
    {
        HubOnWire::SetUp();
        loadPrograms ({ { programNumber, programWithAssignments() } });
        hub->setProgramParameter (DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam),
                                  programNumber, false, false);
        panel = std::make_unique<VinfoPclass> (*hub);
        panel->open (channel, 0, 64, 1024, 684);
    }

    void TearDown() override
    {
        panel.reset();
        HubOnWire::TearDown();
    }

    ObjProgramEditClass& edit() { return *root().getProgramEdit (channel); }
    vptGrid& grid() { return panel->getGrid(); }
    int sectionOffset() { return edit().getAssignmentSectionOffset(); }

    std::unique_ptr<VinfoPclass> panel;
};

TEST_F (VirtualParameterTable, APressSelectsTheCellUnderItAndAsksForAnEditOnlyWhereOneIsPossible)
{
    ASSERT_EQ (grid().assignmentRows(), 3);
    struct Case
    {
        const char* why;
        int x, y, row, column;
        bool editRequest;
    };
    const Case cases[] = {
        { "a name of a named entry", 50, 80, 2, 1, true },
        { "the border of columns 0 and 1 is column 0", 45, 10, 0, 0, false },
        { "the control source number", 700, 10, 0, 4, true },
        { "the entry value", 730, 45, 1, 5, true },
        { "a source name is not edited", 500, 10, 0, 3, false },
        { "a row place beyond the rows", 700, 4 * 36 + 5, 4, 4, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        grid().pressAt (c.x, c.y);
        EXPECT_EQ (grid().getSelectedRow(), c.row);
        EXPECT_EQ (grid().getSelectedColumn(), c.column);
        EXPECT_EQ (grid().takeEvents(), c.editRequest ? juce::Array<int> (6) : juce::Array<int>());
    }

    // Outside the columns nothing is selected, and the drags that follow do not scroll.
    grid().pressAt (780, 10);
    EXPECT_FALSE (grid().isPressed());
    EXPECT_EQ (grid().getSelectedRow(), 4) << "the last selection stays";
    EXPECT_TRUE (grid().takeEvents().isEmpty());
    grid().dragTo (780, 600);
    EXPECT_EQ (grid().getFirstVisibleRow(), 0);
}

TEST_F (VirtualParameterTable, TheScrollBarAndTheWheelKeepTheRowsInTheirPlaces)
{
    struct Case
    {
        int barPosition, firstRow;
    };
    for (const auto& c : { Case{ 0, 0 }, Case{ 43, 0 }, Case{ 300, 12 }, Case{ 540, 24 }, Case{ 600, 24 } })
    {
        SCOPED_TRACE (c.barPosition);
        grid().scrollFromBar (c.barPosition);
        EXPECT_EQ (grid().getFirstVisibleRow(), c.firstRow);
    }

    for (int i = 0; i < 40; ++i)
        grid().wheel (-1.0f);
    EXPECT_EQ (grid().getFirstVisibleRow(), 24);
    grid().wheel (1.0f);
    EXPECT_EQ (grid().getFirstVisibleRow(), 23) << "one notch back moves at once";
    for (int i = 0; i < 40; ++i)
        grid().wheel (1.0f);
    EXPECT_EQ (grid().getFirstVisibleRow(), 0);
}

// The wheel, rows dragged past an edge and the scroll bar share one position: whichever moved the
// rows last, the next step of any of them goes on from where the rows stand.
TEST_F (VirtualParameterTable, TheWheelTheDragAndTheBarGoOnFromWhereTheRowsStand)
{
    for (int row = 0; row <= 24; ++row)
        EXPECT_EQ (grid().rowForBarPosition (grid().barPositionForRow (row)), row) << row;

    auto& bar = panel->getScrollBar();
    // A drag on the bar (it moves like a touch surface: from where it stands, by the distance).
    const auto dragBar = [&bar] (int distance)
    {
        bar.pressAt (10, 100);
        bar.dragTo (10, 100 + distance);
        bar.release();
    };
    const auto barFollows = [this, &bar]
    {
        return testutil::pumpUntil (
            [this, &bar] { return grid().rowForBarPosition (bar.position) == grid().getFirstVisibleRow(); });
    };

    // Five wheel turns down, then a short drag down on the bar: on from row 5, never back to the top.
    for (int i = 0; i < 5; ++i)
        grid().wheel (-1.0f);
    ASSERT_EQ (grid().getFirstVisibleRow(), 5);
    EXPECT_TRUE (barFollows()) << "the bar stands for the rows the wheel showed";
    dragBar (40);
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_GE (grid().getFirstVisibleRow(), 5);
    const int afterBar = grid().getFirstVisibleRow();
    grid().wheel (1.0f);
    EXPECT_EQ (grid().getFirstVisibleRow(), afterBar - 1)
        << "the wheel goes on from where the bar left the rows";

    // Rows dragged past the bottom edge: the wheel and the bar go on from there.
    grid().scrollFromBar (0);
    grid().pressAt (100, 10);
    grid().dragTo (100, 600);
    grid().dragTo (100, 600);
    ASSERT_EQ (grid().getFirstVisibleRow(), 2);
    grid().wheel (1.0f);
    EXPECT_EQ (grid().getFirstVisibleRow(), 1) << "one turn up from the dragged rows";
    EXPECT_TRUE (barFollows());
    dragBar (0);
    EXPECT_TRUE (testutil::runPendingMessages());
    EXPECT_EQ (grid().getFirstVisibleRow(), 1) << "a press on the bar leaves the rows where they are";
}

TEST_F (VirtualParameterTable, ExitPostsTheChannelAndItsProgram)
{
    panel->buttonClicked (&panel->getExitButton(), VinfoPclass::exitButtonId);
    EXPECT_EQ (panel->takeWords(), juce::Array<PanelEventWord> ((PanelEventWord) 0x000d'0000'00b3'000c))
        << "(13 << 48) + (179 << 16) + 12";
}

TEST_F (VirtualParameterTable, AnEditReachesTheInstrumentTheRecordAndTheRowTogether)
{
    auto& editor = panel->getEditor();
    struct Case
    {
        const char* why;
        int row, column, opensAt, entered;
        std::array<int, 5> address;
        int recordByte;
        juce::String cell;
    };
    const Case cases[] = {
        { "MIDI CC of the knob row", 0, vptGrid::sourceColumn, 71, 12, { 1, 0, 9, 0, 2 }, 12, "# 12" },
        { "entry value of the second row", 1, vptGrid::valueColumn, -1, 100, { 1, 0, 9, 1, 1 }, 100, "100" },
        { "no entry value", 2, vptGrid::valueColumn, 10, -1, { 1, 0, 9, 2, 1 }, 0xff, "---" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        panel->showRowEditor (c.row, c.column);
        EXPECT_EQ (editor.getValue(), c.opensAt) << "the editor opens at the row's value";
        EXPECT_TRUE (testutil::runPendingMessages());
        const auto forwarded = panel->takeWords();
        ASSERT_EQ (forwarded.size(), 1);
        EXPECT_EQ (getEventWordCode (forwarded[0]), QorCont::kindDataEntry);

        // What the data-entry panel does with a value picked for the editor.
        const auto sent = sentBy ([&] { editor.setValueAndNotify (c.entered, true, true); });
        EXPECT_EQ (sent, command (channel + 1, c.address, c.entered));
        EXPECT_TRUE (testutil::runPendingMessages());
        const int offset = c.column == vptGrid::sourceColumn ? 3 : 2;
        EXPECT_EQ ((juce::uint8) edit().record[sectionOffset() + 4 + 4 * c.row + offset], c.recordByte);
        EXPECT_EQ (grid().cellText (c.row, c.column), c.cell);
    }
    EXPECT_EQ (grid().cellText (0, vptGrid::sourceNameColumn), "KNOB 6");
}

TEST_F (VirtualParameterTable, RowsAreBoundedByTheRecordAndItsTable)
{
    // The section states 200 rows but holds two: only those two show or take a value.
    juce::MemoryBlock section;
    const unsigned char bytes[] = { 0, 3, 0, 200, 1, 5, 64, 71, 0, 12, 10, 1 };
    section.append (bytes, sizeof (bytes));
    const auto damaged = testutil::ProgramRecordBuilder ("Damaged", 2)
                             .paramNames ({ { 5, 0xffff, "Cutoff" } })
                             .rawAssignmentSection (section)
                             .build();
    loadPrograms ({ { 13, damaged } });
    hub->setProgramParameter (DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam), 13,
                              false, false);
    EXPECT_EQ (grid().assignmentRows(), 2);
    EXPECT_EQ (grid().cellText (1, vptGrid::idColumn), "12");
    EXPECT_EQ (grid().cellText (2, vptGrid::idColumn), "");
    const auto before = edit().record;
    grid().setAssignmentSource (channel, 150, 7);
    grid().setAssignmentValue (channel, -1, 7);
    EXPECT_EQ (edit().record, before);

    const auto image = testutil::pictureWithProgramLook (*panel);
    testutil::writePictureToBuildFolder (image, "virtual_parameter_table_damaged.png");
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 255);
}
