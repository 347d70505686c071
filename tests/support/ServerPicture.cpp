/*
 * Reads a window's pixels back from the X server over a second connection and turns them into a
 * JUCE image. keepWindowPixels comes first, so that other windows cannot mix into what is read.
 * untilPaintedOnServer then polls pictureFromServer for a marker's colour, and once that shows, a
 * picture of the real area holds what the program painted.
 */
#include "support/ServerPicture.h"

#include "support/TestHelpers.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

namespace testutil
{
namespace
{
Display* pictureConnection()
{
    // One connection for the whole run, closed with the process.
    static Display* const display = XOpenDisplay (nullptr);
    // The static is set on the first call, so a failed open stays null for the whole run; callers
    // test for it.
    return display;
}

::Window windowOf (juce::ComponentPeer& peer)
{
    return (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
}

// A pixel's channel under one of the image's colour masks, as 0-255.
juce::uint8 channelOf (unsigned long pixel, unsigned long mask)
{
    // Without this return a mask of 0 would keep the shift loop below running forever.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    const auto top = mask >> shift;
    // A mask of 0xF800 gives shift 11 and top 31, so a channel value of 16 becomes 16 * 255 / 31 =
    // 131 and 31 becomes 255.
    return (juce::uint8) (((pixel >> shift) & top) * 255u / top);
}
} // namespace

bool keepWindowPixels (juce::Component& target)
{
    auto* peer = target.getPeer();
    auto* display = pictureConnection();
    int eventBase = 0, errorBase = 0;
    if (peer == nullptr || display == nullptr || !XCompositeQueryExtension (display, &eventBase, &errorBase))
        return false;
    XCompositeRedirectWindow (display, windowOf (*peer), CompositeRedirectAutomatic);
    // The repaint travels on the program's own connection, so the redirection must have been
    // carried out before it is asked for.
    XSync (display, False);
    peer->getComponent().repaint();
    return true;
}

bool untilPaintedOnServer (juce::Component& target)
{
    struct Marker : public juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (colour); }
        juce::Colour colour;
    };
    // Each call a colour the pixel did not have before it.
    static bool odd = false;
    odd = !odd;
    Marker marker;
    marker.colour = odd ? juce::Colour (0xff13f0a7) : juce::Colour (0xffa713f0);
    marker.setInterceptsMouseClicks (false, false);
    // Keeps siblings in the target from covering the one pixel that is watched.
    marker.setAlwaysOnTop (true);
    target.addAndMakeVisible (marker);
    marker.setBounds (0, 0, 1, 1);
    const bool shown = testutil::pumpUntil (
        [&]
        {
            const auto pixel = pictureFromServer (marker, marker.getLocalBounds());
            return pixel.isValid() && pixel.getPixelAt (0, 0) == marker.colour;
        });
    target.removeChildComponent (&marker);
    return shown;
}

juce::Image pictureFromServer (juce::Component& target, juce::Rectangle<int> area)
{
    auto* peer = target.getPeer();
    auto* display = pictureConnection();
    if (peer == nullptr || display == nullptr || area.isEmpty())
        return {};
    const auto window = windowOf (*peer);
    // Window pixels, not component units: at a scale of 2, an area at (10, 5) of 20 x 8 becomes
    // (20, 10) of 40 x 16.
    const auto inWindow =
        (peer->getComponent().getLocalArea (&target, area).toDouble() * peer->getPlatformScaleFactor())
            .toNearestInt();

    XWindowAttributes attributes{};
    // XGetImage raises an X error for a rectangle that leaves the window, and Xlib's default
    // handler for that ends the process.
    if (XGetWindowAttributes (display, window, &attributes) == 0 ||
        !juce::Rectangle<int> (attributes.width, attributes.height).contains (inWindow))
        return {};
    auto* xImage =
        XGetImage (display, window, inWindow.getX(), inWindow.getY(), (unsigned) inWindow.getWidth(),
                   (unsigned) inWindow.getHeight(), AllPlanes, ZPixmap);
    if (xImage == nullptr)
        return {};

    juce::Image picture (juce::Image::RGB, inWindow.getWidth(), inWindow.getHeight(), false);
    for (int y = 0; y < inWindow.getHeight(); ++y)
        for (int x = 0; x < inWindow.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (xImage, x, y);
            picture.setPixelAt (x, y,
                                juce::Colour (channelOf (pixel, xImage->red_mask),
                                              channelOf (pixel, xImage->green_mask),
                                              channelOf (pixel, xImage->blue_mask)));
        }
    // Frees the pixel data along with the structure, so it must follow the last XGetPixel.
    XDestroyImage (xImage);
    return picture;
}
} // namespace testutil
