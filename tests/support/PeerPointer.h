#pragma once

// The left button through a window's peer, as the window system delivers it: the press reaches the
// component the player sees at that point, through the whole of the window's mouse handling.

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace testutil
{
// One mouse event through the peer at a point of the peer's own component.
inline void sendToPeer (juce::ComponentPeer& peer, juce::Point<float> at, bool buttonDown, juce::int64 time)
{
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                           buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)
                                      : juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure, 0.0f, time);
}

// A step of a gesture: the pointer at a point of the target, the button down or up, some
// milliseconds after the gesture began.
struct PointerStep
{
    juce::Point<int> at;
    bool down;
    int ms;
};

// Sends a gesture through the peer of the target's window. Gestures begin a second apart, so two are
// never taken for a double click. Returns false when the target is on no window.
inline bool sendThroughPeer (juce::Component& target, std::initializer_list<PointerStep> steps)
{
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return false;
    static juce::int64 start = 1000;
    start += 1000;
    for (const auto& step : steps)
        sendToPeer (*peer, peer->getComponent().getLocalPoint (&target, step.at).toFloat(), step.down,
                    start + step.ms);
    return true;
}

// One notch of the mouse wheel at a point of the target, through the peer of its window: up for a
// positive step, down for a negative one, the size of step one notch of an X wheel gives. Returns
// false when the target is on no window.
inline bool wheelThroughPeer (juce::Component& target, juce::Point<int> at, bool up)
{
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return false;
    static juce::int64 time = 500;
    time += 1000;
    const auto where = peer->getComponent().getLocalPoint (&target, at).toFloat();
    sendToPeer (*peer, where, false, time);
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    wheel.deltaY = (up ? 50.0f : -50.0f) / 256.0f;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, where, time + 10, wheel);
    return true;
}

// The player's click: the pointer comes to the point, the button goes down and comes up there.
inline bool clickThroughPeer (juce::Component& target, juce::Point<int> at)
{
    return sendThroughPeer (target, { { at, false, 0 }, { at, true, 10 }, { at, false, 60 } });
}
// Text typed on the computer keyboard, one key at a time, through the peer of the target's window:
// each key goes where the window sends keys, to the component that has the keyboard focus (or to
// the window's content when none has).
inline bool typeThroughPeer (juce::Component& target, const juce::String& text)
{
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return false;
    for (auto character : text)
        peer->handleKeyPress (juce::KeyPress ((int) character, juce::ModifierKeys(), character));
    return true;
}
} // namespace testutil
