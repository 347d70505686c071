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
// becomes a command number that the main component reads after the bar's change message.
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

    // The look paints the bar; without one the bar keeps its own.
    explicit AppBar (MidiCntrState* hub, FeelAndLook* look = nullptr);
    ~AppBar() override;

    GvtBut* getTab (int index) const { return tabs[index]; }
    GvtBut* getAboutButton() const noexcept { return aboutButton; }
    AppSetBarBut* getMenuButton() const noexcept { return menuButton.get(); }
    WinMovCan* getCaptionStrip() const noexcept { return captionStrip.get(); }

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

    int command = 0;
    juce::Point<int> pressPoint; // bar coordinates of the last press on free bar space
    juce::Point<int> dragPoint;  // bar coordinates of the last drag position

private:
    FeelAndLook& painter();

    MidiCntrState* hub = nullptr;
    FeelAndLook* look = nullptr;
    std::unique_ptr<FeelAndLook> ownLook;
    std::unique_ptr<AppSetBarBut> menuButton;
    std::unique_ptr<WinMovCan> captionStrip;
    juce::OwnedArray<GvtBut> tabs;
    GvtBut* aboutButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
