#pragma once

#include "app/winToolListener.h"
#include "library/LIB_Listener.h"
#include "library/LibBut.h"
#include "library/LibButListener.h"
#include "library/PBM_Listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class VorpexAudioProcessor;
class KeyPlayClass;
class WinMovCan;
class LibClass;
class Plugin_Bank;
class Lib_Manager_Win;

// The content of the library manager window: a dark header strip with the title and the computer
// keyboard's note player, a close box, a row of command buttons, and one of two panes below them:
// the LIBRARY pane (the arrangement library) or the PRESET BANK pane (the processor's 64
// arrangements), chosen with the two pane buttons at the right end of the command row. DONE, the
// close box and the window system's close request ask the owner to close the window (command 1113,
// then a change message). Dragging the header moves the window.
//
// The command buttons shown follow the pane's list: after each notification of the pane they show
// what applies to its entries and selection.
class Lib_Manager_Comp : public juce::Component,
                         public LibButListener,
                         public LIB_Listener,
                         public PBM_Listener,
                         public juce::ChangeBroadcaster,
                         public winToolListener
{
public:
    static constexpr int closeCommand = 1113;
    static constexpr int doneId = 1201;
    static constexpr int libraryTabId = 1230, presetBankTabId = 1231;
    static constexpr juce::uint32 backgroundColour = 0xff373535;
    static constexpr juce::uint32 headerColour = 0xff0a0a0a;
    static constexpr juce::uint32 titleColour = 0xffede9e9;
    static constexpr int headerHeight = 20, headerY = 4, buttonY = 22, paneY = 50;
    static constexpr int buttonWidth = 100, buttonHeight = 34;

    // A command button of a pane: its text, id and x.
    struct ButtonRow
    {
        const char* text;
        int id;
        int x;
    };
    static const std::array<ButtonRow, 7> libraryButtons;
    static const std::array<ButtonRow, 7> presetBankButtons;

    explicit Lib_Manager_Comp (VorpexAudioProcessor* processor);
    ~Lib_Manager_Comp() override;

    void openLibraryPane();
    void openPresetBankPane();
    // Shows the command buttons that apply to the open pane's list and selection.
    void updateLibraryButtons (int unused = 0);
    void updatePresetBankButtons (int unused = 0);

    void buttonPressed (LibBut* source, int buttonId);
    // DONE, the close box and the window system's close request: both panes write their files, one
    // box tells what they could not; the owner is asked to close the window unless the library
    // could not be written.
    void askToClose();
    void onWindowCommand (int code);
    void moveWindow();

    // The library file of the data folder: "Vorpex QJ 7/Library.qj7_arrlib".
    static juce::File getLibraryFile();

    // Layout rules, also read by the tests.
    // The close box ends at the window's right edge (at width - 16 its cross ran past it).
    static juce::Rectangle<int> closeBoxBounds (int width) noexcept { return { width - 18, 6, 18, 22 }; }
    static juce::Rectangle<int> paneBounds (int width, int height) noexcept
    {
        return { 0, paneY, width, height - 92 };
    }
    static juce::Rectangle<int> doneBounds (int width, int height) noexcept
    {
        return { width - 130, height - 70, buttonWidth, buttonHeight };
    }
    // The pane buttons LIBRARY (0) and PRESET BANK (1), at the right end of the command row.
    static juce::Rectangle<int> tabBounds (int index, int width) noexcept
    {
        return { width - 236 + 106 * index, buttonY, buttonWidth, buttonHeight };
    }
    static bool isInHeader (int y) noexcept { return y < headerHeight; }

    LibClass* getLibraryPane() const noexcept { return libraryPane.get(); }
    Plugin_Bank* getPresetBankPane() const noexcept { return presetBankPane.get(); }
    // The open pane's command button of an id, or nullptr.
    LibBut* findButton (int id) const noexcept;
    LibBut& getDoneButton() const noexcept { return *doneButton; }
    LibBut& getLibraryTab() const noexcept { return *libraryTab; }
    LibBut& getPresetBankTab() const noexcept { return *presetBankTab; }
    WinMovCan& getCloseBox() const noexcept { return *closeBox; }
    KeyPlayClass& getNotePlayer() const noexcept { return *notePlayer; }
    const juce::String& getPaneTitle() const noexcept { return paneTitle; }
    juce::String getHeaderText() const { return "QJ 7 CHANNELS ARRANGEMENTS: " + paneTitle; }

    int commandCode = 0;
    Lib_Manager_Win* window = nullptr;

    void callback (LibBut* source, int buttonId) override { buttonPressed (source, buttonId); }
    // The panes' notifications (0) and the close box's window commands.
    void callback (int code) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    using ButtonSet = juce::OwnedArray<LibBut>;
    void makeButtons (ButtonSet& set, const std::array<ButtonRow, 7>& rows);
    static void showButtons (ButtonSet& set, const std::function<bool (int id)>& shown);
    // The preset bank pane goes (and writes the bank); its buttons hide.
    void closePresetBankPane();

    VorpexAudioProcessor* processor;
    std::unique_ptr<KeyPlayClass> notePlayer;
    juce::String paneTitle;
    bool dragging = false;
    int mouseX = 0, mouseY = 0, pressX = 0, pressY = 0;
    std::unique_ptr<WinMovCan> closeBox;
    std::unique_ptr<LibBut> doneButton, libraryTab, presetBankTab;
    ButtonSet commandButtons, presetBankCommandButtons;
    std::unique_ptr<LibClass> libraryPane;
    std::unique_ptr<Plugin_Bank> presetBankPane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Comp)
};
