// The program-mode main page: construction, showing and hiding, the coalesced refresh, parameter
// changes, the listeners and the cached background.

#include "program_edit/PrgSelClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "look/GvtResor.h"
#include "look/LookImages.h"
#include "objects/ObjProgramBankClass.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ProgPanel.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtCont.h"
#include "widgets/GvtGrid.h"
#include "widgets/GvtLabel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"

namespace
{
// Centred under the display once placeLcd has moved it to x 10: the display's middle is 10 + 280 /
// 2 = 150, the label's 50 + 200 / 2 = 150.
constexpr int hoverLabelX = 50, hoverLabelY = 176, hoverLabelWidth = 200, hoverLabelHeight = 14;
constexpr int firstHoverControl = PrgSelClass::numCommonControls;
} // namespace

PrgSelClass::PrgSelClass (VorpexAudioProcessor* p)
    : processor (*p)
    , hub (p->getHub())
{
    // An opaque component must cover its whole area itself; paint does so with the cached image or
    // a plain fill.
    setOpaque (true);

    list = std::make_unique<ProgPanel> (hub);
    addChildComponent (*list);
    list->setBounds (listParkX, listParkY, pageplacement::parkSize, pageplacement::parkSize);
    for (auto* buttons : { &list->categoryButtons, &list->bankButtons, &list->keypadButtons })
        for (auto* button : *buttons)
            button->addListener (this);
    list->grid->addChangeListener (this);
    list->exitButton->addListener (this);

    display = std::make_unique<LCD_Comp> (0, displayWidth, displayHeight);
    addAndMakeVisible (*display);
    display->setPositionAndScale (displayX, displayY, 1.0f);
    display->addChangeListener (this);

    // -1 marks a control as bound to no parameter.
    boundPositions.fill (-1);
    for (int i = 0; i < numControls; ++i)
    {
        auto* control = controls.add (new GvtCont (&hub, &hub.getWidgetImages()));
        addChildComponent (*control);
        control->addListener (this);
        // Controls 0 to 6, common to both views, stay silent on hover; 7 to 49 report it.
        control->hoverReporting = i >= firstHoverControl;
    }

    // Works out the style of each of the 128 controller numbers once, so a lookup by number is
    // enough later.
    for (int c = 0; c < (int) styleTable.size(); ++c)
        styleTable[(size_t) c] = (juce::uint8) styleForController (c);

    hoverLabel = std::make_unique<GvtLabel>();
    addAndMakeVisible (*hoverLabel);
    hoverLabel->setup ({}, "Arial", 12.0f, (int) hoverTextColour, 0, juce::Justification::centred);
    hoverLabel->setBounds (hoverLabelX, hoverLabelY, hoverLabelWidth, hoverLabelHeight);

    // Loaded in the order of handleFiles, so an index from drawbarHandle fits both arrays.
    for (size_t i = 0; i < handles.size(); ++i)
        handles[i] = look::loadEmbeddedImage (handleFiles[i]);
}

PrgSelClass::~PrgSelClass()
{
    // A refresh still waiting is dropped, so it cannot run on a page being torn down.
    stopTimer();
    list->grid->removeChangeListener (this);
    display->removeChangeListener (this);
    if (fxSelector != nullptr)
        fxSelector->removeChangeListener (this);
}

void PrgSelClass::addListener (PrgSelListener* listener)
{
    listeners.add (listener);
}

//==============================================================================
// Reporting

void PrgSelClass::notifyListeners (PanelEventWord word)
{
    // A listener may close or delete this page, which ends the walk.
    juce::Component::SafePointer<PrgSelClass> self (this);
    listeners.callUnlocked ([word] (PrgSelListener& l) { l.callback (word); },
                            [&self] { return self != nullptr; });
}

void PrgSelClass::sendEvent (int code, int first, int context, int second, int value)
{
    // The argument order changes here: context goes ahead of first. For program 200 on channel 3,
    // requestInfo's (16, 11, 200, 3, 0) is packed as (16, 200, 11, 3, 0).
    notifyListeners (makePanelEventWord (code, context, first, second, value));
}

void PrgSelClass::requestEdit()
{
    const int ch = listChannel;
    if (hub.getProgramBank().exists (hub.getZoneProgram (ch)))
        sendEvent (15, objectType, 0, ch, 0);
}

void PrgSelClass::requestInfo()
{
    const int ch = listChannel;
    const int zoneProgram = hub.getZoneProgram (ch);
    if (hub.getProgramBank().exists (zoneProgram))
        sendEvent (16, objectType, zoneProgram, ch, 0);
}

//==============================================================================
// Showing and hiding

void PrgSelClass::showForChannel (int newChannel, int x, int y, int w, int h)
{
    channel = juce::jlimit (0, 15, newChannel);
    shown = true;
    pageplacement::bringToFront (*this);
    setVisible (true);
    hub.recordPage (pageCode);
    setPageBounds (x, y, w, h);
    // Comes after the bounds, because an open list is laid out at the page's current width and
    // height.
    takeChannel (channel);
}

void PrgSelClass::changeChannel (int newChannel, int newProgram)
{
    takeChannel (newChannel);
    // Passes the clamped member, not newChannel: for 20 the page takes channel 15, and refresh
    // would ignore a call that still said 20.
    refresh (channel, newProgram);
}

void PrgSelClass::takeChannel (int newChannel)
{
    channel = juce::jlimit (0, 15, newChannel);
    // The grid's context, listChannel and channel are set together, so forwarded grid words and
    // edit or info requests name the same channel.
    list->grid->setEventContext (objectType, channel);
    listChannel = channel;
    if (listShown)
    {
        list->showForChannel (channel, 0, 0, getWidth(), getHeight());
        // The list covers the whole page, and keypad entry needs the display visible above it.
        display->toFront (false);
    }
}

void PrgSelClass::setPageBounds (int x, int y, int w, int h)
{
    // Stored before setBounds, which calls resized at once when the size changes.
    pageWidth = w;
    pageHeight = h;
    setBounds (x, y, w, h);
}

void PrgSelClass::hidePanel()
{
    shown = false;
    // The bounds held before parking are what restorePanel puts back.
    savedBounds = pageplacement::park (*this, parkX, parkY);
}

void PrgSelClass::restorePanel()
{
    shown = true;
    pageplacement::restore (*this, savedBounds);
    hub.recordPage (pageCode);
}

//==============================================================================
// Refresh

void PrgSelClass::refresh (int forChannel, int newProgram)
{
    // Also drops a scheduled refresh that has gone stale: one set for channel 2 does nothing if
    // the page has moved to channel 5 before the timer fires.
    if (forChannel != channel)
        return;
    // With open false this only closes the selector; the other arguments are not used.
    showFxSlotSelector (false, fxSlotKind, channel, fxChain);
    showProgramOnDisplay (newProgram);
    program = newProgram;
    ++refreshCount;
    const auto& bank = hub.getProgramBank();
    // Organ mode is tested before the category, as shownKind holds either a category or the marker
    // 99.
    if (bank.isYH4Program (program, 0))
    {
        shownKind = organKind;
        showOrganView();
    }
    else
    {
        shownKind = bank.getCategory (program, 0);
        showZeftView();
    }
    setValuesFromTable();
    // While the list is open the display keeps its place; onListExit later moves it to the same
    // spot placeLcd uses.
    if (!listShown)
        placeLcd();
    repaint();
}

void PrgSelClass::showProgramOnDisplay (int shownProgram)
{
    // A number the bank does not hold shows an empty name and no engine: nothing is there to play.
    const auto& bank = hub.getProgramBank();
    const int category = bank.getCategory (shownProgram, 0);
    // Channels count from 0 internally and from 1 on the display: channel 0 reads "Ch. 1".
    display->setContent (shownProgram, category, bank.getSubCategory (shownProgram, 0),
                         bank.getProgramName (shownProgram, 0),
                         ObjBankCore::getProgramCategoryName (category), "Ch. " + juce::String (channel + 1),
                         bank.exists (shownProgram) ? bank.getEngineName (shownProgram, 0) : juce::String());
}

void PrgSelClass::setValuesFromTable()
{
    for (int i = 0; i < count; ++i)
    {
        const int position = boundPositions[(size_t) i];
        const int value = hub.getParameterValue (position);
        controls[i]->setValue (value, hub.getParameterValueText (position, value));
    }
}

void PrgSelClass::placeLcd()
{
    display->setTopLeftIfChanged (refreshedDisplayX, refreshedDisplayY);
}

void PrgSelClass::scheduleRefresh (int forChannel, int forProgram)
{
    scheduledChannel = forChannel;
    scheduledProgram = forProgram;
    // Each call restarts the full wait: calls at 0, 30 and 60 ms give one refresh at about 110 ms,
    // with the last call's values.
    if (refreshPending)
        stopTimer();
    refreshPending = true;
    startTimer (refreshDelayMs);
}

void PrgSelClass::timerCallback()
{
    // JUCE timers repeat until stopped. The flag is cleared before refreshing, so a refresh
    // scheduled meanwhile remains pending.
    stopTimer();
    refreshPending = false;
    refresh (scheduledChannel, scheduledProgram);
}

void PrgSelClass::onParameterChanged (int position, int value)
{
    const auto& table = hub.getParameterTable();
    // Validity is tested first, so the table is never asked for the zone of an invalid position.
    if (!DATA_OPER::isValidPosition (position) || table.getZone (position) != channel)
        return;
    // The new value is the program number. The view follows after the delay, while controls bound
    // to this position are updated right away below.
    if (table.getKind (position) == ParamKind::ZoneProgram)
        scheduleRefresh (channel, value);
    for (int i = 0; i < count; ++i)
        if (boundPositions[(size_t) i] == position)
            controls[i]->setValue (value, hub.getParameterValueText (position, value));
}

int PrgSelClass::getBoundPosition (int index) const noexcept
{
    // Checked against count, not the array size, so entries past the controls in use give -1
    // whatever they hold.
    return index >= 0 && index < count ? boundPositions[(size_t) index] : -1;
}

//==============================================================================
// Paint and the background cache

void PrgSelClass::paint (juce::Graphics& g)
{
    if (background.isValid())
        g.drawImageAt (background, 0, 0);
    else
        g.fillAll (juce::Colour (zeftColour));
}

void PrgSelClass::resized()
{
    // rebuildBackground compares kinds only; without this reset it would keep an image of the old
    // size.
    lastDrawnKind = -1;
    rebuildBackground();
    if (fxSelector != nullptr && fxSelectorOpen)
        fxSelector->showForSlot (channel, fxSlotKind, 0, 0, getWidth(), getHeight(), fxChain);
}

void PrgSelClass::rebuildBackground()
{
    // Programs of the same kind share one image, so switching between them costs no redraw.
    if (shownKind == lastDrawnKind)
        return;
    // Noted even when the page has no size yet; the resized call that gives it one resets the kind
    // and draws.
    lastDrawnKind = shownKind;
    if (getWidth() <= 0 || getHeight() <= 0)
    {
        background = {};
        return;
    }
    // The image is not cleared on creation, so the view's painter has to fill every pixel.
    background = juce::Image (juce::Image::RGB, getWidth(), getHeight(), false, juce::SoftwareImageType());
    juce::Graphics g (background);
    if (shownKind == organKind)
        paintOrganBackground (g);
    else
        paintZeftBackground (g);
    ++backgroundDraws;
}
