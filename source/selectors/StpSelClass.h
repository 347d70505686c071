#pragma once

#include "MIDI_Engine/HubEventWords.h"
#include "app/StpSelListener.h"
#include "widgets/GvtGridBase.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class FeelAndLook;
class GvtBut;
class GvtGrid_Mlt;
class LCD_Comp;
class BigKnob;
class FavoriteCont;
class SelectorFavorites;
class ZonesArray;

// The setup selector (page 123): the full-window page on which the player chooses a setup. It lists
// the setup bank in a GvtGrid_Mlt with FACTORY, USER and ALL filters, shows the chosen setup on an
// instrument-style display with a preview of its first zones (ZonesArray over the setup edit
// buffer), takes a setup number from its keypad or steps with the large knob and the - and + keys,
// asks for EDIT and opens the 32 favourites.
//
// Only the zone preview sends to the instrument (its edits, into the setup shown: ZonesArray); the
// page changes no setup: every request leaves it as a PanelEventWord handed to its StpSelListeners
// at once (the last registered first); the main component selects the setup and tells the page to
// show it. Words (bits 31-16 = 16 x 114 + the
// grid's second context value):
//   7   a setup was chosen in the grid (click, typed number, step, knob, favourite) - value the setup
//   14  the grid selected a setup by number or by step (before its 7, or alone) - value the setup
//   13  a double click in the grid
//   88, 91 a right-button press in the grid (after its 7)
//   15  EDIT (context 0, value 0), only while the setup bank holds the setup shown
//   19  a favourite was held for a second: the owner opens data entry on "Multi Assign"
//   24  a program favourite was pressed (context the slot, value the program)
class StpSelClass : public juce::Component, public gvtbutListener, public juce::ChangeListener
{
public:
    static constexpr PageId pageCode = 123;
    static constexpr int objectType = 114;
    static constexpr juce::uint32 pageColour = 0xff10181e;
    static constexpr juce::uint32 plainBackgroundColour = 0xff191919;
    static constexpr int rowHeight = 58;
    static constexpr int gridWidth = 320;
    static constexpr int displayWidth = 280, displayHeight = 150;

    enum Code
    {
        codeSelect = GvtGridBase::kindSelect,
        codeDoubleClick = GvtGridBase::kindDoubleClick,
        codeReveal = GvtGridBase::kindReveal,
        codeEdit = 15,
        codeAssignFavorite = 19,
        codeProgramFavorite = 24
    };
    enum FilterButton
    {
        factoryButton,
        userButton,
        allButton
    };
    enum FunctionButton
    {
        editButton,
        favoritesButton
    };
    enum KeypadId
    {
        keyClear = 99,
        keyEnter = 100,
        keyStepDown = 200,
        keyStepUp = 201
    };
    // FACTORY and USER are mode 1 with 0 and 1 (setups below 4096, and from 4096), ALL mode 4.
    enum FilterMode
    {
        filterBank = 1,
        filterAll = 4
    };
    // The filter buttons' ids: FACTORY and USER carry their value of mode 1.
    static constexpr int factoryFilterId = 0, userFilterId = 1, allFilterId = 200;

    explicit StpSelClass (MidiCntrState& state);
    ~StpSelClass() override;

    // A listener is added once; listeners are called the last registered first.
    void addListener (StpSelListener* listener);

    // --- what the owner does -----------------------------------------------------------------
    // Shows the page in the rectangle, in front of its siblings, and records page 123.
    void showPanel (int x, int y, int w, int h);
    void hidePanel();
    // Shows the page again where hidePanel found it, and records page 123.
    void restorePanel();
    // Lists the setups of the filter and lights its button (none for a filter no button gives).
    void setFilter (int mode, int value);
    // The bank changed under the page (a receive ended): the list shows what the bank now holds under
    // the same filter, the chosen setup stays chosen where the list still holds it (with none chosen,
    // the setup shown, else the current one), without a word, and the display shows the setup it
    // showed from the bank again. Nothing before the page was first listed.
    void refillList();
    // The setup chosen: it becomes the hub's shown setup; the display shows it from the setup bank
    // and the zone preview shows the setup edit buffer (no rows while there is no setup to edit).
    void showSetup (int setup);
    // The setup the page shows: the last one shown, else the current setup.
    int setupOnPage() const;
    // Whether there is something to edit for the setup: the bank holds it, or the setup edit buffer
    // holds an edit of it (its slot left the bank after the buffer took it: a write's refused
    // read-back), which the instrument still plays. As for a channel's program.
    static bool hasSetupToEdit (MidiCntrState& state, int setup);
    // The setup edit buffer holds the setup while the bank does not: the display shows the edit.
    static bool showsKeptEdit (MidiCntrState& state, int setup);
    // After a setup was written: chooses it in the USER list, its row lit (a 14 and a 7).
    void selectSetupNumber (int setup);
    void showFavorites();
    // Stores a favourite and saves the favourites file; a setup favourite is also chosen. A slot
    // outside 0..31 changes nothing. True when the file was written.
    bool assignFavorite (int slot, int kind, int number);

    // --- the rules, without a window ----------------------------------------------------------
    // The page's left margin for its width: (w - 1000) / 2, at least 2.
    static int margin (int pageWidth) noexcept;
    // Whole grid rows for the page's height.
    static int gridRowsFor (int pageHeight) noexcept;

    // --- state the owner and the tests read ---------------------------------------------------
    bool isShown() const noexcept { return shown; }
    int getFilterMode() const noexcept { return filterMode; }
    int getFilterValue() const noexcept { return filterValue; }
    // The lit filter button (a FilterButton), or -1 before the first list or for a filter without one.
    int getLitFilterIndex() const noexcept { return litFilterIndex; }
    // The number being typed on the keypad (0 when none).
    int getTypedNumber() const;
    GvtBut& getFilterButton (int index) const { return *filterButtons[index]; }
    GvtBut& getFunctionButton (int index) const { return *functionButtons[index]; }
    // The keypad key with the id (digits 0-9, 99, 100, 200, 201), or null.
    GvtBut* findKeypadButton (int id) const;
    LCD_Comp& getDisplay() const { return *display; }
    BigKnob& getKnob() const { return *knob; }
    ZonesArray& getZonePreview() const { return *zonePreview; }

    std::unique_ptr<GvtGrid_Mlt> grid;
    std::unique_ptr<FavoriteCont> favorites;

    // Also offered to owners that want the page's plain look: 0xff191919 under the look's default
    // panel.
    void paintPlainBackground (juce::Graphics&, int x, int y, int w, int h);

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void buildKeypad();
    void buildPage();
    void buildFunctionButtons();
    GvtBut* makeButton (juce::OwnedArray<GvtBut>& list, const juce::String& caption, int id, int style,
                        float fontHeight, juce::Rectangle<int> design);
    void layoutPage();
    void bringToFront();
    // The display's texts of a setup, from the setup bank.
    void showSetupOnDisplay (int setup);

    void onFilterButton (int index);
    // EDIT: the editor is asked for only while the bank holds the setup shown.
    void requestEdit();
    // The zone preview shows the setup edit buffer, every time the page shows or comes back.
    void showPreview();
    void handleKeypad (int id);
    // The favourites rule both selectors share, in this selector's names.
    SelectorFavorites favoriteRule();
    void forwardGridWords();
    void sendEvent (int code, int type, int context, int low, int value);
    void notifyListeners (PanelEventWord word);

    LastFirstListenerList<StpSelListener> listeners;
    MidiCntrState& state;
    FeelAndLook& look;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<BigKnob> knob;
    std::unique_ptr<ZonesArray> zonePreview;
    int filterMode = 0, filterValue = 0;
    int litFilterIndex = -1;
    juce::OwnedArray<GvtBut> filterButtons, keypadButtons, functionButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StpSelClass)
};
