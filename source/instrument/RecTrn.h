#pragma once

#include "widgets/GvtBut.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MidiCntrState;
class ProgBar;

// The panel from which the player starts a transfer of objects between the instrument and the
// program, in one direction (2012 receive, 2013 transmit). It shows one button per object type; a
// press opens the transfer dialog for that type over the panel. When the transfer ends or is
// cancelled, the panel closes the dialog 200 ms later. EXIT (hidden while a dialog is open) tells
// the owner, through a change message with eventCode 1111, to close the panel.
//
// Beside the buttons it shows the result of the last receive (what it stored and what not), which
// the transfer state keeps until the next receive starts: the dialog is gone too soon to read it.
//
// Message thread only.
class RecTrn : public juce::Component,
               public gvtbutListener,
               public juce::ChangeBroadcaster,
               public juce::Timer
{
public:
    static constexpr int exitCode = 1111;
    static constexpr int closeDelayMs = 200;
    static constexpr int appBarHeight = 64;
    static constexpr juce::uint32 backgroundColour = 0xff191919;
    static constexpr juce::uint32 resultColour = 0xffd8d8d8;
    static constexpr float resultFontHeight = 16.0f;

    explicit RecTrn (MidiCntrState& hub);
    ~RecTrn() override;

    // Sets the direction and the bounds below the application bar, and shows the panel.
    void showPanel (int width, int height, int newDirection);
    // Opens the transfer dialog for a type in a direction (open false only starts the close timer).
    void openTransfer (bool open, int type, int newDirection);
    // Ends the receive in the hub (endReceive), shows EXIT again and deletes the dialog.
    void closeTransfer();

    void paint (juce::Graphics& g) override;
    void buttonClicked (GvtBut* source, int id) override;
    void timerCallback() override;

    // 0 EXIT, 1 "All Objects" (never shown), 2 Programs, 3 Multi, 4 FX Chains, 5 Key Maps.
    GvtBut& getButton (int index) { return *buttons[(size_t) index]; }
    int getNumButtons() const noexcept { return (int) buttons.size(); }
    ProgBar* getTransferDialog() const noexcept { return transferDialog.get(); }

    // The result of the last receive as the panel shows it (empty while a dialog is open or before
    // any receive).
    const juce::String& getResultText() const noexcept { return resultText; }

    int direction = 0;
    int eventCode = 0;

private:
    // Where the result shows, right of the type buttons and above EXIT, and its glyphs as painted
    // there, whole (see wrappedText).
    static juce::Rectangle<int> resultBounds() noexcept { return { 300, 90, 460, 130 }; }
    juce::GlyphArrangement resultGlyphs() const;
    void showResult (const juce::String& text);

    MidiCntrState& hub;
    std::vector<std::unique_ptr<GvtBut>> buttons;
    std::unique_ptr<ProgBar> transferDialog;
    juce::String resultText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecTrn)
};
