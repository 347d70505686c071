/*
 * Keeps one reusable pop-up whose children are built once: open takes the channel, slot and chain
 * and places it, and hidePanel parks it off screen with those three values kept. An EXIT click
 * only queues a word and signals, so closing is left to the listener.
 */
#include "panels/FxEditClass.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/FeelAndLook.h"

FxEditClass::FxEditClass (MidiCntrState& h, FeelAndLook& lookToUse)
    : hub (h)
    , look (lookToUse)
{
    setOpaque (true);
    display = std::make_unique<LCD_Comp> (-1, 212, 104);
    addAndMakeVisible (*display);
    display->setPositionAndScale (0, 0, 1.0f);
    display->setContent (0, 0, 0, {}, {}, {}, {});

    exitButton = std::make_unique<GvtBut> ("EXIT", 0, GvtBut::pill, false, 12.0f, 24);
    exitButton->addListener (this);
    addAndMakeVisible (*exitButton);
    exitButton->setButtonBounds (0, 0, exitWidth, 20);
}

FxEditClass::~FxEditClass()
{
    exitButton.reset();
    display.reset();
}

void FxEditClass::open (int newChannel, int newSlot, int x, int y, int w, int h, int newChain)
{
    channel = newChannel;
    slot = newSlot;
    chain = newChain;
    setAlwaysOnTop (true);
    toFront (false);
    openFlag = true;
    hub.recordPage (pageCode);
    setVisible (true);
    setBounds (x, y, w, h);
    resized(); // also when the size did not change since the last opening
}

void FxEditClass::hidePanel()
{
    openFlag = false;
    setVisible (false);
    setBounds (parkedBounds());
}

// The word is queued before the signal: JUCE delivers change messages later and may merge several
// into one, so a listener has to take the whole list each time.
void FxEditClass::postEvent (int code, int first, int context, int second, int value)
{
    words.post (makePanelEventWord (code, context, first, second, value));
    sendChangeMessage();
}

void FxEditClass::buttonClicked (GvtBut* source, int)
{
    if (source == exitButton.get())
        postEvent (exitCode, 0, 0, 0, 0);
}

void FxEditClass::paint (juce::Graphics& g)
{
    if (openFlag)
        look.fillPanel (g, 0, 0, getWidth(), getHeight(), panelColour, false);
}

void FxEditClass::resized()
{
    // In a 600 by 400 pop-up EXIT lands at 530, 350, leaving 10 pixels to its right and 14 below.
    const auto b = exitBounds (getWidth(), getHeight());
    exitButton->setButtonBounds (b.getX(), b.getY(), b.getWidth(), b.getHeight());
}
