#pragma once

#include "MIDI_Engine/HubEventWords.h"
#include "MIDI_Engine/MIDI_SetupListener.h"
#include "MIDI_Engine/stateListener.h"
#include "Main_Class/PanelTable.h"
#include "app/NoticeBox.h"
#include "app/PrgSelListener.h"
#include "app/ShellWindowCommands.h"
#include "app/StpSelListener.h"
#include "app/XEventDrain.h"
#include "app/iPrgSelListener.h"
#include "app/winToolListener.h"
#include "objects/ObjectTypes.h"
#include "widgets/PagePlacement.h"
#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class VorpexAudioProcessor;
class MidiCntrState;
class AppBar;
class AppFoot;
class AboutPanel;
class MIDI_Setup;
class RecTrn;
class iPrgSelClass;
class ChMixerComp;
class FxcSelClass;
class FxEditClass;
class KeyBrd;
class kontrols;
class i_Control;
class VinfoPclass;
class SetupEdit;
class WriteSnd;
class Stp_Copy;
class PrgSelClass;
class ProgramEdit;
class ProgramYH4Edit;
class Prg_Copy;
class StpSelClass;
class ObjSelPage;
class Lib_Manager_Win;

// The one component in which the whole user interface lives: the top bar, the foot bar, the
// keyboard drawer and every top-level panel. It is the content of the desktop main window and the
// child of the plug-in editor; all instrument state stays in the processor's hub.
//
// The work is split by concern:
//   MainComp.cpp          construction, children, paint, layout and the keyboard drawer
//   MainComp_Pages.cpp    page switching as one table of pages: showPanel, closeAllPanels,
//                         placeSelector and the teardown
//   MainComp_Registry.cpp the typed panel lookups and every show function
//   MainComp_Update.cpp   the asynchronous update from the hub's event queues and the play-mode check
//   MainComp_Dispatch.cpp the central change dispatch, the top-bar and MIDI set-up command tables,
//                         the play mode and the program and setup choice
class MainComp : public juce::AudioProcessorEditor,
                 public juce::ChangeListener,
                 public gvtbutListener,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 public MIDI_SetupListener,
                 public winToolListener,
                 public juce::Timer,
                 public juce::AsyncUpdater
{
public:
    static constexpr juce::uint32 backgroundColour = 0xff191919;
    static constexpr juce::uint32 topBandColour = 0xff10181e;
    static constexpr int logoWidth = 500, logoHeight = 72;
    static constexpr int footBarHeight = 20;
    static constexpr int footBarBottomGap = 24; // the foot bar's top is this far above the bottom
    // Pages end this far above the bottom, so their last rows lie under the foot bar; the pages that
    // keep their controls clear of it read the overlap from pageplacement.
    static constexpr int pageBottomGap = footBarBottomGap - pageplacement::footBarOverlap;
    static constexpr int selectorOffset = 88;
    static constexpr int keyboardHeight = 460;
    static constexpr int aboutWaitMs = 1000;
    static constexpr int playModeCheckMs = 25;
    // The part of the MIDI set-up page repainted after a port choice.
    static constexpr int setupPanelX = 214, setupPanelY = 120, setupPanelW = 600, setupPanelH = 425;

    // Play modes (parameter position 2305).
    enum Mode
    {
        noMode = 0,
        programMode = 1,
        multiMode = 2
    };

    // The codes of showPanel that are not page codes: the first opens the selector of the object
    // type, the next three open or close one panel over the others, the last only closes every page.
    enum PanelCode
    {
        selectorCode = 0,
        aboutCode = 102,
        midiSetupCode = 104,
        keyboardCode = 105,
        closeAllCode = 110
    };

    // The object types by which showPanel opens a selector.
    enum ObjectType
    {
        fxInsertType = 0,
        fxAux1Type = 3,
        fxAux2Type = 6,
        programType = 11,
        intonationType = objtype::intonationTable,
        songType = objtype::song,
        setupType = 114,
        keyMapType = objtype::keyMap,
        shiftPatternType = objtype::shiftPattern,
        velocityPatternType = objtype::velocityPattern,
        algorithmType = 787
    };

    explicit MainComp (VorpexAudioProcessor& processor);
    ~MainComp() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Places every shown child.
    void layoutPanels();
    // (0, 64, width, height - 64)
    std::array<int, 4> getPanelArea() const;
    // Where the keyboard drawer goes: 460 high, as wide as the component. At the bottom it rests on
    // the foot bar, which stays in view below it: the bar's note player, which plays from the
    // computer's keyboard, is reached by a click there.
    static juce::Rectangle<int> keyboardBounds (int width, int footBarY, int y, bool atFootBar,
                                                bool atBottom) noexcept;

    // The keyboard drawer's handle: commands 124 press, 125 drag, 126 release of the foot bar.
    void onAppFootEvent (int command);
    // The keyboard's own drag ended (command 126): it stays open at the bottom while its top is
    // above y 450, otherwise it closes.
    void onKeyboardEvent (int command);
    // The keyboard's bounds: 460 high, as wide as the component, at the bottom (on the foot bar), at
    // the foot bar (covering it, as the drawer comes out from under it) or with its top at y.
    void setKeyboardPanelLayout (int y, bool atFootBar, bool atBottom);
    // The keyboard's wheels: played on the current channel, shown on the front-panel controls.
    void onModWheelMoved();
    void onPitchWheelMoved();
    KeyBrd* getKeyboard() const noexcept { return keyboard.get(); }

    // The desktop window (null inside a plug-in host). The window commands go through the seam;
    // the top bar's minimise, full-screen and close buttons show only while there is a window for
    // them.
    void setWindow (juce::DocumentWindow* desktopWindow);
    void setShellWindow (ShellWindow* window);
    ShellWindow* getShellWindow() const noexcept { return shellWindow; }
    // How the close command ends the application (the desktop application only, by default; the
    // desktop window sets its own, which writes the files first).
    std::function<void()> quitApplication;
    // The quit's writing, while the window is still there: closes the library manager (which writes
    // the library and the preset bank), writes a preset bank an earlier close could not write, and
    // writes the hub's files (settings, bank caches, favourites not yet written). What the player is
    // told of what could not be written and of a write still in flight, in one box (no text when
    // there is nothing to tell, the notices of describeUnsaved); the component's own close then
    // writes nothing again.
    std::vector<NoticeBox::Notice> saveBeforeQuit();
    // While the quit's box is up, the instrument may still send what the program keeps (a receive
    // goes on, a write's read-back comes), and the folder may take what it could not: once the box is
    // gone, every file is written again, the library and the preset bank the box named too. What
    // still could not be written, as the notices of unsavedNotices (nothing can be shown now): every
    // such file when the system ends the program under the box, else only what the box did not name.
    enum class AfterQuitBox
    {
        everyFileNotWritten,
        onlyWhatTheBoxDidNotName
    };
    std::vector<NoticeBox::Notice> saveAfterQuitBox (AfterQuitBox tell);
    // The quit's one box, notice by notice: the hub's file lines (titled "Not saved"), then the
    // notices the write dialog, the library and the preset bank gave. None when there is nothing.
    static std::vector<NoticeBox::Notice> unsavedNotices (const juce::StringArray& files,
                                                          std::vector<NoticeBox::Notice> notices);
    // Those notices as one (NoticeBox::asOneNotice): titled as NoticeBox::titleOf their titles. No
    // text when there is nothing.
    static NoticeBox::Notice describeUnsaved (const juce::StringArray& files,
                                              const std::vector<NoticeBox::Notice>& notices);

    AppBar* getAppBar() const noexcept { return appBar.get(); }
    AppFoot* getAppFoot() const noexcept { return appFoot.get(); }
    bool isLayoutReady() const noexcept { return layoutReady; }
    MidiCntrState& getHub() const noexcept;

    //==============================================================================
    // Panel registry (MainComp_Registry.cpp) and page switching (MainComp_Pages.cpp)
    PanelTable& getPanels() noexcept { return panels; }
    AboutPanel* getAboutPanel() const noexcept;
    MIDI_Setup* getMidiSetup() const noexcept;
    RecTrn* getRecTrn() const noexcept;
    iPrgSelClass* getProgramSelector() const noexcept;
    ChMixerComp* getMixer() const noexcept;
    FxcSelClass* getFxChainSelector() const noexcept;
    FxEditClass* getFxPopup() const noexcept;
    kontrols* getKontrols() const noexcept;
    i_Control* getDataEntry() const noexcept;
    VinfoPclass* getVirtualParameterTable() const noexcept;
    SetupEdit* getSetupEditor() const noexcept;
    WriteSnd* getWriteDialog() const noexcept;
    Stp_Copy* getZoneImport() const noexcept;
    PrgSelClass* getProgramMainPage() const noexcept;
    ProgramEdit* getProgramEditor() const noexcept;
    ProgramYH4Edit* getOrganEditor() const noexcept;
    Prg_Copy* getLayerImportDialog() const noexcept;
    StpSelClass* getSetupSelector() const noexcept;
    // The key-map, intonation-table, shift-pattern, velocity-pattern, song or algorithm selector.
    ObjSelPage* getSelectorPage (PanelId id) const noexcept;
    Lib_Manager_Win* getLibraryManager() const noexcept;
    bool isAboutShown() const noexcept { return panels.exists (PanelId::aboutBox); }

    // The central switch: 102 about box, 104 MIDI set-up page and 105 keyboard open or close over
    // the other pages; every other code closes every page first and then opens the page of the code
    // (111 front-panel controls, 113 mixer, 114 setup editor; 110 and 115 nothing) or, for the other
    // codes, the selector of objectType. a is a channel or zone, b an object number or second value.
    void showPanel (int code, bool show, int objectType, int a, int b);
    // Hides every open page; the data-entry panel closes first. No page closed on the way shows
    // again: another page opens next.
    void closeAllPanels();
    // Shows the page of a page code again (normally the previous page); nothing while
    // closeAllPanels runs.
    void placeSelector (int code);
    // Deletes every panel (the destructor's teardown); the data-entry panel goes first.
    void deleteAllPanels();

    void showMixer (bool show);
    void showKontrols (bool show);
    void setKeyboardVisible (bool show);
    void showSetupEdit (bool show, int a, int value);
    void showStpSel (bool show, int zone, int setup);
    void showProgramSelector (bool show, int channel, int program);
    void showIPrgSel (bool show, int channel, int program, std::array<int, 4> area);
    void showPrgSel (bool show, int channel, int program);
    // The program selector shows again, a page over it gone (the parameter table INFO opened, the
    // favourites): the program-mode page kept open under it comes back with it.
    void programSelectorShowsAgain();
    // The pages for the current channel follow it, however it changed: the program-mode page,
    // shown or kept under another page, takes the current channel and its program.
    void followCurrentChannel();
    void showAlgSel (bool show, int contextType, int context, int id);
    void showKmpSel (bool show, int context, int id);
    void showPatInSel (bool show, int context, int id);
    void showPatShSel (bool show, int context, int id);
    void showPatVlSel (bool show, int context, int id);
    void showSngSel (bool show, int context, int id);
    void showFxcSel (bool show, int slotKind, int channel, int value, bool fromEditor);
    void showFxcSelFromEditor (bool show, int slotKind, int channel, int value, bool fromEditor);
    void showFxEdit (bool show, int slotKind, int channel, int value);
    void openProgramEdit (bool show, int channel);
    void showProgramEdit (bool show, int channel);
    // Hides the program editors that are shown, kept open ones included: whether one was.
    bool hideProgramEditors();
    void showVinfoP (bool show, int value);
    void showIControl (bool show, juce::Component* control);
    void showStpCopy (bool show, int b, int c);
    void showPrgCopy (bool show, int b, int c, int d);
    // The write dialog for the object `number` of a kind (11 programs of the channel's edit buffer,
    // 114 setups, channel 0) in a write mode (20, 21); hiding it returns to that kind's selector,
    // which shows the written object.
    void showWriteSnd (bool show, int kind, int channel, int number, int mode);
    // The edit a write dialog of the kind (and, for programs, of the channel) was opened on is gone
    // from the instrument (the channel took another program; a setup was selected from outside the
    // window). Before its write went out the dialog closes as CANCEL closes it, so no WRITE stores
    // what the instrument now holds under the name and category the dialog shows; a write that went
    // out is still read back.
    void closeWriteDialogOfLostEdit (int kind, int channel);
    // The setup editor's way out: hidden, the setup selector shown again, multi mode.
    void leaveSetupEditor();
    void showRecTrn (bool show, int mode);
    void showMidiSetup (bool show);
    void showAboutPanel (bool show, int waitMs);
    void showLibraryManager (bool show);
    // Closes and deletes the about box (no change of mode).
    void closeAboutPanel();

    //==============================================================================
    // Asynchronous update (MainComp_Update.cpp)
    void handleShortEvent (ShortEventWord word);
    void handleParameterEvent (ParameterEventWord word);
    // fromWindow: the event is that of a setup select the window sent (MidiCntrState::
    // isWindowSetupSelect).
    void dispatchParameterChange (int position, int value, bool fromWindow = false);
    // Brings every child up to the hub's state: the PROGRAM or MULTI tab lit by position 2305, the
    // shown pages refreshed.
    void refreshAll();
    // A receive ended (ShortEventCode::receiveEnded): every selector lists what its bank now holds,
    // and the pages show the channels' programs again (refreshAll); when the setup edit buffer took
    // the current setup at the end, the setup selector and a shown setup editor show it.
    void showReceivedBanks (bool setupTaken);
    // A parameter event's value: the low 16 bits, above 32769 taken as value - 65536.
    static int parameterEventValue (ParameterEventWord word) noexcept;
    // How many play-mode checks have run (a change of position 2305 followed by 25 ms of quiet).
    int getPlayModeChecks() const noexcept { return playModeChecks; }

    // Told of every word the asynchronous update handles, in the order it handles them (tests).
    enum class EventKind
    {
        shortEvent,
        parameterEvent
    };
    std::function<void (EventKind kind, juce::int64 word)> onEventHandled;

    //==============================================================================
    // Dispatch (MainComp_Dispatch.cpp)
    void handleAppBarCommand (int command);
    void onMidiSetupCommand (int code, int index);
    void setMode (int mode);
    int getShownMode() const noexcept { return shownMode; }
    // Sets the channel's program through the hub, with or without sending. The program the channel
    // already holds is not copied again: its edit buffer may hold edits that are not stored.
    void selectProgramForChannel (int channel, int program, bool send);
    void selectSetup (int setup, bool send);
    // The parameter event of a setup select. One sent on another road (fromWindow off: an
    // arrangement applied, the host): the setup edit buffer takes the setup, the setup selector shows
    // it (in front or not) and an open setup editor turns to it; of the setup shown, the stored copy
    // is shown again.
    void showSetupSelected (int setup, bool fromWindow);
    // The setup edit buffer takes the bank's copy; the setup selector and an open editor show it.
    void showStoredSetupAgain (int setup);
    // The setup editor shown again in its place, on the setup.
    void showSetupEditorAgain (SetupEdit& editor, int setup);
    void onProgramSelected (juce::uint64 word);
    void onSetupSelected (juce::uint64 word);

    // The mixer's words: each makes its channel current; 12 with first value 11 opens the program
    // selector for the channel, 18 (a click on a chain box) the FX chain selector of that slot.
    void onMixerEvent (PanelEventWord word);
    void openProgramSelectorFromMixer (int channel);
    // The FX chain selector's words: 7 a chain chosen (set, sent and put into the channel's program),
    // 14 a chain shown, 13 EXIT, 15 EDIT (the FX-slot pop-up instead of the selector).
    void onSelectorEvent (PanelEventWord word);
    void onFxChainChosen (int slotKind, int channel, int chain);
    // The FX-slot pop-up's words: 13 (EXIT) closes it.
    void onFxPopupEvent (PanelEventWord word);
    // The virtual parameter table's words: 13 (EXIT) closes it, 19 opens the data-entry panel on
    // its editor, 20 and 21 close it and open the write dialog.
    void onVinfoEvent (PanelEventWord word);
    // The setup editor's words: 13 closes it, 19 opens the data-entry panel on the control it names,
    // 20 the write dialog for the setup, 22 the zone import panel for the zone; 18 opens nothing.
    void onSetupEditEvent (PanelEventWord word);
    // The program editor's words: 13 EXIT, 16 INFO, 19 data entry for its current control (an FX
    // chain field opens the FX chain selector instead, which ends the batch: false), 20 WRITE,
    // 22 a layer chosen for a copy.
    bool onProgramEditEvent (PanelEventWord word);

    // The interface callbacks.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (GvtBut* source, int id) override;
    void callback() override;                     // the hub's announcement
    void callback (int command) override;         // window commands
    void callback (int code, int index) override; // MIDI set-up page
    void timerCallback() override;
    void handleAsyncUpdate() override;

    // Whether the start-up about box is created for the next main component of this process
    // (only the first main component on a hub shows it).
    static bool startUpBoxNeeded (const MidiCntrState& hub) noexcept;

    // The program selector and the program-mode main page report through iPrgSelListener and
    // PrgSelListener, the setup selector through StpSelListener, all three with one word and the same
    // signature: each is heard by an ear of its own, which the main component registers with it.
    iPrgSelListener& getProgramSelectorListener() noexcept { return programSelectorEar; }
    PrgSelListener& getProgramMainPageListener() noexcept { return programSelectorEar; }
    StpSelListener& getSetupSelectorListener() noexcept { return setupSelectorEar; }

private:
    // A library or preset bank an earlier close could not write is written now, or named again; one
    // that a pane closed just now has tried and named (named holds the boxes gathered) is not tried
    // twice.
    void writeFilesLeftBehind (const std::vector<NoticeBox::Notice>& named);
    void buildChildren();
    void buildMixer();
    void layOutMixer();
    void buildKeyboard();
    void deleteKeyboard();
    bool hideProgramEditor (PanelId id);
    // A wheel value received on a channel: the keyboard's wheel of the current channel shows it
    // (without sending it back), the front-panel controls when shown.
    void showReceivedWheel (bool pitch, int channel, int received);
    void showNoticeOnMidiSetup (const juce::String& text, bool refillPorts);
    void fillMidiSetupPorts (MIDI_Setup& page);
    void lightModeTabs (int mode);
    void bringKeyboardToFront();
    // The selector family's show: made on first use, opened on its bank (the algorithm page on its
    // object type), the grid's context (contextType, a), filter all, object b selected without an
    // event, shown 88 pixels below the area's top; hide: its hide, then back to the previous page.
    void showSelectorPage (PanelId id, const std::function<std::unique_ptr<ObjSelPage>()>& make, bool show,
                           int contextType, int a, int b);

    // Page switching, row by row (MainComp_Pages.cpp): one row per page, in the order
    // closeAllPanels closes them.
    enum class OpenBy
    {
        nothing,    // showPanel never opens it
        overOthers, // showPanel's code is the row's: it opens or closes, the other pages stay
        pageCode,   // showPanel's code is the row's: every page closes, then it opens or closes
        objectType  // showPanel's object type is one of the row's: every page closes, then the same
    };
    enum class CloseWhen
    {
        never,
        always,
        whenShown,
        whenOpen,
        whenExists,
        whenAnEditorShown // the program editor or the organ editor shown
    };
    static constexpr int noObjectType = -1;
    // The code of a row that no code names (the hub records no page code 0).
    static constexpr int noPageCode = 0;
    struct ObjectTypes
    {
        int first = noObjectType, second = noObjectType, third = noObjectType;
        bool contains (int type) const noexcept
        {
            return type != noObjectType && (type == first || type == second || type == third);
        }
    };
    struct PageRow
    {
        int code; // the page code (or showPanel's own code) by which it is known, or noPageCode
        PanelId panel;
        OpenBy openBy;
        ObjectTypes objectTypes;
        void (*open) (MainComp&, bool show, int objectType, int a, int b);
        CloseWhen closeWhen;
        void (*close) (MainComp&);
        // placeSelector's way back to the page, called while its panel exists: the page shown again
        // at its remembered bounds.
        void (*restore) (MainComp&, PanelId panel);
    };
    static const PageRow pageRows[];
    static const PageRow* findPageRow (OpenBy openBy, int code, int objectType) noexcept;
    bool isClosing (const PageRow& row) const;

    // The change dispatch, row by row (MainComp_Dispatch.cpp).
    enum class Compare
    {
        always,
        whenShown,
        whenKeyboardVisible,
        whenWindowExists
    };
    enum class FixedSource
    {
        none,
        keyboard,
        modWheel,
        pitchWheel,
        topBar,
        footBar,
        libraryManager
    };
    struct DispatchRow
    {
        FixedSource fixed;
        PanelId panel;
        Compare when;
        void (MainComp::*handle) (juce::ChangeBroadcaster& source);
    };
    static const DispatchRow dispatchRows[];
    juce::ChangeBroadcaster* broadcasterOf (const DispatchRow& row) const;
    bool isCompared (const DispatchRow& row) const;

    void onKeyboard (juce::ChangeBroadcaster&);
    void onModWheel (juce::ChangeBroadcaster&) { onModWheelMoved(); }
    void onPitchWheel (juce::ChangeBroadcaster&) { onPitchWheelMoved(); }
    void onTopBar (juce::ChangeBroadcaster&);
    void onFootBar (juce::ChangeBroadcaster&);
    void onAboutBox (juce::ChangeBroadcaster&);
    void onReceiveTransmit (juce::ChangeBroadcaster&);
    void onMixerWords (juce::ChangeBroadcaster&);
    void onFxChainSelectorWords (juce::ChangeBroadcaster&);
    void onFxPopupWords (juce::ChangeBroadcaster&);
    void onVinfoWords (juce::ChangeBroadcaster&);
    void onSetupEditWords (juce::ChangeBroadcaster&);
    void onWriteDialogWords (juce::ChangeBroadcaster&);
    void onZoneImportWords (juce::ChangeBroadcaster&);
    void onProgramEditorWords (juce::ChangeBroadcaster&);
    void onOrganEditorWords (juce::ChangeBroadcaster&);
    void onLayerImportWords (juce::ChangeBroadcaster&);
    // Where a page shows (a program editor, the setup selector): the panel area down to the foot bar.
    juce::Rectangle<int> pageArea() const;
    // Where the selector family's pages show: 88 pixels below the panel area's top, to its bottom.
    juce::Rectangle<int> selectorPageArea() const;
    // The selector family, in the order the layout places them.
    static constexpr PanelId selectorFamily[] = {
        PanelId::algorithmSelector,    PanelId::keyMapSelector,          PanelId::intonationSelector,
        PanelId::shiftPatternSelector, PanelId::velocityPatternSelector, PanelId::songSelector
    };
    // The words of the selectors no event opens: taken and dropped.
    void onDroppedSelectorWords (juce::ChangeBroadcaster&);
    void onLibraryManager (juce::ChangeBroadcaster&);

    // Top-bar commands.
    void enterProgramMode() { setMode (programMode); }
    void enterMultiMode() { setMode (multiMode); }
    void openMidiSetupPage();
    void toggleKeyboard();
    void openMixer();
    void openKontrols();
    void toggleAboutPanel();
    void openLibraryManager();
    void followTopBarDrag();

    // MIDI set-up commands.
    void pollInstrument (int index);
    void confirmMidiSetup (int index);
    void chooseInputPort (int index);
    void chooseThirdPort (int index);
    void chooseOutputPort (int index);
    void receiveData (int index);
    void transmitData (int index);
    void choosePort (bool isInput, int index);

    struct ProgramSelectorEar : public iPrgSelListener, public PrgSelListener
    {
        explicit ProgramSelectorEar (MainComp& m)
            : main (m)
        {
        }
        void callback (juce::uint64 word) override { main.onProgramSelected (word); }
        MainComp& main;
    };
    struct SetupSelectorEar : public StpSelListener
    {
        explicit SetupSelectorEar (MainComp& m)
            : main (m)
        {
        }
        void callback (juce::uint64 word) override { main.onSetupSelected (word); }
        MainComp& main;
    };

    // The processor as its own class (the editor base holds it as a plain AudioProcessor).
    VorpexAudioProcessor& vorpex;
    MidiCntrState& hub;
    // Per channel, the program a 14 applied without sending, until its 7 sends it (0 for none).
    std::array<int, 16> unsentProgram{};
    ProgramSelectorEar programSelectorEar{ *this };
    SetupSelectorEar setupSelectorEar{ *this };
    juce::DocumentWindow* desktopWindow = nullptr;
    std::unique_ptr<ShellWindow> ownShellWindow;
    ShellWindow* shellWindow = nullptr;

    std::unique_ptr<KeyBrd> keyboard;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<AppFoot> appFoot;
    PanelTable panels{ *this, *this };

    int pendingTimerCode = 0;
    int shownMode = noMode;
    int playModeChecks = 0;
    juce::Image logo, bottomStrip;
    bool layoutReady = false;
    bool registered = false;
    bool savedBeforeQuit = false;
    juce::StringArray filesNotSavedAtQuit; // named in the quit's box
    juce::StringArray subjectsToldAtQuit;  // the files the box's other notices told of
    // While closeAllPanels runs: the pages that go back to the page before them when they close (the
    // FX chain selector, the FX-slot pop-up, the selector family) go back nowhere, since another page
    // opens next and the page before would come back over it.
    bool closingAllPanels = false;
    // Hands on the X events the X library read while the program waited for the server (a click
    // would otherwise wait for the next event), for the main window and every window opened from it.
    XEventDrain xEventDrain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
