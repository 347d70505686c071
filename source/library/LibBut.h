#pragma once

#include "library/LibButListener.h"
#include "widgets/LastFirstListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The button of the library windows: a dark rounded face with a centred text. It reports on the
// press itself, not on the release, and has no pressed look. The face is always drawn 100 x 24
// (the body picture scaled down), centred in the button's height, with its end piece at the
// button's right edge.
class LibBut : public juce::Component
{
public:
    static constexpr juce::uint32 textColour = 0xfff7f7f7;
    static constexpr int faceWidth = 100, faceHeight = 24, endWidth = 5;

    LibBut (const juce::String& text, int buttonId, float fontHeight);

    // A listener is added once; there is no removal, so a listener outlives the button or owns it.
    void addListener (LibButListener* listener);
    void setBoundsAndRepaint (int x, int y, int width, int height);

    // The body and end pictures' places in a button of the given size.
    static juce::Rectangle<int> bodyArea (int width, int height) noexcept;
    static juce::Rectangle<int> endArea (int width, int height) noexcept;

    void press();

    void mouseDown (const juce::MouseEvent&) override { press(); }
    void paint (juce::Graphics& g) override;
    void resized() override {}

    juce::String text;
    const int buttonId;
    float fontHeight;

private:
    LastFirstListenerList<LibButListener> listeners;
    juce::Image body, end;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibBut)
};
