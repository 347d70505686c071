/*
 * Plays one note through the hub while the pointer is on the pad. Moves and presses start it;
 * leaving, hiding or deleting the pad ends it, and noteOn makes a repeated start or end do
 * nothing. Each change starts a timer, whose callback repaints if the highlight is out of date.
 */
#include "program_edit/i_DmPad.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/LookImages.h"

i_DmPad::i_DmPad (MidiCntrState& state)
    : hub (state)
{
    setOpaque (true);
}

i_DmPad::~i_DmPad()
{
    stopTimer();
    endNote();
}

void i_DmPad::setup (int x, int y, int w, int h, const juce::String&, int newNote, int, int, int, bool)
{
    setBounds (x, y, w, h);
    note = newNote;
    if (!image.isValid())
        image = look::loadEmbeddedImage ("drumpad_pad.png");
}

void i_DmPad::startNote (int y)
{
    if (noteOn || y > playableMaxY)
        return;
    // Kept for endNote, so the note-off goes to the channel the note-on used even if the hub's
    // current channel has changed since.
    noteChannel = hub.getCurrentChannel() + 1;
    hub.playNoteOn (noteChannel, note, playVelocity, true, false);
    noteOn = true;
    startTimer (highlightDelayMs);
}

void i_DmPad::endNote()
{
    if (!noteOn)
        return;
    hub.playNoteOff (noteChannel, note, true, false);
    noteOn = false;
    startTimer (highlightDelayMs);
}

void i_DmPad::visibilityChanged()
{
    if (!isVisible())
        endNote();
}

void i_DmPad::mouseEnter (const juce::MouseEvent&)
{
    if (configMode)
        sendChangeMessage();
}

void i_DmPad::mouseExit (const juce::MouseEvent&)
{
    endNote();
}

void i_DmPad::timerCallback()
{
    stopTimer();
    // A note started and ended before the timer fires needs no repaint.
    if (drawnOn != noteOn)
        repaint();
}

void i_DmPad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (surroundColour));
    if (image.isValid())
        g.drawImage (image, 0, 0, imageSize, imageSize, 0, 0, image.getWidth(), image.getHeight());
    if (noteOn)
    {
        g.setColour (juce::Colour (highlightColour));
        g.fillRoundedRectangle (highlightBounds(), 5.0f);
    }
    drawnOn = noteOn;
}
