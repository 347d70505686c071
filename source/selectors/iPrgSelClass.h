#pragma once

#include "app/iPrgSelListener.h"
#include "widgets/GvtGridBase.h"
#include "widgets/LastFirstListenerList.h"
#include "widgets/PanelEventWord.h"
#include "widgets/PrGridListener.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class FeelAndLook;
class GvtBut;
class GvtGrid_Prg;
class LCD_Comp;
class BigKnob;
class FavoriteCont;
class SelectorFavorites;

// The program selector: the full-window page (page 122) on which the player chooses the program
// of one MIDI channel. It lists the program bank in a GvtGrid_Prg, filters it by bank (FACTORY,
// USER, ALL) or by category, lets the player type or step a program number on a keypad or with the
// large knob, shows the channel's program on an instrument-style display, opens the favourites page
// and asks for EDIT, INFO and PARAMETERS.
//
// The page sends nothing to the instrument and changes no object: every request leaves it as a
// PanelEventWord handed to its iPrgSelListeners at once. Words (first value 11, second value the
// channel):
//   7  a program was chosen in the grid (click, typed number, step, favourite) - value the program
//   14 the grid selected a program without a click (before the 7 of a step, or alone when the
//      owner selects without notification) - value the program
//   88, 91 a right-button press in the grid (after its 7)
//   15 EDIT and 16 INFO (context the channel's program), only while that program exists
//   19 a favourite was held for a second: the owner opens data entry on the favourites' assign
//      control
//   24 a setup favourite was pressed (context the slot, value the setup)
//   25 PARAMETERS, a press on the display or a double click in the grid
//   26 the favourites page's EXIT: the page went and the selector shows again
class iPrgSelClass : public juce::Component,
                     public PrGridListener,
                     public gvtbutListener,
                     public juce::ChangeListener
{
public:
    static constexpr int pageCode = 122;
    static constexpr int objectType = 11;
    static constexpr juce::uint32 pageColour = 0xff10181e;
    static constexpr int gridWidth = 320;
    static constexpr int rowHeight = 58;
    static constexpr int gridTop = 22;
    // Category buttons 0 to 16: 1-10 show, 0 lies outside the page, 11-16 stay hidden.
    static constexpr int categoryButtonCount = 17;

    enum Code
    {
        codeSelect = GvtGridBase::kindSelect,
        codeReveal = GvtGridBase::kindReveal,
        // EXIT. The page shows no EXIT button; the program-mode main page, heard by the same
        // listeners, reports a double click in its program list with this code.
        codeExit = GvtGridBase::kindDoubleClick,
        codeEdit = 15,
        codeInfo = 16,
        codeAssignFavorite = 19,
        codeSetupFavorite = 24,
        codeParameters = 25,
        codeFavoritesExit = 26
    };
    enum FunctionButton
    {
        editButton,
        infoButton,
        exitButton,
        favoritesButton,
        parametersButton
    };
    enum BankButton
    {
        factoryButton,
        userButton,
        allButton
    };
    enum KeypadId
    {
        keyClear = 99,
        keyEnter = 100,
        keyStepDown = 200,
        keyStepUp = 201
    };
    // The filters of the bank's index list: FACTORY and USER are mode 1 with 0 and 1, ALL mode 4,
    // a category mode 2 with the category.
    enum FilterMode
    {
        filterBank = 1,
        filterCategory = 2,
        filterAll = 4
    };

    iPrgSelClass (MidiCntrState& state, FeelAndLook& look);
    ~iPrgSelClass() override;

    // A listener is added once; listeners are called the last registered first.
    void addListener (iPrgSelListener* listener);

    // --- what the owner does -----------------------------------------------------------------
    void showForChannel (int channel, int x, int y, int w, int h);
    void hidePanel();
    void restorePanel();
    // The list shows the bank under the filter, and the filter's button is the one lit (whoever
    // sets it: a button, the owner opening the page, ENTER, a favourite). The lit row is the
    // channel's program where the list holds it (none where it does not), without a word; the
    // steps start from it. The owner gives the page its channel (showForChannel) first.
    void setFilter (int mode, int value);
    // The bank changed under the page (a receive ended): the list shows what the bank now holds under
    // the same filter, the chosen program stays chosen where the list still holds it (with none
    // chosen, the channel's program), without a word, and the display shows the channel's program.
    // Nothing before the page was first listed.
    void refillList();
    // Fills the display with the program when the channel is the page's channel.
    void showProgramOnLcd (int channel, int program);
    // A changed parameter of the channels' group: a new program on the page's channel shows on the
    // display, and the list lights its row (none where the list does not hold it) without a word.
    void onChannelProgramChanged (int position, int program);
    // After a program was written: chooses it for the channel from the USER list.
    void selectProgramNumber (int program);
    void showFavorites();
    // Stores a favourite and saves the favourites file; a program favourite is also chosen for the
    // channel. A slot outside 0..31 changes nothing. True when the file was written.
    bool storeFavorite (int slot, int kind, int number);

    // --- the rules, without a window ----------------------------------------------------------
    // The left edge of the controls for a page width; never less than 10.
    static int layoutOrigin (int pageWidth) noexcept;
    // Whole grid rows for a page height.
    static int gridRowsFor (int pageHeight) noexcept;
    // The scale of everything right of the grid (display, knob, keypad, buttons and their boxes): 1
    // where it fits the page above the foot bar; in a smaller page it shrinks, towards the grid's
    // right edge, just enough to show whole.
    static float controlsScale (int pageWidth, int pageHeight) noexcept;
    static juce::AffineTransform controlsTransformFor (int pageWidth, int pageHeight) noexcept;
    // The typed number after a digit key: at most four digits, no leading 0.
    static int appendDigit (int typed, int digit) noexcept;
    // The one filter button lit for a filter: the bank button (FACTORY, USER, ALL) or the category
    // button that gives it; index -1 where no button gives that filter.
    struct FilterButton
    {
        bool isBankButton;
        int index;
    };
    static FilterButton filterButtonFor (int mode, int value) noexcept;

    // --- state the owner and the tests read ---------------------------------------------------
    int getChannel() const noexcept { return channel; }
    bool isShown() const noexcept { return shown; }
    int getFilterMode() const noexcept { return filterMode; }
    int getFilterValue() const noexcept { return filterValue; }
    // The number being typed on the keypad (0 when none).
    int getTypedNumber() const;
    GvtBut& getBankButton (int index) const { return *bankButtons[index]; }
    GvtBut& getCategoryButton (int index) const { return *categoryButtons[index]; }
    GvtBut& getFunctionButton (int index) const { return *functionButtons[index]; }
    // The keypad key with the id (digits 0-9, 99, 100, 200, 201), or null.
    GvtBut* findKeypadButton (int id) const;
    LCD_Comp& getDisplay() const { return *display; }
    BigKnob& getKnob() const { return *knob; }

    std::unique_ptr<GvtGrid_Prg> grid;
    std::unique_ptr<FavoriteCont> favorites;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void gridCallback (GvtGrid_Prg* grid, int code, int value) override;
    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void buildFunctionButtons();
    void buildBankButtonsAndDisplay();
    void buildKeypad();
    void buildCategoryButtons();
    GvtBut* makeButton (juce::OwnedArray<GvtBut>& array, const juce::String& caption, int id, int style,
                        float fontHeight, juce::Rectangle<int> design, bool shown);
    GvtBut* addButton (juce::OwnedArray<GvtBut>& array, std::unique_ptr<GvtBut> button,
                       juce::Rectangle<int> design, bool shown);
    void layoutControls();
    void paintPanel (juce::Graphics&, int x, int y, int w, int h);

    void lightFilterButton (FilterButton lit);
    void onBankButton (int index);
    void onCategoryButton (int index);
    void onFunctionButton (int index);
    void handleKeypad (int id);
    void requestEdit();
    void requestInfo();
    void requestParameters();
    // The favourites rule both selectors share, in this selector's names.
    SelectorFavorites favoriteRule();
    void forwardGridWords();
    void sendEvent (int code, int first, int context, int second, int value);
    void notifyListeners (PanelEventWord word);

    LastFirstListenerList<iPrgSelListener> listeners;
    MidiCntrState& state;
    FeelAndLook& look;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    int channel = 0;
    juce::OwnedArray<GvtBut> bankButtons, keypadButtons, functionButtons, categoryButtons;
    std::unique_ptr<LCD_Comp> display;
    int filterMode = 0, filterValue = 0;
    std::unique_ptr<BigKnob> knob;
    juce::AffineTransform controlsTransform;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (iPrgSelClass)
};
