/*
 * Copies a zone of a stored setup into a zone of the setup being edited. A choice in the setup
 * grid loads that setup into a private ObjMultiClass, which the zone view then lists; selecting a
 * zone there copies it at once to targetZone through the hub. The target buttons only change the
 * destination, so the target has to be picked before the zone. The status line tells how the copy
 * went, and DONE posts a close word for the listener to act on.
 */
#include "setup_edit/Stp_Copy.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjSetupBankClass.h"
#include "setup_edit/ZonesArray.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/PagePlacement.h"
#include "widgets/QorCont.h"

#include <algorithm>

namespace
{
constexpr float buttonTextHeight = 12.0f;
constexpr int buttonFaceHeight = 20;
constexpr int gridItems = 128;
constexpr int gridColumns = 2;
// Where the status line sits: right of the grid, above the target buttons.
constexpr int statusInset = 30, statusTop = 10, statusWidth = 500, statusHeight = 24;
} // namespace

juce::String Stp_Copy::notCopiedSuffix (int target)
{
    return " - Not copied: the edited setup has no zone " + juce::String (target + 1) + ".";
}

Stp_Copy::Stp_Copy (MidiCntrState& s, int zone)
    : state (s)
    , targetZone (zone)
    , sourceSetup (std::make_unique<ObjMultiClass>())
{
    doneButton = std::make_unique<GvtBut> ("DONE", doneCommand, GvtBut::pill, false, buttonTextHeight,
                                           buttonFaceHeight);
    addAndMakeVisible (*doneButton);

    zoneView = std::make_unique<ZonesArray> (state, true, false);
    addChildComponent (*zoneView);
    zoneView->addChangeListener (this);

    setupGrid = std::make_unique<GvtGrid> (&state.getSetupBank().bank, false);
    addChildComponent (*setupGrid);
    // Runs only after both children exist, because it sizes and refreshes the zone view as well as
    // the grid.
    configureGrid();
    setupGrid->addChangeListener (this);

    doneButton->setButtonBounds (0, 0, doneWidth, doneHeight);
    doneButton->textColour = 0xffffffff;
    doneButton->noPressedLook = true;
    doneButton->addListener (this);
    doneButton->setVisible (true);

    statusLabel.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    statusLabel.setJustificationType (juce::Justification::centredLeft);
    statusLabel.setEditable (false, false, false);
    statusLabel.setColour (juce::Label::textColourId, juce::Colour (statusColour));
    statusLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
    statusLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    addChildComponent (statusLabel);

    for (int j = 0; j < targetCount; ++j)
    {
        // The command id is the zero-based target zone itself, so buttonClicked can hand it to
        // selectTarget unchanged; only the caption counts from 1.
        auto button = std::make_unique<GvtBut> (juce::String (j + 1), j, GvtBut::pill, false,
                                                buttonTextHeight, buttonFaceHeight);
        button->textColour = targetTextColour;
        const auto b = targetBounds (j);
        button->setButtonBounds (b.getX(), b.getY(), b.getWidth(), b.getHeight());
        button->addListener (this);
        // Added hidden: loadSourceSetup decides which of these buttons show once a setup is
        // chosen.
        addChildComponent (*button);
        targetButtons[(size_t) j] = std::move (button);
    }
    lightTarget (true);
}

// Both children still exist here, since members are destroyed only after the destructor body, so
// the listeners can be taken off them.
Stp_Copy::~Stp_Copy()
{
    setupGrid->removeChangeListener (this);
    zoneView->removeChangeListener (this);
}

void Stp_Copy::configureGrid()
{
    setupGrid->setColumnWidths ({ 50, 180, 0, 0 });
    setupGrid->setRowsAndColumns (gridItems, gridRowHeight, gridColumns);
    setupGrid->setDefaultColours (false);
    setupGrid->setVisible (true);
    // A provisional size: resized() gives the grid its height from the panel.
    setupGrid->setGridBounds (0, 0, gridWidth, 100);
    zoneView->setPanelBounds (0, 0, zoneViewWidth, zoneViewMinHeight);
    zoneView->refreshRows();
}

void Stp_Copy::setFilter (int mode, int value)
{
    filterMode = mode;
    filterValue = value;
    setupGrid->loadObjectList (mode, value);
}

void Stp_Copy::showPanel (int x, int y, int w, int h)
{
    // Set before the repaint, because paint draws nothing while it is false.
    shown = true;
    // In front of every page, those kept on top included.
    pageplacement::bringToFront (*this);
    setVisible (true);
    setBounds (x, y, w, h);
    repaint();
}

void Stp_Copy::sendEvent (int code, int b, int c, int d, int e)
{
    // Queued before the change message, so a listener that answers the message finds the word
    // waiting.
    words.post (makePanelEventWord (code, c, b, d, e));
    sendChangeMessage();
}

//==============================================================================
// Geometry

int Stp_Copy::zoneViewHeight (int zoneCount) noexcept
{
    // One row pitch for each zone plus 20 pixels of margin; a setup with few or no zones still
    // gets the minimum height.
    return std::max (zoneViewMinHeight, ZonesArray::rowPitch * zoneCount + 20);
}

juce::Rectangle<int> Stp_Copy::gridBounds (int panelHeight) noexcept
{
    // The integer division drops a partial row, so the grid ends on a row boundary: room for ten
    // and a half rows gives ten. A panel too short for the two gaps gives zero rows instead of a
    // negative height.
    const int rows = std::max (0, (panelHeight - gridTop - gridBottomGap) / gridRowHeight);
    return { gridX, gridTop, gridWidth, rows * gridRowHeight };
}

juce::Rectangle<int> Stp_Copy::targetBounds (int index) noexcept
{
    return { targetX + targetPitch * index, targetTop, targetWidth, targetHeight };
}

juce::Rectangle<int> Stp_Copy::doneBounds (juce::Rectangle<int> zoneView, int panelWidth) noexcept
{
    // DONE goes to the right of the zone view if its whole width fits in the panel. Otherwise it
    // sits above the view, right edges aligned, with 2 pixels between them.
    if (zoneView.getRight() + doneGap + doneWidth <= panelWidth)
        return { zoneView.getRight() + doneGap, zoneView.getY(), doneWidth, doneHeight };
    return { zoneView.getRight() - doneWidth, zoneView.getY() - doneHeight - 2, doneWidth, doneHeight };
}

juce::Rectangle<int> Stp_Copy::titleBounds (juce::Rectangle<int> grid) noexcept
{
    return { grid.getX() + titleInset, grid.getY() - titleRise, titleWidth, titleHeight };
}

// Built anew at each paint, so a repaint is enough to show another target. Zones count from 1
// here: targetZone 2 reads as "Zone 3".
juce::String Stp_Copy::titleText() const
{
    // The setup the zone goes into: the one being edited.
    return "Copy to " + state.getSetupEdit().getName().trim() + " Zone " + juce::String (targetZone + 1) +
           " From:";
}

// The order matters: the zone view is placed from the grid's bounds, and DONE and the status line
// from the zone view's.
void Stp_Copy::resized()
{
    const auto grid = gridBounds (getHeight());
    setupGrid->setGridBounds (grid.getX(), grid.getY(), grid.getWidth(), grid.getHeight());
    // Once a setup is chosen the view keeps the place and height that setup gave it.
    if (sourceChosen)
        zoneView->setPanelBounds (zoneViewX, grid.getY() + gridRowHeight, zoneViewWidth,
                                  zoneViewHeight (sourceSetup->getZoneCount()));
    else
        zoneView->setPanelBounds (grid.getWidth() + 40, grid.getY() + gridRowHeight, zoneViewWidth,
                                  zoneViewMinHeight);
    const auto view = zoneView->getPanelBounds();
    const auto done = doneBounds (view, getWidth());
    doneButton->setTopLeft (done.getX(), done.getY());
    for (int i = 0; i < targetCount; ++i)
    {
        const auto b = targetBounds (i);
        targetButtons[(size_t) i]->setButtonBounds (b.getX(), b.getY(), b.getWidth(), b.getHeight());
    }
    statusLabel.setBounds (view.getX() + statusInset, statusTop, statusWidth, statusHeight);
}

void Stp_Copy::paint (juce::Graphics& g)
{
    if (!shown)
        return;
    auto& look = state.getLook();
    look.fillDefaultPanel (g, 0, 0, getWidth(), getHeight());
    const auto grid = setupGrid->getBounds();
    look.drawImageFrame (g, grid.getX(), grid.getY(), grid.getWidth(), grid.getHeight());
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.setColour (juce::Colour (titleColour));
    g.drawText (titleText(), titleBounds (grid), juce::Justification::centredLeft, false);
}

//==============================================================================
// Choosing and copying

void Stp_Copy::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == setupGrid.get())
    {
        // JUCE may merge several change messages into one callback, so all queued words are
        // handled here, not just one.
        for (auto word : setupGrid->takeWords())
            onGridEvent (word);
    }
    else if (source == zoneView.get())
    {
        onZoneViewSelection();
    }
}

// Selecting a row is the copy command itself; there is no separate confirmation. A negative row
// means that nothing is selected.
void Stp_Copy::onZoneViewSelection()
{
    if (zoneView->selectedRow < 0)
        return;
    // Written before the copy because copyZone can return early without touching the line; it then
    // names the present selection rather than the result of an earlier copy.
    statusLabel.setText (describeSelection(), juce::dontSendNotification);
    copyZone (zoneView->selectedRow, targetZone);
}

void Stp_Copy::onGridEvent (PanelEventWord word)
{
    // Cleared before any load, since loadSourceSetup writes describeSelection() to the status
    // line: with row -1 that text is empty, so the result of the last copy disappears. Grid words
    // of other kinds clear the row too but load nothing.
    zoneView->selectedRow = -1;
    zoneView->repaint();
    const int code = getEventWordCode (word);
    if (code == GvtGrid::kindSelect || code == GvtGrid::kindReveal)
        loadSourceSetup (getEventWordValue (word));
}

void Stp_Copy::loadSourceSetup (int setupIndex)
{
    auto& setups = state.getSetupBank();
    // A number the bank does not hold leaves the choice as it was.
    if (setups.getOffset (setupIndex) < 0)
        return;
    // Only the first valid choice reveals the view and the status line. From then on resized()
    // also takes the view's height from the chosen setup's zone count.
    if (!sourceChosen)
    {
        zoneView->setVisible (true);
        statusLabel.setVisible (true);
        sourceChosen = true;
        repaint();
    }
    sourceIndex = setupIndex;
    // A fresh setup each time: loading keeps the zones beyond the new count, and a copy must never
    // take a zone of the setup chosen before.
    sourceSetup = std::make_unique<ObjMultiClass>();
    setups.loadIntoMulti (setupIndex, sourceSetup.get());
    zoneView->showSetup (*sourceSetup);
    sourceName = sourceSetup->getName().trim();
    statusLabel.setText (describeSelection(), juce::dontSendNotification);

    const int zones = sourceSetup->getZoneCount();
    zoneView->setPanelBounds (zoneViewX, setupGrid->getY() + gridRowHeight, zoneViewWidth,
                              zoneViewHeight (zones));
    for (int i = 0; i < targetCount; ++i)
        targetButtons[(size_t) i]->setVisible (i < zones);
}

juce::String Stp_Copy::describeSelection() const
{
    const int row = zoneView->selectedRow;
    // Without a valid row the text is empty. Otherwise row 0 of a setup named Strings gives
    // "Strings: zone 1: " followed by the program's text.
    if (!juce::isPositiveAndBelow (row, ZonesArray::rowCount))
        return {};
    return sourceName + ": zone " + juce::String (row + 1) + ": " +
           zoneView->getProgramAssign (row).getValueText().trimEnd();
}

// Returns true only if the hub stored the block. Without a loaded setup, or for a row past its
// zone count (row 3 of a three-zone setup), nothing is sent and the status line stays as it is.
// The edit is noted only after a successful import, so a refused one leaves pending answers for
// the target valid.
bool Stp_Copy::copyZone (int sourceZone, int target)
{
    if (sourceIndex < 0 || !juce::isPositiveAndBelow (sourceZone, ZonesArray::rowCount) ||
        sourceZone >= sourceSetup->getZoneCount())
        return false;
    juce::MemoryBlock block;
    sourceSetup->getZoneBlock (sourceZone, block);
    if (block.isEmpty())
        return false;
    // The hub ignores a target the edited setup does not have: the line says so.
    const bool stored = state.importZone (block, target);
    // An answer on its way for the target zone was asked for before the import: it must not undo it.
    if (stored)
        state.getSetupEdit().noteEdit (target);
    statusLabel.setText (describeSelection() + (stored ? copiedSuffix() : notCopiedSuffix (target)),
                         juce::dontSendNotification);
    return stored;
}

void Stp_Copy::selectTarget (int zone)
{
    // A number without a button leaves the present target as it is.
    if (!juce::isPositiveAndBelow (zone, targetCount))
        return;
    // Has to come before the assignment: lightTarget works on targetZone, so afterwards the old
    // button could no longer be found and would stay lit.
    lightTarget (false);
    targetZone = zone;
    lightTarget (true);
    repaint(); // the title names the target zone
}

void Stp_Copy::lightTarget (bool on)
{
    // A target beyond the fifth zone (opened from a later zone of the editor) has no button.
    if (juce::isPositiveAndBelow (targetZone, targetCount))
        targetButtons[(size_t) targetZone]->setToggleState (on);
}

void Stp_Copy::buttonClicked (GvtBut*, int id)
{
    // DONE does not hide the panel, it only posts the close word. Any other id is taken as a
    // target zone, and selectTarget checks its range.
    if (id == doneCommand)
        sendEvent (closeCode, 0, 0, 0, 0);
    else
        selectTarget (id);
}
