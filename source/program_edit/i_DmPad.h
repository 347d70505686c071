#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One pad of the drum-pad set. Its note sounds from the moment the pointer moves over it (or
// presses it) until the pointer leaves it; a press while it sounds does not strike it again. The
// highlight follows 40 ms after each change. While configuration is on, the pointer entering the
// pad tells the owner (a change message) to show the pad's settings.
//
// A note that still sounds when the pad is hidden or deleted is ended then, so no note is left
// hanging on the instrument.
class i_DmPad : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    static constexpr int imageSize = 100;
    static constexpr int highlightDelayMs = 40;
    // The pointer must be at or above this y within the pad to play it.
    static constexpr int playableMaxY = 370;
    static constexpr int playVelocity = 100;
    static constexpr juce::uint32 highlightColour = 0x5599ffff;
    // What shows around the picture in a pad larger than it: the set view's background.
    static constexpr juce::uint32 surroundColour = 0xff17191c;
    static juce::Rectangle<float> highlightBounds() noexcept { return { 5.0f, 5.0f, 90.0f, 90.0f }; }

    explicit i_DmPad (MidiCntrState& hub);
    ~i_DmPad() override;

    // Bounds and note; the name, the velocities and the mode do not change what the pad plays.
    void setup (int x, int y, int w, int h, const juce::String& name, int note, int velocity, int velocityLow,
                int velocityHigh, bool dynamic);
    void setNote (int newNote) noexcept { note = newNote; }
    void setConfigMode (bool on) noexcept { configMode = on; }

    // --- the rules, without a window ---------------------------------------------------------------
    // Starts the note for a pointer at y within the pad (nothing when it sounds or y is below 370).
    void startNote (int y);
    void endNote();

    int getNote() const noexcept { return note; }
    bool isNoteOn() const noexcept { return noteOn; }
    bool isHighlightDrawn() const noexcept { return drawnOn; }
    bool isConfigMode() const noexcept { return configMode; }

    void paint (juce::Graphics& g) override;
    void visibilityChanged() override;
    void mouseMove (const juce::MouseEvent& e) override { startNote (e.getPosition().y); }
    void mouseDown (const juce::MouseEvent& e) override { startNote (e.getPosition().y); }
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void timerCallback() override;

private:
    MidiCntrState& hub;
    int note = 0;
    int noteChannel = 1; // the channel (1-16) the sounding note went out on
    bool noteOn = false;
    bool drawnOn = false;
    bool configMode = false;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (i_DmPad)
};
