#include "arp/Arp_Cont.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "arp/SeqArp_Cont.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "objects/subObjZone.h"
#include "widgets/GvtBut.h"
#include "widgets/KeyRangeSends.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"
#include "widgets/ZoneKeyClass.h"

using namespace arpcontrols;

namespace
{
// The keyboard strip between the two key zone boxes.
constexpr int keyStripWidth = 505, keyStripHeight = 35, keyStripMode = 2;
// EXIT: where it is made, and its distance from the page's bottom-right corner once the page has a size.
const juce::Rectangle<int> exitBounds{ 906, 603, 60, 36 };
constexpr int exitRightGap = 80, exitBottomGap = 46;
// Where the step sequencer and its bar wait until a step sequence is loaded.
const juce::Rectangle<int> parkedSequencer{ 10, 100, 600, 100 };
const juce::Rectangle<int> parkedScrollBar{ 10, 60, 600, 20 };
constexpr int parkedScrollMaximum = 1300;
const juce::Rectangle<int> titleArea{ 44, 16, 90, 14 };
} // namespace

Arp_Cont::Arp_Cont (MidiCntrState& h)
    : hub (h)
    , context (h.arpEditContext)
    , index (h.arpEditIndex)
{
    setOpaque (true);
    buildControls();
}

Arp_Cont::~Arp_Cont()
{
    for (auto* control : controls)
        control->removeChangeListener (this);
}

QorCont& Arp_Cont::getControl (int controlIndex) const
{
    return *controls[juce::jlimit (0, count - 1, controlIndex)];
}

QorCont* Arp_Cont::getDataEntryControl() const
{
    return controls[dataEntryIndex];
}

int Arp_Cont::valueOf (int controlIndex) const
{
    return getControl (controlIndex).getValue();
}

void Arp_Cont::setShown (int controlIndex, bool shown)
{
    getControl (controlIndex).setVisible (shown);
}

//==============================================================================
// Construction

void Arp_Cont::buildControls()
{
    auto* images = &hub.getWidgetImages();
    for (int i = 0; i < count; ++i)
        controls.add (new QorCont (&hub, images));
    presetDisplay = std::make_unique<QorCont> (&hub, images);

    for (const auto& row : rows())
    {
        auto& control = *controls[row.index];
        control.setParameter (row.index, row.label, row.minimum, row.maximum, row.textId);
        if (row.index == arpPreset)
        {
            // The preset's number differs by context, and so does the block it lives in.
            if (isSetupContext())
                control.setParameterAddress (5, zonearp::command, 0, index, 0, 0, 37);
            else
                control.setParameterAddress (1, zonearp::command, index, 0, 10, 0, 2);
        }
        else if (isSetupContext())
            control.setParameterAddress (5, zonearp::command, 0, index, 5, 0, row.address5);
        else
            control.setParameterAddress (1, zonearp::command, index, 0, 6, 0, row.address5);
    }
    for (auto* control : controls)
    {
        control->labelHidden = false;
        addChildComponent (control);
    }
    for (const int i : { keyZoneLow, keyZoneHigh })
    {
        controls[i]->labelHidden = true;  // the page draws these labels above the boxes
        controls[i]->sendsItself = false; // the page sends the key zone (sendKeyZone)
    }
    for (auto* control : controls)
        control->addChangeListener (this);
    setShown (state, true);

    placeControls();

    keyRangeView = std::make_unique<ZoneKeyClass> (keyStripWidth, keyStripMode);
    const auto low = controls[keyZoneLow]->getBounds();
    keyRangeView->setScaledBounds (1.0f, low.getX() + 60, low.getY(), keyStripWidth, keyStripHeight);
    addChildComponent (*keyRangeView);
    keyRangeView->addChangeListener (this);

    exitButton = std::make_unique<GvtBut> ("EXIT", exitCommand, GvtBut::pill, true, 12.0f, 20);
    exitButton->setButtonBounds (exitBounds.getX(), exitBounds.getY(), exitBounds.getWidth(),
                                 exitBounds.getHeight());
    addAndMakeVisible (*exitButton);

    stepSequencer = std::make_unique<SeqArp_Cont> (hub);
    stepSequencer->setVisible (false);
    stepSequencer->setBounds (parkedSequencer);
    addChildComponent (*stepSequencer);
    stepSequencer->addChangeListener (this);

    // The display shows the preset the hidden Arp Preset control sends; a touch opens the picker
    // (its owner hears that). It never sends and a wheel does not step it: it shows only what was
    // picked.
    presetDisplay->setParameter (presetDisplayModelIndex, "Arp Preset", 1, 8191, presetDisplayTextId);
    presetDisplay->setBoundsAndStyle ((float) presetDisplayBounds.getX(), (float) presetDisplayBounds.getY(),
                                      (float) presetDisplayBounds.getWidth(),
                                      (float) presetDisplayBounds.getHeight(), wideBox);
    presetDisplay->setColourScheme (1);
    presetDisplay->readOnly = true;
    addAndMakeVisible (*presetDisplay);

    stepScrollBar = std::make_unique<LscrollClass>();
    stepScrollBar->setup (parkedScrollBar.getX(), parkedScrollBar.getY(), parkedScrollBar.getWidth(),
                          parkedScrollBar.getHeight(), LscrollClass::overlay, 0);
    stepScrollBar->maximum = parkedScrollMaximum;
    addChildComponent (*stepScrollBar);
    stepScrollBar->addChangeListener (this);

    if (isSetupContext())
    {
        // A zone's mode comes with the preset picked for it; it is not edited here.
        controls[numberSteps]->readOnly = true;
        controls[mode]->readOnly = true;
        setShown (mode, false);
    }
}

void Arp_Cont::placeControls()
{
    for (const auto& row : rows())
    {
        const auto place = isSetupContext() ? row.setup : row.program;
        if (place.isEmpty())
            continue;
        controls[row.index]->setBoundsAndStyle ((float) place.getX(), (float) place.getY(),
                                                (float) place.getWidth(), (float) place.getHeight(),
                                                row.style);
    }
    setShown (mode, true);
    setShown (syncTo, isSetupContext());
}

void Arp_Cont::resized()
{
    exitButton->setButtonBounds (getWidth() - exitRightGap, getHeight() - exitBottomGap,
                                 exitBounds.getWidth(), exitBounds.getHeight());
}

//==============================================================================
// Painting and the mouse

void Arp_Cont::paint (juce::Graphics& g)
{
    hub.getLook().fillPanel (g, 0, 0, getWidth(), getHeight(), pageColour, false);

    g.setColour (juce::Colour (titleColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.drawText ("Arp", titleArea, juce::Justification::centredLeft, false);

    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    const auto caption = [&g] (const juce::String& text, juce::Rectangle<int> place)
    {
        g.drawText (text, place.getX() + place.getWidth() / 2 - 100, place.getY() - 16, 200, 12,
                    juce::Justification::centred, false);
    };
    g.setColour (juce::Colour (keyLabelColour));
    for (const int i : { keyZoneLow, keyZoneHigh })
        if (controls[i]->isVisible())
            caption (controls[i]->getLabel(), controls[i]->getBounds());
    g.setColour (juce::Colour (displayLabelColour));
    caption ("Arp Preset", presetDisplay->getBounds());
}

void Arp_Cont::mouseDown (const juce::MouseEvent& e)
{
    // Only a press on the page's own background asks again (children take their own presses).
    if (e.eventComponent == this)
        requestArpData();
}

//==============================================================================
// Changes

void Arp_Cont::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < count; ++i)
        if (source == controls[i])
        {
            onControlChanged (i);
            return;
        }

    if (source == keyRangeView.get())
    {
        // The boxes still show the key zone sent last.
        const int heldLow = valueOf (keyZoneLow), heldHigh = valueOf (keyZoneHigh);
        controls[keyZoneLow]->setValue (keyRangeView->lowKey);
        controls[keyZoneHigh]->setValue (keyRangeView->highKey);
        sendKeyZone (heldLow, heldHigh);
    }
    else if (source == stepScrollBar.get())
    {
        applyScrollPosition();
    }
}

void Arp_Cont::onControlChanged (int i)
{
    auto& control = *controls[i];
    for (const auto word : control.takeWords())
    {
        const int code = getEventWordCode (word);
        if (code == QorCont::kindDataEntry)
        {
            // A read-only control has nothing to enter: the rest of its words go with it.
            if (control.readOnly)
                return;
            events.post (word);
            dataEntryIndex = i;
            sendChangeMessage();
            return;
        }
        if (code == QorCont::kindValueChanged)
            keepSetupEdit (i);
        if (code == QorCont::kindValueChanged && i == mode)
            rerequestOnMode();
    }
    applyControlRule (i);
}

static_assert ((int) beats == zonearp::beats && (int) keyZoneLow == zonearp::keyZoneLow &&
                   (int) shiftPattern == zonearp::shiftPattern &&
                   (int) velocityPattern == zonearp::velocityPattern,
               "the page's control indices are the zone's arpeggiator codes");

void Arp_Cont::keepSetupEdit (int controlIndex)
{
    // A setup zone's arpeggiator lies in the zone's block of the setup edit buffer: the value sent is
    // kept there as the setup editor's pages keep theirs, so an answer to a request sent before it
    // does not bring the value from before back (ObjMultiClass::keepArpField). The page's control
    // indices are the zone's arpeggiator codes; Sync Type and Sync To have no field there and are only
    // sent. The step rows keep their steps themselves (ArpSeqRow::sendStep).
    if (isSetupContext())
        hub.getSetupEdit().keepArpField (index, controlIndex, valueOf (controlIndex));
}

void Arp_Cont::applyControlRule (int i)
{
    switch (i)
    {
        case shiftMode:
            setShown (amount, valueOf (shiftMode) == 0);
            setShown (shiftPattern, valueOf (shiftMode) == 1);
            break;
        case velocity:
            showVelocityControls();
            break;
        case durationMode:
            showDurationControls();
            break;
        case mode:
            applyModeLayout (valueOf (mode));
            break;
        case numberSteps:
            stepSequencer->setStepCount (valueOf (numberSteps));
            placeScrollBar();
            requestArpData();
            break;
        case keyZoneLow:
        case keyZoneHigh:
            keyrangesends::pullPartner (*controls[keyZoneLow], *controls[keyZoneHigh], i == keyZoneLow);
            // The strip still shows the key zone sent last.
            sendKeyZone (keyRangeView->lowKey, keyRangeView->highKey);
            break;
        case tempo:
            if (!isSetupContext())
                showFractionForTempo();
            break;
        default:
            break;
    }
}

void Arp_Cont::sendKeyZone (int heldLow, int heldHigh)
{
    keepSetupEdit (keyZoneLow);
    keepSetupEdit (keyZoneHigh);
    keyrangesends::sendShown (*controls[keyZoneLow], *controls[keyZoneHigh], heldLow, heldHigh);
    keyRangeView->setKeyRange (valueOf (keyZoneLow), valueOf (keyZoneHigh));
}

void Arp_Cont::rerequestOnMode()
{
    requestArpData();
}

void Arp_Cont::applyScrollPosition()
{
    stepSequencer->setFirstVisibleStep (stepScrollBar->position);
}
