// The central change dispatch: every panel's report reaches the main component here, which calls
// the hub or switches pages. Each source is one row, compared in this order; the top bar's and the
// MIDI set-up page's commands are tables too.

#include "Main_Class/MainComp.h"

#include "MIDI_Engine/MIDI_Setup.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "Main_Class/PanelWords.h"
#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "app/VorpexAudioProcessor.h"
#include "instrument/RecTrn.h"
#include "instrument/WT5Class.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/WriteSnd.h"
#include "panels/ChMixerComp.h"
#include "panels/FxEditClass.h"
#include "panels/KeyBrd.h"
#include "panels/VinfoPclass.h"
#include "panels/kontrols.h"
#include "program_edit/PrgSelClass.h"
#include "program_edit/Prg_Copy.h"
#include "program_edit/ProgComm_FXCont.h"
#include "program_edit/ProgramEdit.h"
#include "program_edit/ProgramYH4Edit.h"
#include "selectors/FavoriteCont.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ObjSelPage.h"
#include "selectors/SelectorFavorites.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setup_edit/SetupEdit.h"
#include "setup_edit/Stp_Copy.h"
#include "widgets/GvtGrid_Mlt.h"
#include "widgets/PagePlacement.h"
#include "widgets/PanelEventWord.h"
#include "widgets/QorCont.h"
#include "widgets/WheelCnt.h"

// The rows in the order the sources are compared; the first match is handled and ends the call. A
// row whose panel does not exist, or whose condition does not hold, is not compared. Rows without
// a handler belong to pages that are not in the program yet.
const MainComp::DispatchRow MainComp::dispatchRows[] = {
    // On-screen keyboard, its modulation wheel and its pitch wheel (while the keyboard is visible):
    // the keyboard's command to the drawer, the wheels played on the current channel.
    { FixedSource::keyboard, PanelId::count, Compare::whenKeyboardVisible, &MainComp::onKeyboard },
    { FixedSource::modWheel, PanelId::count, Compare::whenKeyboardVisible, &MainComp::onModWheel },
    { FixedSource::pitchWheel, PanelId::count, Compare::whenKeyboardVisible, &MainComp::onPitchWheel },
    { FixedSource::topBar, PanelId::count, Compare::always, &MainComp::onTopBar },
    { FixedSource::footBar, PanelId::count, Compare::always, &MainComp::onFootBar },
    // Mixer: each queued word to the mixer's handler.
    { FixedSource::none, PanelId::mixer, Compare::whenShown, &MainComp::onMixerWords },
    // Front-panel controls: queued words dropped.
    { FixedSource::none, PanelId::frontPanelControls, Compare::whenShown, nullptr },
    { FixedSource::none, PanelId::aboutBox, Compare::whenShown, &MainComp::onAboutBox },
    // Algorithm and key-map selectors: queued words dropped.
    { FixedSource::none, PanelId::algorithmSelector, Compare::whenShown, &MainComp::onDroppedSelectorWords },
    { FixedSource::none, PanelId::keyMapSelector, Compare::whenShown, &MainComp::onDroppedSelectorWords },
    // FX chain selector and FX-slot pop-up: each queued word to their handlers.
    { FixedSource::none, PanelId::fxChainSelector, Compare::whenShown, &MainComp::onFxChainSelectorWords },
    { FixedSource::none, PanelId::fxPopup, Compare::whenShown, &MainComp::onFxPopupWords },
    // Intonation-table, shift-pattern, velocity-pattern and song selectors: queued words dropped.
    { FixedSource::none, PanelId::intonationSelector, Compare::whenShown, &MainComp::onDroppedSelectorWords },
    { FixedSource::none, PanelId::shiftPatternSelector, Compare::whenShown,
      &MainComp::onDroppedSelectorWords },
    { FixedSource::none, PanelId::velocityPatternSelector, Compare::whenShown,
      &MainComp::onDroppedSelectorWords },
    { FixedSource::none, PanelId::songSelector, Compare::whenShown, &MainComp::onDroppedSelectorWords },
    { FixedSource::none, PanelId::receiveTransmit, Compare::whenShown, &MainComp::onReceiveTransmit },
    // Setup editor, program editor and organ-mode program editor: their words to their handlers
    // (an editor's request that opens the FX chain selector ends its batch).
    { FixedSource::none, PanelId::setupEditor, Compare::whenShown, &MainComp::onSetupEditWords },
    { FixedSource::none, PanelId::programEditor, Compare::whenShown, &MainComp::onProgramEditorWords },
    { FixedSource::none, PanelId::organEditor, Compare::whenShown, &MainComp::onOrganEditorWords },
    // Zone import and program copy dialogs: closed.
    { FixedSource::none, PanelId::zoneImport, Compare::whenShown, &MainComp::onZoneImportWords },
    { FixedSource::none, PanelId::programCopy, Compare::whenShown, &MainComp::onLayerImportWords },
    // Write dialog: its words to its handler (its closing words 13 and 26 end the batch).
    { FixedSource::none, PanelId::writeDialog, Compare::whenShown, &MainComp::onWriteDialogWords },
    // Virtual parameter table: its words to its handler.
    { FixedSource::none, PanelId::virtualParameterTable, Compare::whenShown, &MainComp::onVinfoWords },
    // Library manager: its content's command, while its window exists.
    { FixedSource::libraryManager, PanelId::libraryManager, Compare::whenWindowExists,
      &MainComp::onLibraryManager },
};

juce::ChangeBroadcaster* MainComp::broadcasterOf (const DispatchRow& row) const
{
    switch (row.fixed)
    {
        case FixedSource::topBar:
            return appBar.get();
        case FixedSource::footBar:
            return appFoot.get();
        case FixedSource::keyboard:
            return keyboard.get();
        case FixedSource::modWheel:
            return keyboard != nullptr ? keyboard->getModWheel() : nullptr;
        case FixedSource::pitchWheel:
            return keyboard != nullptr ? keyboard->getPitchWheel() : nullptr;
        case FixedSource::libraryManager:
            return getLibraryManager() != nullptr ? &getLibraryManager()->getManager() : nullptr;
        case FixedSource::none:
            break;
    }
    return dynamic_cast<juce::ChangeBroadcaster*> (panels.find (row.panel));
}

bool MainComp::isCompared (const DispatchRow& row) const
{
    switch (row.when)
    {
        case Compare::always:
            return true;
        case Compare::whenShown:
            return panels.isShown (row.panel);
        case Compare::whenKeyboardVisible:
            return hub.keyboardVisible;
        case Compare::whenWindowExists:
            return panels.exists (row.panel);
    }
    return false;
}

void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr)
        return;
    for (const auto& row : dispatchRows)
    {
        if (!isCompared (row) || broadcasterOf (row) != source)
            continue;
        if (row.handle != nullptr)
            (this->*row.handle) (*source);
        return;
    }
    // Any other source (the data-entry panel among them) is ignored.
}

void MainComp::onKeyboard (juce::ChangeBroadcaster&)
{
    onKeyboardEvent (keyboard->changeCode);
}

void MainComp::onModWheelMoved()
{
    // Controller 1 on the current channel; the front-panel controls show it on that channel.
    const int value = (int) keyboard->getModWheel()->value;
    const int channel = hub.getCurrentChannel();
    hub.playController (channel + 1, 1, value, true, true);
    if (auto* controls = getKontrols(); controls != nullptr && panels.isShown (PanelId::frontPanelControls))
        controls->setModWheel (channel, value);
}

void MainComp::onPitchWheelMoved()
{
    // The pitch wheel's 0..127 as a 14-bit pitch bend (value x 128) on the current channel.
    const int value = (int) keyboard->getPitchWheel()->value;
    const int channel = hub.getCurrentChannel();
    hub.playPitchWheel (channel + 1, value * 128, true, true);
    if (auto* controls = getKontrols(); controls != nullptr && panels.isShown (PanelId::frontPanelControls))
        controls->setPitchWheel (channel, value);
}

void MainComp::onTopBar (juce::ChangeBroadcaster&)
{
    for (auto command : appBar->takeCommands())
        handleAppBarCommand (command);
}

void MainComp::onFootBar (juce::ChangeBroadcaster&)
{
    onAppFootEvent (appFoot->command);
}

void MainComp::onAboutBox (juce::ChangeBroadcaster&)
{
    auto* box = getAboutPanel();
    const bool startUpBox = box != nullptr && box->startUpBox;
    showPanel (aboutCode, false, 0, 0, 0);
    if (startUpBox)
        setMode (programMode);
}

void MainComp::onReceiveTransmit (juce::ChangeBroadcaster&)
{
    if (auto* chooser = getRecTrn(); chooser != nullptr && chooser->eventCode == RecTrn::exitCode)
        showRecTrn (false, 0);
}

void MainComp::onMixerWords (juce::ChangeBroadcaster&)
{
    panelwords::takeThenHandle (*getMixer(),
                                [this] (PanelEventWord word)
                                {
                                    onMixerEvent (word);
                                    return panelwords::Batch::goOn;
                                });
}

void MainComp::onFxChainSelectorWords (juce::ChangeBroadcaster&)
{
    panelwords::takeThenHandle (*getFxChainSelector(),
                                [this] (PanelEventWord word)
                                {
                                    onSelectorEvent (word);
                                    return panelwords::Batch::goOn;
                                });
}

void MainComp::onProgramEditorWords (juce::ChangeBroadcaster&)
{
    panelwords::takeThenHandle (
        *getProgramEditor(), [this] (PanelEventWord word)
        { return onProgramEditEvent (word) ? panelwords::Batch::goOn : panelwords::Batch::end; });
}

void MainComp::onOrganEditorWords (juce::ChangeBroadcaster&)
{
    panelwords::takeThenHandle (
        *getOrganEditor(), [this] (PanelEventWord word)
        { return onProgramEditEvent (word) ? panelwords::Batch::goOn : panelwords::Batch::end; });
}

void MainComp::onLayerImportWords (juce::ChangeBroadcaster&)
{
    // Any word closes the layer import dialog; it goes from the message loop (retire), never inside
    // its own callback.
    if (auto* dialog = getLayerImportDialog(); dialog != nullptr && !dialog->takeWords().isEmpty())
        showPrgCopy (false, 0, 0, 0);
}

void MainComp::onLibraryManager (juce::ChangeBroadcaster&)
{
    if (auto* window = getLibraryManager();
        window != nullptr && window->getManager().commandCode == Lib_Manager_Comp::closeCommand)
        showLibraryManager (false);
}

void MainComp::onFxPopupWords (juce::ChangeBroadcaster&)
{
    panelwords::takeThenHandle (*getFxPopup(),
                                [this] (PanelEventWord word)
                                {
                                    onFxPopupEvent (word);
                                    return panelwords::Batch::goOn;
                                });
}

void MainComp::onVinfoWords (juce::ChangeBroadcaster&)
{
    panelwords::takeThenHandle (*getVirtualParameterTable(),
                                [this] (PanelEventWord word)
                                {
                                    onVinfoEvent (word);
                                    return panelwords::Batch::goOn;
                                });
}

void MainComp::onSetupEditWords (juce::ChangeBroadcaster&)
{
    panelwords::takeThenHandle (*getSetupEditor(),
                                [this] (PanelEventWord word)
                                {
                                    onSetupEditEvent (word);
                                    return panelwords::Batch::goOn;
                                });
}

void MainComp::onWriteDialogWords (juce::ChangeBroadcaster&)
{
    // 13 (CANCEL) closes the dialog; 26 (the written object read back) closes it and returns to the
    // object in its selector. Either ends the batch: the dialog is gone.
    panelwords::takeThenHandle (*getWriteDialog(),
                                [this] (PanelEventWord word)
                                {
                                    switch (getEventWordCode (word))
                                    {
                                        case WriteSnd::closeCode:
                                            panels.retire (PanelId::writeDialog);
                                            return panelwords::Batch::end;
                                        case WriteSnd::writtenCode:
                                            showWriteSnd (false, getEventWordFirstValue (word), 0,
                                                          getEventWordValue (word), 0);
                                            return panelwords::Batch::end;
                                        default:
                                            return panelwords::Batch::goOn;
                                    }
                                });
}

void MainComp::onZoneImportWords (juce::ChangeBroadcaster&)
{
    // 13 (DONE) closes the panel and ends the batch: the panel is gone.
    panelwords::takeThenHandle (*getZoneImport(),
                                [this] (PanelEventWord word)
                                {
                                    if (getEventWordCode (word) != Stp_Copy::closeCode)
                                        return panelwords::Batch::goOn;
                                    showStpCopy (false, 0, 0);
                                    return panelwords::Batch::end;
                                });
}

void MainComp::onDroppedSelectorWords (juce::ChangeBroadcaster& source)
{
    // What a choice on these pages should change is not settled: their words are taken so none
    // piles up, and nothing is done with them.
    if (auto* page = dynamic_cast<ObjSelPage*> (&source))
        page->takeWords();
}

void MainComp::buttonClicked (GvtBut*, int) {}

//==============================================================================
// The top bar's commands.

namespace
{
struct AppBarRow
{
    int command;
    void (MainComp::*action)();
};
} // namespace

void MainComp::handleAppBarCommand (int command)
{
    // The transfer chooser keeps the bar to itself; the MIDI set-up page closes on any command.
    if (panels.isShown (PanelId::receiveTransmit))
        return;
    if (panels.isShown (PanelId::midiSetup))
    {
        showMidiSetup (false);
        return;
    }

    static const AppBarRow rows[] = {
        { AppBar::programCommand, &MainComp::enterProgramMode },
        { AppBar::multiCommand, &MainComp::enterMultiMode },
        { AppBar::midiCommand, &MainComp::openMidiSetupPage },
        { AppBar::keysCommand, &MainComp::toggleKeyboard },
        { AppBar::mixerCommand, &MainComp::openMixer },
        { AppBar::controlsCommand, &MainComp::openKontrols },
        { AppBar::aboutCommand, &MainComp::toggleAboutPanel },
        { AppBar::libraryCommand, &MainComp::openLibraryManager },
        { AppBar::moveCommand, &MainComp::followTopBarDrag },
    };
    for (const auto& row : rows)
        if (row.command == command)
        {
            (this->*row.action)();
            return;
        }
}

void MainComp::openMidiSetupPage()
{
    showPanel (midiSetupCode, true, 0, 0, 0);
}

void MainComp::toggleKeyboard()
{
    showPanel (keyboardCode, !hub.keyboardVisible, 0, 0, 0);
}

void MainComp::openMixer()
{
    showPanel (PageIds::mixer, true, 0, 0, 0);
}

void MainComp::openKontrols()
{
    showPanel (PageIds::frontPanelControls, true, 0, 0, 0);
}

void MainComp::toggleAboutPanel()
{
    // The about box opened from the bar has no connection wait.
    showPanel (aboutCode, !isAboutShown(), 0, 0, 0);
}

void MainComp::openLibraryManager()
{
    // Library manager window: showLibraryManager (true) once it exists.
    showLibraryManager (true);
}

void MainComp::followTopBarDrag()
{
    callback ((int) winToolListener::move);
}

void MainComp::callback (int command)
{
    const auto press = appBar != nullptr ? appBar->pressPoint : juce::Point<int>();
    const auto drag = appBar != nullptr ? appBar->dragPoint : juce::Point<int>();
    handleWindowCommand (command, shellWindow, press, drag, quitApplication);
}

//==============================================================================
// Play mode, programs and setups.

void MainComp::setMode (int mode)
{
    shownMode = mode;
    if (mode == programMode)
    {
        vorpex.setMode (programMode);
        lightModeTabs (programMode);
        const int channel = hub.getCurrentChannel();
        showPanel (PageIds::programSelector, true, programType, channel, hub.getZoneProgram (channel));
    }
    else if (mode == multiMode)
    {
        vorpex.setMode (multiMode);
        lightModeTabs (multiMode);
        showPanel (PageIds::setupSelector, true, setupType, 0,
                   hub.getParameterValue (DATA_OPER::currentMultiPosition));
    }
    bringKeyboardToFront();
}

void MainComp::bringKeyboardToFront()
{
    // Always-on-top off and on again brings the keyboard in front of a page that just opened.
    if (keyboard != nullptr && keyboard->isVisible())
    {
        pageplacement::bringToFront (*keyboard);
    }
}

void MainComp::selectProgramForChannel (int channel, int program, bool send)
{
    if (!juce::isPositiveAndBelow (channel, 16))
        return;
    const int position = DATA_OPER::channelParamPosition (channel, DATA_OPER::zoneProgramParam);
    auto& unsent = unsentProgram[(size_t) channel];
    // Choosing the program the channel already holds (the selector opening on it, or a second
    // click) must not copy the stored program over the channel's edit buffer: the edits made
    // there would be lost while the instrument keeps playing them. The displays are refreshed only.
    if (hub.getZoneProgram (channel) != program)
    {
        hub.setProgramParameterFromUi (position, program, send);
        unsent = send ? 0 : program;
    }
    else if (send && unsent == program)
    {
        // A step, a typed number or a favourite comes as a 14 (applied here without sending) and
        // then its 7: the program reaches the instrument now; its record was copied by the 14.
        hub.sendParameter (position, program);
        unsent = 0;
    }
    if (auto* page = getProgramSelector(); page != nullptr && panels.isOpen (PanelId::programSelector))
        page->showProgramOnLcd (channel, program);
    // Program-mode main page, when shown: its refresh for the channel and program, once the
    // program changes have settled.
    if (auto* page = getProgramMainPage(); page != nullptr && panels.isShown (PanelId::programMainPage))
        page->scheduleRefresh (channel, program);
}

void MainComp::selectSetup (int setup, bool send)
{
    // The chosen setup is the current one from now on (the next opening of setup mode starts on it),
    // and the setup edit buffer follows it; shown without a select (the page opening on the current
    // setup), a setup the buffer already holds keeps its edits.
    hub.chooseSetup (setup, send, fromWindowOrigin);
    // The setup shown is the one the window holds, whether the selector is in front or another page
    // is (the setup editor, the mixer): a hidden selector shows it when it comes back.
    if (auto* page = getSetupSelector())
        page->showSetup (setup);
}

void MainComp::showSetupSelected (int setup, bool fromWindow)
{
    // Selected elsewhere, the setup edit buffer no longer holds the edit a setup write dialog was
    // opened on: an arrangement applied made the instrument load the stored setup over it, and a
    // host's write of the setup made the buffer take the new setup as stored while the instrument
    // loaded nothing (it keeps what it played until the first change or EDIT switches it to the new
    // setup). Either way the dialog has no edit left to write.
    if (!fromWindow && setup > 0)
        closeWriteDialogOfLostEdit (WriteSnd::setupKind, 0);
    auto* page = getSetupSelector();
    if (page == nullptr || setup <= 0)
        return;
    if (setup == hub.shownSetup)
    {
        // Selected elsewhere (an arrangement applied) while the window shows it: the instrument
        // loaded its stored copy over an edit the window held. That is the player's say, so the
        // window shows the stored setup too: the buffer, the preview and an open editor.
        if (!fromWindow)
            showStoredSetupAgain (setup);
        return;
    }
    // The instrument loaded the stored setup (an arrangement applied) or is switched to it at the
    // first change or EDIT (a host's write): the setup edit buffer takes it as stored, as for a choice
    // without sending, and the list lights its row. An edit the buffer held goes, as with any other
    // setup the player selects. An open setup editor turns to the setup: it edits what the instrument
    // plays, or is about to.
    page->grid->selectById (setup, false);
    selectSetup (setup, false);
    if (auto* editor = getSetupEditor();
        !fromWindow && editor != nullptr && panels.isOpen (PanelId::setupEditor))
        showSetupEditorAgain (*editor, setup);
}

void MainComp::showSetupEditorAgain (SetupEdit& editor, int setup)
{
    // Shown again where it is: it tells the instrument the setup where it was not told, then asks
    // for its setup edit buffer.
    editor.showPanel (setup, editor.getX(), editor.getY(), editor.getWidth(), editor.getHeight());
}

void MainComp::showStoredSetupAgain (int setup)
{
    hub.loadMultiFromBank (setup);
    if (auto* page = getSetupSelector(); page != nullptr && panels.isShown (PanelId::setupSelector))
        page->showSetup (setup);
    if (auto* editor = getSetupEditor(); editor != nullptr && panels.isShown (PanelId::setupEditor))
        editor->selectZone (editor->getCurrentZone());
}

namespace
{
struct WordRow
{
    int code;
    void (*action) (MainComp& main, PanelEventWord word);
};

bool isProgramWord (PanelEventWord word)
{
    return getEventWordFirstValue (word) == MainComp::programType;
}

void runWordRow (const WordRow* rows, size_t numRows, MainComp& main, PanelEventWord word)
{
    const int code = getEventWordCode (word);
    for (size_t i = 0; i < numRows; ++i)
        if (rows[i].code == code)
        {
            rows[i].action (main, word);
            return;
        }
}
} // namespace

void MainComp::onProgramSelected (juce::uint64 word)
{
    static const WordRow rows[] = {
        // A program chosen in the grid: selected and sent.
        { iPrgSelClass::codeSelect,
          [] (MainComp& m, PanelEventWord w)
          {
              if (isProgramWord (w))
                  m.selectProgramForChannel (getEventWordSecondValue (w), getEventWordValue (w), true);
          } },
        // The grid set to a program without a click: selected, not sent. The mixer, when shown,
        // takes a word of another type.
        { iPrgSelClass::codeReveal,
          [] (MainComp& m, PanelEventWord w)
          {
              if (isProgramWord (w))
                  m.selectProgramForChannel (getEventWordSecondValue (w), getEventWordValue (w), false);
          } },
        // EXIT: every page closed, the program selector hidden.
        { iPrgSelClass::codeExit,
          [] (MainComp& m, PanelEventWord w)
          {
              m.showPanel (PageIds::programSelector, false, programType, getEventWordSecondValue (w),
                           getEventWordValue (w));
          } },
        // EDIT: the program editor for the channel, after every page is closed.
        { iPrgSelClass::codeEdit,
          [] (MainComp& m, PanelEventWord w) { m.openProgramEdit (true, getEventWordSecondValue (w)); } },
        // INFO: the virtual parameter table for the channel.
        { iPrgSelClass::codeInfo,
          [] (MainComp& m, PanelEventWord w) { m.showVinfoP (true, getEventWordSecondValue (w)); } },
        // PARAMETERS: the program-mode main page for the current channel.
        { iPrgSelClass::codeParameters,
          [] (MainComp& m, PanelEventWord)
          {
              const int channel = m.getHub().getCurrentChannel();
              m.showPrgSel (true, channel, m.getHub().getZoneProgram (channel));
          } },
        // The favourites' EXIT: the selector shows again, and the program-mode page with it.
        { iPrgSelClass::codeFavoritesExit,
          [] (MainComp& m, PanelEventWord) { m.programSelectorShowsAgain(); } },
        // A favourite held: data entry on the favourites page's assign control ("Program Assign").
        { iPrgSelClass::codeAssignFavorite,
          [] (MainComp& m, PanelEventWord)
          {
              if (auto* page = m.getProgramSelector(); page != nullptr && page->favorites != nullptr)
                  m.showIControl (true, page->favorites->assignControl.get());
          } },
        // A setup favourite pressed on the program page: multi mode, and the setup selector shows
        // its favourites page, filters ALL and chooses the setup (value) with notification. A setup
        // the setup bank does not hold is said, as on the setup page, and nothing is sent: the mode
        // stays, so the instrument is not switched for a setup that cannot be chosen.
        { iPrgSelClass::codeSetupFavorite,
          [] (MainComp& m, PanelEventWord w)
          {
              const int setup = getEventWordValue (w);
              if (!SelectorFavorites::bankHolds (m.getHub(), FavoriteCont::setupKind, setup))
              {
                  SelectorFavorites::tellNotHeld (getEventWordContext (w), FavoriteCont::setupKind, setup);
                  return;
              }
              m.setMode (multiMode);
              if (auto* page = m.getSetupSelector())
              {
                  page->showFavorites();
                  page->setFilter (StpSelClass::filterAll, 0);
                  page->grid->selectById (setup, true);
              }
          } },
    };
    runWordRow (rows, std::size (rows), *this, word);
}

void MainComp::onSetupSelected (juce::uint64 word)
{
    static const WordRow rows[] = {
        { StpSelClass::codeSelect,
          [] (MainComp& m, PanelEventWord w) { m.selectSetup (getEventWordValue (w), true); } },
        { StpSelClass::codeReveal,
          [] (MainComp& m, PanelEventWord w) { m.selectSetup (getEventWordValue (w), false); } },
        // A double click needs no row: its two presses have chosen the setup, and the page stays.
        { StpSelClass::codeEdit,
          [] (MainComp& m, PanelEventWord w)
          {
              if (getEventWordFirstValue (w) == setupType)
                  m.showPanel (PageIds::setupEditor, !m.getPanels().isShown (PanelId::setupEditor), 0, 0, 0);
          } },
        // A favourite held: data entry on the favourites page's assign control ("Multi Assign").
        { StpSelClass::codeAssignFavorite,
          [] (MainComp& m, PanelEventWord)
          {
              if (auto* page = m.getSetupSelector(); page != nullptr && page->favorites != nullptr)
                  m.showIControl (true, page->favorites->assignControl.get());
          } },
        // A program favourite pressed on the setup page: program mode, and 100 ms later the program
        // page presses the same favourite, which chooses the program through the program path (its
        // edit buffer, the message and the event). Nothing is written into the channel's program
        // position here: it would disagree with the instrument when the program does not exist. A
        // program the program bank does not hold is said here and nothing is sent: the mode stays,
        // as for a setup favourite pressed on the program page.
        { StpSelClass::codeProgramFavorite,
          [] (MainComp& m, PanelEventWord w)
          {
              const int program = getEventWordValue (w);
              if (!SelectorFavorites::bankHolds (m.getHub(), FavoriteCont::programKind, program))
              {
                  SelectorFavorites::tellNotHeld (getEventWordContext (w), FavoriteCont::programKind,
                                                  program);
                  return;
              }
              m.setMode (programMode);
              if (auto* page = m.getProgramSelector())
              {
                  page->showFavorites();
                  page->favorites->pressAfterDelay (getEventWordContext (w));
                  // Under the program-mode page the favourites are out of sight, and a press on
                  // the page's display uncovers the program selector: its list, not the page the
                  // recall goes through. The delayed press chooses the program all the same.
                  if (m.getPanels().isOpen (PanelId::programMainPage))
                      page->favorites->park();
              }
          } },
    };
    runWordRow (rows, std::size (rows), *this, word);
}

//==============================================================================
// The mixer, the FX chain selector and the FX-slot pop-up.

namespace
{
bool isChainSlotKind (int kind)
{
    return kind == MainComp::fxInsertType || kind == MainComp::fxAux1Type || kind == MainComp::fxAux2Type;
}
} // namespace

void MainComp::onMixerEvent (PanelEventWord word)
{
    const int channel = getEventWordSecondValue (word);
    const int first = getEventWordFirstValue (word);
    hub.setCurrentChannel (channel);
    if (auto* mixer = getMixer())
        mixer->showCurrentChannel();

    const int code = getEventWordCode (word);
    if (code == ChMixerComp::slotWordCode && first == programType)
        openProgramSelectorFromMixer (channel);
    else if (code == ChMixerComp::chainPickerCode && isChainSlotKind (first))
        // A click on a chain box: the FX chain selector of that slot, on the slot's chain.
        showPanel (selectorCode, true, first, channel,
                   hub.getParameterValue (DATA_OPER::channelParamPosition (channel, first)));
    // A wheel notch on a chain box (code 12, first value 0, 3 or 6) was applied by the mixer.
}

void MainComp::openProgramSelectorFromMixer (int channel)
{
    hub.setCurrentChannel (channel);
    hub.sendChannelSelect (channel);
    showPanel (selectorCode, true, programType, channel, hub.getZoneProgram (channel));
}

void MainComp::onSelectorEvent (PanelEventWord word)
{
    const int slotKind = getEventWordFirstValue (word);
    const int channel = getEventWordSecondValue (word);
    const int chain = getEventWordValue (word);
    const bool fromEditor = getFxChainSelector() != nullptr && getFxChainSelector()->isFromEditor();
    // Opened for a program editor, the selector closes back to the editor.
    const auto closeSelector = [&]
    {
        if (fromEditor)
            showFxcSelFromEditor (false, slotKind, channel, chain, true);
        else
            showFxcSel (false, slotKind, channel, chain, false);
    };
    switch (getEventWordCode (word))
    {
        case FxcSelClass::chosenCode:
            if (!isChainSlotKind (slotKind))
                break;
            // The mixer sets, sends and shows the chain and puts it into the channel's program.
            if (auto* mixer = getMixer())
                mixer->handleControlEvent (word, true);
            onFxChainChosen (slotKind, channel, chain);
            break;
        case FxcSelClass::revealedCode:
            if (auto* mixer = getMixer(); mixer != nullptr && isChainSlotKind (slotKind))
                mixer->updateParameter (DATA_OPER::channelParamPosition (channel, slotKind), chain);
            break;
        case FxcSelClass::exitCode:
            closeSelector();
            break;
        case FxcSelClass::editCode:
            closeSelector();
            showFxEdit (true, slotKind, channel, chain);
            break;
        default:
            break;
    }
}

void MainComp::onFxChainChosen (int slotKind, int channel, int chain)
{
    hub.applyFxChainSelection (chain);
    if (auto* selector = getFxChainSelector();
        selector != nullptr && panels.isShown (PanelId::fxChainSelector))
        selector->updateLcd (channel, slotKind, chain);
    // Program editor and organ-mode program editor, when shown: their Program FX page reloads the
    // channel's program.
}

bool MainComp::onProgramEditEvent (PanelEventWord word)
{
    // The editor's own words carry 11 x 16 + channel in bits 31-16 and the program in bits 15-0.
    const int channel = getEventWordSecondValue (word);
    switch (getEventWordCode (word))
    {
        case ProgramEdit::exitCode:
            showProgramEdit (false, channel);
            break;
        case ProgramEdit::infoCode:
            showVinfoP (true, channel);
            break;
        case ProgramEdit::dataEntryCode:
        {
            // The words come from the editor that is shown: the ZEFT one or the organ one.
            ProgramEditorFrame* editor = getProgramEditor();
            if (panels.isShown (PanelId::organEditor))
                editor = getOrganEditor();
            auto* control = editor != nullptr ? editor->getCurrentControl() : nullptr;
            if (control == nullptr)
                break;
            // The Program FX page's chain fields pick their chain in the FX chain selector.
            if (const int slot = ProgComm_FXCont::chainSlotOf (control->getModelIndex()); slot >= 0)
            {
                showFxcSelFromEditor (true, slot, control->getChannel(), control->getValue(), true);
                return false;
            }
            showIControl (true, control);
            break;
        }
        case ProgramEdit::writeCode:
            showWriteSnd (true, programType, channel, getEventWordValue (word), ProgramEdit::writeCode);
            break;
        case ProgramEdit::copyToLayerCode:
            showPrgCopy (true, channel, getEventWordContext (word), 0);
            break;
        default:
            break;
    }
    return true;
}

void MainComp::onFxPopupEvent (PanelEventWord word)
{
    // EXIT closes the pop-up alone and goes back to the page it lies over (through its page code,
    // every page would close first, the program editor it was opened from among them).
    if (getEventWordCode (word) == FxEditClass::exitCode)
        showFxEdit (false, getEventWordFirstValue (word), getEventWordSecondValue (word),
                    getEventWordValue (word));
}

void MainComp::onVinfoEvent (PanelEventWord word)
{
    const int code = getEventWordCode (word);
    if (code == VinfoPclass::exitCode)
        showVinfoP (false, 0);
    else if (code == QorCont::kindDataEntry)
    {
        if (auto* table = getVirtualParameterTable())
            showIControl (true, &table->getEditor());
    }
    else if (code == WriteSnd::nameAndStore || code == WriteSnd::sendBlocks)
    {
        showVinfoP (false, 0);
        showWriteSnd (true, getEventWordFirstValue (word), getEventWordSecondValue (word),
                      getEventWordValue (word), code);
    }
}

void MainComp::onSetupEditEvent (PanelEventWord word)
{
    auto* editor = getSetupEditor();
    switch (getEventWordCode (word))
    {
        case SetupEdit::closeWord:
            leaveSetupEditor();
            break;
        case SetupEdit::dataEntryWord:
            if (editor != nullptr)
                showIControl (true, editor->controlToEdit);
            break;
        case SetupEdit::writeWord:
            showWriteSnd (true, getEventWordFirstValue (word), 0, getEventWordValue (word),
                          SetupEdit::writeWord);
            break;
        case SetupEdit::importZoneWord:
            showStpCopy (true, getEventWordSecondValue (word), 0);
            break;
        default:
            // 18: nothing on the editor's pages asks for an object picker (their boxes ask for data
            // entry), so no selector is opened from here.
            break;
    }
}

//==============================================================================
// The MIDI set-up page's commands (only while the page is shown).

void MainComp::callback (int code, int index)
{
    if (panels.isShown (PanelId::midiSetup))
        onMidiSetupCommand (code, index);
}

namespace
{
struct SetupCommandRow
{
    int code;
    void (MainComp::*action) (int index);
};
} // namespace

void MainComp::onMidiSetupCommand (int code, int index)
{
    static const SetupCommandRow rows[] = {
        { MIDI_Setup::pollCode, &MainComp::pollInstrument },
        { MIDI_Setup::okCode, &MainComp::confirmMidiSetup },
        { MIDI_Setup::inputMenuCode, &MainComp::chooseInputPort },
        { MIDI_Setup::thirdMenuCode, &MainComp::chooseThirdPort },
        { MIDI_Setup::outputMenuCode, &MainComp::chooseOutputPort },
        { MIDI_Setup::receiveCode, &MainComp::receiveData },
        { MIDI_Setup::transmitCode, &MainComp::transmitData },
    };
    for (const auto& row : rows)
        if (row.code == code)
        {
            (this->*row.action) (index);
            return;
        }
}

void MainComp::pollInstrument (int)
{
    hub.sendIdentityRequest();
}

void MainComp::confirmMidiSetup (int)
{
    showPanel (midiSetupCode, false, 0, 0, 0);
    hub.sendIdentityRequest();
    // A setup editor left open under the page: an output chosen there may lead to an instrument that
    // was not told the setup shown. The editor shows again, which tells it before the editor asks or
    // sends anything.
    if (auto* editor = getSetupEditor();
        editor != nullptr && panels.isShown (PanelId::setupEditor) && hub.getSetupTold() == 0)
        showSetupEditorAgain (*editor, editor->getDisplay().getObjectId());
}

void MainComp::chooseInputPort (int index)
{
    choosePort (true, index);
}

void MainComp::chooseOutputPort (int index)
{
    choosePort (false, index);
}

void MainComp::chooseThirdPort (int)
{
    hub.sendIdentityRequest();
    hub.loadOrSaveSettings (1);
}

void MainComp::choosePort (bool isInput, int index)
{
    auto* page = getMidiSetup();
    if (page == nullptr)
        return;
    // The index is one of the page's list, filled when the page opened; the system's list may have
    // changed since. The chosen name is looked up in the current list: a device that went is not
    // opened in its place by whatever now has its number.
    const auto& list = isInput ? page->getInputList() : page->getOutputList();
    if (!juce::isPositiveAndBelow (index, list.size()))
        return;
    const int portIndex = hub.currentPortIndexOf (isInput, list[index]);
    if (portIndex < 0)
    {
        fillMidiSetupPorts (*page);
        return;
    }

    if (isInput)
        hub.selectInputPort (portIndex);
    else
        hub.selectOutputPort (portIndex);
    // The choice is kept at once, so the next start opens it without a scan.
    hub.loadOrSavePortsFile (1);

    if (portIndex != index)
        fillMidiSetupPorts (*page);
    auto* ports = hub.getPortControl();
    if (isInput)
    {
        page->inputSelection = portIndex;
        page->inputOpen = ports != nullptr && ports->isInputOpen();
    }
    else
    {
        page->outputSelection = portIndex;
        page->outputOpen = ports != nullptr && ports->isOutputOpen();
    }
    page->repaint (setupPanelX, setupPanelY, setupPanelW, setupPanelH);
    hub.sendIdentityRequest();
    hub.loadOrSaveSettings (1);
}

void MainComp::receiveData (int)
{
    showPanel (midiSetupCode, false, 0, 0, 0);
    hub.loadOrSaveSettings (1);
    showRecTrn (true, MIDI_Setup::receiveCode);
}

void MainComp::transmitData (int)
{
    // The page does not show TRANSMIT DATA; the chooser opens in the transmit direction, where a
    // transfer starts nothing (bulk transmit is not in the program).
    showPanel (midiSetupCode, false, 0, 0, 0);
    hub.loadOrSaveSettings (1);
    showRecTrn (true, MIDI_Setup::transmitCode);
}
