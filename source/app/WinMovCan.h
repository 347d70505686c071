#pragma once

#include "app/winToolListener.h"
#include "widgets/LastFirstListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The caption strip that stands in for a window's minimise, maximise and close buttons: three
// zones from one picture (or the close zone alone), the zone under the pointer lit. A click (press
// and release in the same zone) reports 'x', 'y' or 'z' to the winToolListeners, last registered
// first; with quit-on-close the close zone quits the desktop application instead.
class WinMovCan : public juce::Component
{
public:
    static constexpr int minimiseCode = winToolListener::minimise;
    static constexpr int maximiseCode = winToolListener::fullScreen;
    static constexpr int closeCode = winToolListener::closeWindow;

    WinMovCan (bool hasMinimise, bool hasMaximise, bool hasClose, bool quitOnClose);
    ~WinMovCan() override;

    void addListener (winToolListener* listener);
    // 'z' with quit-on-close quits; any other case calls every listener with the code.
    void notifyListeners (int code);

    // What quitting does; the desktop application's quit unless replaced (tests replace it).
    std::function<void()> quitApplication;

    // The zone code of an x position in the three-zone strip: below 20 minimise, up to 37 maximise,
    // else close.
    static constexpr int firstMaximiseX = 20, lastMaximiseX = 37;
    static int zoneCodeAt (int x) noexcept;
    // Where a press closes, in the strip's coordinates (empty without a close zone).
    juce::Rectangle<int> closeZoneBounds() const noexcept;

    bool hasAllZones() const noexcept { return hasMinimise && hasMaximise && hasClose; }
    bool isCloseOnly() const noexcept { return hasClose && !hasMinimise && !hasMaximise; }
    bool isMinimiseLit() const noexcept { return minimiseLit; }
    bool isMaximiseLit() const noexcept { return maximiseLit; }
    bool isCloseLit() const noexcept { return closeLit; }

    // The pointer rules, by position in the strip (the mouse overrides call them).
    void pointerMovedTo (int x);
    void pointerLeft();
    void pressAt (int x);
    void releaseAt (int x, int y);
    // A press that a modal dialog kept from the strip (the transfer dialog of a receive): on the
    // close zone of a quit-on-close strip it quits at once, as the desktop's close request does,
    // for the release never reaches the strip then. Anything else stays held back.
    void blockedPressAt (int x);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void moved() override {}

private:
    void light (bool minimise, bool maximise, bool close);

    // The framework hands a press that a modal component blocks only to the desktop's mouse
    // listeners, with the strip as its target; this one passes such a press on to the strip.
    struct BlockedPressListener : public juce::MouseListener
    {
        explicit BlockedPressListener (WinMovCan& s);
        ~BlockedPressListener() override;
        void mouseDown (const juce::MouseEvent& e) override;
        WinMovCan& strip;
    };
    std::unique_ptr<BlockedPressListener> blockedPresses;

    bool quitOnClose = false;
    LastFirstListenerList<winToolListener> listeners;
    int releasedCode = 0;
    int pressedCode = 0;
    juce::Image picture;
    int closeStart = 0, minimiseStart = 0, maximiseStart = 0;
    bool minimiseLit = false, maximiseLit = false, closeLit = false;
    bool hasMinimise = false, hasMaximise = false, hasClose = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WinMovCan)
};
