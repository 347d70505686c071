#pragma once

#include "app/AppSetBarBut.h"
#include "app/WinMovCan.h"
#include "widgets/GvtBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class FeelAndLook;

// The 64-pixel strip across the top of the main component: seven page tabs, the menu button, the
// caption strip, and free space by which the window is dragged. It decides nothing: every press
// becomes a command number that the main component takes after the bar's change message.
//   tabs: 301 PROGRAM, 302 MULTI, 77 MIDI, 967 KEYS, 816 MIXER, 817 CONTROLS, 888 ABOUT
//   128 the menu button (released), 123 a drag on free bar space
class AppBar : public juce::Component,
               public juce::ChangeBroadcaster,
               public gvtbutListener,
               public juce::ChangeListener
{
public:
    // Tab positions in the array (not the display order).
    enum Tab
    {
        programTab,
        multiTab,
        midiTab,
        keysTab,
        mixerTab,
        controlsTab,
        aboutTab,
        numTabs
    };

    enum Command
    {
        programCommand = 301,
        multiCommand = 302,
        midiCommand = 77,
        keysCommand = 967,
        mixerCommand = 816,
        controlsCommand = 817,
        aboutCommand = 888,
        libraryCommand = AppSetBarBut::libraryCommand,
        moveCommand = 123
    };

    static constexpr juce::uint32 barColour = 0xff191919;
    static constexpr juce::uint32 tabTextColour = 0xffeeeeee;
    static constexpr juce::uint32 cornerColour = 0x6c000000;
    static constexpr int cornerSize = 20;
    static constexpr int tabY = 12, tabWidth = 96, tabHeight = 44;
    // The caption strip's place from the bar's right edge, and the gap the tabs keep from it.
    static constexpr int captionStripInset = 60, captionStripGap = 4;

    // Where a tab stands in a bar barWidth wide: its place in the tab table, 96 x 44 at y 12, while
    // the last tab (ABOUT) still ends left of the caption strip; in a narrower bar the row of tabs
    // is squeezed towards the menu button, places and widths alike, just enough for that.
    static juce::Rectangle<int> tabBounds (int index, int barWidth) noexcept;
    // The dark corner at the bar's top right, drawn while the window buttons show.
    static juce::Rectangle<int> cornerBounds (int barWidth) noexcept;

    // The bar is painted with the hub's look.
    explicit AppBar (MidiCntrState* hub);
    ~AppBar() override;

    GvtBut* getTab (int index) const { return tabs[index]; }
    GvtBut* getAboutButton() const noexcept { return aboutButton; }
    AppSetBarBut* getMenuButton() const noexcept { return menuButton.get(); }
    WinMovCan* getCaptionStrip() const noexcept { return captionStrip.get(); }
    // Shows or hides the window buttons (the caption strip) with the dark corner under them.
    void showWindowButtons (bool show);

    // The pointer rules on free bar space (the mouse overrides call them).
    void pressAt (juce::Point<int> position);
    void dragTo (juce::Point<int> position);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (GvtBut* source, int id) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Every command since the last take, oldest first (two presses between two turns of the message
    // loop arrive as one change message). Drag steps in a row count once: the drag point is the
    // last one, and the window follows it once.
    juce::Array<int> takeCommands();

    static constexpr int maxPendingCommands = 64;

    int command = 0;             // the last command
    juce::Point<int> pressPoint; // bar coordinates of the last press on free bar space
    juce::Point<int> dragPoint;  // bar coordinates of the last drag position

private:
    void post (int newCommand);

    MidiCntrState* hub = nullptr;
    juce::Array<int> pendingCommands;
    std::unique_ptr<AppSetBarBut> menuButton;
    std::unique_ptr<WinMovCan> captionStrip;
    juce::OwnedArray<GvtBut> tabs;
    GvtBut* aboutButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
