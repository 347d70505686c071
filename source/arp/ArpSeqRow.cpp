/*
 * Holds, edits and draws one value per step for a row of the sequencer. A press picks a step and
 * remembers its value, and each drag event computes a new value from that starting point, then
 * clamps, stores, repaints and sends it through sendStep(). Loading takes a shorter path that
 * stores and repaints but sends nothing. The values list is what getStep() and paint() read, while
 * paintedValues lets repaintStep() skip columns that have not changed. The subclass supplies the
 * range through its Kind and the picture through paintGraphic().
 */
#include "arp/ArpSeqRow.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "arp/ArpControls.h"
#include "objects/ObjMultiClass.h"

#include <cmath>
#include <limits>

ArpSeqRow::ArpSeqRow (MidiCntrState& h, const Kind& k)
    : state (h)
    , kind (k)
{
    // 64 zeros cover the 48 columns a row can show; storeAt() grows the list if a higher step is
    // written.
    values.insertMultiple (0, 0, initialValues);
    paintedValues.insertMultiple (0, 0, initialValues);
    setOpaque (true);
}

ArpSeqRow::~ArpSeqRow() = default;

int ArpSeqRow::trunc (float v) noexcept
{
    // Converting NaN or an out-of-range float to int is undefined, so these cases are settled
    // before the cast.
    if (std::isnan (v))
        return 0;
    if (v >= (float) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v <= (float) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) v;
}

int ArpSeqRow::scaledTop (const Kind& k, int v, int height) noexcept
{
    const float span = (float) (k.maxValue - k.minValue);
    if (span <= 0.0f)
        return 0;
    // The maximum lands at 0 and the minimum at the full height: with a range of 0..100 and a
    // height of 200, value 75 gives 50.
    return trunc ((float) height / span * (span - (float) (v - k.minValue)));
}

juce::Rectangle<int> ArpSeqRow::risingBar (const Kind& k, int v, int h, int scale) noexcept
{
    const int y = scaledTop (k, v, scale);
    // The bottom edge stays at h - 40, which leaves 20 pixels above the 20-pixel value box; only
    // the top moves with the value.
    return { 4, y, 46, (h - 40) - y };
}

void ArpSeqRow::paintBox (juce::Graphics& g, juce::Rectangle<int> box, juce::uint32 fill,
                          juce::uint32 outline)
{
    g.setColour (juce::Colour (fill));
    g.fillRect (box);
    g.setColour (juce::Colour (outline));
    g.drawRect (box, 1);
}

void ArpSeqRow::storeAt (juce::Array<int>& list, int step, int value)
{
    if (step < 0)
        return;
    // Steps skipped on the way are filled with 0, the same value readAt() gives for a step past
    // the end.
    while (list.size() <= step)
        list.add (0);
    list.set (step, value);
}

int ArpSeqRow::readAt (const juce::Array<int>& list, int step)
{
    return step >= 0 && step < list.size() ? list.getUnchecked (step) : 0;
}

void ArpSeqRow::resetRow()
{
    const int w = juce::jmin (getWidth(), maxColumns * columnWidth);
    // Cuts the width to whole columns, at most 48 of them: 700 pixels become 648, or 12 columns.
    setSize (w - w % columnWidth, getHeight());
    repaint();
    setVisible (true);
    for (int i = 0; i < initialValues; ++i)
        values.set (i, 0);
}

void ArpSeqRow::placeRow (int x, int y, int w, int h)
{
    setBounds (x, y, w, h);
    columnImage = h > 0 ? juce::Image (juce::Image::RGB, columnWidth, h, true) : juce::Image();
}

void ArpSeqRow::setStepCount (int n)
{
    stepCount = heldStepCount (n);
    repaint();
}

void ArpSeqRow::loadSteps (int count, const juce::Array<int>& given)
{
    // Holding the count first keeps a record count of 255 from storing beyond step 47. Steps the
    // given list does not cover keep their earlier values.
    const int held = heldStepCount (count);
    for (int i = 0; i < held && i < given.size(); ++i)
        storeStep (i, given.getUnchecked (i));
    // Repaints the whole row once, so the loop above does not repaint step by step.
    setStepCount (held);
}

bool ArpSeqRow::storeStep (int step, int value)
{
    if (step < 0)
        return false;
    const int clamped = juce::jlimit (kind.minValue, kind.maxValue, value);
    // Compares after clamping, so dragging on past the limit reports no change.
    if (clamped == readAt (values, step))
        return false;
    storeAt (values, step, clamped);
    return true;
}

void ArpSeqRow::repaintStep (int step)
{
    if (step < 0)
        return;
    if (readAt (paintedValues, step) != readAt (values, step))
        repaint (step * columnWidth, 0, columnWidth, getHeight());
    // Records the value last handled here, not what paint() drew; a load leaves it behind until
    // the step is next touched.
    storeAt (paintedValues, step, readAt (values, step));
}

void ArpSeqRow::storeAndRepaintStep (int step, int value)
{
    if (storeStep (step, value))
        repaintStep (step);
}

void ArpSeqRow::sendStep (int step, int value, bool store)
{
    if (store)
        storeAndRepaintStep (step, value);
    // Sends the value the step now holds, not the argument: 200 on a row limited to 127 goes out
    // as 127. Without store, the argument has no effect.
    const int v = getStep (step);
    const int context = state.arpEditContext;
    const int index = state.arpEditIndex;
    if (context == arpcontrols::setupZoneContext)
    {
        state.sendCommand (0, 5, stepCommand, 0, index, 5, step, kind.subParameter, v);
        // The step goes into the zone's arpeggiator in the setup edit buffer, as the page's other
        // fields do: the page shown again, the edit sent after a select and a WRITE all carry it, and
        // the zone's block asked for before the step was sent, which holds the step from before, is
        // not stored.
        state.getSetupEdit().keepArpStep (index, kind.zoneRow, step, v);
    }
    else
        state.sendCommand (0, context, stepCommand, index, 0, 6, step, kind.subParameter, v);
}

int ArpSeqRow::getStep (int step) const
{
    return readAt (values, step);
}

int ArpSeqRow::getPaintedStep (int step) const
{
    return readAt (paintedValues, step);
}

int ArpSeqRow::columnAt (int x) const noexcept
{
    const int column = x / columnWidth;
    // With 3 steps, x = 120 is column 2 and x = 170 gives -1. A position left of the row counts as
    // column 0.
    if (column > stepCount - 1)
        return -1;
    return column < 0 ? 0 : column;
}

int ArpSeqRow::dragValue (const Kind& k, int pressValue, int pressX, int pressY, int x, int y, int height)
{
    const float span = (float) (k.maxValue - k.minValue);
    // The value box is left out of the travel, so with a drag factor of 1 the full range spans the
    // height above it.
    const float pixelsPerUnit = span > 0.0f ? (float) (height - valueBoxHeight) / span * k.dragFactor : 0.0f;
    // A row too low to show a value (or a row without a range) moves only sideways.
    const float vertical = pixelsPerUnit > 0.0f ? (float) (pressY - y) / pixelsPerUnit : 0.0f;
    const int sideways = (pressX - x) / 4;
    // Up and right both raise the value. With a range of 0..100, height 220 and factor 1, a unit
    // is 2 pixels: from 60, moving 10 up and 8 right adds 5 and 2, giving 67. The result can leave
    // the range; storeStep() clamps it.
    return trunc ((float) pressValue + (vertical - (float) sideways));
}

juce::String ArpSeqRow::valueText (int value) const
{
    return juce::String (kind.textPrefix) + juce::String (value);
}

void ArpSeqRow::pressAt (int x, int y)
{
    // Cleared first, so after a press on a collapsed row or beyond the last step, the following
    // drag events do nothing.
    dragging = false;
    if (collapsed)
    {
        sendChangeMessage();
        return;
    }
    pressX = x;
    pressY = y;
    const int step = columnAt (x);
    if (step == -1)
        return;
    pressStep = step;
    pressValue = getStep (step);
    repaintStep (step);
    dragging = true;
}

void ArpSeqRow::dragTo (int x, int y)
{
    if (!dragging)
        return;
    // Works from the value and position of the press rather than the last event, so rounding does
    // not add up during a drag.
    sendStep (pressStep, dragValue (kind, pressValue, pressX, pressY, x, y, getHeight()), true);
}

void ArpSeqRow::paintColumn (juce::Graphics& g, int h, int v) const
{
    g.setColour (juce::Colour (columnFill));
    g.fillRect (0, 0, columnWidth, h);
    g.setColour (juce::Colour (columnOutline));
    g.drawRect (0, 0, columnWidth, h, 1);

    // Drawn between the background and the value box, so the box covers any part of the picture
    // that reaches into the bottom 20 pixels.
    paintGraphic (g, h, v);

    g.setColour (juce::Colour (valueBoxFill));
    g.fillRect (1, h - valueBoxHeight, 52, valueBoxHeight);
    g.setColour (juce::Colour (valueBoxOutline));
    g.drawRect (1, h - valueBoxHeight, 52, valueBoxHeight, 1);
    g.setColour (juce::Colour (valueTextColour));
    g.setFont (juce::Font ("Arial", kind.fontHeight, juce::Font::plain));
    g.drawText (valueText (v), 0, h - valueBoxHeight, columnWidth, valueBoxHeight,
                juce::Justification::centred, true);
}

void ArpSeqRow::paint (juce::Graphics& g)
{
    if (!isVisible())
        return;
    const int h = getHeight();
    // One image serves all columns in turn and is made again only when the row's height has
    // changed.
    if (!columnImage.isValid() || columnImage.getHeight() != h)
        columnImage = h > 0 ? juce::Image (juce::Image::RGB, columnWidth, h, true) : juce::Image();
    if (!columnImage.isValid())
        return;
    const auto clip = g.getClipBounds();
    for (int s = 0; s < stepCount; ++s)
    {
        const juce::Rectangle<int> column (s * columnWidth, 0, columnWidth, h);
        // Skips columns outside the clip, so a repaint of one step redraws only that column.
        if (!clip.intersects (column))
            continue;
        {
            // The inner scope ends this drawing context before the image is copied to the row.
            juce::Graphics cg (columnImage);
            paintColumn (cg, h, getStep (s));
        }
        g.setOpacity (1.0f);
        g.drawImageAt (columnImage, column.getX(), 0);
    }
}
