// The arpeggiator page's three mode layouts and the rules by which one control shows another.

#include "arp/Arp_Cont.h"

#include "arp/SeqArp_Cont.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"
#include "widgets/ZoneKeyClass.h"

using namespace arpcontrols;

void Arp_Cont::layoutModeOff()
{
    applyModeLayout (modeOff);
}

void Arp_Cont::layoutModeClassic()
{
    applyModeLayout (modeClassic);
}

void Arp_Cont::layoutModeStepSequencer()
{
    applyModeLayout (modeStepSequencer);
}

// Mode, Sync To, Arp Preset, the preset display and EXIT are not the layouts' business.
void Arp_Cont::applyModeLayout (int modeValue)
{
    // A mode value that is neither classic nor step sequencer hides everything, just as off does.
    const bool on = modeValue == modeClassic || modeValue == modeStepSequencer;
    const bool classic = modeValue == modeClassic;
    const bool steps = modeValue == modeStepSequencer;

    for (const int i : { keyZoneLow, keyZoneHigh, state, latch, limitOption, tempo, fraction, syncType })
        setShown (i, on);
    keyRangeView->setVisible (on);
    if (on)
        keyRangeView->setKeyRange (valueOf (keyZoneLow), valueOf (keyZoneHigh));

    for (const int i : { beats, shiftLimit, shiftMode, velocity, durationMode })
        setShown (i, classic);
    // These rules look only at their own control's value, not at the mode, so they may run only in
    // classic; elsewhere their dependents have to be hidden one by one.
    if (classic)
    {
        showShiftControls();
        showVelocityControls();
        showDurationControls();
    }
    else
    {
        for (const int i :
             { playOrder, amount, shiftPattern, fixedVelocity, velocityPattern, duration, durationPattern })
            setShown (i, false);
    }

    setShown (numberSteps, steps);
    // Must come before placeScrollBar, which reads this visibility.
    stepSequencer->setVisible (steps);

    // Narrows what the first loop showed, so it has to follow it. A setup zone keeps the fraction
    // visible at any tempo.
    if (on && !isSetupContext())
        showFractionForTempo();
    // The bar scrolls the sequencer only: it goes when the sequencer goes.
    placeScrollBar();
    // The page itself paints these captions, outside the boxes' bounds, and skips them for hidden
    // boxes, so their strip needs its own repaint.
    repaintKeyLabels();
}

void Arp_Cont::showShiftControls()
{
    // Mode 0 shows play order and amount, mode 1 the pattern; another value shows none of the
    // three.
    const bool byAlgorithm = valueOf (shiftMode) == 0;
    setShown (playOrder, byAlgorithm);
    setShown (amount, byAlgorithm);
    setShown (shiftPattern, valueOf (shiftMode) == 1);
}

void Arp_Cont::showVelocityControls()
{
    setShown (fixedVelocity, valueOf (velocity) == fixedVelocityValue);
    setShown (velocityPattern, valueOf (velocity) == patternVelocityValue);
}

void Arp_Cont::showDurationControls()
{
    setShown (duration, valueOf (durationMode) == 0);
    setShown (durationPattern, valueOf (durationMode) == 1);
}

void Arp_Cont::showFractionForTempo()
{
    // The comparison is strict: at systemTempo itself the fraction stays hidden.
    setShown (fraction, valueOf (tempo) > systemTempo);
}

void Arp_Cont::repaintKeyLabels()
{
    for (const int i : { keyZoneLow, keyZoneHigh })
    {
        const auto place = getControl (i).getBounds();
        repaint (place.getX() - 20, place.getY() - 20, 100, 20);
    }
}

void Arp_Cont::placeScrollBar()
{
    const int steps = stepSequencer->getStepCount();
    if (steps > visibleSteps && stepSequencer->isVisible())
    {
        // The bar hangs from the sequencer's current bottom edge, so loadFromObjectData calls this
        // again once it has set the bounds: 130 + 490 + 10 puts it at y 630.
        const auto sequencer = stepSequencer->getBounds();
        stepScrollBar->setup (sequencerX, sequencer.getBottom() + scrollBarGap, visibleSteps * stepWidth,
                              scrollBarHeight, LscrollClass::overlay, 1);
        // Position counts steps, the content span pixels. With 48 steps the maximum is 32, which
        // shows the last 16, and the span is 2592 against 864.
        stepScrollBar->maximum = steps - visibleSteps;
        stepScrollBar->setContentSpan (steps * stepWidth, visibleSteps * stepWidth);
        // The sequencer starts again at step 0 whenever its steps change.
        stepScrollBar->position =
            juce::jlimit (0, stepScrollBar->maximum, stepSequencer->getFirstVisibleStep());
        stepScrollBar->setVisible (true);
    }
    else
    {
        stepScrollBar->setVisible (false);
    }
}
