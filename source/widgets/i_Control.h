#pragma once

#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;
class QorCont;
class GvtBut;
class ContainerClass;
class i_Grid;
class iScrollClass;

// The numeric data-entry panel: it sets one parameter control from the list of all its values,
// from a tall slider over that list, or from a number typed on its keypad. It covers its owner,
// dims everything and shows a 280-pixel column at the right edge. Every value picked is applied at
// once through the control (which clamps it, tells its own panel and sends it to the instrument);
// the panel stays open until the player presses on the dimmed part or double-clicks a row.
//
// The edited control is held by a SafePointer: when it goes while the panel is open, the next
// value picked only closes the panel. Message thread only.
class i_Control : public juce::Component,
                  public juce::ChangeListener,
                  public gvtbutListener,
                  public juce::ChangeBroadcaster
{
public:
    static constexpr int columnWidth = 280;
    static constexpr int narrowWindow = 1024; // below this width the column stays at x 744
    static constexpr int narrowPanelX = 744;
    static constexpr int columnTop = 10, columnHeight = 748;

    static constexpr juce::uint32 dimColour = 0x66000000;
    static constexpr juce::uint32 columnColour = 0xff222222;
    static constexpr juce::uint32 outlineColour = 0xdd457089;
    static constexpr juce::uint32 labelColour = 0xffdadada;

    enum KeyId
    {
        keyMinus = -1,
        keyClear = 99,
        keyEnter = 100,
        keyDec = 200,
        keyInc = 201
    };
    enum Mode
    {
        listMode = 0,
        sliderMode = 1
    };

    // One keypad key: caption, id, font height and its place, x from the column's left edge.
    struct Key
    {
        const char* caption;
        int id;
        float fontHeight;
        int dx, y, w, h;
    };
    static constexpr int numKeys = 15;
    static const std::array<Key, numKeys> keys;
    static const Key modeKey;

    explicit i_Control (MidiCntrState* hub);
    ~i_Control() override;

    // --- geometry, for a panel of width w ------------------------------------------------------------
    static int panelX (int w) noexcept { return w < narrowWindow ? narrowPanelX : w - columnWidth; }
    static int contentX (int w) noexcept { return panelX (w) + 10; }
    static int contentWidth (int w) noexcept { return juce::jmax (w, narrowWindow) - panelX (w) - 40; }
    static juce::Rectangle<int> keyBounds (const Key& key, int w) noexcept
    {
        return { panelX (w) + key.dx, key.y, key.w, key.h };
    }
    static juce::Rectangle<int> listBounds (int w) noexcept
    {
        return { contentX (w), 60, contentWidth (w), 480 };
    }
    static juce::Rectangle<int> sliderBounds (int w) noexcept { return { panelX (w) + 100, 60, 80, 480 }; }
    // The column and everything on it, shrunk towards its top right corner where the panel is too
    // low to hold it: its frame then ends as far above the panel's bottom as in a 760-pixel panel.
    static constexpr int columnBottomMargin = 2;
    static float columnScale (int h) noexcept;
    static juce::AffineTransform columnTransform (int w, int h) noexcept;
    // The column's frame in a panel of w x h, as it shows.
    static juce::Rectangle<int> columnBounds (int w, int h) noexcept;
    juce::Rectangle<int> columnBounds() const noexcept { return columnBounds (getWidth(), getHeight()); }

    // --- the keypad's text rules, without a window ---------------------------------------------------
    // The entry's value: an optional sign and the leading digits; 0 when there are none.
    static int entryValue (const juce::String& entry) noexcept;
    // The entry after a digit, "-" or "C". It takes one digit more than `widest` has (and a sign):
    // room for every number the list holds and for one outside it, which ENTER then names.
    static juce::String entryAfterKey (const juce::String& entry, int id, int widest);
    // What the keypad must make room for: the largest number the list holds, by its digits
    // (programs from 4096 in a list of a few rows; 9 in a list of 0 to 9, which then takes "12"
    // and names it out of range, however many rows the list has).
    static int widestEntry (const juce::Array<int>& values) noexcept;
    // What the value label says when ENTER meets a number outside the control's range.
    static juce::String outOfRangeNote (int minimum, int maximum);
    // What it says when ENTER meets a number inside the range that no row of the list holds (a
    // program number no program is at, a value without a name).
    static juce::String notListedNote (int value);

    // Opens the panel over (x, y, w, h) for the control: fills the list with every value that has a
    // display text and selects the current one. The mode stays as it was; the keypad starts with
    // nothing typed, for another control or the same one again. A component that is not a
    // parameter control opens nothing.
    void showForControl (int x, int y, int w, int h, juce::Component* control);
    void hidePanel();
    bool isOpen() const noexcept { return open; }

    // Applies a value through the edited control (posted and sent) and shows its new text.
    void applyValue (int value);
    void keypadKey (int id);
    void toggleMode();
    void onGridEvent (PanelEventWord word);

    QorCont* getEditedControl() const noexcept;
    int getMode() const noexcept { return mode; }
    i_Grid& getList() const noexcept { return *list; }
    iScrollClass& getSlider() const noexcept { return *slider; }
    GvtBut& getKey (int listPosition) const noexcept { return *keyButtons[(size_t) listPosition]; }
    GvtBut& getModeButton() const noexcept { return *modeButton; }
    juce::Label& getTitleLabel() const noexcept { return *titleLabel; }
    juce::Label& getValueLabel() const noexcept { return *valueLabel; }
    juce::Label& getEntryLabel() const noexcept { return *entryLabel; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (GvtBut* source, int id) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void focusLost (FocusChangeType) override {}
    void resized() override;

private:
    void buildKeypad();
    void layoutKeypad();
    void showValueText();
    std::unique_ptr<juce::Label> makeLabel();

    MidiCntrState* hub = nullptr;
    bool open = false;
    int mode = listMode;
    std::unique_ptr<ContainerClass> backgroundArea;
    std::unique_ptr<iScrollClass> slider;
    juce::Component::SafePointer<QorCont> edited;
    std::unique_ptr<i_Grid> list;
    std::unique_ptr<juce::Label> titleLabel, valueLabel, entryLabel;
    std::unique_ptr<GvtBut> modeButton;
    std::array<std::unique_ptr<GvtBut>, numKeys> keyButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (i_Control)
};
