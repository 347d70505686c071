/*
 * Runs the setup editor's shell: a display, zone, page and action buttons, and below them one
 * exchangeable page or the arpeggiator's host. A click either changes the zone or page here or
 * becomes an event word that the owner fetches with takeWords after a change message. Opening a
 * page closes the one before, shows what the edit buffer holds and then, where asked, requests
 * fresh data from the instrument. Changes of the buffer, of the open page and of the MIX page's
 * refresh strip all arrive in changeListenerCallback, which tells them apart by their source.
 */
#include "setup_edit/SetupEdit.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "MIDI_Folder/MIDI_PORTS_IO.h"
#include "look/FeelAndLook.h"
#include "objects/ObjMultiClass.h"
#include "setup_edit/PageWords.h"
#include "setup_edit/Setp_CCPedal.h"
#include "setup_edit/Setp_Common.h"
#include "setup_edit/Setp_FX.h"
#include "setup_edit/Setp_Knobs.h"
#include "setup_edit/Setp_Mix.h"
#include "setup_edit/Setp_PedalSW.h"
#include "setup_edit/Setp_Switches.h"
#include "setup_edit/Setp_Wheel.h"
#include "setup_edit/Setp_Zone.h"
#include "setup_edit/SetupRequests.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PagePlacement.h"
#include "widgets/QorCont.h"
#include "widgets/progBarSM.h"

#include <algorithm>
#include <functional>

namespace
{
// One entry of the page column. The type serves both as the button's id and as the argument of
// showPage, so an entry needs a type that openPage or the arpeggiator branch handles.
struct PageButton
{
    const char* caption;
    int type;
};
// Top to bottom.
const PageButton pageButtonTable[SetupEdit::numPageButtons] = {
    { "ZONE", SetupEdit::zonePage },        { "MIX", SetupEdit::mixPage },
    { "COMMON", SetupEdit::commonPage },    { "MULTI FX", SetupEdit::fxPage },
    { "WHEEL", SetupEdit::wheelPage },      { "SW PEDAL", SetupEdit::pedalSwitchPage },
    { "CC PEDAL", SetupEdit::ccPedalPage }, { "SWITCH", SetupEdit::switchPage },
    { "KNOB", SetupEdit::knobPage },        { "ARP", SetupEdit::arpPage },
};

// A button with a fixed command: id is what buttonClicked switches on, and noPressedLook goes to
// GvtBut unchanged.
struct ActionButton
{
    const char* caption;
    int id;
    juce::Rectangle<int> bounds;
    bool noPressedLook;
};
// The bounds apply when the buttons are built. EXIT keeps its own only until the first resized,
// which ties it to the lower right corner; the other two stay where the table puts them.
const ActionButton actionButtonTable[] = {
    { "EXIT", SetupEdit::exitCommand, { 906, 643, 60, 35 }, false },
    { "WRITE", SetupEdit::writeCommand, { 140, 14, 100, 35 }, true },
    { "IMPORT ZONE", SetupEdit::importCommand, { 580, 14, 100, 35 }, true },
};

constexpr float buttonTextHeight = 12.0f;
constexpr int buttonFaceHeight = 20;
constexpr int lcdStyle = 1;
constexpr int lcdStoredX = 14, lcdStoredY = 14;
constexpr int lcdFrameWidth = 280, lcdFrameHeight = 150;
// The insets run from the shell's right and bottom edges to the button's left and top, so a button
// of 60 by 36 keeps 80 - 60 = 20 pixels free at the right and 46 - 36 = 10 below.
constexpr int exitRightInset = 80, exitBottomInset = 46, exitWidth = 60, exitHeight = 36;
constexpr int zoneCaptionWidth = 60;
} // namespace

// An index outside the table gives -1, so a caller can walk past the last button without reading
// beyond the array.
int SetupEdit::pageTypeOfButton (int k)
{
    return juce::isPositiveAndBelow (k, numPageButtons) ? pageButtonTable[k].type : -1;
}

juce::String SetupEdit::pageCaption (int k)
{
    return juce::isPositiveAndBelow (k, numPageButtons) ? juce::String (pageButtonTable[k].caption)
                                                        : juce::String();
}

// The buttons have to exist before showPage runs, because it lights a page button and shows or
// hides EXIT.
SetupEdit::SetupEdit (MidiCntrState& h)
    : hub (h)
    , arpHost (h, *this)
{
    // An opaque component promises JUCE that paint covers its whole area; paint keeps this by
    // handing fillPanel the full width and height.
    setOpaque (true);
    buildButtons();

    lcd = std::make_unique<LCD_Comp> (lcdStyle, lcdWidth, lcdHeight);
    lcd->setPositionAndScale (lcdStoredX, lcdStoredY, 1.0f);
    lcd->setContent (0, 0, 0, "Nam", {}, {}, {});
    addAndMakeVisible (*lcd);

    arpHost.onClosed = [this] { onArpClosed(); };
    // The arpeggiator's controls don't pass through passOnPageWords, so the control is remembered
    // here, before the word that makes the owner look for it goes out.
    arpHost.onDataEntry = [this] (QorCont& control)
    {
        controlToEdit = &control;
        events.add (makePanelEventWord (dataEntryWord, control.getModelIndex(), 0, control.getChannel(), 0));
        sendChangeMessage();
    };

    // The ZONE page is there before the editor is first shown; the showing asks the instrument.
    showPage (0, zonePage, false);
    // showPage has already registered this listener; a ChangeBroadcaster holds the same listener
    // once, so a change is still reported a single time.
    hub.getSetupEdit().addChangeListener (this);
}

// The editor leaves the buffer's listener list first, so no change reaches it while its pages are
// being taken down.
SetupEdit::~SetupEdit()
{
    hub.getSetupEdit().removeChangeListener (this);
    endRefreshRun();
    arpHost.close();
    // With no page open the cast of a null pointer gives null and the removal is skipped.
    if (auto* broadcaster = dynamic_cast<juce::ChangeBroadcaster*> (page.get()))
        broadcaster->removeChangeListener (this);
    page.reset();
    // Pages that closeAllPages handed over may still be waiting for the message loop; they are
    // deleted now rather than after the editor.
    closedPages.deleteAll();
}

// Zone buttons carry a zero-based id under a one-based caption, page buttons their page type and
// action buttons their command. These id ranges may overlap, so buttonClicked goes by the list a
// button belongs to before it looks at the id.
void SetupEdit::buildButtons()
{
    for (int i = 0; i < numZoneButtons; ++i)
    {
        auto* button = zoneButtons.add (
            new GvtBut (juce::String (i + 1), i, GvtBut::pill, false, buttonTextHeight, buttonFaceHeight));
        button->textColour = zoneCaptionColour;
        const auto r = zoneButtonBounds (i);
        button->setButtonBounds (r.getX(), r.getY(), r.getWidth(), r.getHeight());
        // Added without being made visible: updateZoneButtons shows as many as the setup has
        // zones.
        addChildComponent (button);
        button->addListener (this);
    }
    for (int k = 0; k < numPageButtons; ++k)
    {
        auto* button = pageButtons.add (new GvtBut (pageButtonTable[k].caption, pageButtonTable[k].type,
                                                    GvtBut::pill, false, buttonTextHeight, buttonFaceHeight));
        button->textColour = pageCaptionColour;
        const auto r = pageButtonBounds (k);
        button->setButtonBounds (r.getX(), r.getY(), r.getWidth(), r.getHeight());
        addAndMakeVisible (button);
        button->addListener (this);
    }
    for (const auto& spec : actionButtonTable)
    {
        auto* button = actionButtons.add (new GvtBut (spec.caption, spec.id, GvtBut::pill, spec.noPressedLook,
                                                      buttonTextHeight, buttonFaceHeight));
        button->textColour = actionCaptionColour;
        button->setButtonBounds (spec.bounds.getX(), spec.bounds.getY(), spec.bounds.getWidth(),
                                 spec.bounds.getHeight());
        addAndMakeVisible (button);
        button->addListener (this);
    }
}

juce::Array<PanelEventWord> SetupEdit::takeWords()
{
    return pagewords::takeAll (events);
}

// The buffer's count is limited to 0..maxZones, so the button loop, the zone selection and the
// requests work with a usable number whatever the buffer reports.
int SetupEdit::zoneCount() const
{
    return juce::jlimit (0, ObjMultiClass::maxZones, hub.getSetupEdit().getZoneCount());
}

//==============================================================================
// Showing and hiding

void SetupEdit::showPanel (int displayNumber, int x, int y, int w, int h)
{
    // The editor asks the instrument for its setup edit buffer and sends its edits there. Until the
    // program has told the instrument the setup shown (since the start or the last port opened, also
    // while the editor was hidden), that buffer holds a setup of the instrument's own: the setup
    // shown is selected first, and an edit the window holds goes after the select.
    hub.tellCurrentSetup();
    hub.recordPage (pageCode);
    // The editor always opens on the ZONE page, on zone 1: the page goes there first and zone 1 is
    // asked for once, with the multi info among its parts. A setup without zones asks for the multi
    // info alone.
    if (currentPageType != zonePage)
        showPage (0, zonePage, false);
    selectZone (0);
    if (zoneCount() == 0)
        requestMultiInfo (hub);

    lcd->offsetFromStored (lcdShift, 0);
    // Taken after the shift, so the frame starts where the display now stands.
    lcdFrame = { lcd->getX(), lcd->getY(), lcdFrameWidth, lcdFrameHeight };
    const auto& buffer = hub.getSetupEdit();
    lcd->setContent (displayNumber, buffer.getCommonByte53(), 0, buffer.getName(), {}, {}, {});

    // Visible before the bounds change: resized places the page only while the shell is visible,
    // so in the opposite order a page would keep the place worked out for an earlier height.
    setVisible (true);
    setBounds (x, y, w, h);
    repaint();
}

void SetupEdit::hidePanel()
{
    closeArpPage();
    // Saved before parking, since restorePanel brings the shell back to these bounds.
    savedBounds = getBounds();
    // Hidden before the move, so that resized leaves the page alone instead of laying it out for a
    // shell 50 pixels high.
    setVisible (false);
    setBounds (parkedX, parkedY, 50, 50);
}

void SetupEdit::restorePanel (int displayNumber)
{
    // The height is put back before showPanel runs, because a ZONE page opened there is placed by
    // the shell's current height.
    setBounds (savedBounds);
    showPanel (displayNumber, savedBounds.getX(), savedBounds.getY(), savedBounds.getWidth(),
               savedBounds.getHeight());
}

//==============================================================================
// Pages

juce::Rectangle<int> SetupEdit::pageArea (int h) noexcept
{
    constexpr int x = 110, y = 160, w = 840, fullHeight = 500;
    // The page takes what is left below y = 160, up to 500: a visible height of 600 gives 440, 700
    // gives 500 instead of 540, and 100 gives 0 rather than a negative height.
    return { x, y, w, juce::jlimit (0, fullHeight, pageplacement::visibleHeight (h) - y) };
}

// Takes over a new page, places it and listens to it. The result has the page's own type, so
// openPage can go on to call setZone or refresh, which the page pointer alone doesn't offer.
template <typename Page> Page& SetupEdit::adoptPage (std::unique_ptr<Page> made)
{
    auto& p = *made;
    addAndMakeVisible (p);
    // The closure refers to the page object itself, which stays at its address when the unique_ptr
    // is moved below. It must not outlive the page, which is why closeAllPages empties it.
    placePage = [&p] (juce::Rectangle<int> area)
    { p.setPanelBounds (1.0f, area.getX(), area.getY(), area.getWidth(), area.getHeight()); };
    placePage (pageArea (getHeight()));
    p.addChangeListener (this);
    page = std::move (made);
    return p;
}

// Pages that show one zone get it through setZone, while MIX, COMMON and MULTI FX read the buffer
// with refresh. A type without a case opens nothing.
void SetupEdit::openPage (int type, int zone)
{
    switch (type)
    {
        case zonePage:
            adoptPage (std::make_unique<Setp_Zone> (hub)).setZone (zone);
            break;
        case mixPage:
            adoptPage (std::make_unique<Setp_Mix> (hub)).refresh();
            break;
        case commonPage:
            adoptPage (std::make_unique<Setp_Common> (hub)).refresh();
            break;
        case fxPage:
            adoptPage (std::make_unique<Setp_FX> (hub)).refresh();
            break;
        case wheelPage:
            adoptPage (std::make_unique<Setp_Wheel> (hub)).setZone (zone);
            break;
        case pedalSwitchPage:
            adoptPage (std::make_unique<Setp_PedalSW> (hub)).setZone (zone);
            break;
        case ccPedalPage:
            adoptPage (std::make_unique<Setp_CCPedal> (hub)).setZone (zone);
            break;
        case switchPage:
            adoptPage (std::make_unique<Setp_Switches> (hub)).setZone (zone);
            break;
        case knobPage:
            adoptPage (std::make_unique<Setp_Knobs> (hub)).setZone (zone);
            break;
        default:
            break;
    }
}

// Zone requests go to currentZone, not to the zone passed to showPage, so the callers that ask the
// instrument pass currentZone there.
void SetupEdit::sendPageRequests (int type)
{
    // A setup without zones has no zone to ask for.
    const bool hasZones = zoneCount() > 0;
    switch (type)
    {
        case zonePage:
            if (hasZones)
                requestZoneData (hub, currentZone);
            break;
        case mixPage:
            if (hasZones)
            {
                // Without a MIDI output no request leaves and no zone comes back: the page shows the
                // buffer without a run waiting for answers.
                if (instrumentCanAnswer())
                    startRefreshRun (zoneCount());
                requestZoneData (hub, currentZone);
            }
            break;
        case commonPage:
            requestMulti (hub);
            if (hasZones)
                requestMultiZone (hub, 0);
            break;
        case fxPage:
            requestMultiSub1 (hub);
            break;
        case wheelPage:
        case pedalSwitchPage:
        case ccPedalPage:
        case switchPage:
        case knobPage:
            if (hasZones)
                requestMultiZone (hub, currentZone);
            break;
        default:
            break; // the arpeggiator page asks for its zone itself
    }
}

// A hub without a port control counts as one without an open output.
bool SetupEdit::instrumentCanAnswer() const
{
    const auto* ports = hub.getPortControl();
    return ports != nullptr && ports->isOutputOpen();
}

// The form for page clicks and for the return from the arpeggiator. The constructor and showPanel
// use the longer form with false, as selectZone does the asking when the editor is shown.
void SetupEdit::showPage (int zone, int type)
{
    showPage (zone, type, true);
}

void SetupEdit::showPage (int zone, int type, bool askInstrument)
{
    // An unknown type returns before anything is closed, so the page that is open stays with its
    // button lit.
    if (type != arpPage && std::none_of (std::begin (pageButtonTable), std::end (pageButtonTable),
                                         [type] (const PageButton& b) { return b.type == type; }))
        return;

    closeAllPages();
    hub.getSetupEdit().addChangeListener (this); // held once

    if (type == arpPage)
    {
        arpHost.open (arpEditContext, zone);
        getExitButton().setVisible (false);
    }
    else
    {
        openPage (type, zone);
        // Asked after the page is open: it first shows the buffer as it stands, and later answers
        // reach the editor as changes of the buffer.
        if (askInstrument)
            sendPageRequests (type);
        getExitButton().setVisible (true);
    }
    currentPageType = type;
    lightPageButton (type);
    // EXIT lies above the page.
    pageplacement::bringToFront (getExitButton());
}

void SetupEdit::lightPageButton (int type)
{
    for (auto* button : pageButtons)
        button->setToggleState (button->getId() == type);
}

void SetupEdit::closeAllPages()
{
    // The MIX page's run ends with the page: its strip would cover the next page.
    endRefreshRun();
    closeArpPage();
    // Emptied before the page goes, as it holds a reference to it; resized checks for this.
    placePage = nullptr;
    if (page == nullptr)
        return;
    if (auto* broadcaster = dynamic_cast<juce::ChangeBroadcaster*> (page.get()))
        broadcaster->removeChangeListener (this);
    // A page may be closed while one of its own callbacks runs: it goes from the message loop.
    closedPages.deleteLater (std::move (page));
}

void SetupEdit::closeArpPage()
{
    arpHost.close();
}

void SetupEdit::onArpClosed()
{
    // Leaving the arpeggiator leads to the ZONE page of the current zone, whichever page was open
    // before it.
    getExitButton().setVisible (true);
    showPage (currentZone, zonePage);
}

//==============================================================================
// Zones

void SetupEdit::selectZone (int zone)
{
    const int n = zoneCount();
    // Keeps the zone inside the setup: with 4 zones a request for 6 gives 3, and with none n - 1
    // is -1, which jmax raises to 0.
    currentZone = juce::jmax (0, zone < n ? zone : n - 1);
    // A setup without zones passes -1, which lights no button although currentZone is 0.
    updateZoneButtons (n, n > 0 ? currentZone : -1);

    showZoneOnPage (currentZone);
    // COMMON asks for the setup's shared data instead of a zone's and is done here, so the zone
    // request below is not sent for it.
    if (isOpen (commonPage))
    {
        requestMulti (hub);
        requestMaster (hub);
        getPageAs<Setp_Common>()->refresh();
        return;
    }
    if (n > 0)
        requestZoneData (hub, currentZone);
    // MIX and MULTI FX show the buffer as it is now (the setup in it may have been loaded again).
    if (auto* mix = isOpen (mixPage) ? getPageAs<Setp_Mix>() : nullptr)
        mix->refresh();
    if (auto* fx = isOpen (fxPage) ? getPageAs<Setp_FX>() : nullptr)
        fx->refresh();
    else
        repaint();
}

void SetupEdit::updateZoneButtons (int count, int zone)
{
    for (int i = 0; i < numZoneButtons; ++i)
    {
        auto& button = *zoneButtons[i];
        button.setVisible (i < count);
        // Hidden ones too: a button hidden while lit would come back lit beside the current one.
        if (button.getToggleState())
            button.setToggleState (false);
    }
    if (juce::isPositiveAndBelow (zone, numZoneButtons))
        zoneButtons[zone]->setToggleState (true);
}

// Returns false when no page is open, as with the arpeggiator, or when the page is not bound to
// one zone.
bool SetupEdit::showZoneOnPage (int zone)
{
    if (page == nullptr)
        return false;
    switch (currentPageType)
    {
        case zonePage:
            getPageAs<Setp_Zone>()->setZone (zone);
            return true;
        case wheelPage:
            getPageAs<Setp_Wheel>()->setZone (zone);
            return true;
        case switchPage:
            getPageAs<Setp_Switches>()->setZone (zone);
            return true;
        case knobPage:
            getPageAs<Setp_Knobs>()->setZone (zone);
            return true;
        case ccPedalPage:
            getPageAs<Setp_CCPedal>()->setZone (zone);
            return true;
        case pedalSwitchPage:
            getPageAs<Setp_PedalSW>()->setZone (zone);
            return true;
        default:
            return false;
    }
}

//==============================================================================
// Words

void SetupEdit::sendEvent (int code, int b, int c, int d, int e)
{
    // b and c change places on the way into the word: for WRITE, pageCode is passed as b and
    // becomes the third argument of makePanelEventWord, after c.
    events.add (makePanelEventWord (code, c, b, d, e));
    sendChangeMessage();
}

void SetupEdit::buttonClicked (GvtBut* source, int id)
{
    // The first zone button and the ZONE page button can both have id 0, so membership decides
    // here and the switch below sees action buttons alone.
    if (zoneButtons.contains (source))
    {
        selectZone (id);
        return;
    }
    if (pageButtons.contains (source))
    {
        showPage (currentZone, id);
        return;
    }
    switch (id)
    {
        case exitCommand:
            sendEvent (closeWord, 0, 0, 0, 0);
            break;
        case writeCommand:
            sendEvent (writeWord, pageCode, 0, 0, hub.getCurrentMulti());
            break;
        case importCommand:
            sendEvent (importZoneWord, pageCode, 0, currentZone, hub.getCurrentMulti());
            break;
        default:
            break;
    }
}

void SetupEdit::passOnPageWords()
{
    // The page's first word of a code it passes on goes to the main component; the rest is dropped.
    juce::Array<PanelEventWord>* pageEvents = nullptr;
    // Called only when a data-entry word is found, so it yields the control the page names at that
    // moment.
    std::function<QorCont*()> target;
    bool passesPicker = false;
    // The pages share the names events and getDataEntryControl but are used here as separate
    // types; the generic lambda brings them to one list and one function.
    const auto use = [&] (auto* p, bool picker)
    {
        pageEvents = &p->events;
        target = [p] { return p->getDataEntryControl(); };
        passesPicker = picker;
    };
    switch (currentPageType)
    {
        case zonePage:
            use (getPageAs<Setp_Zone>(), true);
            break;
        case mixPage:
            use (getPageAs<Setp_Mix>(), true);
            break;
        case commonPage:
            use (getPageAs<Setp_Common>(), false);
            break;
        case fxPage:
            use (getPageAs<Setp_FX>(), false);
            break;
        default:
            // The remaining pages are reached through ControllerPage; with no page open the cast
            // gives null and the function ends below.
            if (auto* controllers = dynamic_cast<ControllerPage*> (page.get()))
                use (controllers, false);
            break;
    }
    if (pageEvents == nullptr)
        return;

    // Copied and cleared before the loop, so words that are not passed on don't come up again at
    // the page's next change.
    const auto words = *pageEvents;
    pageEvents->clearQuick();
    for (auto word : words)
    {
        // With a picker word followed by a data-entry word, ZONE and MIX pass the picker and drop
        // the other, while COMMON skips the picker and passes the data-entry word.
        const int code = getEventWordCode (word);
        if (code != dataEntryWord && !(passesPicker && code == pickerWord))
            continue;
        // The control is set before the word goes out; if the page names none, the one remembered
        // earlier stays.
        if (code == dataEntryWord)
            if (auto* control = target())
                controlToEdit = control;
        events.add (word);
        sendChangeMessage();
        return;
    }
}

void SetupEdit::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto& buffer = hub.getSetupEdit(); source == &buffer)
    {
        // JUCE can merge several change messages into one callback, so all the codes gathered
        // since the last one are handled here.
        for (const int code : buffer.takeChangeCodes())
            refreshAfterData (code);
        return;
    }
    if (page != nullptr && source == dynamic_cast<juce::ChangeBroadcaster*> (page.get()))
    {
        passOnPageWords();
        return;
    }
    // The strip's change message ends the run it belongs to; without a run the pointer is null and
    // the message is ignored.
    if (refreshStrip != nullptr && source == refreshStrip.get())
        endRefreshRun();
}

//==============================================================================

void SetupEdit::resized()
{
    // In a shell of 986 by 689 this gives 906, 643, the position in the button table.
    getExitButton().setButtonBounds (getWidth() - exitRightInset, getHeight() - exitBottomInset, exitWidth,
                                     exitHeight);
    // The page follows the shell's height: the window resized, or the shell shown again after its
    // page was opened. A hidden shell is parked small and leaves its page as it was.
    if (page != nullptr && placePage != nullptr && isVisible())
        placePage (pageArea (getHeight()));
    arpHost.ownerResized();
}

void SetupEdit::paint (juce::Graphics& g)
{
    auto& look = hub.getLook();
    look.fillPanel (g, 0, 0, getWidth(), getHeight(), look.panelColour, true);
    // The display is centred in a box 280 wide and 150 - 20 = 130 high that starts at the
    // display's own corner.
    look.fillCentredBox (g, lcd->getX(), lcd->getY(), lcdFrameWidth, lcdFrameHeight - 20, lcd->getWidth(),
                         lcd->getHeight());

    // The caption fills the 60 pixels left of the first zone button and takes its height, so it
    // follows that button if its bounds change.
    const auto first = zoneButtonBounds (0);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    g.drawText ("ZONE:", first.getX() - zoneCaptionWidth, first.getY(), zoneCaptionWidth, first.getHeight(),
                juce::Justification::centred, false);
}
