#pragma once

#include "MIDI_Engine/HubEventWords.h"
#include "selectors/ProgramKeypad.h"
#include "widgets/BigKnob.h"
#include "widgets/GvtBut.h"
#include "widgets/GvtGrid.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

class MidiCntrState;
class FeelAndLook;

// The FX chain selector (page 117): the player chooses the chain of one FX slot of a channel, the
// Insert slot (slot kind 0), AUX 1 (3) or AUX 2 (6); the slot kind is also the offset of the slot's
// chain position, channel x 16 + slot kind. The page lists the FX chain bank, filters it by FX type,
// takes a chain number from its keypad or steps with the large knob, and offers SELECT NONE, EXIT and,
// when opened for a program editor, EDIT. It sends nothing itself: it reports with words in its own
// list and a change message.
//   7   a chain was chosen (a row clicked, a step, ENTER), or SELECT NONE (chain 0)
//   14  a row was selected and shown without a click (opening, keypad, knob, ENTER)
//   88, 91  right clicks on the list
//   13  EXIT
//   15  EDIT (slot kind, channel, the chain last shown)
// Words 7 and 14 carry the slot kind in bits 47-32, slot kind x 16 + channel in bits 31-16 and the
// chain in the low 16 bits.
//
// Each owner creates the page when it opens it and deletes it when it closes it, never from inside
// one of the page's own callbacks.
class FxcSelClass : public juce::Component,
                    public juce::ChangeListener,
                    public gvtbutListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr PageId pageCode = 117;
    static constexpr int typeButtonCount = 18;
    static constexpr int panelWidth = 1010, panelHeight = 660;
    static constexpr int exitIndex = 0, selectNoneIndex = 1, editIndex = 2;
    static constexpr int chosenCode = 7, revealedCode = 14, exitCode = 13, editCode = 15;
    static constexpr int allCommand = 200, firstTypeCommand = 100;
    static constexpr int clearKey = programkeypad::keyClear, enterKey = programkeypad::keyEnter,
                         stepDownKey = programkeypad::keyStepDown, stepUpKey = programkeypad::keyStepUp;
    static constexpr int filterByType = 2, filterAll = 4;
    static constexpr juce::uint32 pageColour = 0xff191919;
    static constexpr juce::uint32 slotTitleColour = 0xffd0a304;
    static constexpr int displayBoxWidth = 280, displayBoxHeight = 150;
    static constexpr int exitRightInset = 80, exitBottomInset = 70;

    FxcSelClass (MidiCntrState& hub, FeelAndLook& look, bool fromEditor);
    ~FxcSelClass() override;

    // A new grid on the FX chain bank for a slot kind.
    void openOnBank (int slotKind);
    // Mode 2 with an FX type (value 1..17): the chains of that type, for a slot kind 0, 3 or 6;
    // otherwise the bank's index list for mode and value (4, 0: every present chain). The filter's
    // button is the one lit, whoever sets it (a type button, ALL, ENTER, the owner opening the page).
    void setFilter (int mode, int value);
    // The bank changed under the page (a receive ended): the list shows what the bank now holds under
    // the filter it was last given (a type filter included), the chosen chain stays chosen where the
    // list still holds it (with none chosen, the slot's chain), without a word, and the display
    // shows the slot's chain again. Nothing before the page was first listed.
    void refillList();
    // Shown for the slot's chain: the list lights it wherever it holds it, and a step starts from it.
    void showForSlot (int channel, int slotKind, int x, int y, int w, int h, int chain);
    void hidePanel();
    // Remembers the chain; shows it only when channel and slot kind are the page's own.
    void updateLcd (int channel, int slotKind, int chain);
    // A channel value changed elsewhere (the channel took another program: the instrument chose it,
    // an arrangement applied): when the slot shown holds another chain now, the display shows it, the
    // list lights it and a step starts from it.
    void followSlotChain();

    // x0 of a page of that width: (w - 1010) / 2, truncated toward zero (negative when narrower).
    static int drawingOriginX (int width) noexcept { return (width - panelWidth) / 2; }
    // Where EXIT stands once the owner has set the page's bounds: near the drawing area's right
    // edge and the page's bottom, (x0 + 930, height - 70).
    static juce::Point<int> exitPlace (int width, int height) noexcept;
    // "Ch. 3   AUX 1": the display's slot line for a channel 0-15 and a slot kind.
    static juce::String slotTitle (int channel, int slotKind);

    // The type button lit for a filter (typeButtonCount for ALL), or -1 where no button gives it.
    static int typeButtonFor (int mode, int value) noexcept;

    // The key rules of the typed number (0 when none is typed): the number after a digit, or the
    // same number when the digit is not taken.
    static int typedAfterDigit (int typed, int digit);

    void sendEvent (int code, int first, int context, int second, int value);
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    GvtGrid* getGrid() const noexcept { return grid.get(); }
    LCD_Comp& getDisplay() { return *display; }
    BigKnob& getKnob() { return *knob; }
    GvtBut* getTypeButton (int i) const { return typeButtons[i]; }
    GvtBut* getFunctionButton (int i) const { return functionButtons[i]; }
    GvtBut* getKeypadButton (int id) const;
    // The lit type button (typeButtonCount for ALL), -1 for none.
    int getCurrentTypeIndex() const noexcept { return currentTypeIndex; }
    int getChannel() const noexcept { return channel; }
    int getSlotKind() const noexcept { return slotKind; }
    int getChainValue() const noexcept { return chainValue; }
    int getOriginX() const noexcept { return x0; }
    bool isShown() const noexcept { return shown; }
    bool isFromEditor() const noexcept { return fromEditor; }
    int getFilterMode() const noexcept { return filterMode; }
    int getFilterValue() const noexcept { return filterValue; }
    // The number on the display's big-number line, 0 when none is typed.
    int getTypedNumber() const;

    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buildKeypad();
    void buildFunctionButtons();
    void buildTypeButtons();
    void paintKnobBackground();
    void layoutControls();
    void placeExit();
    void handleKeypad (int id);
    void selectNone();
    void lightTypeButton (int index);
    GvtBut* addButton (juce::OwnedArray<GvtBut>& list, std::unique_ptr<GvtBut> button, bool listen);

    MidiCntrState& hub;
    FeelAndLook& look;
    const bool fromEditor;
    int channel = 0, slotKind = 0, chainValue = 0;
    int currentTypeIndex = -1;
    std::unique_ptr<GvtGrid> grid;
    bool shown = false;
    PanelEventList words;
    int filterMode = 0, filterValue = 0;
    // The filter the list was last loaded with (the stored filter leaves a type filter out).
    int listMode = 0, listValue = 0;
    int gridX = 0, gridY = 0, gridWidth = 0, gridHeight = 0, displayX = 0, displayY = 0;
    std::unique_ptr<LCD_Comp> display;
    juce::OwnedArray<GvtBut> keypadButtons, functionButtons, typeButtons;
    int x0 = 0, y0 = 0;
    std::unique_ptr<BigKnob> knob;
    int openedSlotKind = -1;
    // Every button's place in the drawing area; layouts move the buttons there from x0.
    std::vector<std::pair<GvtBut*, juce::Point<int>>> designPlaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxcSelClass)
};
