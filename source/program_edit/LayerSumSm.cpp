/*
 * Lists a source program's layers in 32 reusable rows and tracks which one is chosen. loadProgram
 * fills the rows and hides the highlight; a change message from a row then sets selectedRow, shows
 * the highlight and tells the owner. The rows and the highlight are both placed from scrollOffset,
 * so they move together.
 */
#include "program_edit/LayerSumSm.h"

#include "objects/ObjProgramEditClass.h"
#include "objects/SubObjLayerClass.h"
#include "program_edit/ButtonLayerSm.h"

LayerSumSm::LayerSumSm (MidiCntrState& hub)
{
    setOpaque (true);
    for (int i = 0; i < maxRows; ++i)
    {
        auto* row = rows.add (new ButtonLayerSm (hub, i));
        addChildComponent (*row);
        row->addChangeListener (this);
    }
    scrollTo (0);
}

LayerSumSm::~LayerSumSm()
{
    for (auto* row : rows)
        row->removeChangeListener (this);
}

int LayerSumSm::scrollMaximumFor (int count) noexcept
{
    // 20 rows need 800 pixels, so the list scrolls by 200; 15 rows fill the 600 exactly and give
    // 0.
    return juce::jmax (0, juce::jlimit (0, maxRows, count) * rowPitch - listHeight);
}

void LayerSumSm::loadProgram (const ObjProgramEditClass& source)
{
    // The record's count may say anything up to 255: the list has 32 rows.
    rowsInUse = juce::jlimit (0, maxRows, source.getLayerCount());
    for (int i = 0; i < maxRows; ++i)
    {
        rows[i]->setVisible (i < rowsInUse);
        if (i < rowsInUse)
            rows[i]->loadLayer (source.layers[i]);
    }
    // The old choice is held to the rows in use: row 9 becomes 3 when four layers load, and 0 when
    // there are none.
    selectedRow = juce::jmin (selectedRow, juce::jmax (0, rowsInUse - 1));
    suppressed = true;
    repaint();
}

void LayerSumSm::scrollTo (int offset)
{
    scrollOffset = offset;
    for (int i = 0; i < maxRows; ++i)
        rows[i]->setBounds (0, rowPitch * i - offset, ButtonLayerSm::rowWidth, ButtonLayerSm::rowHeight);
    repaint();
}

void LayerSumSm::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    const int i = rows.indexOf (dynamic_cast<ButtonLayerSm*> (source));
    if (i < 0)
        return;
    selectedRow = i;
    suppressed = false;
    sendChangeMessage();
    repaint();
}

void LayerSumSm::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void LayerSumSm::paintOverChildren (juce::Graphics& g)
{
    if (suppressed)
        return;
    // The fill is translucent because it is drawn on top of the row, whose contents must show
    // through.
    const juce::Rectangle<int> place (0, rowPitch * selectedRow - scrollOffset, ButtonLayerSm::rowWidth,
                                      ButtonLayerSm::rowHeight);
    g.setColour (juce::Colour (highlightColour));
    g.fillRect (place);
    g.setColour (juce::Colour (highlightOutline));
    g.drawRect (place, 1);
}
