/*
 * Runs a column of controller rows for one zone, standing between the boxes and the setup editor
 * shell. A box's change reaches changeListenerCallback, which finds its row and index;
 * onRowControl then lets the row keep the edit, and either queues a request in events and notifies
 * the shell or switches the row's mode. Scroll bar changes only move the rows. Row positions are
 * worked out from the stored width and scroll offset, so a change to either has to be followed by
 * placeRows.
 */
#include "setup_edit/ControllerPage.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/PageWords.h"
#include "setup_edit/SetupRequests.h"

ControllerPage::ControllerPage (MidiCntrState& h, const Layout& pageLayout)
    : hub (h)
    , layout (pageLayout)
{
    // Nothing behind an opaque component gets painted, so each Fill case in paint has to cover the
    // whole page.
    setOpaque (true);
}

ControllerPage::~ControllerPage()
{
    // The boxes go with their rows, and a dying ChangeBroadcaster drops its listeners, so only the
    // scroll bar is unhooked by hand.
    rows.clear();
    if (scrollBar != nullptr)
        scrollBar->removeChangeListener (this);
    scrollBar.reset();
}

void ControllerPage::addScrollBar()
{
    if (layout.scrollBar.isEmpty())
        return;
    scrollBar = std::make_unique<LscrollClass>();
    const auto& r = layout.scrollBar;
    scrollBar->setup (r.getX(), r.getY(), r.getWidth(), r.getHeight(), LscrollClass::overlay, 0);
    scrollBar->maximum = layout.scrollMaximum;
    scrollBar->wheelStep = layout.wheelStep;
    // Counts the rows present now, so they must be added before this; later ones would count only
    // from the next setPanelBounds.
    showListSpan();
    addAndMakeVisible (*scrollBar);
    scrollBar->addChangeListener (this);
}

//==============================================================================
// Layout

juce::Rectangle<int> ControllerPage::rowBounds (int row) const
{
    // With rowY 10, pitch 76 and a scroll offset of 76, row 2 lies at 10 + 152 - 76 = 86. The
    // width is the one setPanelBounds last stored, 0 before that.
    return { layout.rowX, layout.rowY + layout.pitch * row - scrollOffset, width - layout.widthInset,
             layout.pitch };
}

void ControllerPage::placeRows()
{
    for (int i = 0; i < rows.size(); ++i)
    {
        const auto r = rowBounds (i);
        rows[i]->setRowBounds (1.0f, r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }
}

void ControllerPage::setPanelBounds (float scale, int x, int y, int w, int h)
{
    juce::ignoreUnused (scale); // the rows keep the page's scale of 1.0
    // Order matters from here: placeRows needs this width, and showListSpan the height that
    // setBounds sets. The scroll offset is kept, so a resized page stays where it was scrolled.
    width = w;
    setBounds (x, y, w, h);
    placeRows();
    showListSpan();
}

void ControllerPage::showListSpan()
{
    // Measures the unscrolled column: eight rows of 76 from rowY 0 span 608, whatever the offset.
    if (scrollBar != nullptr)
        scrollBar->setContentSpan (layout.rowY + layout.pitch * rows.size(), getHeight());
}

void ControllerPage::scrollRows (int offset)
{
    scrollOffset = offset;
    placeRows();
}

int ControllerPage::snapOffset (int value, int pitch)
{
    // Guards the division below. At pitch 76, 114 leaves 38, whose double is not above 76, so it
    // falls back to 76; 115 leaves 39 and goes on to 152.
    if (pitch <= 0)
        return value;
    const int whole = value / pitch;
    const int rest = value - whole * pitch;
    return (rest * 2 > pitch ? whole + 1 : whole) * pitch;
}

//==============================================================================
// Zone

void ControllerPage::setZone (int newZone)
{
    zone = newZone;
    hub.getSetupEdit().indexZones();
    // Loading a zone sends no mode request: the row calls setMode with request false.
    for (auto* row : rows)
        row->setZone (zone);
    repaint();
}

void ControllerPage::refreshVelocityTables (int newZone)
{
    // Kept for later "PER KEY" requests. The rows are not given it, since loadVelTable looks its
    // values up by controller.
    zone = newZone;
    for (auto* row : rows)
        row->loadVelTable();
}

//==============================================================================
// Events

QorCont* ControllerPage::getDataEntryControl() const
{
    // OwnedArray gives nullptr for an index out of range, so a page without rows ends at the
    // return below.
    if (auto* row = rows[dataEntryRow])
        return row->controls[dataEntryControl];
    return nullptr;
}

void ControllerPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (scrollBar != nullptr && source == scrollBar.get())
    {
        onScrollBar();
        return;
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r]->controls.size(); ++c)
            if (rows[r]->controls[c] == source)
            {
                onRowControl (r, c);
                return;
            }
}

void ControllerPage::onRowControl (int r, int c)
{
    auto& row = *rows[r];
    auto& control = *row.controls[c];
    // The row does the storing, as it knows whether a box belongs to the zone's block or to the
    // velocity table.
    const auto request = pagewords::walkBoxWords (control.takeWords(), [&row, c] { row.keepEdit (c); });
    if (request.found)
    {
        events.add (request.word);
        if (request.isDataEntry)
        {
            dataEntryRow = r;
            dataEntryControl = c;
        }
        // Change messages are asynchronous and coalesce, so several words may be waiting when the
        // shell hears one; dataEntryRow and dataEntryControl then describe the last data-entry
        // word.
        sendChangeMessage();
        return;
    }
    if (!layout.handlesModes)
        return;
    // Reached only when the box's words held no request. setMode asks for the zone's data only if
    // the mode really changes.
    const int value = control.getValue();
    if (row.isModeBox (c))
        row.setMode (value, true);
    if (layout.velocityRequests && row.isVelocityBox (c))
    {
        row.setVelocityMode (value);
        // "PER KEY": the per-key velocities come with the zone's controller table.
        if (value == -1)
            requestMultiSub5 (hub, zone);
    }
}

void ControllerPage::onScrollBar()
{
    // With a factor of 10, position 10 means offset 100: the rows sit at 100 during the drag and
    // at 76 after release, for a pitch of 76.
    const int value = scrollBar->position * layout.scrollFactor;
    // While the bar is pressed, dragged or wheeled the rows follow it; on release they snap.
    scrollRows (scrollBar->lastEvent == LscrollClass::eventMoved ? value : snapOffset (value, layout.pitch));
}

//==============================================================================
// Painting

void ControllerPage::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    auto& look = hub.getLook();
    switch (layout.fill)
    {
        case Fill::texture:
            look.fillPanel (g, 0, 0, w, h, look.textureColour, layout.bevel);
            break;
        case Fill::header:
            look.fillPanel (g, 0, 0, w, h, look.headerColour, layout.bevel);
            break;
        case Fill::dark:
            g.fillAll (juce::Colour (darkFill));
            break;
    }
    if (layout.edges)
    {
        // The light lines are drawn second and so win the top right and bottom left corners; the
        // bottom right pixel is in no line and keeps the fill.
        g.setColour (juce::Colour (edgeDark));
        g.fillRect (0, h - 1, w - 1, 1);
        g.fillRect (w - 1, 0, 1, h - 1);
        g.setColour (juce::Colour (edgeLight));
        g.fillRect (0, 0, w, 1);
        g.fillRect (0, 0, 1, h);
    }
}
