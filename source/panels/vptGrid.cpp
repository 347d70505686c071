#include "panels/vptGrid.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/LookImages.h"
#include "objects/BlockAccess.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/VirtualParamTable.h"
#include "widgets/SafeTrunc.h"

const std::array<vptGrid::Column, vptGrid::numColumns> vptGrid::columns{ {
    { 0, 45, true },     // parameter id
    { 45, 340, false },  // parameter name
    { 385, 100, true },  // sub-system
    { 485, 160, false }, // control source by name
    { 645, 60, true },   // control source number
    { 705, 60, true },   // entry value
    { 765, 0, false },   // closing edge
} };

namespace
{
constexpr int thumbAllowance = 43; // the scroll bar's travel ends this far above the grid's bottom
constexpr int textInset = 7;
} // namespace

vptGrid::vptGrid (MidiCntrState& h)
    : hub (h)
{
    background = look::loadEmbeddedImage ("grid_background.png");
}

vptGrid::~vptGrid() = default;

void vptGrid::resized()
{
    width = getWidth();
    height = getHeight();
}

void vptGrid::setChannel (int newChannel)
{
    channel = newChannel;
    repaint();
}

//==============================================================================
// Rows

ObjProgramEditClass* vptGrid::edit() const
{
    return hub.getProgramEdit (channel);
}

namespace
{
// The record position of byte k of assignment row r, or -1 when it lies outside the record. The
// record's own section accessors read nothing from a section of fewer than four rows; the table
// shows such rows, so they are read and written here by their place in the record.
int rowBytePosition (const ObjProgramEditClass& e, int row, int k)
{
    const auto p = (juce::int64) e.getAssignmentSectionOffset() + 4 + 4 * (juce::int64) row + k;
    return row >= 0 && p >= 0 && p < (juce::int64) e.record.getSize() ? (int) p : -1;
}

// The rows the record states, no more than lie whole inside it and than its table holds.
int rowsOf (const ObjProgramEditClass& e)
{
    if (e.virtualParams == nullptr)
        return 0;
    const int stated = readBlockWord16BE (e.record, e.getAssignmentSectionOffset() + 2) & 0xffff;
    int rows = juce::jmin (stated, e.virtualParams->rowCount);
    while (rows > 0 && rowBytePosition (e, rows - 1, 3) < 0)
        --rows;
    return rows;
}
} // namespace

int vptGrid::assignmentRows() const
{
    const auto* e = edit();
    return e != nullptr ? rowsOf (*e) : 0;
}

int vptGrid::namedEntries() const
{
    const auto* e = edit();
    return e != nullptr ? e->getVirtualParamCount() : 0;
}

bool vptGrid::rowExists (const ObjProgramEditClass& e, int row) const
{
    return row >= 0 && row < rowsOf (e);
}

juce::String vptGrid::cellText (int row, int column) const
{
    if (row < 0 || row >= assignmentRows())
        return {};
    const auto& table = *edit()->virtualParams;
    switch (column)
    {
        case idColumn:
            return juce::String (table.rowParamIds[row]);
        case nameColumn:
            return table.getRowParamName (row);
        case subsystemColumn:
            return table.getRowSubsystemName (row);
        case sourceNameColumn:
            return table.getRowSourceName (row);
        case sourceColumn:
            return "# " + juce::String (table.rowSources[row]);
        case valueColumn:
            return table.getRowValueText (row);
        default:
            return {};
    }
}

int vptGrid::columnAt (int x) noexcept
{
    int found = 0;
    for (int j = 0; j < numColumns; ++j)
        if (columns[(size_t) j].left < x && x < columns[(size_t) j].left + columns[(size_t) j].width)
            found = j;
    return found;
}

void vptGrid::setAssignmentSource (int editChannel, int row, int value)
{
    auto* e = hub.getProgramEdit (editChannel);
    if (e == nullptr || !rowExists (*e, row))
        return;
    // The record and its table change together, so the row shows what the record now holds.
    e->setRecordByte (rowBytePosition (*e, row, 3), value);
    e->virtualParams->rowSources.set (row, (int) (juce::int8) (value & 0xff));
    // Received controllers follow the new assignment.
    hub.rebuildZoneControllerMap (editChannel);
    repaint();
}

void vptGrid::setAssignmentValue (int editChannel, int row, int value)
{
    auto* e = hub.getProgramEdit (editChannel);
    if (e == nullptr || !rowExists (*e, row))
        return;
    e->setRecordByte (rowBytePosition (*e, row, 2), value);
    e->virtualParams->rowValues.set (row, (int) (juce::int8) (value & 0xff));
    repaint();
}

//==============================================================================
// Selection and scrolling

void vptGrid::selectCell (int row, int column)
{
    selectedRow = row;
    selectedColumn = column;
    const bool rowThere = row >= 0 && row < assignmentRows();
    const bool editable =
        column == sourceColumn || column == valueColumn || (column == nameColumn && row < namedEntries());
    if (rowThere && editable)
    {
        events.add (editRequest);
        sendChangeMessage();
    }
}

juce::Array<int> vptGrid::takeEvents()
{
    juce::Array<int> taken;
    taken.swapWith (events);
    return taken;
}

int vptGrid::visibleRows() const noexcept
{
    return juce::jmin (rowPlaces, juce::jmax (0, height / rowHeight));
}

int vptGrid::rowForBarPosition (int p) const
{
    const double span = (double) (height - thumbAllowance - (height % rowHeight));
    if (span <= 0.0)
        return 0;
    const double factor = (double) (rowPlaces - visibleRows()) / span;
    double a = juce::jmax (0, p - thumbAllowance);
    if (a > span)
        a = (double) safeTrunc (span + 1.0);
    return safeTrunc (a * factor);
}

int vptGrid::barPositionForRow (int row) const
{
    // The bar has far more positions than the table has first rows: the least position that gives
    // the row (or the row's place in the table's last page).
    const int travelEnd = juce::jmax (0, height) + 1;
    for (int p = 0; p <= travelEnd; ++p)
        if (rowForBarPosition (p) >= row)
            return p;
    return travelEnd;
}

void vptGrid::scrollFromBar (int p)
{
    setScrollPosition (rowForBarPosition (p));
}

void vptGrid::tellIfRowsMoved (int firstRowBefore)
{
    if (firstVisibleRow == firstRowBefore)
        return;
    events.add (rowsMoved);
    sendChangeMessage();
}

void vptGrid::setScrollPosition (int s)
{
    const int row = juce::jmax (0, juce::jmin (s, rowPlaces - visibleRows()));
    if (row != scrollPosition)
        setFirstVisibleRow (row);
}

void vptGrid::setFirstVisibleRow (int r)
{
    if (r < 0)
        return;
    firstVisibleRow = juce::jmax (0, juce::jmin (r, rowPlaces - 1, rowPlaces - visibleRows()));
    // The row shown first is the scroll position the wheel and the next drag count from.
    scrollPosition = firstVisibleRow;
    repaint();
}

void vptGrid::pressAt (int x, int y)
{
    pressed = false;
    const int column = columnAt (x);
    if (x > 0 && x < totalWidth)
    {
        pressed = true;
        const auto row = juce::jlimit (0, rowPlaces - 1, y / rowHeight + firstVisibleRow);
        selectCell (row, column);
        repaint();
    }
}

void vptGrid::dragTo (int, int y)
{
    if (!pressed)
        return;
    const int before = firstVisibleRow;
    if (y > height)
        setFirstVisibleRow (firstVisibleRow + 1);
    else if (y < 0)
        setFirstVisibleRow (firstVisibleRow - 1);
    tellIfRowsMoved (before);
}

void vptGrid::wheel (float deltaY)
{
    const int before = firstVisibleRow;
    if (deltaY < 0.0f)
        setScrollPosition (scrollPosition + 1);
    else if (deltaY > 0.0f)
        setScrollPosition (scrollPosition - 1);
    tellIfRowsMoved (before);
}

void vptGrid::mouseDown (const juce::MouseEvent& e)
{
    if (isShowing())
        grabKeyboardFocus();
    pressAt (e.x, e.y);
}

//==============================================================================
// Painting

void vptGrid::paint (juce::Graphics& g)
{
    const auto veil = [&g, this] (float opacity)
    {
        g.setColour (juce::Colours::black.withAlpha (opacity));
        look::drawImagePiece (g, background, 0, 0, width, height, 0, 0, background.getWidth(),
                              background.getHeight());
    };
    veil (0.9f);

    g.setColour (juce::Colour (lineColour));
    for (const auto& column : columns)
        g.fillRect (column.left, 0, 1, height);
    for (int k = 0; k < rowPlaces; ++k)
        g.fillRect (0, rowHeight * k, lineRight, 1);

    g.setFont (juce::Font ("Arial", 15.0f, juce::Font::bold));
    for (int i = 0; i < visibleRows(); ++i)
    {
        const int y = rowHeight * i;
        const int row = firstVisibleRow + i;
        const bool selected = row == selectedRow;
        if (selected)
        {
            g.setColour (juce::Colour (selectedFill));
            g.fillRect (0, y, totalWidth, rowHeight + 2);
        }
        g.setColour (juce::Colour (selected ? selectedTextColour : rowTextColour));
        for (int j = 0; j < numColumns; ++j)
        {
            const auto& column = columns[(size_t) j];
            const auto text = cellText (row, j);
            if (text.isEmpty())
                continue;
            if (column.centred)
                g.drawText (text, column.left, y, column.width, rowHeight, juce::Justification::centred,
                            false);
            else
                g.drawText (text, column.left + textInset, y, column.width, rowHeight,
                            juce::Justification::centredLeft, false);
        }
    }
    veil (0.25f);
}
