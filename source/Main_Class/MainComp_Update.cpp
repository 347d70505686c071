// The asynchronous update: the hub's announcement only triggers it, and on the message thread it
// takes both event queues and brings the shown pages up to date, short events first.

#include "Main_Class/MainComp.h"

#include "MIDI_Engine/HubEventWords.h"
#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "library/WriteSnd.h"
#include "objects/ObjProgramEditClass.h"
#include "panels/ChMixerComp.h"
#include "panels/KeyBrd.h"
#include "panels/kontrols.h"
#include "program_edit/B3drawers.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/ProgramYH4Edit.h"
#include "selectors/FxcSelClass.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/SetupEdit.h"
#include "widgets/LCD_Comp.h"
#include "widgets/WheelCnt.h"

namespace
{
// An editor open on the channel shows the program its buffer holds now, as when it opens on it; one
// of the other kind makes way for that kind's editor, as EDIT would open it, and one whose program
// the bank does not hold makes way for the program selector. Under one of its dialogs the editor is
// not brought forward.
void editorFollowsProgram (MainComp& main, int channel)
{
    auto& panels = main.getPanels();
    for (const auto id : { PanelId::programEditor, PanelId::organEditor })
    {
        auto* editor = panels.get<ProgramEditorFrame> (id);
        if (editor == nullptr || !panels.isShown (id) || !editor->isShown() ||
            editor->getChannel() != channel)
            continue;
        // A program the bank does not hold comes without a record: there is nothing to edit, as EDIT
        // offers nothing then, so the editor makes way for the program selector.
        if (const auto* buffer = main.getHub().getProgramEdit (channel);
            buffer == nullptr || !buffer->hasRecord())
        {
            main.showProgramEdit (false, 0);
            return;
        }
        if (!editor->followProgram() && panels.isOpen (id))
            main.showProgramEdit (true, channel);
        return;
    }
}
} // namespace

void MainComp::callback()
{
    // Any thread: the hub calls this after it queues an event.
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    juce::Array<ShortEventWord> shortEvents;
    juce::Array<ParameterEventWord> parameterEvents;
    hub.takeEvents (shortEvents, parameterEvents);

    for (auto word : shortEvents)
    {
        if (onEventHandled)
            onEventHandled (EventKind::shortEvent, (juce::int64) (juce::uint32) word);
        handleShortEvent (word);
    }
    for (auto word : parameterEvents)
    {
        if (onEventHandled)
            onEventHandled (EventKind::parameterEvent, word);
        handleParameterEvent (word);
    }
}

void MainComp::handleShortEvent (ShortEventWord word)
{
    const int channel = getShortEventChannel (word) % 16;
    const int data1 = getShortEventData1 (word) % 128;
    const int data2 = getShortEventData2 (word) % 128;

    switch (getShortEventStatus (word))
    {
        case ShortEventCode::noteOn:
            if (auto* mixer = getMixer(); mixer != nullptr && panels.isShown (PanelId::mixer))
                mixer->showNoteOn (channel, data2);
            break;
        case ShortEventCode::pitchWheel:
        case ShortEventCode::controller:
        {
            const bool pitch = getShortEventStatus (word) == ShortEventCode::pitchWheel;
            // Of the controllers only the modulation wheel (controller 1) shows.
            if (pitch || data1 == 1)
                showReceivedWheel (pitch, channel, pitch ? getShortEventWheelValue (word) / 128 : data2);
            break;
        }
        case ShortEventCode::onLine:
        {
            const auto text = AppFoot::statusTextForEvent (word, hub.deviceName);
            if (appFoot != nullptr)
                appFoot->setStatusText (text);
            showNoticeOnMidiSetup (text, hub.scanPanelShown.load());
            break;
        }
        case ShortEventCode::offLine:
            if (appFoot != nullptr)
                appFoot->setStatusText (AppFoot::offLineText);
            showNoticeOnMidiSetup (AppFoot::offLineText, false);
            break;
        case ShortEventCode::refreshAll:
            refreshAll();
            break;
        case ShortEventCode::receiveEnded:
            showReceivedBanks (data1 != 0);
            break;
        default:
            break;
    }
}

void MainComp::showReceivedWheel (bool pitch, int channel, int received)
{
    const int value = juce::jlimit (0, 127, received);
    if (keyboard != nullptr && channel == hub.getCurrentChannel())
        (pitch ? keyboard->getPitchWheel() : keyboard->getModWheel())->setValue (value, false);
    if (auto* controls = getKontrols(); controls != nullptr && panels.isShown (PanelId::frontPanelControls))
    {
        if (pitch)
            controls->setPitchWheel (channel, value);
        else
            controls->setModWheel (channel, value);
    }
}

void MainComp::showNoticeOnMidiSetup (const juce::String& text, bool refillPorts)
{
    auto* page = getMidiSetup();
    if (page == nullptr || !panels.isShown (PanelId::midiSetup))
        return;
    // While the connection scan runs, the ports it tries show on the page as they change.
    if (refillPorts)
        fillMidiSetupPorts (*page);
    page->getTitleLabel().setText (text, juce::dontSendNotification);
}

int MainComp::parameterEventValue (ParameterEventWord word) noexcept
{
    const int low = (int) ((juce::uint64) word & 0xFFFFu);
    return low > 32769 ? low - 65536 : low;
}

void MainComp::handleParameterEvent (ParameterEventWord word)
{
    if (getParameterEventType (word) == parameterChangedEvent)
        dispatchParameterChange (getParameterEventPosition (word), parameterEventValue (word),
                                 MidiCntrState::isWindowSetupSelect (word));
}

void MainComp::dispatchParameterChange (int position, int value, bool fromWindow)
{
    if (!DATA_OPER::isValidPosition (position))
        return;
    switch (hub.getParameterTable().getGroup (position))
    {
        case ParamGroup::ChannelParams:
            // Each when shown, with (position, value): the mixer, the program selector, the
            // program-mode main page and the FX chain selector.
            if (auto* mixer = getMixer(); mixer != nullptr && panels.isShown (PanelId::mixer))
                mixer->updateParameter (position, value);
            if (auto* page = getProgramSelector();
                page != nullptr && panels.isOpen (PanelId::programSelector))
                page->onChannelProgramChanged (position, value);
            if (auto* page = getProgramMainPage();
                page != nullptr && panels.isShown (PanelId::programMainPage))
                page->onParameterChanged (position, value);
            if (auto* chains = getFxChainSelector();
                chains != nullptr && panels.isShown (PanelId::fxChainSelector))
                chains->followSlotChain();
            // The channel's buffer took a program (the instrument chose it, a select, an arrangement
            // applied).
            if (hub.getParameterTable().getKind (position) == ParamKind::ZoneProgram)
            {
                const int channel = hub.getParameterTable().getZone (position);
                closeWriteDialogOfLostEdit (WriteSnd::programKind, channel);
                editorFollowsProgram (*this, channel);
            }
            break;
        case ParamGroup::ReceivedControllers:
            // Each when shown: the program-mode main page, the organ-mode editor's drawbars and the
            // front-panel controls.
            if (auto* controls = getKontrols();
                controls != nullptr && panels.isShown (PanelId::frontPanelControls))
                controls->updateParameter (position, value);
            if (auto* page = getProgramMainPage();
                page != nullptr && panels.isShown (PanelId::programMainPage))
                page->onParameterChanged (position, value);
            if (auto* editor = getOrganEditor(); editor != nullptr && panels.isShown (PanelId::organEditor))
                editor->getDrawbars().onParameterChanged (position, value);
            break;
        case ParamGroup::GlobalParams:
        default:
            // A change of the play mode is checked once things are quiet: the timer restarts with
            // every change.
            if (position == DATA_OPER::playModePosition)
            {
                pendingTimerCode = DATA_OPER::playModePosition;
                startTimer (playModeCheckMs);
            }
            if (position == DATA_OPER::currentMultiPosition)
                showSetupSelected (value, fromWindow);
            break;
    }
}

void MainComp::timerCallback()
{
    stopTimer();
    if (pendingTimerCode != DATA_OPER::playModePosition)
        return;
    pendingTimerCode = 0;
    ++playModeChecks;
    // The instrument changed its play mode by itself: the mixer page follows.
    if (hub.getParameterValue (DATA_OPER::playModePosition) != shownMode)
        showPanel (PageIds::mixer, true, 0, 0, 0);
}

void MainComp::refreshAll()
{
    lightModeTabs (hub.getParameterValue (DATA_OPER::playModePosition));
    if (auto* controls = getKontrols(); controls != nullptr && panels.isShown (PanelId::frontPanelControls))
        controls->refreshAllChannels();
    // Mixer, shown or not: refresh the program names of its 16 strips.
    if (auto* mixer = getMixer())
        mixer->refreshProgramNames(); // shown or not
    if (appFoot != nullptr)
        appFoot->repaint();
    if (appBar != nullptr)
        appBar->repaint();
    repaint();
}

void MainComp::showReceivedBanks (bool setupTaken)
{
    // Every selector lists its bank anew, a hidden one too: placeSelector shows it again as it was
    // left, without listing it.
    if (auto* page = getProgramSelector())
        page->refillList();
    if (auto* page = getSetupSelector())
    {
        page->refillList();
        // The setup the buffer took shows as when it is chosen without sending (selectSetup), on a
        // hidden page too: the setup editor's EXIT brings the page back as it was left.
        if (setupTaken)
            page->showSetup (hub.getCurrentMulti());
    }
    if (auto* page = getFxChainSelector())
        page->refillList();
    // The channels that took their programs at the receive's end: the channel headers, the strips
    // and the program-mode page show them.
    refreshAll();
    if (auto* page = getProgramMainPage(); page != nullptr && panels.isShown (PanelId::programMainPage))
        page->scheduleRefresh (page->getChannel(), hub.getZoneProgram (page->getChannel()));
    // A setup editor left open on the empty buffer shows the setup where it is, as when it opens,
    // without coming in front of the transfer chooser.
    if (auto* editor = getSetupEditor();
        setupTaken && editor != nullptr && panels.isOpen (PanelId::setupEditor))
        showSetupEditorAgain (*editor, editor->getDisplay().getObjectId());
}

void MainComp::lightModeTabs (int mode)
{
    if (appBar == nullptr || (mode != programMode && mode != multiMode))
        return;
    appBar->getTab (AppBar::programTab)->setToggleState (mode == programMode);
    appBar->getTab (AppBar::multiTab)->setToggleState (mode == multiMode);
}
