#pragma once

#include "MIDI_Engine/HubEventWords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class KeyPlayClass;

// The strip along the bottom of the main component: one line of connection status, the place of
// the computer-keyboard note player, and the handle of the on-screen keyboard drawer. A press, each
// drag step and the release become commands 124 '|', 125 '}' and 126 '~' that the main component
// reads, with the drag point, after the bar's change message.
class AppFoot : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum Command
    {
        pressCommand = '|',
        dragCommand = '}',
        releaseCommand = '~'
    };

    static constexpr const char* offLineText = "OFF-LINE";
    static constexpr const char* onLineSuffix = ": ON-LINE";
    static constexpr juce::uint32 statusColour = 0xffffffff;
    // The status text's box: its left edge, its top, its width and its font size.
    static constexpr int textX = 10, textY = 5, textWidth = 500, textSize = 10;

    static juce::Font statusFont() { return juce::Font ("Arial", (float) (textSize + 1), juce::Font::plain); }
    // The status area: the text's columns over the whole height of the bar. A new text repaints
    // all of it, so no row of a longer text before it stays beside it.
    juce::Rectangle<int> getStatusArea() const noexcept { return { textX, 0, textWidth, getHeight() }; }

    explicit AppFoot (MidiCntrState* hub);
    ~AppFoot() override;

    // Stores the text and repaints the status area whole.
    void setStatusText (const juce::String& text);
    const juce::String& getStatusText() const noexcept { return statusText; }

    // The status line for one of the hub's short events: notice 4 (an identity request went out)
    // "OFF-LINE", notice 3 (a reply arrived) the answering device's name and ": ON-LINE". Empty for
    // any other event.
    static juce::String statusTextForEvent (ShortEventWord word, const juce::String& deviceName);
    // Shows the status of a notice 3 or 4 with the hub's device name; other events change nothing.
    void showConnectionEvent (ShortEventWord word);

    // The note player takes its place in the middle of the bar, (400, 0, 200, 20), with the
    // keyboard focus, and lets presses through to the bar: a click anywhere on the bar focuses it,
    // and a drag up from anywhere along the bar opens the keyboard. The bar makes the
    // computer-keyboard note player on its hub when it is built.
    void setNotePlayer (std::unique_ptr<juce::Component> player);
    juce::Component* getNotePlayer() const noexcept { return notePlayer.get(); }
    // The computer-keyboard note player, or null when another player took its place.
    KeyPlayClass* getKeyPlayer() const noexcept;

    // The pointer rules (the mouse overrides call them).
    void press();
    void dragTo (juce::Point<int> position);
    void release();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    int command = 0;
    juce::Point<int> dragPoint; // foot-bar coordinates of the last drag position of this press

private:
    MidiCntrState* hub = nullptr;
    std::unique_ptr<juce::Component> notePlayer;
    juce::String statusText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppFoot)
};
