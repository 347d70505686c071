#pragma once

#include "app/PrgSelListener.h"
#include "widgets/ControlStyle.h"
#include "widgets/DeferredDeletion.h"
#include "widgets/GvtContListener.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class VorpexAudioProcessor;
class MidiCntrState;
class ProgPanel;
class FxcSelClass;
class LCD_Comp;
class GvtLabel;
class GvtCont;

// The program-mode main page of one MIDI channel (page 122, shared with the program selector,
// which stays shown under it): the channel's program on an instrument-style display, and a quick
// view of the program built from 50 parameter-bound controls:
//   - for an ordinary program the ZEFT overview: level, pan, the three FX chain slots and the two
//     aux sends of the channel, then one control for every controller the program assigns;
//   - for an organ-mode program the organ view: the same seven controls, nine drawbars, nine organ
//     switches and the assigned controllers the organ panel does not already show.
// A label names the parameter under the pointer. Moving a control sets the parameter through the
// processor, which sends it; changes from elsewhere come in through onParameterChanged.
//
// The page also owns a program list (ProgPanel) it can lay over itself, and an FX-slot selector;
// nothing in the program shows either, but the page keeps their rules.
//
// It reports to its PrgSelListeners with one PanelEventWord each, called directly: the list grid's
// words (first value 11, second value the channel), 15 (edit) and 16 (info).
//
// Message thread only.
class PrgSelClass : public juce::Component,
                    public GvtContListener,
                    public juce::ChangeListener,
                    public gvtbutListener,
                    public juce::Timer
{
public:
    static constexpr int pageCode = 122;
    static constexpr int objectType = 11;
    static constexpr int numControls = 50;
    static constexpr int numCommonControls = 7;
    static constexpr int numDrawbars = 9;
    static constexpr int numOrganSwitches = 9;
    static constexpr int organKind = 99;
    static constexpr int refreshDelayMs = 50;
    static constexpr int parkX = -3600, parkY = -3000;
    static constexpr int listParkX = -2000, listParkY = -100;
    static constexpr int displayWidth = 280, displayHeight = 150;
    static constexpr int displayX = 50, displayY = 34;
    static constexpr int refreshedDisplayX = 10, refreshedDisplayY = 10;
    static constexpr juce::uint32 zeftColour = 0xff202328;
    static constexpr juce::uint32 organColour = 0xff131313;
    static constexpr juce::uint32 organTextColour = 0xff2cadd3;
    static constexpr juce::uint32 hoverTextColour = 0xffe6c86c;
    // The organ picture's width; a wider page repeats its column at x 956 to the right.
    static constexpr int organPictureWidth = 976, organPictureHeight = 221;
    static constexpr int organTop = 12;
    static constexpr int drawbarY = 212, drawbarWidth = 35, drawbarHeight = 178;
    static constexpr int switchX = 350, switchY = 130, switchWidth = 52, switchHeight = 34;
    // A toggle draws its caption in its top 14 px and its lamp 28 px above its bottom: the organ
    // switches reach this far above their place, so the lamps stay where they are and the captions
    // show above them instead of under them.
    static constexpr int switchCaptionBand = 14;
    static constexpr int toggleHeight = 50;
    static constexpr int knobStyle = controlstyle::knob, toggleStyle = controlstyle::lampSwitch,
                         faderStyle = controlstyle::fader, valueBoxStyle = controlstyle::valueBox,
                         drawbarStyle = controlstyle::drawbar;

    // The image files of the two views and the three drawbar handles.
    static constexpr const char* zeftPictureFile = "prgsel_zeft.png";
    static constexpr const char* organPictureFile = "prgsel_organ.png";
    static constexpr const char* handleFiles[3] = { "prgsel_drawbar_brown.png", "prgsel_drawbar_white.png",
                                                    "prgsel_drawbar_black.png" };

    explicit PrgSelClass (VorpexAudioProcessor* processor);
    ~PrgSelClass() override;

    // Listeners are added under the list's lock and called the last registered first.
    void addListener (PrgSelListener* listener);

    // --- what the owner does -----------------------------------------------------------------
    // Records page 122, takes the bounds and shows the page in front; the caller refreshes next.
    void showForChannel (int channel, int x, int y, int w, int h);
    void hidePanel();
    void restorePanel();
    // The page at new bounds in the same view (the window changed its size).
    void setPageBounds (int x, int y, int w, int h);
    // The page for another channel where it is, shown or hidden: the channel's program built anew,
    // the list's words naming that channel (the current channel changed).
    void changeChannel (int newChannel, int newProgram);
    // Builds the view of the program anew; a channel other than the page's is ignored.
    void refresh (int channel, int program);
    // Refreshes 50 ms after the last of any number of calls, with the last channel and program.
    void scheduleRefresh (int channel, int program);
    bool isRefreshPending() const noexcept { return refreshPending; }
    // A parameter position changed: every control bound to it shows the value; a new program of
    // the page's channel schedules a refresh. Positions of other channels are ignored.
    void onParameterChanged (int position, int value);
    // Asks for the program editor (15) or the virtual parameter table (16) of the list channel,
    // while the bank holds its program.
    void requestEdit();
    void requestInfo();

    // Opens or closes the pop-up chooser of one FX chain slot (0 Insert, 3 Aux 1, 6 Aux 2).
    void showFxSlotSelector (bool open, int slotKind, int channel, int chain);
    // How the page hands over its FX-slot selector when it closes: never deleted inside its own
    // callback. The main component passes its deferred deletion; without one the page's own
    // deferred deletion takes it.
    std::function<void (std::unique_ptr<juce::Component>)> deleteLater;

    // --- the rules, without a window ----------------------------------------------------------
    // Where the assigned control of an index (7 to 49 in the ZEFT overview, 25 to 49 in the organ
    // view) stands for a page width.
    static juce::Rectangle<int> assignedPlace (bool organ, int pageWidth, int index);
    // The organ panel's own controllers (drawbars, switches), left out of the organ view's
    // assigned controls.
    static bool isOrganPanelController (int controller) noexcept;
    // The control style of a controller: a toggle for the switch-type controllers, else a knob.
    static int styleForController (int controller) noexcept;
    // Drawbar i (0 to 8): its footage text and its controller number.
    static juce::String footageName (int drawbar);
    static int drawbarController (int drawbar) noexcept;
    // The drawbar's handle: an index into handleFiles (0 brown, 1 white, 2 black; -1 for no drawbar).
    static int drawbarHandle (int drawbar) noexcept;
    // Organ switch j (0 to 8): its label and its controller number.
    static juce::String organSwitchLabel (int organSwitch);
    static int organSwitchController (int organSwitch) noexcept;

    // --- state the owner and the tests read ---------------------------------------------------
    int getChannel() const noexcept { return channel; }
    int getProgram() const noexcept { return program; }
    bool isShown() const noexcept { return shown; }
    bool isListShown() const noexcept { return listShown; }
    int getShownKind() const noexcept { return shownKind; }
    int getNumControlsInUse() const noexcept { return count; }
    int getFirstSwitchIndex() const noexcept { return firstSwitch; }
    // How often the view was built (each refresh that was not ignored).
    int getRefreshCount() const noexcept { return refreshCount; }
    // How often the background image was drawn.
    int getBackgroundDraws() const noexcept { return backgroundDraws; }
    GvtCont& getControl (int index) const { return *controls[index]; }
    // The parameter position the control of an index is bound to, -1 when it is not in use.
    int getBoundPosition (int index) const noexcept;
    LCD_Comp& getDisplay() const { return *display; }
    GvtLabel& getHoverLabel() const { return *hoverLabel; }
    ProgPanel& getList() const { return *list; }
    FxcSelClass* getFxSlotSelector() const noexcept { return fxSelector.get(); }
    bool isFxSlotSelectorOpen() const noexcept { return fxSelectorOpen; }
    const juce::Image& getBackground() const noexcept { return background; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (GvtBut* source, int id) override;
    void callback (GvtCont* source, juce::uint64 word) override { onControlEvent (source, word); }
    // A control's word: hover names the parameter, a move, toggle or step sets it (and sends it).
    void onControlEvent (GvtCont* source, juce::uint64 word);
    void timerCallback() override;

private:
    // --- the page (PrgSelClass.cpp)
    void takeChannel (int newChannel);
    void notifyListeners (PanelEventWord word);
    void sendEvent (int code, int first, int context, int second, int value);
    void showProgramOnDisplay (int program);
    void placeLcd();
    void rebuildBackground();
    void setValuesFromTable();

    // --- the views (PrgSelClass_Views.cpp)
    void showZeftView();
    void showOrganView();
    void paintZeftBackground (juce::Graphics&);
    void paintOrganBackground (juce::Graphics&);
    void paintOrganTexts (juce::Graphics&);
    void hideAllControls();
    void setUpCommonControls (bool organ, bool capture);
    void setUpOrganPanel();
    void computePlaces (bool organ, int firstIndex);
    void addAssignedControls (bool organ);
    void addAssignedControl (int controller);
    void bind (int index, int position, int low);
    bool isFxSlotPosition (int position) const;

    // --- the list and the FX-slot selector (PrgSelClass_List.cpp)
    GvtBut& lightListButton (bool bank, int index);
    void onListBankButton (int index);
    void onListCategoryButton (int index);
    void handleKeypad (int id);
    void onListExit();
    void forwardListGridWords();
    void onFxSelectorWords();
    void closeFxSlotSelector();

    VorpexAudioProcessor& processor;
    MidiCntrState& hub;
    LastFirstListenerList<PrgSelListener> listeners;
    std::unique_ptr<ProgPanel> list;
    bool listShown = false;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    int channel = 0, program = 0;
    int scheduledChannel = 0, scheduledProgram = 0;
    // The second value of the list grid's context: the channel its words name.
    int listChannel = 0;
    bool refreshPending = false;

    std::unique_ptr<FxcSelClass> fxSelector;
    // Closed selectors when no deferred deletion is given.
    DeferredDeletion closedFxSelectors;
    bool fxSelectorOpen = false;
    int fxSlotKind = 0, fxChain = 0;
    int insertIndex = 2, aux1FxIndex = 3, aux2FxIndex = 5;

    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<GvtLabel> hoverLabel;
    juce::OwnedArray<GvtCont> controls;
    int count = 0;
    std::array<juce::Rectangle<int>, numControls> places;
    std::array<int, numControls> boundPositions;
    int firstSwitch = 16;
    std::array<juce::uint8, 128> styleTable;

    juce::Image background, picture;
    std::array<juce::Image, 3> handles;
    int shownKind = 0, lastDrawnKind = -1;
    int pageWidth = 0, pageHeight = 0;
    int refreshCount = 0, backgroundDraws = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PrgSelClass)
};
