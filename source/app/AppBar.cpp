/*
 * Turns clicks on the tabs, choices from the menu button and drags on the bar into command
 * numbers. All of them go through post, which queues the number and sends a change message; the
 * listener then empties the queue with takeCommands. The queue is needed because JUCE merges
 * change messages sent in quick succession, so one message may stand for several commands. The
 * layout comes from one table of positions, squeezed when the bar is narrow.
 */
#include "app/AppBar.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"

namespace
{
// x is the left edge in an unsqueezed bar. Rows are looked up by tab index, so their order must
// match the index constants such as programTab and aboutTab.
struct TabInfo
{
    const char* text;
    int id;
    int x;
};

// In the bar's array order; the display order is PROGRAM, MULTI | MIXER, CONTROLS | MIDI, KEYS | ABOUT.
const TabInfo tabInfo[AppBar::numTabs] = {
    { "PROGRAM", AppBar::programCommand, 40 }, { "MULTI", AppBar::multiCommand, 141 },
    { "MIDI", AppBar::midiCommand, 496 },      { "KEYS", AppBar::keysCommand, 597 },
    { "MIXER", AppBar::mixerCommand, 268 },    { "CONTROLS", AppBar::controlsCommand, 369 },
    { "ABOUT", AppBar::aboutCommand, 724 },
};
} // namespace

AppBar::AppBar (MidiCntrState* h)
    : hub (h)
{
    menuButton = std::make_unique<AppSetBarBut>();
    addAndMakeVisible (*menuButton);
    menuButton->setBounds (2, 20, 36, 36);
    menuButton->addChangeListener (this);

    // Tabs are added in table order, so tabs[i] belongs to tabInfo[i], which resized() relies on.
    for (const auto& info : tabInfo)
    {
        auto* tab = tabs.add (new GvtBut (info.text, info.id, GvtBut::lamp, true, 13.0f, 20));
        addChildComponent (*tab);
    }
    tabs[programTab]->litImageVariant = 1;
    tabs[multiTab]->litImageVariant = 1;
    for (int i = 0; i < numTabs; ++i)
    {
        auto* tab = tabs[i];
        tab->textColour = tabTextColour;
        tab->setVisible (true);
        tab->addListener (this); // placed by resized()
    }
    aboutButton = tabs[aboutTab];

    captionStrip = std::make_unique<WinMovCan> (true, true, true, true);
    addAndMakeVisible (*captionStrip);

    // Comes last because the size change calls resized(), which places the tabs and the caption
    // strip made above.
    setSize (1024, MidiCntrState::getAppBarHeight());
}

AppBar::~AppBar()
{
    menuButton->removeChangeListener (this);
    tabs.clear();
    captionStrip.reset();
    menuButton.reset();
}

void AppBar::post (int newCommand)
{
    command = newCommand;
    // Moves in a row are queued once, since dragPoint already holds the newest position. Move,
    // move, another command, move leaves three entries: the later move keeps its place after the
    // command.
    const bool repeatedDrag =
        newCommand == moveCommand && !pendingCommands.isEmpty() && pendingCommands.getLast() == moveCommand;
    // A full queue drops the new command, but the message still goes out, so the listener gets to
    // empty it.
    if (!repeatedDrag && pendingCommands.size() < maxPendingCommands)
        pendingCommands.add (newCommand);
    sendChangeMessage();
}

juce::Array<int> AppBar::takeCommands()
{
    juce::Array<int> taken;
    // The swap leaves the queue empty at once, so commands posted while these are being handled
    // form a new batch.
    taken.swapWith (pendingCommands);
    return taken;
}

void AppBar::pressAt (juce::Point<int> position)
{
    pressPoint = position;
}

void AppBar::dragTo (juce::Point<int> position)
{
    dragPoint = position;
    post (moveCommand);
}

void AppBar::mouseMove (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void AppBar::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.getPosition());
}

void AppBar::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.getPosition());
}

void AppBar::paint (juce::Graphics& g)
{
    if (hub != nullptr)
        hub->getLook().fillPanel (g, 0, 0, getWidth(), getHeight(), barColour, true);
    else
        g.fillAll (juce::Colour (barColour));
    // The bar paints the shadows because a parent is painted before its children, which puts them
    // beneath the tabs.
    for (auto* tab : tabs)
        tab->paintShadow (g, 0, 0, 2.0f, 3.0f);
    // The dark corner is the ground of the window buttons: without them (in a plug-in's host
    // window) the bar is one surface up to its edge.
    if (captionStrip != nullptr && captionStrip->isVisible())
    {
        g.setColour (juce::Colour (cornerColour));
        g.fillRect (cornerBounds (getWidth()));
    }
}

void AppBar::showWindowButtons (bool show)
{
    captionStrip->setVisible (show);
    // The union covers both the dark corner, which paint() draws only while the strip is visible,
    // and the strip's own area.
    repaint (cornerBounds (getWidth()).getUnion (captionStrip->getBounds()));
}

juce::Rectangle<int> AppBar::cornerBounds (int barWidth) noexcept
{
    return { barWidth - cornerSize, 0, cornerSize, cornerSize };
}

void AppBar::resized()
{
    if (captionStrip != nullptr)
        captionStrip->setBounds (getWidth() - captionStripInset, 4, 54, 22);
    for (int i = 0; i < tabs.size(); ++i)
    {
        const auto r = tabBounds (i, getWidth());
        tabs[i]->setButtonBounds (r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }
}

juce::Rectangle<int> AppBar::tabBounds (int index, int barWidth) noexcept
{
    if (!juce::isPositiveAndBelow (index, (int) numTabs))
        return {};
    const int rowStart = tabInfo[programTab].x;
    const int rowEnd = tabInfo[aboutTab].x + tabWidth;
    // The width left for the tabs between the first tab's left edge and the gap before the caption
    // strip.
    const int room = barWidth - captionStripInset - captionStripGap - rowStart;
    const int x = tabInfo[index].x;
    // A row that fits keeps the table's positions, and so does a bar with no room at all, where
    // the factor would be zero or negative.
    if (room >= rowEnd - rowStart || room <= 0)
        return { x, tabY, tabWidth, tabHeight };
    // Positions and widths shrink by the same factor, measured from the row's start; height stays.
    // At a factor of 0.5 the tab at 141 moves to 40 + 50 = 90, the half pixel being cut off.
    const double squeeze = (double) room / (double) (rowEnd - rowStart);
    return { rowStart + (int) ((x - rowStart) * squeeze), tabY, (int) (tabWidth * squeeze), tabHeight };
}

void AppBar::buttonClicked (GvtBut* source, int)
{
    // Compares pointers only, so a button that isn't one of the tabs is ignored without being
    // read.
    if (!tabs.contains (source))
        return;
    post (source->getId());
}

void AppBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != menuButton.get())
        return;
    post (menuButton->command);
}
