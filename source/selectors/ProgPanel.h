#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class GvtBut;
class GvtGrid;

// The program list that the program-mode main page can lay over itself: a name grid over the
// program bank, the FACTORY / USER / ALL bank buttons, the category buttons, a keypad with step
// keys and an EXIT button. It lists programs (object type 11) only.
//
// The panel listens to nothing: its owner hears every button and the grid and carries out their
// rules (the filter and keypad rules, EXIT). The owner tells the buttons apart by identity and by
// list, never by command id: EXIT, FACTORY and the keypad's "0" all carry 0, ALL and "-" 200, and
// "Enter" and the category button of category 0 both 100.
class ProgPanel : public juce::Component
{
public:
    static constexpr int objectType = 11;
    static constexpr int pageCode = 122;
    static constexpr juce::uint32 panelColour = 0xff10181e;
    static constexpr int rowHeight = 58;
    static constexpr int listWidth = 290;
    static constexpr int gridX = 10, gridY = 22, gridWidth = 320;
    static constexpr int gridOffsetX = 30, gridOffsetY = 26;
    static constexpr int parkX = -3600, parkY = -3000;
    static constexpr int categoryCount = 15;
    static constexpr int categoryIdBase = 100;
    static constexpr int allBankId = 200;

    enum BankButton
    {
        factoryButton,
        userButton,
        allButton
    };
    // The filters of the bank's index list: FACTORY and USER are mode 1 with 0 and 1, a category
    // mode 2 with the category, ALL mode 4.
    enum FilterMode
    {
        filterBank = 1,
        filterCategory = 2,
        filterAll = 4
    };

    explicit ProgPanel (MidiCntrState& hub);
    ~ProgPanel() override;

    void setFilter (int mode, int value);
    // Shown over (x, y, w, h) for the channel, in front, with page code 122.
    void showForChannel (int channel, int x, int y, int w, int h);
    void hidePanel();
    void restorePanel();
    // The grid at its stored place moved by (x0 + 30, y0 + 26); every button at x0 + its own x.
    void layOut();

    // Whole grid rows for a panel height; the grid is placed only for 2 rows or more.
    static int gridRowsFor (int height) noexcept { return (height - 30) / rowHeight; }

    int getChannel() const noexcept { return channel; }
    int getFilterMode() const noexcept { return filterMode; }
    int getFilterValue() const noexcept { return filterValue; }
    // The keypad key with the id (digits 0-9 and the keys of programkeypad::Key), or null.
    GvtBut* findKeypadButton (int id) const;

    // Read and written by the owner.
    std::unique_ptr<GvtGrid> grid;
    juce::OwnedArray<GvtBut> bankButtons, categoryButtons, keypadButtons;
    std::unique_ptr<GvtBut> exitButton;
    int selectedBank = 0, selectedCategory = 0;
    bool shown = false;

    void paint (juce::Graphics&) override;
    void resized() override;
    // Presses on the background do not reach the page below.
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}

private:
    void buildGrid();
    void buildExit();
    void buildKeypad();
    void buildBankButtons();
    void buildCategoryButtons();

    MidiCntrState& hub;
    int channel = 0;
    int x0 = 0, y0 = 0;
    int filterMode = 0, filterValue = 0;
    juce::Rectangle<int> savedBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgPanel)
};
