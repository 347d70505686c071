#pragma once

#include "MIDI_Engine/HubEventWords.h"
#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class FeelAndLook;
class ObjBankCore;
class GvtBut;
class GvtGrid;
class LCD_Comp;
class BigKnob;

// The design that the selectors of key maps, intonation tables, shift patterns, algorithms,
// velocity patterns and songs share: a full-window page with a name grid over one bank down its left
// side, a display strip above it that echoes a typed object number, a filter button and ALL, the
// large knob with two step keys under it, a numeric keypad, EDIT at the top left and OK at the
// bottom right. Everything lies in a 950 x 572 design column centred in the width the page is given.
//
// A page sends nothing to the instrument and changes no parameter: it appends PanelEventWords to its
// own list and sends a change message. Words: 13 for OK (every other field 0), and every word of its
// grid forwarded unchanged (7 select or step, 14 selected without a click, 13 double click, 88 and
// 91 right-button presses; context the object type, value the object number).
//
// The owner opens the page on its bank (openOnBank: a fresh grid each time), filters it to ALL,
// selects the object without a word 7 and shows it (the page records its page code). The algorithm
// page has no bank: it never gets a grid, and every grid operation leaves it alone.
class ObjSelPage : public juce::Component,
                   public juce::ChangeListener,
                   public gvtbutListener,
                   public juce::ChangeBroadcaster
{
public:
    // What tells the pages apart.
    struct Kind
    {
        int objectType;
        PageId pageCode;
        int parkX;
        // The bank the grid lists; null for none (the algorithm page).
        ObjBankCore* (*bankOf) (MidiCntrState& hub);
        // The pattern and song pages: category filter buttons 0-19, 25, 32 and 33 (only 0 shows), a
        // LIBRARY button outside the page, step keys with their lamps.
        bool categoryButtons;
        // Hidden second-level filter buttons, ids 100 up (the velocity-pattern page has 21).
        int secondLevelButtons;
        // The display strip's place in the design column.
        int displayX, displayY;
    };

    static constexpr int panelWidth = 950, panelHeight = 572;
    static constexpr juce::uint32 pageColour = 0xff191919;
    static constexpr int okCode = 13;
    static constexpr int allFilterId = 200;
    static constexpr int secondLevelBase = 100;
    enum FilterMode
    {
        filterBank = 1,
        filterCategory = 2,
        filterAll = 4
    };
    enum KeypadId
    {
        keyClear = 99,
        keyEnter = 100,
        keyStepDown = 200,
        keyStepUp = 201
    };
    enum FunctionButton
    {
        editButton,
        okButton,
        libraryButton
    };

    ObjSelPage (MidiCntrState& state, const Kind& kind);
    ~ObjSelPage() override;

    // A fresh grid over the page's bank (none on the algorithm page), filter button 0 and ALL
    // shown with ALL unlit, the display reset to "Nam".
    void openOnBank();
    // The algorithm page's opening: its object type, nothing else.
    void setObjectType (int ignored);
    void setFilter (int mode, int value);
    // Shows the page in the rectangle, in front of its siblings, laid out around the centred design
    // column, and records its page code.
    void showPanel (int x, int y, int w, int h);
    void hidePanel();
    void restorePanel();
    // One keypad or step key by its id.
    void handleKeypad (int keyId);
    void sendEvent (int code, int first, int context, int second, int value);

    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    // --- the rules, without a window ----------------------------------------------------------
    // The design column's left edge for a page width: (w - 950) / 2, truncated toward zero.
    static int columnX (int pageWidth) noexcept { return (pageWidth - panelWidth) / 2; }

    const Kind& getKind() const noexcept { return kind; }
    int getObjectType() const noexcept { return objectType; }
    GvtGrid* getGrid() const noexcept { return grid.get(); }
    LCD_Comp& getDisplay() const { return *display; }
    BigKnob& getKnob() const { return *knob; }
    bool isShown() const noexcept { return shown; }
    int getPanelX() const noexcept { return panelX; }
    int getFilterMode() const noexcept { return filterMode; }
    int getFilterValue() const noexcept { return filterValue; }
    int getLitFilterIndex() const noexcept { return litFilterIndex; }
    // The number being typed on the keypad (0 when none).
    int getTypedNumber() const;
    int getNumFilterButtons() const noexcept { return filterButtons.size(); }
    GvtBut& getFilterButton (int index) const { return *filterButtons[index]; }
    GvtBut& getAllButton() const { return *allButton; }
    GvtBut* getFunctionButton (int index) const { return functionButtons[index]; }
    // The keypad or step key with the id, or null.
    GvtBut* findKeypadButton (int id) const;
    juce::Rectangle<int> getGridFrame() const noexcept { return gridFrame; }
    juce::Rectangle<int> getDisplayBox() const noexcept { return lcdBox; }

    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    void buildFunctionButtons();
    void buildKeypad();
    void buildFilterButtons();
    GvtBut* makeButton (juce::OwnedArray<GvtBut>& list, const juce::String& caption, int id, float fontHeight,
                        juce::Rectangle<int> design, bool lamp);
    static void placeButton (GvtBut& button, juce::Rectangle<int> design);
    void onFilterButton (int index);

    MidiCntrState& state;
    FeelAndLook& look;
    const Kind kind;
    int objectType = 0;
    std::unique_ptr<BigKnob> knob;
    int litFilterIndex = 0;
    std::unique_ptr<GvtGrid> grid;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    juce::Rectangle<int> gridFrame, lcdBox;
    GvtBut* allButton = nullptr;
    juce::OwnedArray<GvtBut> filterButtons, keypadButtons, functionButtons;
    std::unique_ptr<LCD_Comp> display;
    int filterMode = 0, filterValue = 0;
    PanelEventList words;
    int panelX = 0, panelY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ObjSelPage)
};
