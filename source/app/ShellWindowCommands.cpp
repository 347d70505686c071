/*
 * Turns window commands into calls on a ShellWindow or on the quit function, and carries those
 * calls out on a real desktop window. handleWindowCommand knows the window only through the
 * interface. DesktopShellWindow keeps the full screen state itself: it sets the bounds to a
 * display's user area and remembers the former ones for the way back.
 */
#include "app/ShellWindowCommands.h"

#include "app/winToolListener.h"

bool quitDesktopApplication()
{
    if (!juce::JUCEApplicationBase::isStandaloneApp() || juce::JUCEApplicationBase::getInstance() == nullptr)
        return false;
    juce::JUCEApplicationBase::quit();
    return true;
}

juce::Point<int> movedTopLeft (juce::Point<int> windowTopLeft, juce::Point<int> pressPoint,
                               juce::Point<int> dragPoint) noexcept
{
    // With the window at (100, 50), a press at (10, 5) and a drag to (30, 15), the result is (120,
    // 60).
    return { windowTopLeft.x - (pressPoint.x - dragPoint.x), windowTopLeft.y - (pressPoint.y - dragPoint.y) };
}

void handleWindowCommand (int command, ShellWindow* window, juce::Point<int> pressPoint,
                          juce::Point<int> dragPoint, const std::function<void()>& quit)
{
    // Tested before the window, since closing needs none. An empty quit function is skipped
    // because calling it would throw.
    if (command == winToolListener::closeWindow)
    {
        if (quit)
            quit();
        return;
    }
    if (window == nullptr)
        return;
    switch (command)
    {
        case winToolListener::minimise:
            window->minimise();
            break;
        case winToolListener::fullScreen:
            window->setFullScreen (!window->isFullScreen());
            break;
        case winToolListener::move:
            window->setTopLeft (movedTopLeft (window->getTopLeft(), pressPoint, dragPoint));
            break;
        default:
            break;
    }
}

DesktopShellWindow::DesktopShellWindow (juce::ResizableWindow& w, DisplayFinder finder)
    : window (w)
    , displayFinder (std::move (finder))
{
}

std::optional<juce::Rectangle<int>> DesktopShellWindow::findDisplayArea (juce::Rectangle<int> screenArea)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    if (displays.displays.isEmpty())
        return std::nullopt;
    if (const auto* display = displays.getDisplayForRect (screenArea))
        return display->userArea;
    return std::nullopt;
}

void DesktopShellWindow::minimise()
{
    // Only a window on the desktop can be minimised.
    if (window.getPeer() != nullptr && !window.isMinimised())
        window.setMinimised (true);
}

void DesktopShellWindow::setFullScreen (bool on)
{
    // A second request for full screen must stop here: it would store the full screen bounds as
    // formerBounds and lose the way back.
    if (on == fullScreen)
        return;
    if (on)
    {
        const auto area = displayFinder ? displayFinder (window.getScreenBounds()) : std::nullopt;
        // Leaves before any state changes, so isFullScreen stays false and the next command tries
        // full screen again.
        if (!area.has_value() || area->isEmpty())
            return;
        // Has to be read before setBounds below replaces it.
        formerBounds = window.getBounds();
        fullScreen = true;
        window.setBounds (*area);
    }
    else
    {
        fullScreen = false;
        if (!formerBounds.isEmpty())
            window.setBounds (formerBounds);
    }
}

juce::Point<int> DesktopShellWindow::getTopLeft() const
{
    return window.getPosition();
}

void DesktopShellWindow::setTopLeft (juce::Point<int> topLeft)
{
    window.setTopLeftPosition (topLeft);
}
