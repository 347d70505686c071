/*
 * Runs the panel that opens the transfer dialog, watches for its end and shows what the last
 * receive brought. A type button leads to openTransfer, which lays the dialog over the panel; the
 * dialog's CANCEL button then reports a press or the end of the transfer to buttonClicked, which
 * starts the close timer, and its callback runs closeTransfer. The shown result comes from the
 * fifo's lastReceive and is blanked when the dialog opens.
 */
#include "instrument/RecTrn.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/BulkReceiveSequence.h"
#include "instrument/FIFO_Class.h"
#include "instrument/ProgBar.h"
#include "instrument/WT5Class.h"
#include "objects/ObjectTypes.h"
#include "widgets/WrappedText.h"

namespace
{
struct ButtonRow
{
    const char* text;
    int id;
    int x, y, w, h;
    bool shown;
};

// The order matters: buttonClicked and openTransfer take index 0 as EXIT, and the ids of the other
// rows are passed on as the object type. The hidden row keeps its index too.
const ButtonRow buttonRows[] = {
    { "EXIT", RecTrn::exitCode, 660, 240, 100, 30, true },
    { "All Objects", BulkReceiveSequence::allObjectsType, 120, 40, 140, 30, false },
    { "Programs", objtype::program, 120, 90, 140, 30, true },
    { "Multi", objtype::setup, 120, 140, 140, 30, true },
    { "FX Chains", objtype::fxChain, 120, 190, 140, 30, true },
    { "Key Maps", objtype::keyMap, 120, 240, 140, 30, true },
};
} // namespace

RecTrn::RecTrn (MidiCntrState& h)
    : hub (h)
{
    for (const auto& row : buttonRows)
    {
        auto button = std::make_unique<GvtBut> (row.text, row.id, GvtBut::flatKey, false, 16.0f, 20);
        button->addListener (this);
        button->setButtonBounds (row.x, row.y, row.w, row.h);
        if (row.shown)
            addAndMakeVisible (*button);
        else
            addChildComponent (*button);
        buttons.push_back (std::move (button));
    }
    showResult (hub.getRoot().fifo->lastReceive.describe());
}

RecTrn::~RecTrn()
{
    stopTimer();
    // No timer will close the dialog now, so the hub's receive is ended and the modal state left
    // here.
    if (transferDialog != nullptr)
        closeTransfer();
}

void RecTrn::showPanel (int width, int height, int newDirection)
{
    direction = newDirection;
    setBounds (0, appBarHeight, width, height);
    if (transferDialog == nullptr)
        showResult (hub.getRoot().fifo->lastReceive.describe());
    setVisible (true);
}

void RecTrn::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (resultColour));
    resultGlyphs().draw (g);
}

juce::GlyphArrangement RecTrn::resultGlyphs() const
{
    return wrappedText (resultText, juce::Font ("Arial", resultFontHeight, juce::Font::plain),
                        resultBounds());
}

void RecTrn::showResult (const juce::String& text)
{
    if (resultText == text)
        return;
    resultText = text;
    repaint();
}

void RecTrn::buttonClicked (GvtBut* source, int)
{
    if (source == buttons[0].get())
    {
        eventCode = exitCode;
        sendChangeMessage();
        return;
    }
    for (size_t i = 1; i < buttons.size(); ++i)
        if (source == buttons[i].get())
        {
            openTransfer (true, buttons[i]->getId(), direction);
            return;
        }

    // The dialog is not deleted here, as its CANCEL button is still calling its listeners; the
    // timer does that after the call has returned.
    if (hub.receiveMode && transferDialog != nullptr && source == &transferDialog->getCancelButton())
    {
        // The dialog ends its transfer itself, and notes the answer still owed to the request it
        // left out, by the object's number; answers of the next 200 ms still reach it.
        startTimer (closeDelayMs);
    }
}

void RecTrn::openTransfer (bool open, int type, int newDirection)
{
    if (!open)
    {
        startTimer (closeDelayMs);
        return;
    }
    if (transferDialog == nullptr)
    {
        // Takes the panel's size, so showPanel must have set the bounds before.
        transferDialog = std::make_unique<ProgBar> (hub, getWidth(), getHeight());
        addChildComponent (*transferDialog);
    }
    hub.receiveMode = true;
    // The dialog covers the panel; the result shows again when it closes (a new one if it received).
    showResult ({});
    transferDialog->setAlwaysOnTop (true);
    transferDialog->setFillWidth (1);
    transferDialog->getCancelButton().addListener (this);
    // The focus goes to the dialog when the panel is on the screen.
    transferDialog->enterModalState (isShowing());
    // Comes after enterModalState, which makes the dialog visible: startTransfer takes the
    // keyboard focus only when its focus button is showing.
    transferDialog->startTransfer (type, newDirection, 1, 0);
    buttons[0]->setVisible (false);
}

void RecTrn::timerCallback()
{
    // JUCE timers repeat, so stopping makes this a single close.
    stopTimer();
    closeTransfer();
}

void RecTrn::closeTransfer()
{
    hub.endReceive();
    buttons[0]->setVisible (true);
    // openTransfer with open false can lead here without a dialog. The modal state has to end
    // before the dialog is deleted.
    if (transferDialog != nullptr)
    {
        transferDialog->exitModalState (0);
        transferDialog.reset();
    }
    showResult (hub.getRoot().fifo->lastReceive.describe());
}
