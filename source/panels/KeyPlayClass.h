#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class MidiCntrState;

// Plays notes from the computer keyboard while it holds the keyboard focus: twelve letter keys held
// together with Shift play the semitones above the base note on the hub's current channel, their
// releases end them; Shift with Space, I, U, O and P silences everything or changes the velocity
// and the base note; the cursor keys, F5 and F6 become key commands of the hub. Each action shows a
// short status line that goes away after 750 ms.
//
// A note ends on the note and channel it was started on, even when the base note or the channel
// changed while the key was held; notes still held when the player loses the focus or goes are
// ended then.
class KeyPlayClass : public juce::Component, private juce::Timer
{
public:
    static constexpr int initialVelocity = 100;
    static constexpr int initialBaseNote = 36;
    static constexpr int statusMs = 750;
    static constexpr int numNoteKeys = 12;

    enum Command
    {
        commandPrevious = 621, // cursor up, cursor left
        commandNext = 622,     // cursor down, cursor right
        commandF6 = 623,
        commandF5 = 624
    };

    // The letters of the note keys, semitone 0 first.
    static constexpr std::array<char, numNoteKeys> noteKeys{ 'Z', 'S', 'X', 'D', 'C', 'V',
                                                             'G', 'B', 'H', 'N', 'J', 'M' };

    explicit KeyPlayClass (MidiCntrState& state);
    ~KeyPlayClass() override;

    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusLost (FocusChangeType) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void modifierKeysChanged (const juce::ModifierKeys&) override {}

    // --- the rules, without a keyboard ---------------------------------------------------------
    // A key press by its key code and whether Shift is held; true when the key was used.
    bool pressKey (int keyCode, bool shiftDown);
    // The character of a key held with Shift (the lower-case letter, 64 for the space bar).
    bool handleCharacter (int ch);
    // Semitone 0..11 of a note key's letter (either case), -1 for any other character.
    static int semitoneOfKey (int ch) noexcept;
    // Starts the note of a note key; a press of a key whose note still sounds is a key repeat.
    bool playKey (int semitone);
    // Ends the note of the first held note key (in table order) that is no longer down.
    bool releaseKeysThatAreUp();
    // Ends one note on the current channel (all notes off uses it for every note).
    void releaseNote (int note);
    void allNotesOff();
    // Ends every note this player still holds, each on the channel it was started on.
    void releaseHeldKeys();
    void sendCommand (int command, int value);
    void setStatus (const juce::String& text);
    // "C", "C#" ... "B" followed by the octave number note / 12: note 36 gives "C3".
    static juce::String noteName (int note);

    // Whether a key (by its key code) is down now. Replaceable, so tests need no real keyboard.
    std::function<bool (int keyCode)> isKeyDown;

    int getVelocity() const noexcept { return velocity; }
    int getBaseNote() const noexcept { return baseNote; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    bool isNoteHeld (int note) const noexcept { return note >= 0 && note < 128 && held[(size_t) note] != 0; }
    void endStatus() { timerCallback(); }

    juce::uint32 backgroundColour = 0x000a0a0a;
    juce::uint32 textColour = 0xffffffff;

private:
    void timerCallback() override;

    struct SoundingKey
    {
        int note = -1; // -1 while the key plays nothing
        int channel = 0;
    };

    MidiCntrState& state;
    int velocity = initialVelocity;
    int baseNote = initialBaseNote;
    std::array<juce::uint8, 128> held{};
    std::array<SoundingKey, numNoteKeys> sounding{};
    juce::String statusText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayClass)
};
