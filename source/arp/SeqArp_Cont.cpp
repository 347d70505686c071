/*
 * Stacks four step rows under a header, one tall and the others collapsed, and scrolls them
 * sideways together. The layout array joins the parts: expandRow computes it, placeRows turns it
 * into row bounds, regionAt hit-tests against it and paint draws from it. A press goes through
 * columnAt and regionAt and may expand a row, as may a row's change message; a drag on the strip
 * ends in setFirstVisibleStep.
 */
#include "arp/SeqArp_Cont.h"

SeqArp_Cont::SeqArp_Cont (MidiCntrState& hub)
    : noteRow (std::make_unique<ArpSeq_Note> (hub))
    , velocityRow (std::make_unique<ArpSeq_Vel> (hub))
    , durationRow (std::make_unique<ArpSeq_Dur> (hub))
    , beatRow (std::make_unique<ArpSeq_Beat> (hub))
{
    layout.insertMultiple (0, 0, 13);
    setOpaque (true);
    buildRows();
    setStepCount (maxSteps);
}

// The rows are members, destroyed before the panel's listener base, so they are not taken off
// their listener lists here.
SeqArp_Cont::~SeqArp_Cont() = default;

ArpSeqRow* SeqArp_Cont::rowOfRegion (int region) noexcept
{
    switch (region)
    {
        case noteRegion:
            return noteRow.get();
        case velocityRegion:
            return velocityRow.get();
        case durationRegion:
            return durationRow.get();
        case beatRegion:
            return beatRow.get();
        default:
            return nullptr;
    }
}

void SeqArp_Cont::buildRows()
{
    ArpSeqRow* const order[] = { noteRow.get(), beatRow.get(), velocityRow.get(), durationRow.get() };
    for (auto* row : order)
        addChildComponent (*row);
    for (auto* row : order)
    {
        row->addChangeListener (this);
        row->resetRow();
    }
    expandRow (noteRegion);
    // Cuts the width to whole columns, at most maxSteps of them. The height comes from the layout,
    // so expandRow has to run first.
    const int w = juce::jmin (getWidth(), maxSteps * columnWidth);
    setSize (w - w % columnWidth, layout[stripRegion] + stripHeight);
    setVisible (true);
    firstVisibleStep = 0;
}

// Each row is as wide as all its steps, so a negative x pushes the steps scrolled past off the
// left edge.
void SeqArp_Cont::placeRows (int x)
{
    for (const int region : { noteRegion, velocityRegion, durationRegion, beatRegion })
        rowOfRegion (region)->placeRow (x, topOf (region), stepCount * columnWidth, heightOf (region));
}

void SeqArp_Cont::expandRow (int region)
{
    layout.set (0, 0);
    layout.set (1, 0);
    layout.set (2, 0);
    layout.set (3, headerHeight);
    int top = headerHeight + 2;
    // Row codes go up in twos: entry r holds a row's top and r + 1 its bottom. The note row starts
    // at 34 + 2 = 36; with a height of 100 it would end at 136 and velocity would start at 156.
    for (const int r : { noteRegion, velocityRegion, durationRegion, beatRegion })
    {
        auto* row = rowOfRegion (r);
        row->collapsed = r != region;
        const auto& kind = row->getKind();
        const int height = row->collapsed ? kind.collapsedHeight : kind.expandedHeight;
        layout.set (r, top);
        layout.set (r + 1, top + height);
        top += height + labelGap;
    }
    layout.set (stripRegion, top);
    placeRows (-columnWidth * firstVisibleStep);
    repaint();
}

int SeqArp_Cont::getExpandedRegion() const noexcept
{
    if (!noteRow->collapsed)
        return noteRegion;
    if (!velocityRow->collapsed)
        return velocityRegion;
    if (!durationRow->collapsed)
        return durationRegion;
    return beatRow->collapsed ? noRegion : beatRegion;
}

void SeqArp_Cont::setStepCount (int n)
{
    stepCount = ArpSeqRow::heldStepCount (n);
    firstVisibleStep = 0;
    placeRows (0);
    for (const int region : { noteRegion, velocityRegion, durationRegion, beatRegion })
        rowOfRegion (region)->setStepCount (stepCount);
    setFirstVisibleStep (0);
    repaint();
}

// Uses step as given; dragTo limits it to the hidden steps before calling.
void SeqArp_Cont::setFirstVisibleStep (int step)
{
    firstVisibleStep = step;
    placeRows (-columnWidth * step);
    thumbStep = step;
    repaint();
}

int SeqArp_Cont::columnAt (int x) const noexcept
{
    // Counts from the panel's left edge, then adds the scroll: the third visible column with
    // firstVisibleStep 5 is step 7, counted from 0.
    const int column = x / columnWidth;
    if (column > stepCount - 1)
        return -1;
    return column < 0 ? 0 : column + firstVisibleStep;
}

int SeqArp_Cont::regionAt (int y) const noexcept
{
    if (y >= 0 && y <= layout[5])
        return noteRegion;
    // A row also answers for the label gap above it, since its range starts at the bottom of the
    // row before. A y on the shared border goes to the upper row, tested first. The gap between
    // the beat row and the strip gives noRegion.
    for (const int region : { velocityRegion, durationRegion, beatRegion })
        if (y >= layout[region - 1] && y <= layout[region + 1])
            return region;
    if (y >= layout[stripRegion] && y <= layout[stripRegion] + stripHeight)
        return stripRegion;
    return noRegion;
}

int SeqArp_Cont::thumbWidth() const noexcept
{
    const int w = getWidth();
    if (stepCount <= 0)
        return w;
    // The thumb takes the same share of the strip as the panel shows of the steps: 12 of 48
    // columns visible gives a quarter of the width.
    return (int) ((float) w * ((float) w / (float) (stepCount * columnWidth)));
}

int SeqArp_Cont::stripStepPixels() const noexcept
{
    const int hidden = stepCount - getWidth() / columnWidth;
    if (hidden < 1)
        return 0;
    // Shares the thumb's free travel among the hidden steps: with 12 of 48 columns visible, three
    // quarters of the width goes to 36 steps. The division rounds down, so the thumb may stop
    // short of the right end.
    return juce::jmax (0, (getWidth() - thumbWidth()) / hidden);
}

void SeqArp_Cont::pressAt (int x, int y)
{
    // Cleared first, so a press outside the regions or right of the last step leaves dragTo with
    // nothing to do.
    pressed = false;
    pressX = x;
    const int step = columnAt (x);
    const int region = regionAt (y);
    if (step == -1 || region == noRegion)
        return;
    pressedRegion = region;
    if (auto* row = rowOfRegion (region); row != nullptr && row->collapsed)
        expandRow (region);
    pressed = true;
}

void SeqArp_Cont::dragTo (int x)
{
    if (!pressed || pressedRegion != stripRegion)
        return;
    const int hidden = stepCount - getWidth() / columnWidth;
    const int stepPixels = stripStepPixels();
    // No hidden step, or a strip too narrow to give each one a pixel: nothing to scroll.
    if (hidden < 1 || stepPixels < 1)
        return;
    const int thumb = thumbWidth();
    const int position =
        juce::jlimit (0, hidden, (int) ((float) (x - pressX + thumb / 2) / (float) stepPixels));
    // Moves within one step are dropped, so the rows are placed again only when the step changes.
    if (position != thumbStep)
    {
        thumbStep = position;
        setFirstVisibleStep (position);
    }
}

void SeqArp_Cont::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (const int region : { noteRegion, beatRegion, velocityRegion, durationRegion })
        if (auto* row = rowOfRegion (region); source == row && row->collapsed)
            expandRow (region);
}

void SeqArp_Cont::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (panelColour));
    if (!isVisible())
        return;

    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    for (int i = firstVisibleStep; i < stepCount; ++i)
    {
        const int x = (i - firstVisibleStep) * columnWidth;
        g.setColour (juce::Colour (panelColour));
        g.fillRect (x + 2, layout[2], 52, layout[3] - layout[2]);
        g.setColour (juce::Colour (headerText));
        g.drawText (juce::String (i + 1), x, layout[2], columnWidth, 22, juce::Justification::centred, false);
    }

    const int w = getWidth();
    const int strip = layout[stripRegion];
    if (w / columnWidth >= stepCount)
    {
        g.setColour (juce::Colour (panelColour));
        g.fillRect (0, strip, w, stripHeight);
    }
    else
    {
        thumbStep = firstVisibleStep;
        g.setColour (juce::Colour (stripBackground));
        g.fillRect (0, strip, w, stripHeight);
        const int thumb = thumbWidth();
        g.setColour (juce::Colour (thumbColour));
        g.fillRoundedRectangle ((float) (thumbStep * stripStepPixels() + 2), (float) (strip + 4),
                                (float) (thumb - 4), 10.0f, 6.0f);
    }

    g.setColour (juce::Colour (labelText));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    const char* const labels[] = { "Note:", "Velocity:", "Duration:", "Beat:" };
    const int tops[] = { layout[noteRegion], layout[velocityRegion], layout[durationRegion],
                         layout[beatRegion] };
    // Drawn last: the note label sits at y 20 to 34, inside the header area that the number cells
    // fill, and would be painted over otherwise.
    for (int k = 0; k < 4; ++k)
        g.drawText (labels[k], 4, tops[k] - 16, 50, 14, juce::Justification::centredLeft, false);
}
