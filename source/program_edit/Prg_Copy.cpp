/*
 * Runs a copy of one layer from a stored program into a fixed layer of a channel's edited program.
 * A choice in the grid reaches loadSourceProgram, which fills source and the layer list; a choice
 * in that list then reaches copyLayer, which turns the layer into a data block, imports it locally
 * and sends the same block out. Grid, scroll bar and list all report through
 * changeListenerCallback, told apart by sender. sourceNumber stays negative until a program is
 * loaded, and nothing is copied before that. Leaving is only announced: a word is posted for the
 * owner to collect.
 */
#include "program_edit/Prg_Copy.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "look/FeelAndLook.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/SubObjLayerClass.h"
#include "program_edit/LayerSumSm.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/LscrollClass.h"
#include "widgets/PagePlacement.h"

namespace
{
constexpr int listGap = 20, scrollGap = 16, scrollWidth = 36, exitGap = 40, exitWidth = 80, exitHeight = 36,
              exitMargin = 4;
constexpr int statusX = 30, statusY = 10, statusWidth = 500, statusHeight = 24;
constexpr int headingHeight = 14, headingWidth = 400;
constexpr int bottomMargin = 60, frameGrow = 4;
constexpr int layerPart = 1, lastBlockFlag = 1, programClass = 2;
} // namespace

Prg_Copy::Prg_Copy (MidiCntrState& h, int channel, int layer, int m)
    : hub (h)
    , targetChannel (channel)
    , targetLayer (layer)
    , mode (m)
    , source (std::make_unique<ObjProgramEditClass>())
{
    setBufferedToImage (true);

    // The order counts: resized and getExitButton reach EXIT as buttons[0].
    for (auto [caption, id] : { std::pair<const char*, int>{ "EXIT", exitId }, { "CANCEL", cancelId } })
    {
        auto* button = buttons.add (new GvtBut (caption, id, GvtBut::pill, false, 12.0f, 20));
        addChildComponent (button);
        button->textColour = 0xffffffff;
        button->ledShown = false;
        button->noPressedLook = true;
        button->addListener (this);
    }
    buttons[0]->setVisible (true);

    // Added hidden, like the status text and scroll bar: there is nothing to show until a source
    // program is chosen.
    layerList = std::make_unique<LayerSumSm> (hub);
    addChildComponent (*layerList);
    layerList->addChangeListener (this);

    grid = std::make_unique<GvtGrid> (&hub.getProgramBank().bank, false);
    addAndMakeVisible (*grid);
    grid->setColumnWidths ({ 50, 180, 0, 0 });
    grid->setRowsAndColumns (128, gridRowHeight, 2);
    grid->setDefaultColours (false);
    grid->addChangeListener (this);

    status = std::make_unique<juce::Label>();
    addChildComponent (*status);
    status->setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    status->setJustificationType (juce::Justification::centredLeft);
    status->setEditable (false);
    status->setColour (juce::Label::textColourId, juce::Colour (statusColour));
    status->setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
    status->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);

    scrollBar = std::make_unique<LscrollClass>();
    addChildComponent (*scrollBar);
    const auto bar = scrollBounds();
    scrollBar->setup (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), LscrollClass::imageBar, 0);
    // A starting value only; loadSourceProgram replaces it with the range the chosen program
    // needs.
    scrollBar->maximum = 1300;
    scrollBar->addChangeListener (this);
}

Prg_Copy::~Prg_Copy()
{
    // The listeners are taken off while all three children still exist, before the members are
    // destroyed.
    scrollBar->removeChangeListener (this);
    grid->removeChangeListener (this);
    layerList->removeChangeListener (this);
}

//==============================================================================
// Rules

bool Prg_Copy::isUsableTarget (int channel, int layer) noexcept
{
    // Both numbers count from 0, so channel 15 and layer 31 are the last accepted.
    return juce::isPositiveAndBelow (channel, 16) && juce::isPositiveAndBelow (layer, maxTargetLayers);
}

juce::Rectangle<int> Prg_Copy::gridBounds (int height) noexcept
{
    // The integer division cuts the height to whole rows: for 700 px, 640 / 34 gives 18 rows, or
    // 612 px. Very low heights would turn negative, hence the lower limit of 0.
    return { gridX, gridY, gridWidth,
             juce::jmax (0, (height - bottomMargin) / gridRowHeight * gridRowHeight) };
}

juce::Rectangle<int> Prg_Copy::listBounds() noexcept
{
    return { gridX + gridWidth + listGap, gridY, LayerSumSm::listWidth, LayerSumSm::listHeight };
}

juce::Rectangle<int> Prg_Copy::scrollBounds() noexcept
{
    const auto list = listBounds();
    return { list.getRight() + scrollGap, list.getY(), scrollWidth, list.getHeight() };
}

juce::Rectangle<int> Prg_Copy::exitBounds (int width) noexcept
{
    const auto bar = scrollBounds();
    // The full 40 px gap needs a width of at least the bar's right edge + 124 (40 + 80 + 4). Below
    // that the button moves left with the edge, but stops 4 px from the bar.
    const int x = juce::jmax (bar.getRight() + exitMargin,
                              juce::jmin (bar.getRight() + exitGap, width - exitWidth - exitMargin));
    return { x, bar.getY(), exitWidth, exitHeight };
}

//==============================================================================
// Showing and choosing

void Prg_Copy::setGridFilter (int filter, int argument)
{
    filterMode = filter;
    filterArgument = argument;
    grid->loadObjectList (filter, argument);
}

void Prg_Copy::showPanel (int x, int y, int w, int h)
{
    // paint draws nothing until this is set.
    shown = true;
    pageplacement::bringToFront (*this);
    setVisible (true);
    setBounds (x, y, w, h);
    repaint();
}

void Prg_Copy::handleGridEvent (PanelEventWord word)
{
    const int kind = getEventWordCode (word);
    // Both kinds carry the program number as their value, so revealing a row loads it just as
    // selecting does.
    if (kind == GvtGrid::kindSelect || kind == GvtGrid::kindReveal)
        loadSourceProgram (getEventWordValue (word));
}

void Prg_Copy::loadSourceProgram (int id)
{
    // Happens once, at the first choice; loaded also lets paint draw the frame around the list.
    if (!loaded)
    {
        layerList->setVisible (true);
        status->setVisible (true);
        loaded = true;
        repaint();
    }
    auto& bank = hub.getProgramBank();
    // An unknown number leaves the previous source, its number and the status text as they were.
    if (!bank.exists (id))
        return;
    source->loadRecord (bank.bank.getObject (id));
    // The list scrolls far enough for its last row in use; a short source needs no scroll bar.
    const int maximum = LayerSumSm::scrollMaximumFor (source->getLayerCount());
    // The bar's range never drops below 1, even when hidden; whether it shows is decided by the
    // unlimited value.
    scrollBar->maximum = juce::jmax (1, maximum);
    // Bar and list are reset together, or the bar would show the old program's place.
    scrollBar->position = 0;
    layerList->scrollTo (0);
    scrollBar->setVisible (maximum > 0);
    sourceNumber = id;
    layerList->loadProgram (*source);
    sourceName = source->getName().trim();
    // Comes last because the text is made from the new source, its name and the list's selected
    // row.
    status->setText (getStatusText(), juce::dontSendNotification);
}

juce::String Prg_Copy::getStatusText() const
{
    // A row without a layer gives a text with an empty layer name. Rows count from 0 but read from
    // 1: row 0 appears as "layer 1".
    const auto* layer = source->layers[layerList->getSelectedRow()];
    return sourceName + ": layer " + juce::String (layerList->getSelectedRow() + 1) + ": " +
           (layer != nullptr ? layer->getName().trimEnd() : juce::String());
}

juce::String Prg_Copy::getHeading() const
{
    auto* edit = hub.getProgramEdit (targetChannel);
    const auto name = edit != nullptr ? edit->getName().trim() : juce::String();
    return "Copy to " + name + " Layer " + juce::String (targetLayer + 1) + " From:";
}

void Prg_Copy::copyLayer (int row)
{
    // Stops a copy before a source is loaded, from a row past the layers in use, or into an
    // unusable target.
    if (sourceNumber < 0 || !juce::isPositiveAndBelow (row, layerList->getRowsInUse()) ||
        !isUsableTarget (targetChannel, targetLayer))
        return;
    const auto* layer = source->layers[row];
    juce::MemoryBlock block;
    if (layer == nullptr || layer->copyDataTo (block) <= 0 || block.isEmpty())
        return;
    // Without an edited program the local import is skipped, but the message below still goes out
    // with the same block.
    if (auto* edit = hub.getProgramEdit (targetChannel))
        edit->importLayer (block, targetLayer);
    hub.sendMakerSysex (WT5Class::buildObjectMessage (0, programClass, targetChannel, layerPart, targetLayer,
                                                      block, lastBlockFlag));
    status->setText (getStatusText() + " - Copied.", juce::dontSendNotification);
}

//==============================================================================
// Messages

void Prg_Copy::changeListenerCallback (juce::ChangeBroadcaster* sender)
{
    if (sender == grid.get())
    {
        // JUCE may merge several change messages into one callback, so every waiting word is
        // taken, not just one.
        for (auto word : grid->takeWords())
            handleGridEvent (word);
    }
    else if (sender == scrollBar.get())
        layerList->scrollTo (scrollBar->position);
    else if (sender == layerList.get())
    {
        // The plain text goes first: copyLayer adds "Copied" only when it gets through, so a
        // refused copy leaves just the layer's name.
        status->setText (getStatusText(), juce::dontSendNotification);
        copyLayer (layerList->getSelectedRow());
    }
}

void Prg_Copy::buttonClicked (GvtBut*, int id)
{
    if (id == exitId || id == cancelId)
    {
        // Posted before the change message, so the word is waiting when the listener comes to take
        // it.
        events.post (makePanelEventWord (exitCode, 0, 0, 0, 0));
        sendChangeMessage();
    }
}

//==============================================================================
// Layout and paint

void Prg_Copy::resized()
{
    const auto g = gridBounds (getHeight());
    // The grid gets the height cut to whole rows, while the list and bar keep their fixed size
    // whatever the dialog's height.
    grid->setGridBounds (g.getX(), g.getY(), g.getWidth(), g.getHeight());
    layerList->setBounds (listBounds());
    const auto bar = scrollBounds();
    scrollBar->setup (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), LscrollClass::imageBar, 0);
    const auto exit = exitBounds (getWidth());
    buttons[0]->setButtonBounds (exit.getX(), exit.getY(), exit.getWidth(), exit.getHeight());
    const auto list = listBounds();
    status->setBounds (list.getX() + statusX, statusY, statusWidth, statusHeight);
}

void Prg_Copy::paint (juce::Graphics& g)
{
    if (!shown)
        return;
    auto& look = hub.getLook();
    look.fillDefaultPanel (g, 0, 0, getWidth(), getHeight());
    // Until the first choice the list is hidden, and a frame would surround an empty area.
    if (loaded)
    {
        const auto frame = listBounds().expanded (frameGrow);
        look.drawImageFrame (g, frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight());
    }
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.setColour (juce::Colour (headingColour));
    g.drawText (getHeading(), gridX + 10, gridY - 30, headingWidth, headingHeight,
                juce::Justification::centredLeft, true);
}
