/*
 * Turns computer key presses into notes and key commands of the hub. A press runs from pressKey,
 * which picks out the command keys, through handleCharacter to playKey, which stores the note and
 * its channel in that key's slot of sounding. A filled slot turns further presses of the key into
 * key repeats, and the key's release sends its note-off from the slot and empties it, so later
 * changes of base note or channel cannot misdirect it.
 */
#include "panels/KeyPlayClass.h"

#include "MIDI_Engine/MidiCntrState.h"

namespace
{
constexpr int allNotesOffCharacter = ' ' + 32; // Shift+Space arrives as 64
constexpr int velocityStep = 5, octaveStep = 12;
} // namespace

KeyPlayClass::KeyPlayClass (MidiCntrState& s)
    : state (s)
{
    isKeyDown = [] (int keyCode) { return juce::KeyPress::isKeyCurrentlyDown (keyCode); };
    setWantsKeyboardFocus (true);
    setSize (10, 10);
}

KeyPlayClass::~KeyPlayClass()
{
    // The note-offs go through the hub, so the hub must outlive this player.
    releaseHeldKeys();
}

bool KeyPlayClass::keyPressed (const juce::KeyPress& key)
{
    return pressKey (key.getKeyCode(), key.getModifiers().isShiftDown());
}

bool KeyPlayClass::keyStateChanged (bool)
{
    // The callback does not tell which key changed, so the sounding slots are checked against the
    // real key state.
    return releaseKeysThatAreUp();
}

void KeyPlayClass::focusLost (FocusChangeType)
{
    // The releases of keys held now would go to another component: end their notes here.
    releaseHeldKeys();
}

// Command keys work with or without Shift; other keys need it. Both cases of a letter end in lower
// case: 90 ('Z') and 122 ('z', first taken to 90) each give 122.
bool KeyPlayClass::pressKey (int c, bool shiftDown)
{
    if (c == juce::KeyPress::upKey || c == juce::KeyPress::leftKey)
        sendCommand (commandPrevious, 0);
    else if (c == juce::KeyPress::downKey || c == juce::KeyPress::rightKey)
        sendCommand (commandNext, 0);
    else if (c == juce::KeyPress::F5Key)
        sendCommand (commandF5, 0);
    else if (c == juce::KeyPress::F6Key)
        sendCommand (commandF6, 0);
    else if (c < 0 || c > 255 || !shiftDown)
        return false;
    else
        // Letter keys arrive as their capitals; one in lower case (Caps Lock) counts the same.
        return handleCharacter ((c >= 'a' && c <= 'z' ? c - 32 : c) + 32);
    return true;
}

int KeyPlayClass::semitoneOfKey (int ch) noexcept
{
    const int upper = (ch >= 'a' && ch <= 'z') ? ch - 32 : ch;
    for (int s = 0; s < numNoteKeys; ++s)
        if (noteKeys[(size_t) s] == upper)
            return s;
    return -1;
}

bool KeyPlayClass::handleCharacter (int ch)
{
    if (ch == allNotesOffCharacter)
    {
        allNotesOff();
        return true;
    }
    // Keeps shifted digits from playing: '3' (51) arrives as 83, which is 'S', and semitoneOfKey
    // would take it for a note key.
    if (ch >= 'a' && ch <= 'z')
    {
        const int semitone = semitoneOfKey (ch);
        if (semitone >= 0)
            return playKey (semitone);
    }
    switch (ch)
    {
        case 'i':
            // From 100 the steps end at 125; after a fall to 1 they run 6, 11 and on to 126, so
            // the velocity stays below 128.
            if (velocity < 122)
                velocity += velocityStep;
            break;
        case 'u':
            // Never down to 0: a note-on of velocity 0 would be a note-off.
            if (velocity > 4)
                velocity = juce::jmax (1, velocity - velocityStep);
            break;
        case 'o':
            if (baseNote > 0)
                baseNote -= octaveStep;
            break;
        case 'p':
            // 108 still passes and gives 120, the highest base; with 0 as the lowest, the base
            // stays a multiple of 12.
            if (baseNote < 115)
                baseNote += octaveStep;
            break;
        default:
            return false;
    }
    if (ch == 'i' || ch == 'u')
        setStatus ("Note Velocity: " + juce::String (velocity));
    else
        setStatus ("Octave " + juce::String (baseNote / 12 - 2));
    return true;
}

bool KeyPlayClass::playKey (int semitone)
{
    if (semitone < 0 || semitone >= numNoteKeys)
        return false;
    auto& key = sounding[(size_t) semitone];
    if (key.note >= 0)
        return true; // key repeat: the note already sounds
    const int note = baseNote + semitone;
    // With base 120, 'B' plays 127 and 'H' would be 128: the key counts as used but stays silent.
    if (note > 127)
        return true;
    // The hub counts channels from 0, its note calls from 1.
    const int channel = state.getCurrentChannel() + 1;
    held[(size_t) note] = 1;
    key = { note, channel };
    state.playNoteOn (channel, note, velocity, true, false);
    setStatus ("Play Chn: " + juce::String (channel) + " Key: " + noteName (note) +
               " Vel: " + juce::String (velocity));
    return true;
}

bool KeyPlayClass::releaseKeysThatAreUp()
{
    for (int s = 0; s < numNoteKeys; ++s)
    {
        auto& key = sounding[(size_t) s];
        // Without an isKeyDown function every sounding key counts as released.
        if (key.note < 0 || (isKeyDown != nullptr && isKeyDown (noteKeys[(size_t) s])))
            continue;
        held[(size_t) key.note] = 0;
        state.playNoteOff (key.channel, key.note, true, false);
        key = {};
        return true;
    }
    return false;
}

void KeyPlayClass::releaseNote (int note)
{
    if (note < 0 || note > 127)
        return;
    held[(size_t) note] = 0;
    state.playNoteOff (state.getCurrentChannel() + 1, note, true, false);
}

void KeyPlayClass::allNotesOff()
{
    for (int note = 0; note < 128; ++note)
        releaseNote (note);
    // With its slot empty, a key that is still down sends no second note-off when it comes up.
    sounding.fill ({});
    setStatus ("All Notes OFF");
}

void KeyPlayClass::releaseHeldKeys()
{
    for (auto& key : sounding)
    {
        if (key.note < 0)
            continue;
        held[(size_t) key.note] = 0;
        state.playNoteOff (key.channel, key.note, true, false);
        key = {};
    }
}

void KeyPlayClass::sendCommand (int command, int value)
{
    // The hub takes the command alone; the value is always 0.
    juce::ignoreUnused (value);
    state.handleKeyCommand (command);
}

void KeyPlayClass::setStatus (const juce::String& text)
{
    statusText = text;
    repaint();
    // Starting again restarts the countdown, so a new text gets its full time.
    startTimer (statusMs);
}

void KeyPlayClass::timerCallback()
{
    // JUCE timers repeat until stopped; this makes it fire once per status.
    stopTimer();
    statusText.clear();
    repaint();
}

juce::String KeyPlayClass::noteName (int note)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // A negative note would index before the table; it is named as note 0, "C0".
    const int n = juce::jmax (0, note);
    return juce::String (names[n % 12]) + juce::String (n / 12);
}

void KeyPlayClass::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    if (statusText.isEmpty())
        return;
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (statusText, 0, 0, 400, 20, juce::Justification::centredLeft, true);
}
