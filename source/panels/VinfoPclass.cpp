/*
 * Panel that lists a channel's virtual parameters in a grid and lets the user change a row's
 * source or value. The grid, the editor and the scroll bar report through change messages to
 * changeListenerCallback(), which opens the editor on a row, writes its value back through the
 * grid, or keeps grid and bar in step. Words meant for the owner are queued in words and followed
 * by the panel's own change message. open() sets the channel that editing and the exit word use,
 * so it has to come before them.
 */
#include "panels/VinfoPclass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/VirtualParamTable.h"
#include "panels/vptGrid.h"
#include "widgets/ControlStyle.h"
#include "widgets/GvtBut.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"

namespace
{
constexpr int editorModelIndex = 2;
constexpr int editorAddress1 = 1, editorAddress2 = 0, editorAddress3 = 9;

// The column headings, x from the grid's left edge; "Assigned to:" spans the two source columns.
struct Heading
{
    const char* text;
    int dx, width;
};
// Each heading is centred in its span, so spans may overlap without the texts meeting: "Unique
// ID#" covers 0 to 100 with its centre at 50, while "Virtual Parameter" starts at 45 but is
// centred at 215.
constexpr Heading headings[] = {
    { "Unique ID#", 0, 100 },     { "Virtual Parameter", 45, 340 }, { "Sub System", 385, 100 },
    { "Assigned to:", 485, 220 }, { "Entry Value", 695, 80 },
};
constexpr int headingY = 36, headingHeight = 14;
} // namespace

VinfoPclass::VinfoPclass (MidiCntrState& h)
    : hub (h)
{
    setOpaque (true);

    grid = std::make_unique<vptGrid> (hub);
    grid->setBounds (gridBounds());
    addAndMakeVisible (*grid);
    grid->addChangeListener (this);

    editor = std::make_unique<QorCont> (&hub, &hub.getWidgetImages());
    editor->setBoundsAndStyle (0.0f, 0.0f, 86.0f, 40.0f, controlstyle::valueBox);
    // Added without being made visible, unlike the grid, the bar and the button: the editor has no
    // place on the panel until a row is edited.
    addChildComponent (*editor);
    editor->addChangeListener (this);

    scrollBar = std::make_unique<LscrollClass>();
    const auto bar = scrollBarBounds();
    scrollBar->setup (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), LscrollClass::overlay, 0);
    scrollBar->maximum = scrollMaximum;
    // The bar scrolls every row place, filled or not.
    scrollBar->setContentSpan (vptGrid::rowPlaces * vptGrid::rowHeight, bar.getHeight());
    addAndMakeVisible (*scrollBar);
    scrollBar->addChangeListener (this);

    exitButton =
        std::make_unique<GvtBut> ("EXIT", exitButtonId, GvtBut::pill, false, 12.0f, exitBounds().getHeight());
    exitButton->addListener (this);
    addAndMakeVisible (*exitButton);
    const auto exit = exitBounds();
    exitButton->setButtonBounds (exit.getX(), exit.getY(), exit.getWidth(), exit.getHeight());
}

// The exit button is destroyed first, which ends its calls to this listener; the other three drop
// the panel from their listener lists before the members themselves go.
VinfoPclass::~VinfoPclass()
{
    exitButton.reset();
    scrollBar->removeChangeListener (this);
    editor->removeChangeListener (this);
    grid->removeChangeListener (this);
}

void VinfoPclass::open (int newChannel, int x, int y, int w, int h)
{
    channel = newChannel;
    shown = true;
    setAlwaysOnTop (true);
    toFront (false);
    setVisible (true);
    // The grid gets the same channel as the panel, since showRowEditor() reads the table by the
    // panel's channel but takes the row from the grid's selection.
    grid->setChannel (channel);
    setBounds (x, y, w, h);
    repaint();
}

void VinfoPclass::hidePanel()
{
    // The bounds are read before the panel is parked; afterwards getBounds() would give the parked
    // place and the user's position would be lost.
    savedBounds = getBounds();
    shown = false;
    setVisible (false);
    setBounds (parkedBounds());
}

//==============================================================================
// Editing a row

void VinfoPclass::showRowEditor (int row, int column)
{
    // Without a program edit or its parameter table there is nothing to show, so the request is
    // dropped and the editor stays as it was.
    const auto* edit = hub.getProgramEdit (channel);
    if (edit == nullptr || edit->virtualParams == nullptr)
        return;
    // The row indexes rowSources and rowValues directly, so the caller must pass one that lies
    // inside both.
    const auto& table = *edit->virtualParams;
    int kind = 0;
    if (column == vptGrid::sourceColumn)
    {
        kind = sourceKind;
        editor->setParameter (editorModelIndex, "MIDI CC", sourceMinimum, sourceMaximum, editorTextId);
        // The editor opens at the row's value, not at its minimum.
        editor->setValue (table.rowSources[row]);
    }
    else if (column == vptGrid::valueColumn)
    {
        kind = valueKind;
        editor->setParameter (editorModelIndex, "Entry Value", valueMinimum, valueMaximum, editorTextId);
        editor->setValue (table.rowValues[row]);
    }
    else
    {
        return; // the name of a named entry is not edited here
    }
    // The row is kept apart from the grid's selection, so a value that arrives after the selection
    // has moved still goes to the row the editor was opened on.
    editedRow = row;
    // The kind travels in the editor's address, and applyEditorValue() compares getCommand() with
    // the same two constants to tell a source from a value. Address and value are in place before
    // data entry is requested.
    editor->setParameterAddress (editorAddress1, kind, channel, editorAddress2, editorAddress3, row, kind);
    editor->requestDataEntry();
}

void VinfoPclass::applyEditorValue()
{
    // Both writes go through the grid rather than into the table here; a command of neither kind
    // changes nothing.
    if (editor->getCommand() == sourceKind)
        grid->setAssignmentSource (channel, editedRow, editor->getValue());
    else if (editor->getCommand() == valueKind)
        grid->setAssignmentValue (channel, editedRow, editor->getValue());
}

//==============================================================================
// Words

void VinfoPclass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        // JUCE may merge several change messages into one callback, so the whole list is taken and
        // worked through in order instead of one event per call.
        for (auto code : grid->takeEvents())
        {
            if (code == vptGrid::editRequest)
                showRowEditor (grid->getSelectedRow(), grid->getSelectedColumn());
            else if (code == vptGrid::rowsMoved)
                scrollBar->setPosition (grid->barPositionForRow (grid->getFirstVisibleRow()));
        }
    }
    else if (source == editor.get())
    {
        for (auto word : editor->takeWords())
        {
            if (getEventWordCode (word) == QorCont::kindDataEntry)
            {
                // Passed on to the owner; the rest of the editor's words go with it.
                words.post (word);
                sendChangeMessage();
                return;
            }
            // Each value change is written at once, so the table follows the editor while it is
            // being turned, without a separate confirmation.
            if (getEventWordCode (word) == QorCont::kindValueChanged)
                applyEditorValue();
        }
    }
    else if (source == scrollBar.get())
    {
        grid->scrollFromBar (scrollBar->position);
    }
}

void VinfoPclass::buttonClicked (GvtBut* source, int)
{
    if (source != exitButton.get())
        return;
    // The panel does not hide itself: it queues a word with the channel and that channel's current
    // zone program, then wakes the owner. The word is posted before the message so that it is
    // there when the listener looks.
    words.post (makePanelEventWord (exitCode, 0, 11, channel, hub.getZoneProgram (channel)));
    sendChangeMessage();
}

//==============================================================================
// Painting

void VinfoPclass::paint (juce::Graphics& g)
{
    hub.getLook().fillPanel (g, 0, 0, getWidth(), getHeight(), panelColour, true);
    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.drawText ("Virtual Parameter Table", 44, 16, 200, 14, juce::Justification::centredLeft, false);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // Headings are measured from the grid's left edge, so they stay over their columns if
    // gridBounds() moves sideways; their height on the panel is fixed by headingY.
    const int left = gridBounds().getX();
    for (const auto& heading : headings)
        g.drawText (heading.text, left + heading.dx, headingY, heading.width, headingHeight,
                    juce::Justification::centred, false);
}
