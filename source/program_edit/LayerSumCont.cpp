/*
 * Shows a program's layers as rows that scroll beside a strip, and passes the rows' data-entry
 * requests up to the owner. The 32 rows are built once and then shown, hidden and loaded, so a
 * change of program creates no rows. loadFromProgram and setLayerCount set the strip's position
 * and the rows' offset together. A forwarded request is queued in events and its row kept in
 * currentRow for the owner to read when the change message arrives.
 */
#include "program_edit/LayerSumCont.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "objects/ObjProgramEditClass.h"
#include "program_edit/ButtonLayerClass.h"
#include "program_edit/ControlTable.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"

namespace
{
constexpr int visibleRows = 7;
constexpr int scrollMaximumAtStart = 1300;
// One notch of the wheel moves the rows 20 pixels. The strip's position is the rows' offset, so
// the step is negative: a turn of the wheel upwards brings the first layers back, as in every
// list of the program.
constexpr int wheelStep = -20;
} // namespace

LayerSumCont::LayerSumCont (MidiCntrState& h)
    : hub (h)
{
    setOpaque (true);
    for (int i = 0; i < maxRows; ++i)
    {
        auto* row = rows.add (new ButtonLayerClass (hub, i));
        addChildComponent (row);
        row->setBounds (0, rowPitch * i, ButtonLayerClass::rowWidth, ButtonLayerClass::rowHeight);
        row->addChangeListener (this);
    }
    scrollBar = std::make_unique<LscrollClass>();
    addAndMakeVisible (*scrollBar);
    scrollBar->setup (910, 20, 50, 300, LscrollClass::overlay, 0);
    scrollBar->maximum = scrollMaximumAtStart;
    scrollBar->wheelStep = wheelStep;
    scrollBar->addChangeListener (this);
}

LayerSumCont::~LayerSumCont()
{
    for (auto* row : rows)
        row->removeChangeListener (this);
    scrollBar->removeChangeListener (this);
}

int LayerSumCont::scrollMaximumFor (int count) noexcept
{
    const int n = usableLayerCount (count);
    // With 10 layers the maximum is 500 - 350 = 150, which puts the last row at the bottom of the
    // seven-row view.
    return n > visibleRows ? n * rowPitch - visibleRows * rowPitch : 0;
}

void LayerSumCont::loadFromProgram (int channel)
{
    auto* edit = hub.getProgramEdit (channel);
    const int count = edit != nullptr ? usableLayerCount (edit->getLayerCount()) : 0;
    for (int i = 0; i < maxRows; ++i)
    {
        rows[i]->setVisible (i < count);
        if (i < count)
            rows[i]->loadLayer (channel, i);
    }
    showStripFor (count);
    // The rows move only when the new list ends above the present place: going from 12 layers at
    // offset 250 to 9 gives a highest of 100, and both strip and rows go there. With seven layers
    // or fewer it is 0, so the rows return to the top.
    if (const int highest = scrollMaximumFor (count); scrollOffset > highest)
    {
        scrollBar->position = highest;
        scrollTo (highest);
    }
}

void LayerSumCont::setLayerCount (int count)
{
    scrollBar->position = 0;
    scrollTo (0);
    showStripFor (count);
}

void LayerSumCont::showStripFor (int count)
{
    const int n = usableLayerCount (count);
    scrollBar->setVisible (n > visibleRows);
    if (n > visibleRows)
        scrollBar->maximum = scrollMaximumFor (n);
    scrollBar->setContentSpan (n * rowPitch, visibleRows * rowPitch);
}

void LayerSumCont::scrollTo (int offset)
{
    scrollOffset = offset;
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setTopLeftPosition (0, rowPitch * i - offset);
}

QorCont* LayerSumCont::getCurrentControl() const
{
    // currentRow is -1 until a request is forwarded; OwnedArray gives null for an index out of
    // range, so that case needs no test of its own.
    auto* row = rows[currentRow];
    return row != nullptr ? row->getCurrentControl() : nullptr;
}

void LayerSumCont::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == scrollBar.get())
    {
        // While the strip is dragged or wheeled the rows follow it; a release snaps them to whole rows.
        const int position = scrollBar->position;
        scrollTo (scrollBar->lastEvent == LscrollClass::eventMoved
                      ? position
                      : controltable::snapToStep (position, rowPitch));
        return;
    }
    // A source that is not a row casts to null, which the list does not hold, so indexOf gives -1.
    const int i = rows.indexOf (dynamic_cast<ButtonLayerClass*> (source));
    if (i < 0)
        return;
    const auto request = controltable::firstWordOfKind (rows[i]->takeWords(), QorCont::kindDataEntry);
    if (request == 0)
        return;
    events.post (request);
    currentRow = i;
    sendChangeMessage();
}

void LayerSumCont::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // With the strip hidden there is nothing to scroll, so the base class hands the wheel to the
    // parent component.
    if (scrollBar->isVisible())
        scrollBar->wheel (wheel.deltaY);
    else
        juce::Component::mouseWheelMove (e, wheel);
}

void LayerSumCont::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}
