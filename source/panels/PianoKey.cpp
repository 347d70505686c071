/*
 * Turns pointer events on one key into note-on and note-off calls on the shared state. The mouse
 * overrides feed the pointer rules, which end in noteOn() and noteOff(); the sounding flag keeps
 * the two paired. Both start a timer whose callback repaints the key, so the picture trails the
 * sound.
 */
#include "panels/PianoKey.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "look/LookImages.h"

PianoKey::PianoKey (MidiCntrState& s)
    : state (s)
{
}

// The state must outlive the key, since a sounding note is ended through it. noteOff() starts the
// light timer, so the timer is stopped after it.
PianoKey::~PianoKey()
{
    noteOff();
    stopTimer();
}

void PianoKey::setup (int keyIndex, int keyType, int x, int y)
{
    index = keyIndex;
    type = keyType == black ? black : white;
    unlit = look::loadEmbeddedImage (type == black ? "keys_black.png" : "keys_white.png");
    lit = look::loadEmbeddedImage (type == black ? "keys_black_lit.png" : "keys_white_lit.png");
    setBounds (x, y, type == black ? blackWidth : whiteWidth, type == black ? blackHeight : whiteHeight);
}

// Velocity rises to 127 and then falls again by the same step. On a white key y 200 gives 86, y
// 241 the peak of 127 and y 300 gives 254 - 186 = 68; the ends are held at 5.
int PianoKey::velocityFor (int keyType, int y) noexcept
{
    // A white key's black neighbours cover its upper part: its curve starts 114 pixels down.
    const int v = keyType == black ? y : juce::jmax (0, y - 114);
    const int rising = v <= maxVelocity ? v : 2 * maxVelocity - v;
    return juce::jlimit (minVelocity, maxVelocity, rising);
}

void PianoKey::noteOn (int y)
{
    // A key already sounding ignores further calls, so pointer moves across it neither repeat the
    // note nor change its velocity.
    if (sounding || y > lowestPlayedY)
        return;
    velocity = velocityFor (type, y);
    const int note = state.keyboardOctave * 12 + index;
    sentNote = -1;
    // A note beyond 127, such as octave 10 with index 8 (128), is not sent, but the key still
    // counts as sounding and lights up; sentNote stays -1 so that noteOff() sends nothing either.
    if (note >= 0 && note <= 127)
    {
        sentNote = note;
        sentChannel = state.getCurrentChannel() + 1;
        state.playNoteOn (sentChannel, sentNote, velocity, true, false);
    }
    sounding = true;
    startTimer (lightDelayMs);
}

void PianoKey::noteOff()
{
    if (!sounding)
        return;
    velocity = 0;
    if (sentNote >= 0)
        state.playNoteOff (sentChannel, sentNote, true, false);
    sentNote = -1;
    sounding = false;
    startTimer (lightDelayMs);
}

bool PianoKey::followsPointer() const noexcept
{
    // The held flag belongs to the shared state, so a press on one key makes all keys with that
    // state follow the pointer.
    return state.touchMode.load() || state.keyMouseHeld.load();
}

void PianoKey::pressAt (int y)
{
    noteOn (y);
    if (!state.touchMode.load())
        state.keyMouseHeld = true;
}

void PianoKey::moveTo (int y)
{
    if (followsPointer())
        noteOn (y);
}

void PianoKey::leave()
{
    if (followsPointer())
        noteOff();
}

void PianoKey::release()
{
    // Touch mode leaves the held flag alone, as pressAt() does; the note ends in both modes.
    if (!state.touchMode.load())
        state.keyMouseHeld = false;
    noteOff();
}

void PianoKey::mouseMove (const juce::MouseEvent& e)
{
    moveTo (e.y);
}

void PianoKey::mouseExit (const juce::MouseEvent&)
{
    leave();
}

void PianoKey::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.y);
}

void PianoKey::mouseUp (const juce::MouseEvent&)
{
    release();
}

void PianoKey::paint (juce::Graphics& g)
{
    const auto& image = sounding ? lit : unlit;
    if (image.isValid())
        g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, image.getWidth(), image.getHeight());
    // Records what is on screen, for timerCallback() to compare against.
    drawnLit = sounding;
}

void PianoKey::timerCallback()
{
    // JUCE timers repeat, so the stop makes this a single shot. A note started and ended before it
    // fires may need no repaint at all.
    stopTimer();
    if (sounding != drawnLit)
        repaint();
}
