#pragma once

// Shared helpers of the widget tests: mouse events without a window, rendering a component into a
// software image, and comparing renderings (the change counter and the display check come with the
// shared test helpers).

#include "support/PeerPointer.h"
#include "support/TestHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace widgettest
{
// A mouse event at (x, y) in the component's own coordinates, from the main mouse source.
inline juce::MouseEvent mouseAt (juce::Component& c, int x, int y)
{
    const juce::Point<float> p ((float) x, (float) y);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p,
                             now, 1, false);
}

// The component and its children painted over a plain background.
inline juce::Image render (juce::Component& c, juce::Colour background = juce::Colour (0xff102030))
{
    juce::Image image (juce::Image::RGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, false);
    return image;
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// The smallest rectangle holding every pixel in which the two images differ (empty when none).
inline juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    juce::Rectangle<int> area;
    bool any = false;
    for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                area = any ? area.getUnion (pixel) : pixel;
                any = true;
            }
    return area;
}

// Sends mouse events through a component's own window, as the window system would.
struct OnDesktop
{
    explicit OnDesktop (juce::Component& c)
        : component (c)
    {
        component.addToDesktop (0);
        component.setVisible (true);
    }
    ~OnDesktop() { component.removeFromDesktop(); }
    void send (int x, int y, bool buttonDown)
    {
        static juce::int64 time = 1000;
        time += 50;
        if (auto* peer = component.getPeer())
            testutil::sendToPeer (*peer, { (float) x, (float) y }, buttonDown, time);
    }
    void click (int x, int y)
    {
        send (x, y, false);
        send (x, y, true);
        send (x, y, false);
    }
    juce::Component& component;
};
} // namespace widgettest
