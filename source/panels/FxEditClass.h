#pragma once

#include "MIDI_Engine/HubEventWords.h"
#include "widgets/GvtBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/PanelEventWord.h"
#include "widgets/gvtbutListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class FeelAndLook;

// The pop-up page of one FX slot of one channel (page 1171): the Insert slot (0) or an aux slot
// (3 AUX 1, 6 AUX 2), opened from the FX chain selector's EDIT. It carries a small instrument
// display, left empty, and an EXIT button; EXIT posts (13 << 48) and the owner closes the pop-up and
// shows the page that was current before it.
class FxEditClass : public juce::Component, public gvtbutListener, public juce::ChangeBroadcaster
{
public:
    static constexpr PageId pageCode = PageIds::fxPopup;
    static constexpr int exitCode = 13;
    static constexpr juce::uint32 panelColour = 0xff2a2a2a;
    static constexpr int exitWidth = 60, exitHeight = 36;

    FxEditClass (MidiCntrState& hub, FeelAndLook& look);
    ~FxEditClass() override;

    void open (int channel, int slot, int x, int y, int w, int h, int chain);
    void hidePanel();
    bool isOpen() const noexcept { return openFlag; }

    // Where EXIT sits in a pop-up of that size: 70 pixels in from the right, 50 up from the bottom.
    static juce::Rectangle<int> exitBounds (int width, int height) noexcept
    {
        return { width - 70, height - 50, exitWidth, exitHeight };
    }
    static juce::Rectangle<int> parkedBounds() noexcept { return { -3200, -3000, 50, 50 }; }

    // Appends (code << 48) + (context << 32) + ((16 first + second) << 16) + value and sends the
    // change message.
    void postEvent (int code, int first, int context, int second, int value);
    juce::Array<PanelEventWord> takeWords() { return words.takeAll(); }
    int pendingWords() const noexcept { return words.size(); }

    int getChannel() const noexcept { return channel; }
    int getSlot() const noexcept { return slot; }
    int getChain() const noexcept { return chain; }
    GvtBut& getExitButton() { return *exitButton; }
    LCD_Comp& getDisplay() { return *display; }

    void buttonClicked (GvtBut* source, int id) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    MidiCntrState& hub;
    FeelAndLook& look;
    int channel = 0, slot = 0, chain = 0;
    bool openFlag = false;
    PanelEventList words;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<GvtBut> exitButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxEditClass)
};
