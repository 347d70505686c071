#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One key of the on-screen keyboard. A press plays a note whose velocity depends on how far down
// the key was hit, on the hub's current channel and in the hub's keyboard octave; the release ends
// it. The light follows the note 40 ms later.
//
// The note-off always goes to the note and channel the note-on went to, whatever happened to the
// octave or the channel in between; a key that goes while it sounds ends its note.
class PianoKey : public juce::Component, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    enum Type
    {
        white = 0,
        black = 1
    };

    static constexpr int whiteWidth = 60, whiteHeight = 390;
    static constexpr int blackWidth = 39, blackHeight = 237;
    static constexpr int lowestPlayedY = 370; // a press further down plays nothing
    static constexpr int minVelocity = 5, maxVelocity = 127;
    static constexpr int lightDelayMs = 40;

    explicit PianoKey (MidiCntrState& state);
    ~PianoKey() override;

    // Loads the type's images and places the key at (x, y) with the type's size.
    void setup (int index, int type, int x, int y);

    // The velocity of a press at y pixels down a key of the type (for y up to 370).
    static int velocityFor (int type, int y) noexcept;

    void noteOn (int y);
    void noteOff();

    // The pointer rules (the mouse overrides call them).
    void pressAt (int y);
    void moveTo (int y);
    void leave();
    void release();

    int getIndex() const noexcept { return index; }
    int getType() const noexcept { return type; }
    int getVelocity() const noexcept { return velocity; }
    bool isSounding() const noexcept { return sounding; }
    bool isDrawnLit() const noexcept { return drawnLit; }
    // The note and channel (1-16) the sounding note went out on; note -1 when nothing was sent.
    int getSentNote() const noexcept { return sentNote; }
    int getSentChannel() const noexcept { return sentChannel; }
    void showLight() { timerCallback(); }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;
    bool followsPointer() const noexcept;

    MidiCntrState& state;
    int index = 0;
    int type = white;
    int velocity = 0;
    bool sounding = false;
    bool drawnLit = false;
    int sentNote = -1, sentChannel = 0;
    juce::Image unlit, lit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
